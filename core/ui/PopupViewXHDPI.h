#pragma once

// PopupViewXHDPI: the popup laid out for screen class 3 (720 x 1230 design): the panel one and a half times the HDPI one, the buttons 1.3 times.

#include "ui/PopupView.h"

class PopupViewXHDPI : public PopupView {
    STAGE_CREATABLE
public:
    static PopupViewXHDPI* create() { return stage::create<PopupViewXHDPI>(); }

    void layoutControls() override;

protected:
    PopupViewXHDPI() = default;
    bool init() override;
};
