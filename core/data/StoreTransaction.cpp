/*
 * Ties BEGIN, COMMIT and ROLLBACK to a scope, asking the connection itself whether a transaction
 * is still open before trying to end it.
 */
#include "data/StoreTransaction.h"

#include "stage/Log.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace store {

// SQLite turns autocommit off from BEGIN until the transaction ends, so 0 means one is open.
bool inTransaction(SQLite::Database& db) { return sqlite3_get_autocommit(db.getHandle()) == 0; }

StoreTransaction::StoreTransaction(SQLite::Database& db)
    : m_db(db)
{
    m_db.exec("BEGIN;");
}

StoreTransaction::~StoreTransaction()
{
    if (!m_done)
        rollBack();
}

void StoreTransaction::commit()
{
    m_done = true;
    if (!inTransaction(m_db))
        return;
    try {
        m_db.exec("COMMIT;");
    } catch (const SQLite::Exception&) {
        // Needed before the rethrow: m_done is already true, so the destructor would not roll
        // back.
        rollBack();
        throw;
    }
}

void StoreTransaction::rollBack()
{
    m_done = true;
    if (!inTransaction(m_db))
        return;
    // The destructor calls this, perhaps while another exception unwinds, and a throw from there
    // would end the program.
    try {
        m_db.exec("ROLLBACK;");
    } catch (const SQLite::Exception& e) {
        stage::log("ROLLBACK; failed: %s", e.what());
    }
}

} // namespace store
