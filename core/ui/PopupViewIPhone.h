#pragma once

// PopupViewIPhone: the popup laid out for screen class 1 (320 x 465 design): the panel two thirds of the HDPI one.

#include "ui/PopupView.h"

class PopupViewIPhone : public PopupView {
    STAGE_CREATABLE
public:
    static PopupViewIPhone* create() { return stage::create<PopupViewIPhone>(); }

    void layoutControls() override;

protected:
    PopupViewIPhone() = default;
    bool init() override;
    // 175, or 219 on a 1136-pixel-high screen.
    static float buttonRowY();
};
