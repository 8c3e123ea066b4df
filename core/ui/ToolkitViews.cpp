/*
 * Maps a view id and a screen class to the matching spinner or popup class and creates it.
 * Questions about the screen go straight to ScreenClass, so no rule for them is repeated here.
 * createView looks up the current class on each call, while registerAll hands out makers that lead
 * back to createViewForClass, so both ways use the same table.
 */
#include "ui/ToolkitViews.h"

#include "ui/ActivityIndicatorHDPI.h"
#include "ui/ActivityIndicatorIPhone.h"
#include "ui/PopupViewHDPI.h"
#include "ui/PopupViewHDPIEqualButtons.h"
#include "ui/PopupViewIPhone.h"
#include "ui/PopupViewIPhoneEqualButtons.h"
#include "ui/PopupViewXHDPI.h"
#include "ui/PopupViewXHDPIEqualButtons.h"

#include "display/ScreenClass.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

int ToolkitViews::screenClassForFrameWidth(float width) { return ScreenClass::forFrameWidth(width); }

int ToolkitViews::screenClass() { return ScreenClass::current(); }

bool ToolkitViews::isTallScreen() { return ScreenClass::isTallScreen(); }

stage::Node* ToolkitViews::createView(int viewId) { return createViewForClass(viewId, screenClass()); }

stage::Node* ToolkitViews::createViewForClass(int viewId, int screenClass)
{
    switch (viewId) {
    case ActivityIndicatorId:
        // There is no XHDPI spinner: the HDPI one serves class 3.
        switch (screenClass) {
        case ScreenClass::MDPI: return ActivityIndicatorIPhone::create();
        case ScreenClass::HDPI:
        case ScreenClass::XHDPI: return ActivityIndicatorHDPI::create();
        }
        // A class that matches no inner case ends up here and goes on to the nullptr at the end.
        break;
    case PopupViewId:
        switch (screenClass) {
        case ScreenClass::MDPI: return PopupViewIPhone::create();
        case ScreenClass::HDPI: return PopupViewHDPI::create();
        case ScreenClass::XHDPI: return PopupViewXHDPI::create();
        }
        break;
    case PopupViewEqualButtonsId:
        switch (screenClass) {
        case ScreenClass::MDPI: return PopupViewIPhoneEqualButtons::create();
        case ScreenClass::HDPI: return PopupViewHDPIEqualButtons::create();
        case ScreenClass::XHDPI: return PopupViewXHDPIEqualButtons::create();
        }
        break;
    }
    return nullptr;
}

void ToolkitViews::registerAll(const Registrar& registrar)
{
    // Calling an empty std::function would throw std::bad_function_call, so an empty registrar
    // registers nothing.
    if (!registrar)
        return;
    for (int id : {ActivityIndicatorId, PopupViewId, PopupViewEqualButtonsId}) {
        // Counts through the classes, so their values must stay consecutive from MDPI to XHDPI;
        // three ids by three classes make nine registrations. The maker captures both numbers by
        // value and stays valid after the loop.
        for (int screenClass = ScreenClass::MDPI; screenClass <= ScreenClass::XHDPI; ++screenClass)
            registrar(id, screenClass, [id, screenClass] { return createViewForClass(id, screenClass); });
    }
}
