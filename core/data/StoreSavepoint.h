#pragma once

// StoreSavepoint (internal to core/data): a named savepoint that is rolled back to
// and released when it goes out of scope unreleased. Inside a transaction it undoes
// only its own part; outside one it is a transaction of its own.
//
//   store::StoreSavepoint points(db, "stage_points");
//   ... inserts ...
//   points.release();

#include <string>

namespace SQLite {
class Database;
}

namespace store {

class StoreSavepoint {
public:
    // name: a plain SQL identifier fixed in the code, never outside text.
    StoreSavepoint(SQLite::Database& db, const char* name);
    ~StoreSavepoint();
    StoreSavepoint(const StoreSavepoint&) = delete;
    StoreSavepoint& operator=(const StoreSavepoint&) = delete;

    void release();
    // Undoes what was done since it was made and releases it. Some failures (a full
    // disk, an I/O error) already ended the transaction: that is logged, not thrown.
    void rollBack();

private:
    SQLite::Database& m_db;
    std::string m_name;
    bool m_done = false;
};

} // namespace store
