#pragma once

// Driving a scene as a finger and the clock would: touches go in through the
// view in design points (converted to frame pixels as the host reports them), and
// the director runs frames of 1/60 s.

#include "stage/Geometry.h"

namespace stage {
class Node;
class View;
}

namespace testsupport {

// Runs director frames of 1/60 s for about this long (at least one).
void runFrames(double seconds);
void touchBegin(stage::View* view, int id, stage::Point at);
void touchMove(stage::View* view, int id, stage::Point to);
void touchEnd(stage::View* view, int id, stage::Point at);
// The centre of a node, in design points.
stage::Point centreOf(const stage::Node* node);

} // namespace testsupport
