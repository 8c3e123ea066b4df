/*
 * Sizes a node to the window and keeps its touch registration in step with its settings and its
 * time in the tree. The setters only store a value while the layer is not running; onEnter then
 * registers with whatever is stored. On a running layer with touches enabled, a changed mode,
 * priority or swallow flag makes it register afresh.
 */
#include "stage/Layer.h"

#include "stage/Director.h"
#include "stage/TouchDispatcher.h"

namespace stage {

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* dispatcher = Director::sharedDirector()->getTouchDispatcher();
    // The swallow flag reaches the dispatcher only in targeted mode.
    if (m_touchMode == TouchMode::AllAtOnce)
        dispatcher->addStandardDelegate(this, m_touchPriority);
    else
        dispatcher->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterWithTouchDispatcher() { Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this); }

// The dispatcher is given the settings at registration, so a change is passed on by removing the
// delegate and adding it again. The virtual register call keeps a subclass's own way of
// registering.
void Layer::reregister()
{
    if (!m_touchEnabled || !isRunning())
        return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    // An equal value must stop here, or a running layer would register twice.
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    reregister();
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (m_swallowsTouches == swallows)
        return;
    m_swallowsTouches = swallows;
    reregister();
}

void Layer::onEnter()
{
    // Registered before the children enter, so at equal priority a layer hears
    // touches before the layers inside it.
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    Node::onEnter();
}

// Undoes the registration made in onEnter, before the base class handles the exit.
void Layer::onExit()
{
    if (m_touchEnabled)
        unregisterWithTouchDispatcher();
    Node::onExit();
}

} // namespace stage
