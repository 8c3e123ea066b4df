// velora export on workouts that velora run stored: which workouts are chosen,
// what each file holds, and GPSBabel reading the files back.

#include "ChildProgram.h"
#include "SchemaCheck.h"
#include "WorkoutTestBed.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;
using testsupport::ProgramResult;

// 2026-03-02T06:00:00Z and a day later each.
constexpr long kFirstClock = 1772431200;

// Runs the built program as a child process, so the tests judge it by its exit code, its two
// output streams and the files it leaves.
ProgramResult velora(std::vector<std::string> args) { return ChildProgram::run(VELORA_PROGRAM, args); }

// Gives the first column of the first row. If the file does not open, the SQL does not compile or
// no row comes back, the result is NAN, which equals nothing and so fails the comparison it is
// used in. An SQL NULL, such as a sum over no rows, reads as 0 instead.
double queryNumber(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    double value = NAN;
    // Opened read-only, so a missing log is an error here and is not created by the query.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_double(statement, 0);
        // The statement must be finalized before the connection is closed, or sqlite3_close
        // refuses with SQLITE_BUSY. Finalizing a null statement does nothing, and a handle from a
        // failed open still has to be closed.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// A folder that does not exist gives the same empty set as an empty one, so callers can check that
// nothing was written without knowing whether the folder was made.
std::set<std::string> filesIn(const fs::path& dir)
{
    std::set<std::string> names;
    if (fs::is_directory(dir))
        for (auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
    return names;
}

// Three stored workouts: day 1 outdoors (log 1), day 2 indoors (log 2), day 3
// outdoors and then deleted (log 3).
class Export : public ::testing::Test {
protected:
    // The workouts are recorded once and shared by the whole suite, so a test must not change
    // anything under *data; one that needs a different or a broken store makes its own or works on
    // a copy.
    static void SetUpTestSuite()
    {
        data = new fs::path(testsupport::makeTempFolder("velora-export-data"));
        struct Run {
            const char* day;
            bool indoor;
        } runs[] = {{"1", false}, {"2", true}, {"3", false}};
        long clock = kFirstClock;
        for (auto& run : runs) {
            std::vector<std::string> args = {"run",        "--day",  run.day,        "--speed", "max",
                                             "--headless", "--data", data->string(), "--clock", std::to_string(clock)};
            if (run.indoor)
                args.push_back("--indoor");
            auto result = velora(args);
            ASSERT_EQ(result.code, 0) << result.out << result.err;
            // One day on per run, so the workouts fall on 2, 3 and 4 March at 06:00, which is
            // where the dates in the expected file names come from.
            clock += 86400;
        }
        // The row is marked, not removed, so --include-deleted can still find it. The id relies on
        // the order of the runs above.
        testsupport::execSql(log(), "UPDATE traininglog SET deleted=1 WHERE id=3");
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(*data);
        delete data;
    }
    // The folder name holds a space and a four-byte UTF-8 character, so each export into it also
    // shows that such a path survives the command line and the file calls.
    void SetUp() override { out = testsupport::makeTempFolder("velora-export-out \xF0\x9F\x8F\x83"); }
    void TearDown() override { fs::remove_all(out); }

    static fs::path log() { return *data / "logdb.sqlite"; }
    // Puts the command before the test's own arguments and the two folders after them: {"--id",
    // "3"} becomes export --id 3 --data ... --out .... A test that needs another --out has to call
    // velora() directly.
    ProgramResult exportWith(std::vector<std::string> args)
    {
        args.insert(args.begin(), "export");
        args.insert(args.end(), {"--data", data->string(), "--out", out.string()});
        return velora(args);
    }

    // The store belongs to the suite, while the output folder below is new for each test.
    static fs::path* data;
    fs::path out;
};

fs::path* Export::data = nullptr;

TEST_F(Export, ChoosesWorkoutsByIdDateAndDeletion)
{
    // The rows pin down some boundaries. --since includes the given moment, as
    // 2026-03-03T06:00:00Z still finds the workout started then. Dates must exist in the calendar:
    // 29 February is refused for 2026 but accepted for 2028, a leap year.
    struct Case {
        std::vector<std::string> args;
        // 0 also covers a selection that matches nothing, 1 is a workout that was named but cannot
        // be exported, and 2 is a command line that makes no sense. So an indoor workout is
        // skipped with a notice in --all as GPX, but is an error when asked for by its id.
        int code;
        std::set<std::string> files;
        // Looked for in both output streams together. An empty text is found in anything, so those
        // rows check only the code and the files.
        const char* message;
    } cases[] = {
        {{"--all", "--format", "tcx"},
         0,
         {"2026-03-02_0600_week1-day1.tcx", "2026-03-03_0600_week1-day2.tcx"},
         "Exported 2"},
        {{"--format", "csv", "--include-deleted"},
         0,
         {"2026-03-02_0600_week1-day1.csv", "2026-03-03_0600_week1-day2.csv", "2026-03-04_0600_week1-day3.csv"},
         ""},
        {{"--all", "--format", "gpx"}, 0, {"2026-03-02_0600_week1-day1.gpx"}, "1 indoor workout"},
        {{"--since", "2026-03-03", "--format", "tcx"}, 0, {"2026-03-03_0600_week1-day2.tcx"}, ""},
        {{"--since", "2030-01-01"}, 0, {}, "No workouts to export"},
        {{"--id", "3", "--format", "tcx", "--include-deleted"}, 0, {"2026-03-04_0600_week1-day3.tcx"}, ""},
        {{"--id", "3"}, 1, {}, "deleted"},
        {{"--id", "2", "--format", "gpx"}, 1, {}, "indoor"},
        {{"--id", "99"}, 1, {}, "no such workout"},
        {{"--id", "1", "--all"}, 2, {}, "one of --id, --since and --all"},
        {{"--since", "March"}, 2, {}, "--since March"},
        {{"--since", "2027-02-31"}, 2, {}, "--since 2027-02-31"},
        {{"--since", "2026-02-29"}, 2, {}, "--since 2026-02-29"},
        {{"--since", "2026-04-31T00:00:00Z"}, 2, {}, "--since 2026-04-31"},
        {{"--since", "2026-13-01"}, 2, {}, "--since 2026-13-01"},
        {{"--since", "2028-02-29", "--format", "tcx"}, 0, {}, "No workouts to export"},
        {{"--since", "2026-03-03T06:00:00Z", "--format", "tcx"}, 0, {"2026-03-03_0600_week1-day2.tcx"}, ""},
        {{"--format", "kml"}, 2, {}, "give gpx, tcx or csv"},
    };
    for (auto& c : cases) {
        std::string joined;
        for (auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        // Removed before each row, so files from the row before cannot count and the program has
        // to make the folder itself when it has something to write.
        fs::remove_all(out);
        auto result = exportWith(c.args);
        EXPECT_EQ(result.code, c.code) << result.out << result.err;
        EXPECT_EQ(filesIn(out), c.files);
        EXPECT_NE((result.out + result.err).find(c.message), std::string::npos) << result.out << result.err;
    }
}

TEST_F(Export, MissingStoreIsAClearErrorAndCreatesNothing)
{
    fs::path empty = testsupport::makeTempFolder("velora-export-empty");
    auto result = velora({"export", "--data", empty.string(), "--out", out.string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("no workouts stored"), std::string::npos) << result.err;
    // Opening a database in SQLite's default mode would leave a new logdb.sqlite behind; the
    // folder has to stay empty.
    EXPECT_TRUE(filesIn(empty).empty());
    fs::remove_all(empty);
}

TEST_F(Export, TcxLapTimesSumToTheStoredWorkout)
{
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        fs::remove_all(out);
        auto result = exportWith({"--id", std::to_string(id), "--format", "tcx"});
        ASSERT_EQ(result.code, 0) << result.err;
        ASSERT_EQ(filesIn(out).size(), 1u);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((out / *filesIn(out).begin()).c_str()));
        double seconds = 0, laps = 0;
        // In pugixml a missing child is a null node whose own children are empty, so the chain
        // needs no checks: a file of another shape gives no laps and fails the count below.
        for (auto lap : doc.child("TrainingCenterDatabase").child("Activities").child("Activity").children("Lap")) {
            seconds += lap.child("TotalTimeSeconds").text().as_double();
            ++laps;
            // Workout 2 is the indoor one. empty() is also true when there is no Track element at
            // all.
            EXPECT_EQ(lap.child("Track").empty(), id == 2) << "indoor laps have no track";
        }
        const std::string workout = " WHERE traininglogid=" + std::to_string(id);
        EXPECT_EQ(laps, queryNumber(log(), "SELECT count(*) FROM exerciselog" + workout));
        // Compared without tolerance, so laps that are each rounded on their own would show: two
        // laps of 90.5 s written as 91 would give 182 for a workout of 181.
        EXPECT_EQ(seconds, queryNumber(log(), "SELECT duration FROM traininglog WHERE id=" + std::to_string(id)));
    }
}

// Both route formats pass xmllint and come back from GPSBabel with every stored
// point and the stored distance.
TEST_F(Export, GpsBabelReadsBackEveryPointAndTheDistance)
{
    const double points = queryNumber(log(), "SELECT count(*) FROM gpslog JOIN exerciselog ON exerciselog.id="
                                             "exerciselogid WHERE traininglogid=1");
    const double metres = queryNumber(log(), "SELECT sum(distancefromprevious) FROM gpslog JOIN exerciselog ON "
                                             "exerciselog.id=exerciselogid WHERE traininglogid=1");
    // Stops a failed query (NAN) or a nearly empty route from making the comparisons below
    // meaningless.
    ASSERT_GT(points, 1000);
    // The first name is the one velora takes, the second is GPSBabel's for the same format; it
    // calls TCX gtrnctr.
    for (auto [format, reader] : {std::pair{"gpx", "gpx"}, {"tcx", "gtrnctr"}}) {
        SCOPED_TRACE(format);
        fs::remove_all(out);
        ASSERT_EQ(exportWith({"--id", "1", "--format", format}).code, 0);
        fs::path file = out / *filesIn(out).begin();
        auto lint = ChildProgram::run("/usr/bin/xmllint", {"--noout", file.string()});
        EXPECT_EQ(lint.code, 0);
        // xmllint can exit with 0 and still print warnings, so its error stream is checked as
        // well.
        EXPECT_EQ(lint.err, "") << "no warning";
        auto babel = ChildProgram::run("/usr/bin/gpsbabel",
                                       {"-t", "-i", reader, "-f", file.string(), "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(babel.code, 0) << babel.err;
        std::istringstream rows(babel.out);
        std::string line;
        // The first line of unicsv output names the columns and holds no point.
        std::getline(rows, line);
        double count = 0, distance = 0, lat0 = 0, lon0 = 0;
        while (std::getline(rows, line)) {
            double lat, lon;
            // The row number is read and dropped; latitude and longitude are the two values that
            // must be converted.
            ASSERT_EQ(std::sscanf(line.c_str(), "%*d,%lf,%lf", &lat, &lon), 2) << line;
            double step = 0;
            // The first point has nothing before it, so its step stays 0. From the second on, the
            // step is the geodesic length from the point before, so n points add up n - 1 steps.
            if (count++)
                GeographicLib::Geodesic::WGS84().Inverse(lat0, lon0, lat, lon, step);
            distance += step;
            lat0 = lat;
            lon0 = lon;
        }
        EXPECT_EQ(count, points);
        // The tolerance is one part in a thousand: a route of 5000 m may come back up to 5 m
        // longer or shorter.
        EXPECT_NEAR(distance, metres, metres * 0.001);
    }
}

// A file already in the folder is someone's: kept unless --force says otherwise.
TEST_F(Export, AFileAlreadyThereIsKeptUnlessForced)
{
    // This has to be exactly the name the export picks for workout 1, or the two files would never
    // meet.
    const fs::path file = out / "2026-03-02_0600_week1-day1.tcx";
    const std::string theirs = "someone's own notes";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the export starts.
    std::ofstream(file, std::ios::binary) << theirs;
    auto kept = exportWith({"--id", "1", "--format", "tcx"});
    EXPECT_EQ(kept.code, 1) << kept.out;
    EXPECT_NE(kept.err.find("--force"), std::string::npos) << kept.err;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), theirs);
    EXPECT_EQ(filesIn(out), std::set<std::string>{file.filename().string()}) << "no partial file left";

    // In a range the others are still written.
    auto range = exportWith({"--all", "--format", "tcx"});
    // One refused file is enough to make the whole command fail, even though the other workout is
    // written.
    EXPECT_EQ(range.code, 1);
    EXPECT_TRUE(fs::exists(out / "2026-03-03_0600_week1-day2.tcx"));

    auto forced = exportWith({"--id", "1", "--format", "tcx", "--force"});
    EXPECT_EQ(forced.code, 0) << forced.err;
    // The note is not XML, so a valid file here means that it was replaced as a whole and not kept
    // or added to.
    EXPECT_EQ(testsupport::SchemaCheck::validateFile(file.string(), testsupport::SchemaCheck::kTcx), "");
}

// "--out -": the one workout's file on stdout and nothing else there; no folder named "-".
TEST_F(Export, OutDashWritesOneWorkoutToStdout)
{
    struct Case {
        const char* format;
        const char* schema;
    } cases[] = {{"gpx", testsupport::SchemaCheck::kGpx}, {"tcx", testsupport::SchemaCheck::kTcx}, {"csv", nullptr}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Emptied for each format, so that the single file found below is the one from this pass.
        fs::remove_all(out);
        fs::create_directories(out);
        auto result = velora({"export", "--id", "1", "--format", c.format, "--out", "-", "--data", data->string()});
        ASSERT_EQ(result.code, 0) << result.err;
        auto toFolder = exportWith({"--id", "1", "--format", c.format});
        ASSERT_EQ(toFolder.code, 0) << toFolder.err;
        std::ifstream in(out / *filesIn(out).begin(), std::ios::binary);
        // Compared byte for byte, so even one progress line on stdout would fail.
        EXPECT_EQ(result.out, std::string(std::istreambuf_iterator<char>(in), {})) << "the same as the file";
        if (c.schema) {
            EXPECT_EQ(testsupport::SchemaCheck::validate(result.out, c.schema), "");
        }
    }
    EXPECT_FALSE(fs::exists("-"));
    // None of these names a single workout; the empty list stands for the default choice, which
    // takes every workout not deleted. Each has to be refused before a byte reaches stdout, with a
    // hint at --id.
    for (std::vector<std::string> args : {std::vector<std::string>{"--all"}, {"--since", "2026-03-01"}, {}}) {
        args.insert(args.begin(), "export");
        args.insert(args.end(), {"--out", "-", "--data", data->string()});
        auto refused = velora(args);
        EXPECT_EQ(refused.code, 2) << refused.out;
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find("--id"), std::string::npos) << refused.err;
    }
}

// A run paused for two minutes: its exported laps start at their first points, the
// files pass the formats' schemas, and the CSV leaves a speed it does not know empty.
TEST_F(Export, APausedRunExportsLapsAtTheirPointsAndValidates)
{
    // A store of its own, which keeps the paused workout out of the suite's three and lets --all
    // pick exactly one.
    fs::path paused = testsupport::makeTempFolder("velora-export-paused");
    auto run = velora({"run", "--day", "1", "--speed", "max", "--headless", "--data", paused.string(), "--clock",
                       std::to_string(kFirstClock), "--pause", "200:120"});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    for (const char* format : {"gpx", "tcx", "csv"}) {
        SCOPED_TRACE(format);
        fs::remove_all(out);
        auto result = velora({"export", "--all", "--format", format, "--out", out.string(), "--data", paused.string()});
        ASSERT_EQ(result.code, 0) << result.err;
        ASSERT_EQ(filesIn(out).size(), 1u);
        const fs::path file = out / *filesIn(out).begin();
        if (std::string(format) == "gpx") {
            EXPECT_EQ(testsupport::SchemaCheck::validateFile(file.string(), testsupport::SchemaCheck::kGpx), "");
        }
        if (std::string(format) == "tcx") {
            EXPECT_EQ(testsupport::SchemaCheck::validateFile(file.string(), testsupport::SchemaCheck::kTcx), "");
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(file.c_str()));
            int laps = 0;
            for (auto lap : doc.child("TrainingCenterDatabase").child("Activities").child("Activity").children("Lap")) {
                // The counter labels each lap from 0 in a failure message and also gives the total
                // checked after the loop.
                SCOPED_TRACE(laps++);
                auto first = lap.child("Track").child("Trackpoint");
                // A lap without points has no first time to compare with, so it is passed over.
                // The others are compared as text, so both times must be written in the same form.
                if (first) {
                    EXPECT_STREQ(lap.attribute("StartTime").value(), first.child_value("Time"));
                }
            }
            // Without this, a file with no laps would pass the loop unchecked.
            EXPECT_GT(laps, 2);
        }
        if (std::string(format) == "csv") {
            // The log marks a speed it does not know with a negative number. Speed is the last CSV
            // column, so such a row ends in a comma, and there must be as many of these lines as
            // marked rows.
            const double unknown = queryNumber(paused / "logdb.sqlite", "SELECT count(*) FROM gpslog WHERE speed < 0");
            std::ifstream in(file);
            std::string line;
            std::getline(in, line);
            double empty = 0;
            while (std::getline(in, line))
                empty += line.back() == ',';
            EXPECT_EQ(empty, unknown);
        }
    }
    fs::remove_all(paused);
}

