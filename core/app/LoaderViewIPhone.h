#pragma once

// LoaderViewIPhone: the launch picture "Default.jpg" laid from the lower left
// corner, behind everything else, while the app finishes starting.

#include "app/LoaderView.h"

class LoaderViewIPhone : public LoaderView {
    STAGE_CREATABLE
public:
    static constexpr const char* PictureName = "Default.jpg";

    static LoaderViewIPhone* create() { return stage::create<LoaderViewIPhone>(); }

protected:
    LoaderViewIPhone() = default;
    bool init() override;
};
