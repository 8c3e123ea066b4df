#include "data/DAO.h"

#include "data/DatabaseFiles.h"
#include "data/StoreGuard.h"
#include "data/StoreTransaction.h"
#include "stage/Application.h"
#include "stage/Log.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

int& busyTimeoutMs()
{
    static int milliseconds = 3000;
    return milliseconds;
}

std::unique_ptr<DAO>& instance()
{
    static std::unique_ptr<DAO> dao;
    return dao;
}

// A damaged file opens fine and fails at its first query; say so once at start-up
// so the failures that follow have a cause in the log.
void checkReadable(SQLite::Database& db, const char* name)
{
    try {
        db.exec("PRAGMA schema_version");
    } catch (const SQLite::Exception& e) {
        stage::log("Database %s cannot be read: %s", name, e.what());
    }
}

} // namespace

DAO::DAO(std::unique_ptr<SQLite::Database> plan, std::unique_ptr<SQLite::Database> tips,
         std::unique_ptr<SQLite::Database> log)
    : m_plan(std::move(plan))
    , m_tips(std::move(tips))
    , m_log(std::move(log))
{
}

DAO::~DAO() = default;

DAO* DAO::sharedObject()
{
    auto& dao = instance();
    if (dao)
        return dao.get();
    auto folder = DatabaseFiles::writableFolder();
    if (!folder)
        return nullptr;
    for (const char* name : {DatabaseFiles::kPlanDatabase, DatabaseFiles::kTipsDatabase, DatabaseFiles::kLogDatabase})
        if (!DatabaseFiles::fileExistsAtPath(DatabaseFiles::pathInFolder(*folder, name)))
            return nullptr;
    dao = open(*folder);
    return dao.get();
}

void DAO::resetForTests() { instance().reset(); }

void DAO::closeShared() { instance().reset(); }

void DAO::setBusyTimeout(int milliseconds) { busyTimeoutMs() = milliseconds; }

std::unique_ptr<DAO> DAO::open(const std::string& folder)
{
    // Only the first failure of a kind is worth a report: the app asks for the store
    // on every screen.
    static std::string lastFailure;
    try {
        auto plan = std::make_unique<SQLite::Database>(
            DatabaseFiles::pathInFolder(folder, DatabaseFiles::kPlanDatabase), SQLite::OPEN_READONLY);
        auto tips = std::make_unique<SQLite::Database>(
            DatabaseFiles::pathInFolder(folder, DatabaseFiles::kTipsDatabase), SQLite::OPEN_READONLY);
        // Read-write without create: the log is provisioned, never made empty here.
        auto log = std::make_unique<SQLite::Database>(DatabaseFiles::pathInFolder(folder, DatabaseFiles::kLogDatabase),
                                                      SQLite::OPEN_READWRITE);
        // Another program reading the log (a backup, a second velora) holds its lock
        // for a moment: wait that out rather than lose the write.
        for (SQLite::Database* db : {plan.get(), tips.get(), log.get()})
            db->setBusyTimeout(busyTimeoutMs());
        checkReadable(*plan, DatabaseFiles::kPlanDatabase);
        checkReadable(*tips, DatabaseFiles::kTipsDatabase);
        checkReadable(*log, DatabaseFiles::kLogDatabase);
        lastFailure.clear();
        return std::unique_ptr<DAO>(new DAO(std::move(plan), std::move(tips), std::move(log)));
    } catch (const SQLite::Exception& e) {
        if (lastFailure != e.what()) {
            lastFailure = e.what();
            store::toDatabaseError(e, std::source_location::current()).report();
            stage::log("The databases in %s cannot be opened; the store is not available", folder.c_str());
        }
        return nullptr;
    }
}

bool DAO::readFlag(const char* sql, bool fallback, std::source_location where)
{
    int value = fallback ? 1 : 0;
    store::guarded(
        [&] {
            SQLite::Statement query(*m_log, sql);
            while (query.executeStep())
                value = query.getColumn(0).getInt();
        },
        where);
    return value == 1;
}

void DAO::execLog(const char* sql, std::source_location where)
{
    store::guarded(
        [&] {
            SQLite::Statement statement(*m_log, sql);
            statement.exec();
        },
        where);
}

std::optional<std::string> DAO::checkWritable()
{
    try {
        store::StoreTransaction transaction(*m_log);
        // A real write: the rollback journal must be made beside the log, so a folder
        // that cannot be written fails here too, not only a read-only file.
        m_log->exec("UPDATE user_profile SET app_runs = app_runs");
        transaction.rollBack();
        return std::nullopt;
    } catch (const SQLite::Exception& e) {
        return std::string(e.what());
    }
}

void DAO::setLogReadOnlyForTests(bool readOnly)
{
    m_log->exec(readOnly ? "PRAGMA query_only=1" : "PRAGMA query_only=0");
}

const char* DAO::tipsTableForLanguage(stage::LanguageType language)
{
    using stage::LanguageType;
    switch (language) {
    case LanguageType::Chinese: return "ch";
    case LanguageType::French: return "fr";
    case LanguageType::Italian: return "it";
    case LanguageType::German: return "de";
    case LanguageType::Spanish: return "es";
    case LanguageType::Russian: return "ru";
    case LanguageType::Korean: return "ko";
    case LanguageType::Japanese: return "jp";
    case LanguageType::Portuguese: return "pt";
    default: return "en";
    }
}

std::string DAO::tipsTable() const
{
    auto* app = stage::Application::sharedApplication();
    return tipsTableForLanguage(app ? app->getCurrentLanguage() : stage::LanguageType::English);
}