// Output that cannot be written is a failure, not a success with nothing in it.
TEST_F(Export, AFullStdoutIsAFailure)
{
    for (const char* command : {"export --id 1 --format tcx --out -", "history", "history --json"}) {
        SCOPED_TRACE(command);
        // On Linux each write to /dev/full fails with "No space left on device". The program and
        // the folder are passed as $0 and $1 and not pasted into the script, so their paths need
        // no escaping, and exec makes the exit code velora's own.
        auto result
            = ChildProgram::run("/bin/sh", {"-c", std::string("exec \"$0\" ") + command + " --data \"$1\" >/dev/full",
                                            VELORA_PROGRAM, data->string()});
        EXPECT_EQ(result.code, 1) << result.err;
        EXPECT_NE(result.err.find("No space left"), std::string::npos) << result.err;
    }
}

} // namespace

namespace {

// Random bytes over a copy of the log's header: export fails as history does and
// writes nothing.
TEST_F(Export, DamagedLogIsAClearErrorNotAnEmptyExport)
{
    fs::path damaged = testsupport::makeTempFolder("velora-export-damaged");
    // Damaged as a copy, because the later tests still need the original store.
    fs::copy(*data, damaged, fs::copy_options::recursive);
    {
        // Opening for both reading and writing keeps the rest of the file; writing alone would cut
        // it to nothing. The inner block closes the stream, so the bytes are on disk before the
        // export runs.
        std::fstream file(damaged / "logdb.sqlite", std::ios::in | std::ios::out | std::ios::binary);
        // SQLite's file header is 100 bytes long and starts with the text that identifies the
        // format. The bytes follow a fixed rule (11, 48, 85 and so on), so each run damages the
        // file in the same way.
        std::string noise(100, '\0');
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>(i * 37 + 11);
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    auto result = velora({"export", "--all", "--data", damaged.string(), "--out", out.string()});
    EXPECT_EQ(result.code, 1) << result.out;
    EXPECT_EQ(result.out.find("No workouts to export"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("cannot be read"), std::string::npos) << result.err;
    EXPECT_TRUE(filesIn(out).empty());
    fs::remove_all(damaged);
}

// A symlink planted where an export used to write aside (its ".part" name) or at
// the export's own name: the symlink's target stays as it was and the export is a
// file of its own. At its own name the link is a file already there: kept unless
// --force, which replaces the link, never what it points to.
TEST_F(Export, SymlinkAtAnExportsNamesIsNotWrittenThrough)
{
    // This first export only finds out which name the program uses; its file is then removed to
    // make room for the links.
    auto first = exportWith({"--id", "1", "--format", "gpx"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(filesIn(out).size(), 1u);
    const std::string name = *filesIn(out).begin();
    fs::remove(out / name);
    // Kept outside the export folder, so emptying that folder after each round cannot touch it.
    const fs::path victim = testsupport::makeTempFolder("velora-export-victim") / "victim.txt";
    for (const std::string& planted : {name + ".part", name}) {
        SCOPED_TRACE(planted);
        std::ofstream(victim) << "precious";
        fs::create_symlink(victim, out / planted);
        // In the ".part" round the export's own name is still free, so there is nothing to refuse
        // and only the forced export is tried.
        if (planted == name) {
            auto kept = exportWith({"--id", "1", "--format", "gpx"});
            EXPECT_EQ(kept.code, 1) << kept.err;
            EXPECT_NE(kept.err.find("--force"), std::string::npos) << kept.err;
        }
        auto result = exportWith({"--id", "1", "--format", "gpx", "--force"});
        EXPECT_EQ(result.code, 0) << result.err;
        std::ifstream in(victim);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "precious");
        // symlink_status looks at the entry itself. Asking about the path directly would follow a
        // link that was left in place and report its target as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / name)));
        // The next round plants its link at the name just exported, and create_symlink throws if
        // something is there. Removing a link removes the link, not its target.
        for (auto& entry : fs::directory_iterator(out))
            fs::remove(entry.path());
    }
    fs::remove_all(victim.parent_path());
}

} // namespace
