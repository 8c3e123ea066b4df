#pragma once

// IMEDispatcher: where typed text goes. One text field at a time is attached to
// the keyboard; the platform (a phone's keyboard, the desktop window's key events,
// a script step) hands its text here and the attached field takes it. The keyboard
// listener hears when a field wants the keyboard shown or hidden.
//
//   field->attachWithIME();                          // the keyboard opens
//   stage::IMEDispatcher::shared().insertText("Hi"); // typed
//   stage::IMEDispatcher::shared().closeKeyboard();  // done: the field detaches

#include <functional>
#include <string>

namespace stage {

class TextField;

class IMEDispatcher {
public:
    static IMEDispatcher& shared();

    // False when nothing is attached (the text is dropped).
    bool insertText(const std::string& utf8);
    bool deleteBackward();
    void closeKeyboard();
    TextField* attached() const { return m_attached; }

    // Told true when a field attaches, false when it detaches.
    void setKeyboardListener(std::function<void(bool shown)> listener) { m_listener = std::move(listener); }

private:
    friend class TextField;
    IMEDispatcher() = default;
    void attach(TextField* field);
    void detach(TextField* field);

    TextField* m_attached = nullptr; // the field detaches itself before it goes
    std::function<void(bool)> m_listener;
};

} // namespace stage
