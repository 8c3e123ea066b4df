#pragma once

// StoreTransaction (internal to core/data): BEGIN when made, COMMIT on commit(),
// ROLLBACK when it goes out of scope uncommitted, so no path leaves a connection
// inside a transaction that every later write of the app would join.
//
//   store::StoreTransaction transaction(db);
//   ... inserts ...
//   transaction.commit();                 // throws SQLite::Exception, rolled back

namespace SQLite {
class Database;
}

namespace store {

// True while the connection holds an open transaction; SQLite ends one by itself
// on some failures (a full disk, an I/O error).
bool inTransaction(SQLite::Database& db);

class StoreTransaction {
public:
    explicit StoreTransaction(SQLite::Database& db);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // A COMMIT that fails as busy (another program reading the file) leaves the
    // transaction open: it is rolled back, so the connection stays usable, and the
    // error is thrown on.
    void commit();
    // Ends it now without storing anything (no error when SQLite already ended it).
    void rollBack();

private:
    SQLite::Database& m_db;
    bool m_done = false;
};

} // namespace store
