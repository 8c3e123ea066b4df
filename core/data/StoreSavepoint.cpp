/*
 * Opens an SQLite savepoint on construction and ends it through release(), rollBack() or the
 * destructor, with m_done keeping the destructor from acting after either of the others.
 */
#include "data/StoreSavepoint.h"

#include "stage/Log.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cassert>
#include <cctype>

namespace store {

StoreSavepoint::StoreSavepoint(SQLite::Database& db, const char* name)
    : m_db(db)
    , m_name(name)
{
    // The name becomes part of the SQL text because SQLite cannot bind an identifier as a
    // parameter.
    assert(std::all_of(m_name.begin(), m_name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }));
    m_db.exec("SAVEPOINT " + m_name + ";");
}

StoreSavepoint::~StoreSavepoint()
{
    if (!m_done)
        rollBack();
}

void StoreSavepoint::release()
{
    m_done = true;
    m_db.exec("RELEASE " + m_name + ";");
}

void StoreSavepoint::rollBack()
{
    m_done = true;
    try {
        m_db.exec("ROLLBACK TO " + m_name + ";");
        // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE removes it and,
        // outside a transaction, ends the one it started.
        m_db.exec("RELEASE " + m_name + ";");
    } catch (const SQLite::Exception& e) {
        stage::log("ROLLBACK TO %s failed: %s", m_name.c_str(), e.what());
    }
}

} // namespace store
