#pragma once

// Layer: a node that covers the window and can take touches. With touches enabled
// it registers with the director's touch dispatcher when it enters the tree and
// unregisters when it leaves. By default it registers as a standard delegate (all
// touches of an event at once); in targeted mode (one touch at a time, claimed by
// returning true from touchBegan) it uses its priority and swallow flag. Subclasses
// may override registerWithTouchDispatcher to register differently.
//
//   class Panel : public stage::Layer {
//       bool init() override { setTouchMode(TouchMode::OneByOne); setTouchPriority(-10); setTouchEnabled(true); ... }
//       bool touchBegan(stage::Touch* touch) override { return boundingBox().containsPoint(...); }
//   };

#include "stage/Node.h"
#include "stage/StandardTouchDelegate.h"
#include "stage/TargetedTouchDelegate.h"

namespace stage {

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
    STAGE_CREATABLE
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create() { return stage::create<Layer>(); }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    // Lower priorities get touches first (targeted mode, and the standard list).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    // Targeted mode: a claimed touch is hidden from delegates after this one.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }

    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // Nothing is claimed unless a subclass says so.
    bool touchBegan(Touch*) override { return false; }

protected:
    Layer() = default;
    virtual bool init();

private:
    void reregister();

    int m_touchPriority = 0;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    bool m_touchEnabled = false;
    bool m_swallowsTouches = true;
};

} // namespace stage
