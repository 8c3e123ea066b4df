#pragma once

// ToolkitViews: the toolkit's own views in the variant of the current screen
// class: the spinner (view id 21) and the popup views (23, and 24 for equal
// buttons). The toolkit sits below the app's view factory and cannot call it, so
// it picks the variant itself by the same rule (ScreenClass) and hands the same
// classes to the factory, which the app does once at start-up:
//
//   ToolkitViews::registerAll(&ViewFactory::registerView);
//   auto* view = ToolkitViews::createViewAs<PopupView>(ToolkitViews::PopupViewId);

#include "display/ViewIds.h"
#include "stage/Node.h"

#include <functional>

class ToolkitViews {
public:
    ToolkitViews() = delete;

    static constexpr int ActivityIndicatorId = ViewIds::ActivityIndicatorId;
    static constexpr int PopupViewId = ViewIds::PopupViewId;
    static constexpr int PopupViewEqualButtonsId = ViewIds::PopupViewEqualButtonsId;

    // 1, 2 or 3 from the frame width of the director's view.
    static int screenClass();
    static int screenClassForFrameWidth(float width);
    // The frame is exactly 1136 pixels high (class-1 layouts move up on it).
    static bool isTallScreen();

    // The view for the current class, autoreleased; nullptr for an id that is not
    // the toolkit's or a class outside 1 to 3.
    static stage::Node* createView(int viewId);
    static stage::Node* createViewForClass(int viewId, int screenClass);
    template<class T> static T* createViewAs(int viewId) { return dynamic_cast<T*>(createView(viewId)); }

    // Hands each (view id, class) pair with its maker to a registry such as the
    // app's view factory.
    using Creator = std::function<stage::Node*()>;
    using Registrar = std::function<void(int viewId, int screenClass, Creator creator)>;
    static void registerAll(const Registrar& registrar);
};
