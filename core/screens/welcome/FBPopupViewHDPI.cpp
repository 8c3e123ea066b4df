/*
 * Supplies the fixed button centres and title limits that init applies.
 */
#include "screens/welcome/FBPopupViewHDPI.h"

const FBPopupView::Layout& FBPopupViewHDPI::layout()
{
    static const Layout rows{{240, 330}, 25, {252, 70}, {375, 110}, 18, {100, 25}};
    return rows;
}
