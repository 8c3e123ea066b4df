#pragma once

// Where the content tests find the sources and the built files.

#include <filesystem>
#include <string>
#include <vector>

namespace contenttest {

inline std::filesystem::path sourceDir() { return VELORA_SOURCE_DIR; }
inline std::filesystem::path builtVeloraDir() { return std::filesystem::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora"; }

// The ten languages: tips table and recording prefix, and the text file's suffix.
struct Language {
    std::string code;
    std::string fileSuffix;
};
inline const std::vector<Language>& languages()
{
    static const std::vector<Language> all = {
        {"en", "En"}, {"ch", "Cn"}, {"fr", "Fr"}, {"it", "It"}, {"de", "De"},
        {"es", "Sp"}, {"ru", "Ru"}, {"ko", "Kr"}, {"jp", "Jp"}, {"pt", "Pt"},
    };
    return all;
}

} // namespace contenttest
