/*
 * Reads a journal through a throwaway copy, deleted again before the result is returned.
 */
#include "JournalCopy.h"

#include "data/QTrainingLog.h"

#include <filesystem>

namespace testsupport {

std::optional<WorkoutJournal::Interrupted> readJournalAsAKillLeavesIt(const std::string& path)
{
    namespace fs = std::filesystem;
    const std::string copy = path + ".left-by-a-kill";
    // copy_file refuses to overwrite, so a leftover copy would turn the result into nullopt.
    WorkoutJournal::remove(copy);
    std::error_code error;
    if (!fs::copy_file(path, copy, error))
        return std::nullopt;
    // Recent writes may be only in the -wal file.
    if (fs::exists(path + "-wal"))
        fs::copy_file(path + "-wal", copy + "-wal", error);
    auto found = WorkoutJournal::read(copy);
    WorkoutJournal::remove(copy);
    return found;
}

} // namespace testsupport
