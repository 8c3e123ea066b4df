#include "ui/PopupViewIPhone.h"

#include "ui/ToolkitViews.h"

namespace {

// The panel of "popup-back.png" spans x 16..304, y 134..352; the buttons'
// pictures are 113 x 57 (two thirds of HDPI), 121 apart. Texts keep two thirds
// of their HDPI distances from the panel's top.
constexpr PopupView::Metrics kMetrics{
    .backgroundPosition = {0, 0},
    .headerFontSize = 18,
    .headerPosition = {160, 315},
    .headerBox = {220, 33},
    .textFontSize = 17,
    .textPosition = {160, 255},
    .textBox = {227, 80},
    .titleFontSize = 17,
    .cancelTitleWidthInset = 20,
    .okTitleWidthInset = 20,
    .titleHeightInset = 27,
    .okPosition = {224, 175},
    .closePosition = {297, 335},
    .panelLeft = 16,
    .panelRight = 304,
};

// On a 1136-pixel-high screen the buttons sit at 219 instead of 175; the whole
// dialog moves up with them so that the panel stays around its buttons.
float tallShift() { return ToolkitViews::isTallScreen() ? 44 : 0; }

PopupView::Metrics shifted(PopupView::Metrics m, float dy)
{
    for (stage::Point* p : {&m.backgroundPosition, &m.headerPosition, &m.textPosition, &m.okPosition, &m.closePosition})
        p->y += dy;
    return m;
}

} // namespace

bool PopupViewIPhone::init() { return PopupView::init() && applyMetrics(shifted(kMetrics, tallShift())); }

float PopupViewIPhone::buttonRowY() { return 175 + tallShift(); }

void PopupViewIPhone::layoutControls()
{
    const float y = buttonRowY();
    placeButtons({{103, y}, {224, y}, {160, y}});
}
