#pragma once

// PopupViewIPhoneEqualButtons: PopupViewIPhone with both buttons in the same
// pictures, for yes/no questions, placed a little differently.

#include "ui/PopupViewIPhone.h"

class PopupViewIPhoneEqualButtons : public PopupViewIPhone {
    STAGE_CREATABLE
public:
    static PopupViewIPhoneEqualButtons* create() { return stage::create<PopupViewIPhoneEqualButtons>(); }

    void layoutControls() override;

protected:
    PopupViewIPhoneEqualButtons() = default;
    bool init() override;
};
