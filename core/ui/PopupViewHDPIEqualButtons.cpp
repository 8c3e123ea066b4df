/*
 * Runs the HDPI set-up first and swaps the button pictures only once it has succeeded.
 */
#include "ui/PopupViewHDPIEqualButtons.h"

bool PopupViewHDPIEqualButtons::init()
{
    if (!PopupViewHDPI::init())
        return false;
    useEqualButtonPictures();
    return true;
}

void PopupViewHDPIEqualButtons::layoutControls() { placeButtons({{150, 330}, {330, 330}, {240, 330}}); }
