/*
 * Turns a touch into control events while telling a tap from a sideways swipe. touchBegan claims
 * the touch and clears the drag state, touchMoved adds up the travel and reports drag events once
 * it passes the threshold, and touchEnded or touchCancelled closes the press. The pushed flag
 * links them: without it, moves are dropped and closing sends no event.
 */
#include "screens/mainmenu/MainMenuButton.h"

#include "stage/Label.h"
#include "stage/Touch.h"

#include <cmath>

bool MainMenuButton::init(const std::string& title, const std::string& fontFile, float fontSize)
{
    return stage::Button::init(stage::Label::create(title, fontFile, fontSize), nullptr);
}

bool MainMenuButton::touchBegan(stage::Touch* touch)
{
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    // A handler may release the last other reference to this button, so the local one keeps it
    // alive until the method returns.
    stage::RefPtr<MainMenuButton> keepAlive(this);
    m_isPushed = true;
    m_dragDistance = 0;
    m_moved = false;
    setHighlighted(true);
    sendActionsForControlEvents(stage::ControlEvent::TouchDown);
    return true;
}

void MainMenuButton::touchMoved(stage::Touch* touch)
{
    if (!m_isPushed)
        return;
    // Absolute steps add up: 5 right and then 5 left make 10, past the threshold of 9. Vertical
    // travel adds nothing.
    m_dragDistance += std::fabs(touch->getDelta().x);
    if (!m_moved && m_dragDistance <= kDragThreshold)
        return;
    m_moved = true;
    stage::RefPtr<MainMenuButton> keepAlive(this);
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(stage::ControlEvent::TouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(stage::ControlEvent::TouchDragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(stage::ControlEvent::TouchDragExit);
    } else {
        sendActionsForControlEvents(stage::ControlEvent::TouchDragOutside);
    }
}

void MainMenuButton::touchEnded(stage::Touch* touch)
{
    stage::RefPtr<MainMenuButton> keepAlive(this);
    const bool wasPushed = m_isPushed;
    m_isPushed = false;
    setHighlighted(false);
    if (!wasPushed || !isEnabled())
        return;
    // A moved press ends as touch-up-outside even when the finger lifts on the button.
    const bool tap = isTouchInside(touch) && !m_moved;
    sendActionsForControlEvents(tap ? stage::ControlEvent::TouchUpInside : stage::ControlEvent::TouchUpOutside);
}

void MainMenuButton::touchCancelled(stage::Touch*)
{
    stage::RefPtr<MainMenuButton> keepAlive(this);
    const bool wasPushed = m_isPushed;
    m_isPushed = false;
    setHighlighted(false);
    if (wasPushed)
        sendActionsForControlEvents(stage::ControlEvent::TouchCancel);
}
