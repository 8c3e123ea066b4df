#pragma once

// SharingPopupIPhone: the sharing cover with the title size of its screen class.

#include "screens/controls/SharingPopup.h"

class SharingPopupIPhone : public SharingPopup {
    STAGE_CREATABLE
public:
    static constexpr float TitleFont = 12;
    static SharingPopupIPhone* create() { return stage::create<SharingPopupIPhone>(); }

protected:
    SharingPopupIPhone() = default;
    bool init() override { return initWithTitleFont(TitleFont); }
};
