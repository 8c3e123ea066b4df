#include "ui/PopupViewXHDPI.h"

namespace {

// The panel of "popup-back.png" spans x 60..660, y 418..898 (the HDPI panel times
// 1.5); the buttons' pictures are 221 x 112 (1.3 times), so two fit side by side
// 235 apart. Texts keep their HDPI distances from the panel's top, times 1.5.
constexpr PopupView::Metrics kMetrics{
    .backgroundPosition = {0, 0},
    .headerFontSize = 40,
    .headerPosition = {360, 816},
    .headerBox = {495, 75},
    .textFontSize = 39,
    .textPosition = {360, 681},
    .textBox = {510, 180},
    .titleFontSize = 32,
    .cancelTitleWidthInset = 40,
    .okTitleWidthInset = 40,
    .titleHeightInset = 52,
    .okPosition = {490, 500},
    .closePosition = {645, 860},
    .panelLeft = 60,
    .panelRight = 660,
};

} // namespace

bool PopupViewXHDPI::init() { return PopupView::init() && applyMetrics(kMetrics); }

void PopupViewXHDPI::layoutControls() { placeButtons({{255, 500}, {490, 500}, {360, 500}}); }
