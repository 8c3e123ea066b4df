/*
 * Runs the XHDPI set-up first; a failure there fails init before the pictures are swapped.
 */
#include "ui/PopupViewXHDPIEqualButtons.h"

bool PopupViewXHDPIEqualButtons::init()
{
    if (!PopupViewXHDPI::init())
        return false;
    useEqualButtonPictures();
    return true;
}

void PopupViewXHDPIEqualButtons::layoutControls() { placeButtons({{240, 500}, {480, 500}, {360, 500}}); }
