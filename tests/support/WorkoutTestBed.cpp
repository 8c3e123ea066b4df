/*
 * Builds what a workout test runs on: databases in a temporary folder and a host registry that
 * answers the app's platform calls. The folder comes first, then createSchemaDatabases, then
 * addPlanDay, which inserts into tables the schema scripts make. The registry is given the same
 * folder as the app's internal path, which ties the host's answers to those databases. SQL and
 * folder errors are reported as test failures that do not stop the test.
 */
#include "WorkoutTestBed.h"

#include "host/Bridge.h"
#include "host/Value.h"
#include "stage/Ref.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

namespace {
// Reads a script from the source tree, so the tests use the same SQL files that are kept under
// resources.
std::string sqlSource(const std::string& name)
{
    std::ifstream in(std::string(VELORA_SOURCE_DIR) + "/resources/sql/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

std::filesystem::path makeTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so after this call pattern holds the real folder
    // name. On failure the caller gets an empty path.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
        return {};
    }
    return pattern;
}

void execSql(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        // SQLite usually hands back a handle even when opening fails. It holds the error message,
        // so it is closed only after that is read.
        sqlite3_close(db);
        return;
    }
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied because sqlite3_free releases the buffer; it is null when the SQL
    // succeeded.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    EXPECT_EQ(rc, SQLITE_OK) << file << ": " << message;
}

int callCount(const host::Registry& registry, std::string_view classPath, std::string_view method)
{
    return static_cast<int>(registry.callsTo(classPath, method).size());
}

int rowCount(const std::filesystem::path& file, const std::string& table)
{
    sqlite3* db = nullptr;
    // Opened read-only, so a missing file is not created by the check. The result needs no test
    // here: on a failed open the prepare below fails as well and count stays -1.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    // The table name is joined into the text because SQL parameters cannot stand for a table.
    if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // Finalizing comes before closing, since sqlite3_close refuses a connection that still has
    // statements. A null statement is accepted.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

void createSchemaDatabases(const std::filesystem::path& dir)
{
    execSql(dir / "qtraining.sqlite", sqlSource("schema-qtraining.sql"));
    execSql(dir / "tips.sqlite", sqlSource("schema-tips.sql"));
    // Both scripts run in one call, schema first, so the rows of the second find their tables.
    execSql(dir / "logdb.sqlite", sqlSource("schema-logdb.sql") + sqlSource("init-logdb.sql"));
}

void addPlanDay(const std::filesystem::path& dir, int week, int day, int sequence,
                const std::vector<std::pair<int, int>>& stages)
{
    // The day's id is fixed at 1 and each exercise names it as training_id, which is what links
    // the stages to the day.
    std::ostringstream rows;
    rows << "INSERT INTO workingdays(id, week, day, sequencenum, shortdesc, trainingtype, tip_id, quoute_id, "
            "achieve_id) VALUES (1, "
         << week << ", " << day << ", " << sequence << ", 'test day', 1, 0, 0, 0);";
    int position = 0;
    // Positions count from 0 in the order given: {{2, 60}, {3, 30}} makes exercise 0 of kind 2 for
    // 60 s and exercise 1 of kind 3 for 30 s. The kind also serves as the sound group.
    for (auto [kind, seconds] : stages)
        rows << "INSERT INTO exercises(training_id, exercise_type, sequence_num, duration, distance, repeats, "
                "short_desc, soundGroup) VALUES (1, "
             << kind << ", " << position++ << ", " << seconds << ", 0, 1, '', " << kind << ");";
    execSql(dir / "qtraining.sqlite", rows.str());
}

stage::RefPtr<host::Registry> recordingScreenHost(const std::filesystem::path& dir,
                                                  std::function<std::optional<float>()> accuracy)
{
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    // Turned on before the registry becomes the backend, so calls are recorded from the first one
    // and callCount can find them.
    registry->setRecording(true);
    host::setBackend(registry);
    addWorkoutHost(*registry, dir, std::move(accuracy));
    registry->addValue("com/korvane/utils/TrackingSystems", "logEvent", "(Ljava/lang/String;)V", host::Value());
    return registry;
}

void addWorkoutHost(host::Registry& registry, const std::filesystem::path& dir,
                    std::function<std::optional<float>()> accuracy)
{
    // The answer below keeps its own copy of this string, because it can be asked for after dir
    // has gone out of scope.
    const std::string folder = dir.string();
    registry.add("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath", "()Ljava/lang/String;",
                 [folder](const auto&) { return host::Value(folder); });
    registry.add("com/korvane/gamekit/FileUtilsExtensions", "fileExistsAtPath", "(Ljava/lang/String;)Z",
                 [](const std::vector<host::Value>& args) {
                     // A call without arguments answers false instead of reading a first element
                     // that is not there.
                     return host::Value(!args.empty() && std::filesystem::exists(args[0].asString()));
                 });
    // Dates follow the simulation clock, not the wall clock, so a test decides what time the app
    // sees.
    registry.add("com/korvane/utils/DateUtils", "getCurrentDate", "()D",
                 [](const auto&) { return host::Value(stage::SimulationClock::shared().now()); });
    registry.add("com/korvane/utils/ConvertingUtils", "convertDoubleWithLocale", "(DI)Ljava/lang/String;",
                 [](const std::vector<host::Value>& args) {
                     char text[64];
                     // The second argument is the number of decimals: 3.14159 with 2 gives "3.14".
                     std::snprintf(text, sizeof text, "%.*f", args[1].asInt(), args[0].asDouble());
                     return host::Value(std::string(text));
                 });
    registry.addValue("com/korvane/utils/SoundsAndroid", "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                      host::Value());
    for (const char* method : {"startBackground", "removeNotifications"})
        registry.addValue("com/korvane/utils/PlatformUtils", method, "()V", host::Value());
    const char* gps = "com/korvane/utils/GpsUtils";
    registry.addValue(gps, "startRecievingLocationEvents", "()V", host::Value());
    registry.addValue(gps, "stopRecievingLocationEvents", "()V", host::Value());
    registry.addValue(gps, "GPSEnabled", "()Z", true);
    // The function is kept in the answer and called each time, so a test can change the accuracy
    // in the middle of a run. It must not be an empty function, and whatever it refers to has to
    // outlive the registry's use of it.
    registry.add(gps, "getLocationAccuracy", "()F",
                 [accuracy = std::move(accuracy)](const auto&) { return host::Value(accuracy().value_or(-1.0f)); });
}

stage::Ref* listenerTag()
{
    // Made on the first call and kept for the whole process, so every caller gets the same pointer
    // and can use it to name the same observer again.
    static stage::Ref* tag = [] {
        struct Tag : stage::Ref { };
        return static_cast<stage::Ref*>(new Tag());
    }();
    return tag;
}

} // namespace testsupport
