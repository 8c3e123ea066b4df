#include "screens/welcome/FBPopupViewIPhone.h"

const FBPopupView::Layout& FBPopupViewIPhone::layout()
{
    static const Layout rows{{160, 175}, 17, {168, 47}, {250, 73}, 12, {67, 17}};
    return rows;
}

bool FBPopupViewIPhone::init()
{
    if (!PopupViewIPhone::init())
        return false;
    // The panel moves up on a tall screen; its buttons go with it.
    Layout rows = layout();
    const float shift = buttonRowY() - rows.login.y;
    rows.login.y += shift;
    rows.skip.y += shift;
    return apply(this, rows);
}
