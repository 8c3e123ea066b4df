/*
 * Builds the surroundings a persistence test runs in: a host backend with chosen answers, a
 * temporary folder, and database files made from SQL sources. StoreTest ties them together: SetUp
 * points the host at the folder, creates the three files and resets the store, so that the first
 * dao() call of a test works on fresh files. The backend and the store are shared by the whole
 * process, so each is taken down again when a test ends. The helpers for files and SQL also work
 * without the fixture.
 */
#include "StoreTestSupport.h"

#include "host/Bridge.h"
#include "host/HostObject.h"
#include "stage/AutoreleasePool.h"

#include <sqlite3.h>

#include <fstream>
#include <random>
#include <sstream>

namespace datatest {

namespace {
constexpr const char* kFiles = "com/korvane/gamekit/FileUtilsExtensions";
constexpr const char* kConverting = "com/korvane/utils/ConvertingUtils";
constexpr const char* kDates = "com/korvane/utils/DateUtils";
} // namespace

FakeHost::FakeHost()
    : m_registry(host::Registry::create())
{
    // Recording starts before the backend is installed, so callCount sees every call made through
    // it.
    m_registry->setRecording(true);
    // The file check is the only method answered from the start; path, locale and date stay
    // unanswered until a test sets them.
    setFileExistsMethod(true);
    host::setBackend(m_registry.get());
}

FakeHost::~FakeHost()
{
    // Another backend may have been installed since, and that one must stay in place.
    if (host::backend() == m_registry.get())
        host::setBackend(nullptr);
    // The registry's create() left a reference in the pool; tests run no frames.
    stage::AutoreleasePool::shared().drain();
}

void FakeHost::setInternalPath(std::optional<std::string> path)
{
    if (path)
        m_registry->addValue(kFiles, "getInternalPath", "()Ljava/lang/String;", *path);
    else
        m_registry->remove(kFiles, "getInternalPath", "()Ljava/lang/String;");
}

void FakeHost::setFileExistsMethod(bool present)
{
    if (present)
        m_registry->add(kFiles, "fileExistsAtPath", "(Ljava/lang/String;)Z", [](const std::vector<host::Value>& args) {
            // Looks at the real disk, so the answer follows files a test creates or deletes. A
            // call without arguments is answered with false.
            return host::Value(!args.empty() && std::filesystem::exists(args[0].asString()));
        });
    else
        m_registry->remove(kFiles, "fileExistsAtPath", "(Ljava/lang/String;)Z");
}

void FakeHost::setLocaleMetric(std::optional<bool> metric)
{
    if (metric)
        m_registry->addValue(kConverting, "isDefaultLocaleMetric", "()Z", *metric);
    else
        m_registry->remove(kConverting, "isDefaultLocaleMetric", "()Z");
}

void FakeHost::setCurrentDate(std::optional<double> stamp)
{
    if (stamp)
        m_registry->addValue(kDates, "getCurrentDate", "()D", *stamp);
    else
        m_registry->remove(kDates, "getCurrentDate", "()D");
}

size_t FakeHost::callCount(std::string_view classPath, std::string_view method) const
{
    return m_registry->callsTo(classPath, method).size();
}

TempFolder::TempFolder()
{
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    // Draws a new number until the name is unused, so a folder left by another run is not taken
    // over.
    do
        m_path = base / ("velora-data-" + std::to_string(random()));
    while (std::filesystem::exists(m_path));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // A test may have made the folder read-only, and its entries could not be deleted then. Both
    // calls take an error code because a destructor must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void execSql(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
    char* error = nullptr;
    // Execution stops at the first statement that fails, while those before it keep their effect
    // unless the SQL opened a transaction. SQLite allocates the message, hence sqlite3_free, which
    // accepts null.
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\nin: " << sql.substr(0, 200);
    sqlite3_free(error);
    sqlite3_close(db);
}

void buildDatabase(const std::string& file, const std::vector<std::string>& sqlSources)
{
    std::string sql;
    // Sources run in the order given, so a schema must come before the rows that need its tables.
    // The line break keeps the end of one file apart from the start of the next.
    for (auto& source : sqlSources)
        sql += readText(std::filesystem::path(VELORA_SOURCE_DIR) / "resources/sql" / source) + "\n";
    ASSERT_FALSE(sql.empty());
    execSql(file, sql);
}

void buildPlan(const std::string& file) { buildDatabase(file, {"schema-qtraining.sql"}); }
void buildTips(const std::string& file) { buildDatabase(file, {"schema-tips.sql"}); }
void buildLog(const std::string& file) { buildDatabase(file, {"schema-logdb.sql", "init-logdb.sql"}); }

void fillSamplePlan(const std::string& planFile, const std::string& tipsFile)
{
    // Stage 13 is inserted before 12 although its position is later, and day 1 links tip 102
    // before 101, so reading in insertion order gives the wrong sequence. Day 50 has the same
    // week, day and position as day 1 but type 2, which shows up a query that forgets the type.
    // Day 4 has no stages.
    execSql(planFile, R"(
        INSERT INTO workingdays(id, week, day, sequencenum, shortdesc, trainingtype, tip_id, quoute_id, achieve_id) VALUES
            (1, 0, 0, 0, 'Day one', 1, 101, 201, 5),
            (2, 0, 1, 1, 'Day two', 1, 102, 202, 6),
            (3, 0, 2, 2, NULL, 1, 103, 203, 7),
            (4, 1, 0, 3, 'Week two', 1, 104, 299, 8),
            (50, 0, 0, 0, 'Other plan', 2, 150, 250, 0);
        INSERT INTO exercises(id, training_id, exercise_type, sequence_num, duration, distance, repeats, short_desc, soundGroup) VALUES
            (11, 1, 0, 0, 300, 0, 1, 'Warm up', 0),
            (13, 1, 2, 2, 90, 0, 1, 'Walk', 2),
            (12, 1, 4, 1, 60, 0, 1, 'Run', 4),
            (14, 1, 3, 3, 300, 0, 1, NULL, 3),
            (21, 2, 0, 0, 300, 0, 1, 'Warm up', 0),
            (31, 3, 0, 0, 300, 0, 1, 'Warm up', 0);
        INSERT INTO sounds(action_id, sound_id) VALUES (10, 1), (10, 2), (10, 3), (10, 4), (0, 7);
        INSERT INTO ex_to_tips(work_id, tip_id, sequence) VALUES (1, 102, 2), (1, 101, 1), (2, 102, 1);
    )");
    // Some ids used by the plan have no row here, such as quotes 203 and 299. Portuguese has only
    // 101 and 201, so other lookups in that language find nothing in its table.
    execSql(tipsFile, R"(
        INSERT INTO en(tip_id, head, text) VALUES
            (-2, 'Before you start', 'Read this first'),
            (101, 'Shoes', 'Buy good shoes'), (102, 'Breathing', 'Breathe'), (103, 'Pace', 'Slow down'),
            (104, 'Rest', 'Rest days'), (201, 'Quote one', NULL), (202, 'Quote two', NULL), (83, 'First quote', NULL);
        INSERT INTO pt(tip_id, head, text) VALUES (101, 'Sapatos', 'Compre'), (201, 'Citação', NULL);
    )");
}

void StoreTest::SetUp()
{
    stage::Application::setCurrentLanguage(stage::LanguageType::English);
    hostBackend.setInternalPath(folder.path().string());
    hostBackend.setLocaleMetric(true);
    buildPlan(planFile());
    buildTips(tipsFile());
    buildLog(logFile());
    // Drops a store left from earlier, so the next dao() opens the files just built.
    DAO::resetForTests();
}

void StoreTest::TearDown()
{
    // Runs before the fixture's members are destroyed, so the store is closed while its folder and
    // host still exist.
    DAO::resetForTests();
    stage::AutoreleasePool::shared().drain();
}

DAO& StoreTest::dao()
{
    DAO* store = DAO::sharedObject();
    if (!store) {
        ADD_FAILURE() << "no store in " << folder.path();
        // A recorded failure alone would not stop the test, and there is no object to return a
        // reference to.
        throw std::runtime_error("no store");
    }
    return *store;
}

void StoreTest::reopen()
{
    // Frees records that only the pool still holds; a test needs a RefPtr to keep one across the
    // reopening. Call dao() again afterwards instead of using an earlier reference.
    stage::AutoreleasePool::shared().drain();
    DAO::resetForTests();
}

} // namespace datatest
