#pragma once

// PopupViewXHDPIEqualButtons: PopupViewXHDPI with both buttons in the same
// pictures, for yes/no questions, placed a little differently.

#include "ui/PopupViewXHDPI.h"

class PopupViewXHDPIEqualButtons : public PopupViewXHDPI {
    STAGE_CREATABLE
public:
    static PopupViewXHDPIEqualButtons* create() { return stage::create<PopupViewXHDPIEqualButtons>(); }

    void layoutControls() override;

protected:
    PopupViewXHDPIEqualButtons() = default;
    bool init() override;
};
