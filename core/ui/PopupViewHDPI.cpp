#include "ui/PopupViewHDPI.h"

namespace {

// The panel of "popup-back.png" spans x 40..440, y 275..595; the buttons'
// pictures are 170 x 86 with a soft shadow margin; a title keeps most of one, on
// two lines where it must.
constexpr PopupView::Metrics kMetrics{
    .backgroundPosition = {0, 0},
    .headerFontSize = 27,
    .headerPosition = {240, 540},
    .headerBox = {330, 50},
    .textFontSize = 26,
    .textPosition = {240, 450},
    .textBox = {340, 120},
    .titleFontSize = 25,
    .cancelTitleWidthInset = 30,
    .okTitleWidthInset = 30,
    .titleHeightInset = 40,
    .okPosition = {282, 439},
    .closePosition = {430, 570},
    .panelLeft = 40,
    .panelRight = 440,
};

} // namespace

bool PopupViewHDPI::init() { return PopupView::init() && applyMetrics(kMetrics); }

void PopupViewHDPI::layoutControls() { placeButtons({{160, 330}, {340, 330}, {240, 330}}); }
