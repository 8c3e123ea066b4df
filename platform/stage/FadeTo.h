#pragma once

// FadeTo: changes a node's opacity (0-255) from its current value to a target.
//
//   layer->runAction(stage::FadeTo::create(0.3f, 128));

#include "stage/ActionInterval.h"
#include "stage/Create.h"

#include <cstdint>

namespace stage {

class FadeTo : public ActionInterval {
    STAGE_CREATABLE
public:
    static FadeTo* create(float duration, uint8_t opacity) { return stage::create<FadeTo>(duration, opacity); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool init(float duration, uint8_t opacity);

    uint8_t m_fromOpacity = 0;
    uint8_t m_toOpacity = 0;
};

} // namespace stage
