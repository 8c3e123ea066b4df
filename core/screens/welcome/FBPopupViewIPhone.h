#pragma once

// FBPopupViewIPhone: the welcome popup's look in its screen class.

#include "screens/welcome/FBPopupView.h"
#include "ui/PopupViewIPhone.h"

class FBPopupViewIPhone : public PopupViewIPhone, public FBPopupView {
    STAGE_CREATABLE
public:
    static FBPopupViewIPhone* create() { return stage::create<FBPopupViewIPhone>(); }
    static const Layout& layout();

    // The buttons keep the places init gave them.
    void layoutControls() override { }

protected:
    FBPopupViewIPhone() = default;
    bool init() override;
};
