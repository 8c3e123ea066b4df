#pragma once

// ViewFactory: makes the view of a screen in the variant of the current screen
// class (the IPhone, HDPI or XHDPI class of ScreenClasses). Views are identified by
// number; the app's own loader is built in, and every other view is registered by
// the layer that defines it, one line per view id:
//
//   ViewFactory::registerViews<TipViewIPhone, TipViewHDPI, TipViewXHDPI>(ViewFactory::TipViewId);
//   auto* view = ViewFactory::createViewAs<TipView>(ViewFactory::TipViewId);
//
// An id outside 1..29, or one whose classes are not registered yet, gives nullptr.

#include "display/ScreenClass.h"
#include "display/ViewIds.h"
#include "stage/Node.h"

#include <functional>

class ViewFactory : public ViewIds {
public:
    ViewFactory() = delete;

    // Makes one view, autoreleased; nullptr when its init fails.
    using Creator = std::function<stage::Node*()>;

    // 1, 2 or 3 from the frame width of the director's view, worked out on every call.
    static int getScreenDencity();

    static stage::Node* createView(view_id id);
    static stage::Node* createViewMDPI(view_id id);
    static stage::Node* createViewHDPI(view_id id);
    static stage::Node* createViewXHDPI(view_id id);
    // The view of a fixed class (1, 2 or 3).
    static stage::Node* createViewForClass(view_id id, int screenClass);

    // createView, as the view's base class; nullptr when it is not one.
    template<class T> static T* createViewAs(view_id id) { return dynamic_cast<T*>(createView(id)); }

    // Replaces what an id gives in one screen class.
    static void registerView(view_id id, int screenClass, Creator creator);
    // The three variants of an id, each made by its static create().
    template<class IPhone, class HDPI, class XHDPI> static void registerViews(view_id id)
    {
        registerView(id, ScreenClass::MDPI, [] { return static_cast<stage::Node*>(IPhone::create()); });
        registerView(id, ScreenClass::HDPI, [] { return static_cast<stage::Node*>(HDPI::create()); });
        registerView(id, ScreenClass::XHDPI, [] { return static_cast<stage::Node*>(XHDPI::create()); });
    }
    static void unregisterView(view_id id, int screenClass);
    static bool isRegistered(view_id id, int screenClass);
};
