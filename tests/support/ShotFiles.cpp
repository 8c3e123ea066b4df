/*
 * Builds an output path for one area, reading the environment on each call; it does not create the
 * folder.
 */
#include "ShotFiles.h"

#include "stage/Node.h"

#include <cstdlib>

namespace testsupport {

std::filesystem::path shotsDir(const std::string& area)
{
    if (const char* dir = std::getenv("VELORA_SHOTS_DIR"))
        return std::filesystem::path(dir) / area;
    return std::filesystem::temp_directory_path() / "velora-shots" / area;
}

} // namespace testsupport
