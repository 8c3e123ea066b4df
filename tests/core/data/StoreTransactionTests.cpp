// The store's RAII transaction and savepoint: what leaving a scope does, and a
// COMMIT that fails leaving no transaction open.

#include "data/StoreSavepoint.h"
#include "data/StoreTransaction.h"
#include "stage/Log.h"

#include "StoreTestSupport.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace datatest;

namespace {

struct StoreTransactionTest : ::testing::Test {
    // The order of these members matters: file needs folder, and db needs file. Destruction runs
    // backwards, so the database is closed before its folder is deleted.
    TempFolder folder;
    std::string file = folder.file("t.sqlite");
    SQLite::Database db{file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
    void SetUp() override { db.exec("CREATE TABLE t(v INTEGER)"); }
    std::string values()
    {
        // Reads through the file name and not through db, so uncommitted rows do not show.
        // group_concat gives NULL for no rows, which coalesce turns into an empty text.
        return queryValue(file, "SELECT coalesce(group_concat(v), '') FROM (SELECT v FROM t ORDER BY v)");
    }
};

TEST_F(StoreTransactionTest, ScopesKeepOnlyWhatWasCommittedOrReleased)
{
    struct Case {
        const char* what;
        std::function<void(SQLite::Database&)> body;
        const char* kept;
    } cases[] = {
        {"committed",
         [](SQLite::Database& d) {
             store::StoreTransaction t(d);
             d.exec("INSERT INTO t VALUES (1)");
             t.commit();
         },
         "1"},
        {"left uncommitted",
         [](SQLite::Database& d) {
             store::StoreTransaction t(d);
             d.exec("INSERT INTO t VALUES (1)");
         },
         ""},
        {"left by an exception",
         [](SQLite::Database& d) {
             try {
                 store::StoreTransaction t(d);
                 d.exec("INSERT INTO t VALUES (1)");
                 // The table does not exist, so this throws and commit() is not reached; the
                 // transaction ends while the exception unwinds the scope.
                 d.exec("INSERT INTO nowhere VALUES (1)");
                 t.commit();
             } catch (const SQLite::Exception&) {
             }
         },
         ""},
        {"a savepoint left unreleased inside a committed transaction",
         [](SQLite::Database& d) {
             store::StoreTransaction t(d);
             d.exec("INSERT INTO t VALUES (1)");
             {
                 // Left without release, so row 2 is undone while row 1 stays. The same name can
                 // then be used again, and the released row 3 is kept: "1,3".
                 store::StoreSavepoint s(d, "points");
                 d.exec("INSERT INTO t VALUES (2)");
             }
             {
                 store::StoreSavepoint s(d, "points");
                 d.exec("INSERT INTO t VALUES (3)");
                 s.release();
             }
             t.commit();
         },
         "1,3"},
        {"a savepoint on its own",
         [](SQLite::Database& d) {
             // Outside a transaction, SQLite lets a savepoint open one itself, and releasing that
             // outermost savepoint commits it.
             store::StoreSavepoint s(d, "alone");
             d.exec("INSERT INTO t VALUES (4)");
             s.release();
         },
         "4"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM t");
        c.body(db);
        // A transaction still open here would also swallow the next case's DELETE.
        EXPECT_FALSE(store::inTransaction(db));
        EXPECT_EQ(values(), c.kept);
    }
}

TEST_F(StoreTransactionTest, BusyCommitIsRolledBackAndThrown)
{
    // Without waiting, the blocked COMMIT fails at once.
    db.setBusyTimeout(0);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock; the SELECT takes a shared one, held until the reader's COMMIT.
    // The writer can still insert beside it but cannot finish its own commit.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        store::StoreTransaction t(db);
        db.exec("INSERT INTO t VALUES (1)");
        // SQLite leaves the transaction open after a busy COMMIT, so commit() has to roll back
        // before the exception leaves it.
        EXPECT_THROW(t.commit(), SQLite::Exception);
        EXPECT_FALSE(store::inTransaction(db)) << "the connection is usable again";
    }
    // Ends the reader's lock; otherwise the insert below would be refused as busy too.
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    db.exec("INSERT INTO t VALUES (2)");
    // Row 1 is missing, which shows the failed commit was undone and not merely delayed.
    EXPECT_EQ(values(), "2");
}

} // namespace
