#pragma once

// Importers of the text sources into a database under construction. Each throws
// std::runtime_error with the source file named when the source is malformed;
// every text is bound as a parameter, never spliced into SQL.

#include <filesystem>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace makedb {

// Runs every statement of an SQL file.
void runSqlFile(SQLite::Database& db, const std::filesystem::path& file);

// The plan source (JSON with // comments): plan days, their stages, the cue
// recordings of each cue kind and the tips linked to each day.
void importPlan(SQLite::Database& db, const std::filesystem::path& file);

// One language's tips, program description and quotes into the table named by
// the language code; the code must be one of the ten table names.
void importTips(SQLite::Database& db, const std::string& code, const std::filesystem::path& file);

// The table names of the tips database, in the order they are created.
const std::vector<std::string>& tipLanguageCodes();

} // namespace makedb
