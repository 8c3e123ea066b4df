#pragma once

// Button: a control with a title label and a background picture per state
// (normal, highlighted, disabled, selected). A state without its own title,
// colour, label or background uses the normal state's. While pressed it is
// highlighted and, with zoom on touch, grows to 1.1 times its size.
//
//   auto* close = stage::Button::create("Close", "fonts/Arial Bold.ttf", 18);
//   close->setBackgroundSpriteForState(stage::NineSlice::create("nav-bar-button-round.png"),
//                                      stage::ControlState::Normal);
//   close->setBackgroundSpriteForState(stage::NineSlice::create("nav-bar-button-round-pressed.png"),
//                                      stage::ControlState::Highlighted);
//   close->setAdjustBackgroundImage(false);   // keep the picture's size
//   close->setZoomOnTouchDown(false);
//   close->addTargetWithActionForControlEvents(this, [this](stage::Ref*, stage::ControlEvent) { closePressed(); },
//                                              stage::ControlEvent::TouchUpInside);
//
// Size: with adjust-background on (the default), a nine-slice background is sized
// to the title plus the margins (an untitled button keeps its picture's size);
// with it off, to the preferred size when one is set. The button is as large as
// the larger of title and background, both centred in it. A label with a
// different anchor point (a title drawn a little higher when pressed) keeps it.
//
// Events of a press: touch-down on a touch inside an enabled, visible button;
// while moving, drag-enter and drag-exit when the finger crosses the edge (the
// highlight follows), drag-inside and drag-outside otherwise; on release
// touch-up-inside or touch-up-outside; touch-cancel when the system takes the
// touch. A button disabled while held sends nothing on release.

#include "stage/Control.h"
#include "stage/Label.h"

#include <array>
#include <string>

namespace stage {

class Button : public Control {
    STAGE_CREATABLE
public:
    static constexpr int kZoomActionTag = 0x5a00;
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kZoomDuration = 0.05f;

    // An untitled button with the default font ("fonts/Arial.ttf", 12).
    static Button* create() { return stage::create<Button>(nullptr, nullptr); }
    static Button* create(Node* background) { return stage::create<Button>(nullptr, background); }
    static Button* create(Label* titleLabel, Node* background) { return stage::create<Button>(titleLabel, background); }
    static Button* create(const std::string& title, const std::string& fontFile, float fontSize)
    {
        return stage::create<Button>(Label::create(title, fontFile, fontSize), nullptr);
    }

    void setTitleForState(const std::string& title, ControlState state);
    const std::string& getTitleForState(ControlState state) const;
    const std::string& getCurrentTitle() const { return getTitleForState(getState()); }

    void setTitleColorForState(Color3B color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;

    // The label becomes a child of the button; the one it replaces is removed.
    void setTitleLabelForState(Label* label, ControlState state);
    Label* getTitleLabelForState(ControlState state) const;
    // The label shown now.
    Label* getTitleLabel() const { return m_titleLabel; }
    void setTitleTTFForState(const std::string& fontFile, ControlState state);
    void setTitleTTFSizeForState(float size, ControlState state);

    // A NineSlice or a Sprite (any node); it becomes a child, centred.
    void setBackgroundSpriteForState(Node* background, ControlState state);
    Node* getBackgroundSpriteForState(ControlState state) const;
    // The background shown now.
    Node* getBackgroundSprite() const { return m_background; }

    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return m_adjustBackgroundImage; }
    // A non-zero size turns adjust-background off.
    void setPreferredSize(Size size);
    Size getPreferredSize() const { return m_preferredSize; }
    // Space around the title when the background follows it (each side).
    void setMargins(float horizontal, float vertical);
    float getHorizontalMargin() const { return m_marginH; }
    float getVerticalMargin() const { return m_marginV; }

    // A finger went down on the button and has not been lifted.
    bool isPushed() const { return m_pushed; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Button() = default;
    using Control::init;
    bool init(Label* titleLabel, Node* background);
    // The layout step: picks the state's label and background, applies the title
    // and its colour, sizes the background and the button; centreTitle moves the
    // label to the middle (buttons that place their own title pass false).
    void layoutTitleAndBackground(bool centreTitle);
    void setPushed(bool pushed) { m_pushed = pushed; }

private:
    static size_t slot(ControlState state) { return size_t(state); }
    void zoom(bool in);

    std::array<std::string, 4> m_titles;
    std::array<bool, 4> m_hasTitle{};
    std::array<Color3B, 4> m_titleColors{};
    std::array<bool, 4> m_hasTitleColor{};
    std::array<RefPtr<Label>, 4> m_titleLabels;
    std::array<RefPtr<Node>, 4> m_backgrounds;
    RefPtr<Label> m_titleLabel;
    RefPtr<Node> m_background;
    Size m_preferredSize;
    float m_marginH = 24;
    float m_marginV = 12;
    float m_restScale = 1;
    bool m_adjustBackgroundImage = true;
    bool m_zoomOnTouchDown = true;
    bool m_zoomed = false;
    bool m_pushed = false;
    bool m_ready = false; // no layout until init has put everything in place
};

} // namespace stage
