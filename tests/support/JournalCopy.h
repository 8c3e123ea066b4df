#pragma once

// What a kill would leave of a journal that its writer still holds: the files as
// they are on disk, copied beside it and read there (the writer keeps the journal
// itself locked).
//
//   auto found = testsupport::readJournalAsAKillLeavesIt(path);

#include "data/QTrainingLog.h"
#include "data/WorkoutJournal.h"

#include <optional>
#include <string>

namespace testsupport {

std::optional<WorkoutJournal::Interrupted> readJournalAsAKillLeavesIt(const std::string& path);

} // namespace testsupport
