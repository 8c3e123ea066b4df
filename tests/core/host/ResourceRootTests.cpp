/*
 * Checks where the app's resources are looked for: a set environment variable comes first, and
 * without it the place is worked out from the program's own path.
 */
#include "host/ResourceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(HostResourceRoot, TheEnvironmentWins)
{
    ::setenv("VELORA_RESOURCES", "/opt/velora/res/", 1);
    // The text comes back as it was given, trailing slash included.
    EXPECT_EQ(host::resourceRoot(), "/opt/velora/res/");
    ::unsetenv("VELORA_RESOURCES");
}

TEST(HostResourceRoot, OtherwiseTheFolderAboveTheProgramOrTheBuildFolder)
{
    ::unsetenv("VELORA_RESOURCES");
    fs::path program = host::loadedImagePath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.parent_path().filename(), "bin");
    fs::path above = program.parent_path().parent_path();
    // Mirrors the expected choice, so the test holds for both folder layouts.
    std::string expected = fs::is_directory(above / "Velora") ? above.string() : VELORA_BUILD_RESOURCE_ROOT;
    EXPECT_EQ(host::resourceRoot(), expected);
}

} // namespace
