#pragma once

// Where scene tests write their screenshots; the boxes their layout checks
// compare come with SceneGeometry.h.
//
//   auto file = testsupport::shotsDir("menu") / "menu-hdpi.png";   // VELORA_SHOTS_DIR/menu
//   EXPECT_FALSE(testsupport::overlap(testsupport::worldBox(a), testsupport::worldBox(b)));

#include "SceneGeometry.h"

#include <filesystem>
#include <string>

namespace testsupport {

// VELORA_SHOTS_DIR/area, else velora-shots/area in the temporary folder.
std::filesystem::path shotsDir(const std::string& area);

} // namespace testsupport
