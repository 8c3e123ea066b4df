#pragma once

// SharingPopupHDPI: the sharing cover with the title size of its screen class.

#include "screens/controls/SharingPopup.h"

class SharingPopupHDPI : public SharingPopup {
    STAGE_CREATABLE
public:
    static constexpr float TitleFont = 18;
    static SharingPopupHDPI* create() { return stage::create<SharingPopupHDPI>(); }

protected:
    SharingPopupHDPI() = default;
    bool init() override { return initWithTitleFont(TitleFont); }
};
