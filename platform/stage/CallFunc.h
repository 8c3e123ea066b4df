#pragma once

// CallFunc: calls a function once, at its place in a sequence.
//
//   node->runAction(stage::Sequence::create({move, stage::CallFunc::create([this] { done(); })}));

#include "stage/ActionInstant.h"
#include "stage/Create.h"

#include <functional>

namespace stage {

class CallFunc : public ActionInstant {
    STAGE_CREATABLE
public:
    static CallFunc* create(std::function<void()> function) { return stage::create<CallFunc>(std::move(function)); }

    void update(float t) override;

protected:
    CallFunc() = default;
    bool init(std::function<void()> function);

    std::function<void()> m_function;
};

} // namespace stage
