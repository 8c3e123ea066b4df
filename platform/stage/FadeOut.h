#pragma once

// FadeOut: fades a node to transparent from wherever it is.

#include "stage/FadeTo.h"

namespace stage {

class FadeOut : public FadeTo {
    STAGE_CREATABLE
public:
    static FadeOut* create(float duration) { return stage::create<FadeOut>(duration); }

protected:
    FadeOut() = default;
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

} // namespace stage
