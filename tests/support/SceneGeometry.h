#pragma once

// Where nodes land on screen, for the tests that check a layout: a node's box in
// world (design) points, and whether boxes lie inside one another or overlap.
//
//   EXPECT_TRUE(testsupport::inside(testsupport::worldBox(button), screen));

#include "stage/Geometry.h"

namespace stage {
class Node;
}

namespace testsupport {

stage::Rect worldBox(const stage::Node* node);
// The middle of a node's content, in world (design) points: where a finger taps it.
stage::Point centreOf(const stage::Node* node);
// With half a point to spare on every side.
bool inside(const stage::Rect& inner, const stage::Rect& outer);
// Boxes that share more than `tolerance` points across both axes.
bool overlap(const stage::Rect& a, const stage::Rect& b, float tolerance = 0);
// Where a left-aligned item the design places `designX` points from its left edge
// starts: there on the class's own frame, and that far from the visible edge on a
// frame that cuts more of the sides.
float leftEdgeWithDesignMargin(float designX);

} // namespace testsupport
