/*
 * Swaps the button pictures once the IPhone set-up has succeeded, and keeps both buttons on the
 * shared row height.
 */
#include "ui/PopupViewIPhoneEqualButtons.h"

bool PopupViewIPhoneEqualButtons::init()
{
    if (!PopupViewIPhone::init())
        return false;
    useEqualButtonPictures();
    return true;
}

void PopupViewIPhoneEqualButtons::layoutControls()
{
    const float y = buttonRowY();
    placeButtons({{98, y}, {222, y}, {160, y}});
}
