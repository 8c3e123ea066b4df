#pragma once

// PopupViewHDPIEqualButtons: PopupViewHDPI with both buttons in the same
// pictures, for yes/no questions, placed a little differently.

#include "ui/PopupViewHDPI.h"

class PopupViewHDPIEqualButtons : public PopupViewHDPI {
    STAGE_CREATABLE
public:
    static PopupViewHDPIEqualButtons* create() { return stage::create<PopupViewHDPIEqualButtons>(); }

    void layoutControls() override;

protected:
    PopupViewHDPIEqualButtons() = default;
    bool init() override;
};
