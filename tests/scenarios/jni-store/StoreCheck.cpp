// Reads the profile the standalone Java host left behind: the app became active
// once after provisioning, so the stored app runs are exactly 1.

#include <sqlite3.h>

#include <cstdio>
#include <string>

// Exits with 0 when the store is as expected, 1 when a check fails and 2 on wrong usage.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: jni_store_check DATA_DIR\n");
        return 2;
    }
    std::string path = std::string(argv[1]) + "/logdb.sqlite";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "FAILED: cannot open %s: %s\n", path.c_str(), db ? sqlite3_errmsg(db) : "no memory");
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // Closing null does nothing.
        sqlite3_close(db);
        return 1;
    }
    sqlite3_stmt* statement = nullptr;
    // If the query cannot be prepared, for example because the table is missing, these values stay
    // and the check below reports 0 rows and -1.
    int runs = -1;
    int rows = 0;
    if (sqlite3_prepare_v2(db, "select app_runs from user_profile", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            runs = sqlite3_column_int(statement, 0);
            ++rows;
        }
    }
    // Must come before the close, which fails while a statement is open. Finalizing null is
    // harmless.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (rows != 1 || runs != 1) {
        std::fprintf(stderr, "FAILED: user_profile has %d row(s), app_runs %d; expected one row with 1\n", rows, runs);
        return 1;
    }
    std::printf("app_runs is 1 in %s\n", path.c_str());
    return 0;
}
