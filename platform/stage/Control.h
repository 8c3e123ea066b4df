#pragma once

// Control: the base of everything a finger presses (buttons, switches, cards). It
// keeps the enabled, selected and highlighted flags, the state they make, and a
// table of actions per event. It takes touches one at a time (targeted), by
// default at priority 1 and swallowing, so a scroll view around it (priority 0,
// not swallowing) still sees the same touch and can scroll.
//
//   button->addTargetWithActionForControlEvents(
//       this, [this](stage::Ref*, stage::ControlEvent) { closeButtonPressed(); },
//       stage::ControlEvent::TouchUpInside);
//   button->setEnabled(false);     // state Disabled: touches are ignored
//
// Targets are not retained: they are the views that own their controls. An action
// may remove its control from the tree; the control stays alive until the action
// returns.

#include "stage/Layer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace stage {

// Events as bits, so one registration can name several.
enum class ControlEvent : uint32_t {
    None = 0,
    TouchDown = 1u << 0,
    TouchDragInside = 1u << 1,
    TouchDragOutside = 1u << 2,
    TouchDragEnter = 1u << 3,
    TouchDragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
    AllEvents = (1u << 9) - 1,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) { return ControlEvent(uint32_t(a) | uint32_t(b)); }
constexpr ControlEvent operator&(ControlEvent a, ControlEvent b) { return ControlEvent(uint32_t(a) & uint32_t(b)); }
constexpr bool hasEvent(ControlEvent mask, ControlEvent event) { return (mask & event) != ControlEvent::None; }

enum class ControlState { Normal, Highlighted, Disabled, Selected };

class Control : public Layer {
    STAGE_CREATABLE
public:
    using ActionHandler = std::function<void(Ref* sender, ControlEvent event)>;
    static constexpr int kDefaultTouchPriority = 1;

    static Control* create() { return stage::create<Control>(); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled wins over highlighted, highlighted over selected.
    ControlState getState() const;

    // The action runs for every event of the mask, in registration order.
    void addTargetWithActionForControlEvents(Ref* target, ActionHandler action, ControlEvent events);
    // Drops the target's actions for those events; a null target drops everyone's.
    void removeTargetWithActionForControlEvents(Ref* target, ControlEvent events);
    // Calls the actions of each event in the mask, lowest bit first.
    void sendActionsForControlEvents(ControlEvent events);
    size_t actionCount(ControlEvent event) const;

    // The touch hits the control's content box (in its own space, so scale and
    // rotation count), and not where a clipping scroll view around it cuts it off.
    virtual bool isTouchInside(const Touch* touch) const;
    // The touch in the parent's space (where the bounding box lives).
    Point getTouchLocation(const Touch* touch) const;
    // Visible, and every ancestor too: a hidden panel's controls take no touches.
    bool hasVisibleParents() const;

    // Brings the control's look up to date with its state.
    virtual void needsLayout() { }

protected:
    Control() = default;
    bool init() override;

private:
    struct Entry {
        uint64_t id;
        Ref* target; // not retained
        ControlEvent event;
        ActionHandler action;
    };

    std::vector<Entry> m_actions;
    uint64_t m_nextActionId = 1;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace stage
