#pragma once

// TextField: a label that takes typed text while it is attached to the keyboard
// (IMEDispatcher). It shows its placeholder, greyed, while empty. Its delegate
// hears when it attaches and detaches, so a screen can move itself above the
// keyboard.
//
//   auto* field = stage::TextField::create("Add a message...", "fonts/Arial.ttf", 28, {400, 170});
//   field->setDelegate(view);
//   field->attachWithIME();

#include "stage/Label.h"

#include <string>

namespace stage {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual void onTextFieldAttachWithIME(TextField*) { }
    virtual void onTextFieldDetachWithIME(TextField*) { }

protected:
    TextFieldDelegate() = default;
};

class TextField : public Label {
    STAGE_CREATABLE
public:
    static TextField* create(const std::string& placeholder, const std::string& fontFile, float fontSize,
                             Size dimensions)
    {
        return stage::create<TextField>(placeholder, fontFile, fontSize, dimensions);
    }
    ~TextField() override;

    // What was typed (the placeholder is not part of it).
    const std::string& getText() const { return m_typed; }
    void setText(const std::string& text);
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setTextColor(Color3B color);
    void setPlaceholderColor(Color3B color);

    // Not retained.
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }

    bool attachWithIME();
    void detachWithIME();
    bool isAttached() const;

    void insertText(const std::string& utf8);
    // Removes the last character (a whole UTF-8 sequence).
    void deleteBackward();

    void onExit() override;

protected:
    TextField() = default;
    bool init(const std::string& placeholder, const std::string& fontFile, float fontSize, Size dimensions);

private:
    void showText();

    std::string m_typed;
    std::string m_placeholder;
    TextFieldDelegate* m_delegate = nullptr; // not retained
    Color3B m_textColor{0, 0, 0};
    Color3B m_placeholderColor{150, 150, 150};
};

} // namespace stage
