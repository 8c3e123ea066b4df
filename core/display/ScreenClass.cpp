/*
 * Picks a layout class from the width of the director's view by testing ascending limits.
 */
#include "display/ScreenClass.h"

#include "stage/Director.h"
#include "stage/View.h"

int ScreenClass::forFrameWidth(float frameWidth)
{
    if (frameWidth < 400)
        return MDPI;
    if (frameWidth < 600)
        return HDPI;
    return XHDPI;
}

stage::Size ScreenClass::currentFrame()
{
    stage::View* view = stage::Director::sharedDirector()->getOpenGLView();
    // With no view the zero size yields MDPI and not tall.
    return view ? view->getFrameSize() : stage::Size();
}

int ScreenClass::current() { return forFrameWidth(currentFrame().width); }

bool ScreenClass::isTallScreen() { return isTallFrame(currentFrame()); }
