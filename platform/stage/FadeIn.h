#pragma once

// FadeIn: fades a node to full opacity from wherever it is.

#include "stage/FadeTo.h"

namespace stage {

class FadeIn : public FadeTo {
    STAGE_CREATABLE
public:
    static FadeIn* create(float duration) { return stage::create<FadeIn>(duration); }

protected:
    FadeIn() = default;
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

} // namespace stage
