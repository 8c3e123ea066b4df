#pragma once

// Reads one value from a database file, read-only, for assertions:
//
//   EXPECT_EQ(testsupport::queryValue(log, "SELECT app_runs FROM user_profile"), "1");
//
// The first column of the first row as text; "NULL" for SQL NULL, "<no row>" when
// the query gives none, "<error: ...>" with SQLite's message when the file or the
// query cannot be read.

#include <filesystem>
#include <string>

namespace testsupport {

std::string queryValue(const std::filesystem::path& file, const std::string& sql);

} // namespace testsupport
