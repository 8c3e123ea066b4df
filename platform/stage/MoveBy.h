#pragma once

// MoveBy: moves a node by a delta over a duration; MoveTo moves it to a point.
// Both end exactly on the end position. The start, delta, previous and end
// positions are open to subclasses that change the path.
//
//   node->runAction(stage::MoveBy::create(0.3f, {-40, 0}));

#include "stage/ActionInterval.h"
#include "stage/Create.h"
#include "stage/Geometry.h"

namespace stage {

class MoveBy : public ActionInterval {
    STAGE_CREATABLE
public:
    static MoveBy* create(float duration, Point delta) { return stage::create<MoveBy>(duration, delta); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool init(float duration, Point delta);

    Point m_positionDelta;
    Point m_startPosition;
    Point m_previousPosition; // where the last update put the target
    Point m_endPosition;
};

} // namespace stage
