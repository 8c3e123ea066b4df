#include "ui/ToolkitViews.h"

#include "ui/ActivityIndicatorHDPI.h"
#include "ui/ActivityIndicatorIPhone.h"
#include "ui/PopupViewHDPI.h"
#include "ui/PopupViewHDPIEqualButtons.h"
#include "ui/PopupViewIPhone.h"
#include "ui/PopupViewIPhoneEqualButtons.h"
#include "ui/PopupViewXHDPI.h"
#include "ui/PopupViewXHDPIEqualButtons.h"

#include "stage/Director.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

namespace {

constexpr float TallScreenHeight = 1136;

stage::Size frameSize()
{
    stage::View* view = stage::Director::sharedDirector()->getOpenGLView();
    return view ? view->getFrameSize() : stage::Size();
}

} // namespace

int ToolkitViews::screenClassForFrameWidth(float width)
{
    if (width < 400)
        return 1;
    if (width < 600)
        return 2;
    return 3;
}

int ToolkitViews::screenClass() { return screenClassForFrameWidth(frameSize().width); }

bool ToolkitViews::isTallScreen() { return frameSize().height == TallScreenHeight; }

stage::Node* ToolkitViews::createView(int viewId) { return createViewForClass(viewId, screenClass()); }

stage::Node* ToolkitViews::createViewForClass(int viewId, int screenClass)
{
    switch (viewId) {
    case ActivityIndicatorId:
        // There is no XHDPI spinner: the HDPI one serves class 3.
        switch (screenClass) {
        case 1: return ActivityIndicatorIPhone::create();
        case 2:
        case 3: return ActivityIndicatorHDPI::create();
        }
        break;
    case PopupViewId:
        switch (screenClass) {
        case 1: return PopupViewIPhone::create();
        case 2: return PopupViewHDPI::create();
        case 3: return PopupViewXHDPI::create();
        }
        break;
    case PopupViewEqualButtonsId:
        switch (screenClass) {
        case 1: return PopupViewIPhoneEqualButtons::create();
        case 2: return PopupViewHDPIEqualButtons::create();
        case 3: return PopupViewXHDPIEqualButtons::create();
        }
        break;
    }
    return nullptr;
}

void ToolkitViews::registerAll(const Registrar& registrar)
{
    if (!registrar)
        return;
    for (int id : {ActivityIndicatorId, PopupViewId, PopupViewEqualButtonsId}) {
        for (int screenClass = 1; screenClass <= 3; ++screenClass)
            registrar(id, screenClass, [id, screenClass] { return createViewForClass(id, screenClass); });
    }
}
