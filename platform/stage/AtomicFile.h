#pragma once

// AtomicFile: writes a file whole or not at all. The bytes go to a new file made
// beside the target (mkstemp: a name nobody can predict, never an existing file or
// a symlink's target), are flushed, checked and synced, and the file is then
// renamed over the target. A reader sees the old file or the new one, never a part;
// a full disk leaves the old one as it was; a symlink at the target is replaced by
// the file, its target left alone.
//
//   if (auto why = stage::AtomicFile::write(path, text))
//       stage::log("Cannot write %s: %s", path.c_str(), why->c_str());

#include <optional>
#include <string>
#include <string_view>

namespace stage {

class AtomicFile {
public:
    enum class Existing {
        Replace, // the new file replaces one at the target
        Keep, // a file already at the target stays, and counts as written
    };
    // Nothing when written; otherwise why not, with the target as it was.
    static std::optional<std::string> write(const std::string& path, std::string_view bytes,
                                            Existing existing = Existing::Replace);
};

} // namespace stage
