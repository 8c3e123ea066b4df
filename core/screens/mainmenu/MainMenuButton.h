#pragma once

// MainMenuButton: a card's button that lets the carousel have a swipe. Until the
// finger has moved more than kDragThreshold points sideways in all, moves are
// ignored; after that the press counts as moved and never ends in touch-up-inside,
// so a swipe that starts on "Start" never starts a workout.
//
//   auto* start = MainMenuButton::create("Start", "fonts/Arial Bold.ttf", 32);

#include "stage/Button.h"

class MainMenuButton : public stage::Button {
    STAGE_CREATABLE
public:
    static constexpr float kDragThreshold = 9;

    static MainMenuButton* create(const std::string& title, const std::string& fontFile, float fontSize)
    {
        return stage::create<MainMenuButton>(title, fontFile, fontSize);
    }

    virtual bool getIsPushed() const { return m_isPushed; }
    virtual void setIsPushed(bool pushed) { m_isPushed = pushed; }
    bool isMoved() const { return m_moved; }

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

protected:
    MainMenuButton() = default;
    bool init(const std::string& title, const std::string& fontFile, float fontSize);

private:
    bool m_isPushed = false;
    float m_dragDistance = 0;
    bool m_moved = false;
};
