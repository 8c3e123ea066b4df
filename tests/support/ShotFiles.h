#pragma once

// Screenshots of scene tests and the boxes their layout checks compare.
//
//   auto file = testsupport::shotsDir("menu") / "menu-hdpi.png";   // VELORA_SHOTS_DIR/menu
//   EXPECT_FALSE(testsupport::overlap(testsupport::worldBox(a), testsupport::worldBox(b)));

#include "stage/Geometry.h"

#include <filesystem>
#include <string>

namespace stage {
class Node;
}

namespace testsupport {

// VELORA_SHOTS_DIR/area, else velora-shots/area in the temporary folder.
std::filesystem::path shotsDir(const std::string& area);
// A node's bounding box in world (design) points.
stage::Rect worldBox(const stage::Node* node);
// The boxes share more than `slack` points in both directions.
bool overlap(const stage::Rect& a, const stage::Rect& b, float slack = 0);

} // namespace testsupport
