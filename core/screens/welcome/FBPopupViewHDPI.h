#pragma once

// FBPopupViewHDPI: the welcome popup's look in its screen class.

#include "screens/welcome/FBPopupView.h"
#include "ui/PopupViewHDPI.h"

class FBPopupViewHDPI : public PopupViewHDPI, public FBPopupView {
    STAGE_CREATABLE
public:
    static FBPopupViewHDPI* create() { return stage::create<FBPopupViewHDPI>(); }
    static const Layout& layout();

    // The buttons keep the places init gave them.
    void layoutControls() override { }

protected:
    FBPopupViewHDPI() = default;
    bool init() override { return PopupViewHDPI::init() && apply(this, layout()); }
};
