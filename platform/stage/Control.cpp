#include "stage/Control.h"

#include "stage/ScrollView.h"
#include "stage/Touch.h"

#include <algorithm>

namespace stage {

bool Control::init()
{
    if (!Layer::init())
        return false;
    // Unlike a full-window layer, a control is as large as its pictures and is
    // placed by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    needsLayout();
}

ControlState Control::getState() const
{
    if (!m_enabled)
        return ControlState::Disabled;
    if (m_highlighted)
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

void Control::addTargetWithActionForControlEvents(Ref* target, ActionHandler action, ControlEvent events)
{
    if (!action)
        return;
    for (uint32_t bit = 1; bit <= uint32_t(ControlEvent::AllEvents); bit <<= 1) {
        if (uint32_t(events) & bit)
            m_actions.push_back({m_nextActionId++, target, ControlEvent(bit), action});
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, ControlEvent events)
{
    std::erase_if(m_actions, [&](const Entry& e) {
        return hasEvent(events, e.event) && (target == nullptr || e.target == target);
    });
}

void Control::sendActionsForControlEvents(ControlEvent events)
{
    // An action may release the last owner of this control, or add and remove
    // actions: keep ourselves alive and call only entries that still exist.
    RefPtr<Control> keepAlive(this);
    for (uint32_t bit = 1; bit <= uint32_t(ControlEvent::AllEvents); bit <<= 1) {
        if (!(uint32_t(events) & bit))
            continue;
        std::vector<uint64_t> ids;
        for (const Entry& e : m_actions) {
            if (e.event == ControlEvent(bit))
                ids.push_back(e.id);
        }
        for (uint64_t id : ids) {
            auto it = std::find_if(m_actions.begin(), m_actions.end(), [id](const Entry& e) { return e.id == id; });
            if (it == m_actions.end())
                continue;
            ActionHandler action = it->action; // the entry may go while it runs
            action(this, ControlEvent(bit));
        }
    }
}

size_t Control::actionCount(ControlEvent event) const
{
    return size_t(std::count_if(m_actions.begin(), m_actions.end(),
                                [event](const Entry& e) { return hasEvent(event, e.event); }));
}

bool Control::isTouchInside(const Touch* touch) const
{
    Point p = convertTouchToNodeSpace(touch);
    if (!Rect({0, 0}, getContentSize()).containsPoint(p))
        return false;
    // A part of a control that a scroll view clips off is not there to touch.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* scroll = dynamic_cast<const ScrollView*>(n);
        if (scroll && scroll->isClippingToBounds()
            && !Rect({0, 0}, scroll->getViewSize()).containsPoint(scroll->convertTouchToNodeSpace(touch)))
            return false;
    }
    return true;
}

Point Control::getTouchLocation(const Touch* touch) const
{
    Node* parent = getParent();
    return parent ? parent->convertTouchToNodeSpace(touch) : touch->getLocation();
}

bool Control::hasVisibleParents() const
{
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

} // namespace stage
