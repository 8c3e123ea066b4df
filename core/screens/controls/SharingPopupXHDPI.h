#pragma once

// SharingPopupXHDPI: the sharing cover with the title size of its screen class.

#include "screens/controls/SharingPopup.h"

class SharingPopupXHDPI : public SharingPopup {
    STAGE_CREATABLE
public:
    static constexpr float TitleFont = 24;
    static SharingPopupXHDPI* create() { return stage::create<SharingPopupXHDPI>(); }

protected:
    SharingPopupXHDPI() = default;
    bool init() override { return initWithTitleFont(TitleFont); }
};
