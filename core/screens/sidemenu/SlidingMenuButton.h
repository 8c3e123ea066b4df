#pragma once

// SlidingMenuButton: one entry of the side menu: an icon, a title and a pressed
// background. Dragging more than a few points up or down cancels the press, so
// the finger can scroll the list without choosing an entry. The variants
// (SlidingMenuButtonIPhone, SlidingMenuButtonHDPI, SlidingMenuButtonXHDPI) place
// the icon and the title.

#include "stage/Button.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"

class SlidingMenuButton : public stage::Button {
public:
    // A vertical drag this long (either way) is a scroll, not a press.
    static constexpr float ScrollDistance = 3;

    struct Layout {
        stage::Point icon;
        stage::Point title; // left middle
        float titleFont;
        float titleMaxWidth;
    };

    // Each replaces the previous icon, keeping its place, anchor and visibility.
    void setIconForNormalState(const char* file);
    void setIconForHighlitedState(const char* file);
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    stage::Sprite* getIconNormal() const { return m_iconNormal; }
    stage::Sprite* getIconHighlited() const { return m_iconHighlited; }
    bool getAdjustLabelPosition() const { return m_adjustLabelPosition; }
    void setAdjustLabelPosition(bool adjust);
    // The title, placed and sized for the screen class.
    void setTitle(const std::string& title);

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;

protected:
    SlidingMenuButton() = default;
    bool initWithLayout(const Layout& layout);

private:
    void replaceIcon(stage::RefPtr<stage::Sprite>& slot, const char* file, bool visible);

    Layout m_layout{};
    stage::RefPtr<stage::Sprite> m_iconNormal;
    stage::RefPtr<stage::Sprite> m_iconHighlited;
    bool m_adjustLabelPosition = true;
    float m_verticalDrag = 0;
};
