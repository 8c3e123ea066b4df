/*
 * Holds moves back until the finger's summed travel leaves a square zone, then passes them to the
 * base table view.
 */
#include "ui/KVTableView.h"

#include "stage/Touch.h"

bool KVTableView::touchBegan(stage::Touch* touch)
{
    m_accumulated = {};
    m_pastDeadZone = false;
    return TableView::touchBegan(touch);
}

void KVTableView::touchMoved(stage::Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    if (!m_pastDeadZone) {
        // The sum is signed, so 6 points up and 6 back down cancel out.
        m_accumulated -= touch->getDelta();
        const bool inside = m_accumulated.x > -DeadZone && m_accumulated.x < DeadZone && m_accumulated.y > -DeadZone
                            && m_accumulated.y < DeadZone;
        if (inside)
            return;
        // Once out, it stays out: a finger that turns back keeps scrolling.
        m_pastDeadZone = true;
    }
    TableView::touchMoved(touch);
}
