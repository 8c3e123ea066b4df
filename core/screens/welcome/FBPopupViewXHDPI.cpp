/*
 * Supplies button places and title limits, about 1.5 times HDPI's.
 */
#include "screens/welcome/FBPopupViewXHDPI.h"

const FBPopupView::Layout& FBPopupViewXHDPI::layout()
{
    static const Layout rows{{360, 500}, 37, {378, 105}, {562, 165}, 27, {150, 37}};
    return rows;
}
