#pragma once

// What the engine and run screen tests share: the three databases built from
// resources/sql in a fresh folder, a plan day of chosen stages, and the host
// answers a workout needs (files, dates, numbers, sounds, the background calls and
// a GPS that is on and reports a chosen accuracy).

#include "host/Registry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stage {
class Ref;
}

namespace testsupport {

// A new empty folder under the temporary directory.
std::filesystem::path makeTempFolder(const std::string& prefix);
// Runs SQL on a database file; a failure is a test failure with SQLite's message.
void execSql(const std::filesystem::path& file, const std::string& sql);
// Rows in a table of a database file; -1 when it cannot be read.
int rowCount(const std::filesystem::path& file, const std::string& table);
// How many calls to the method a recording registry kept.
int callCount(const host::Registry& registry, std::string_view classPath, std::string_view method);
// qtraining.sqlite, tips.sqlite and logdb.sqlite (with its single rows) in dir.
void createSchemaDatabases(const std::filesystem::path& dir);
// Plan day id 1 (type 1) at the zero-based week and day and plan position, with
// stages as (kind, seconds).
void addPlanDay(const std::filesystem::path& dir, int week, int day, int sequence,
                const std::vector<std::pair<int, int>>& stages);
// The answers a workout asks of the host; accuracy() is read on every call, and
// none gives -1 (no fix yet).
void addWorkoutHost(host::Registry& registry, const std::filesystem::path& dir,
                    std::function<std::optional<float>()> accuracy);
// What a screen test's host starts as: a recording registry, installed as the
// backend, with the workout host over dir and analytics events taken and dropped.
stage::RefPtr<host::Registry> recordingScreenHost(const std::filesystem::path& dir,
                                                  std::function<std::optional<float>()> accuracy);
// Stands for the app's permanent event listener as an observer target.
stage::Ref* listenerTag();

} // namespace testsupport
