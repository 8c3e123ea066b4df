#pragma once

// TargetedTouchDelegate: receives touches one at a time. Returning true from
// touchBegan claims the touch: its moved, ended and cancelled events then come to
// this delegate (and, when it swallows, to no one registered after it).
//
//   class Knob : public stage::Layer {   // Layer derives from this delegate
//       bool touchBegan(stage::Touch* t) override { return hit(t->getLocation()); }
//       void touchMoved(stage::Touch* t) override { turnBy(t->getDelta().x); }
//   };

namespace stage {

class Touch;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;

    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) { }
    virtual void touchEnded(Touch*) { }
    virtual void touchCancelled(Touch*) { }

protected:
    TargetedTouchDelegate() = default;
};

} // namespace stage
