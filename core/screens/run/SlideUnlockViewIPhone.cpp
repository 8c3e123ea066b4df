/*
 * Lays out the slider so that the knob's x runs from 25 to 241.
 */
#include "screens/run/SlideUnlockViewIPhone.h"

bool SlideUnlockViewIPhone::init()
{
    if (!SlideUnlockView::init())
        return false;
    layout(7, {160, 30}, 17, 7);
    return getSlideButton() != nullptr;
}
