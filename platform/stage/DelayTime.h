#pragma once

// DelayTime: does nothing for its duration; a pause inside a sequence.

#include "stage/ActionInterval.h"
#include "stage/Create.h"

namespace stage {

class DelayTime : public ActionInterval {
    STAGE_CREATABLE
public:
    static DelayTime* create(float duration) { return stage::create<DelayTime>(duration); }

protected:
    DelayTime() = default;
    bool init(float duration) { return initWithDuration(duration); }
};

} // namespace stage
