#pragma once

// PopupViewHDPI: the popup laid out for screen class 2 (480 x 762 design).

#include "ui/PopupView.h"

class PopupViewHDPI : public PopupView {
    STAGE_CREATABLE
public:
    static PopupViewHDPI* create() { return stage::create<PopupViewHDPI>(); }

    void layoutControls() override;

protected:
    PopupViewHDPI() = default;
    bool init() override;
};
