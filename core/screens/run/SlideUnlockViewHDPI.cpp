/*
 * Lays out the slider so that the knob's x runs from 38 to 362.
 */
#include "screens/run/SlideUnlockViewHDPI.h"

bool SlideUnlockViewHDPI::init()
{
    if (!SlideUnlockView::init())
        return false;
    layout(10, {240, 45}, 25, 10);
    return getSlideButton() != nullptr;
}
