#pragma once

// KVMoveTo: a move to a point that lets other actions move the node meanwhile.
// What others add to the node's position carries over, but the node never passes
// the end point horizontally, and it ends exactly on it.
//
//   panel->runAction(KVMoveTo::create(0.3f, {0, 0}));   // slides in, even while the panel is dragged

#include "stage/MoveTo.h"

class KVMoveTo : public stage::MoveTo {
    STAGE_CREATABLE
public:
    static KVMoveTo* create(float duration, stage::Point position)
    {
        return stage::create<KVMoveTo>(duration, position);
    }

    void update(float t) override;

protected:
    KVMoveTo() = default;
    bool init(float duration, stage::Point position) { return stage::MoveTo::init(duration, position); }
};
