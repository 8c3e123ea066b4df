/*
 * Lays out the slider so that the knob's x runs from 57 to 543.
 */
#include "screens/run/SlideUnlockViewXHDPI.h"

bool SlideUnlockViewXHDPI::init()
{
    if (!SlideUnlockView::init())
        return false;
    layout(15, {360, 68}, 38, 15);
    return getSlideButton() != nullptr;
}
