#pragma once

// LoaderView: the loader screen's view, a plain layer. LoaderViewIPhone is its only
// variant and serves every screen class.

#include "stage/Layer.h"

class LoaderView : public stage::Layer {
    STAGE_CREATABLE
public:
    static LoaderView* create() { return stage::create<LoaderView>(); }

protected:
    LoaderView() = default;
    bool init() override { return stage::Layer::init(); }
};
