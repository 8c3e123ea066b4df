#pragma once

// FBPopupViewXHDPI: the welcome popup's look in its screen class.

#include "screens/welcome/FBPopupView.h"
#include "ui/PopupViewXHDPI.h"

class FBPopupViewXHDPI : public PopupViewXHDPI, public FBPopupView {
    STAGE_CREATABLE
public:
    static FBPopupViewXHDPI* create() { return stage::create<FBPopupViewXHDPI>(); }
    static const Layout& layout();

    // The buttons keep the places init gave them.
    void layoutControls() override { }

protected:
    FBPopupViewXHDPI() = default;
    bool init() override { return PopupViewXHDPI::init() && apply(this, layout()); }
};
