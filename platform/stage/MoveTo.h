#pragma once

// MoveTo: moves a node to a point over a duration, ending exactly on it.
//
//   node->runAction(stage::MoveTo::create(0.2f, {160, 240}));

#include "stage/MoveBy.h"

namespace stage {

class MoveTo : public MoveBy {
    STAGE_CREATABLE
public:
    static MoveTo* create(float duration, Point position) { return stage::create<MoveTo>(duration, position); }

    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;
    bool init(float duration, Point position);
};

} // namespace stage
