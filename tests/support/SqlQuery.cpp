/*
 * Opens the database, runs one statement and closes everything within a single call, so errors
 * come back as the returned text.
 */
#include "SqlQuery.h"

#include <sqlite3.h>

namespace testsupport {

std::string queryValue(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it holds the message and must
        // still be closed.
        std::string message = std::string("<error: ") + (db ? sqlite3_errmsg(db) : "out of memory") + ">";
        sqlite3_close(db);
        return message;
    }
    std::string value = "<no row>";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        value = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    } else {
        int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement, so it is copied before finalize frees it.
            value = text ? reinterpret_cast<const char*>(text) : "NULL";
        } else if (step != SQLITE_DONE) {
            value = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

} // namespace testsupport
