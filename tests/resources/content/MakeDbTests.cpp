/*
 * Runs the make-db command-line tool as a separate process on small schema, text and plan files,
 * then opens the SQLite file it wrote and checks the rows. Each test gets a fresh temporary
 * directory from the fixture, writes its inputs there, starts the tool through the shell and
 * compares the exit status with 0. Success is checked by reading the database back. For refused
 * input the tests check that an earlier database stays as it was, or that no output file appears
 * where there was none.
 */
#include "ContentPaths.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// make-db is built beside the test binary.
fs::path makeDb() { return fs::read_symlink("/proc/self/exe").parent_path() / "make-db"; }

// The directory is shared state within one test: write() puts inputs there, run() starts the tool,
// and out() names the result. TearDown deletes it, so no test sees the output of another.
class MakeDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test binaries that run at the same time out of each other's
        // directory. Tests within one process run in turn and can reuse the name.
        dir = fs::temp_directory_path() / ("velora-make-db-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        write("schema.sql", "CREATE TABLE en (tip_id INTEGER, head TEXT, text TEXT);");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before run() starts the tool. Writing the same name again replaces the old content.
    void write(const std::string& name, const std::string& content) { std::ofstream(dir / name) << content; }

    // Returns the raw status of std::system, not the exit code: on Linux an exit code of 1 arrives
    // as 256. Compare it with 0 and nothing else. The arguments reach the shell as they are, so a
    // caller must quote whatever the shell would otherwise split or interpret.
    int run(const std::string& arguments)
    {
        std::string command = "'";
        command += makeDb().string();
        command += "' ";
        command += arguments;
        command += " 2>/dev/null";
        return std::system(command.c_str());
    }

    std::string out() const { return (dir / "out.sqlite").string(); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(MakeDb, TextsAreStoredAsTheyAreWritten)
{
    // In the raw string, \" and \n are JSON escapes that the tool has to decode, while the
    // expected values below are C++ literals holding the real quote and newline. Quotes land in
    // the same table as tips, with the quote in the head column.
    write("en.json", R"({"language": "en",
        "tips": [{"id": 1, "head": "It's \"quoted\"; DROP TABLE en; --", "text": "Line one\nline two ' \" ;"}],
        "quotes": [{"id": 60, "quote": "O'Neil's quote"}]})");
    ASSERT_EQ(run("--out " + out() + " --sql " + file("schema.sql") + " --tips en=" + file("en.json")), 0);
    SQLite::Database db(out());
    EXPECT_EQ(db.execAndGet("SELECT head FROM en WHERE tip_id=1").getString(), "It's \"quoted\"; DROP TABLE en; --");
    EXPECT_EQ(db.execAndGet("SELECT text FROM en WHERE tip_id=1").getString(), "Line one\nline two ' \" ;");
    EXPECT_EQ(db.execAndGet("SELECT head FROM en WHERE tip_id=60").getString(), "O'Neil's quote");
    // A finished build must not leave its .tmp file beside the output.
    EXPECT_FALSE(fs::exists(out() + ".tmp"));
}

TEST_F(MakeDb, FailedBuildLeavesThePreviousFileAndNoPartialOne)
{
    write("en.json", R"({"language": "en", "tips": [{"id": 1, "head": "H", "text": "T"}], "quotes": []})");
    ASSERT_EQ(run("--out " + out() + " --sql " + file("schema.sql") + " --tips en=" + file("en.json")), 0);
    // The size of the good build is the baseline for every broken input below.
    auto before = fs::file_size(out());

    // Besides the two marked cases, the second input uses id 1 twice and the last one has an empty
    // head. The schema puts no unique constraint on tip_id, so SQLite itself would accept the
    // duplicate and the refusal has to come from the tool.
    const std::pair<const char*, const char*> broken[] = {
        {"bad.json", R"({"language": "en", "tips": [{"id": 1, "head": "H", "text": )"}, // cut short
        {"bad.json",
         R"({"language": "en", "tips": [{"id": 1, "head": "H", "text": "T"}, {"id": 1, "head": "again", "text": "T"}], "quotes": []})"},
        {"bad.json", R"({"language": "fr", "tips": [], "quotes": []})"}, // wrong language
        {"bad.json", R"({"language": "en", "tips": [{"id": 2, "head": "", "text": "T"}], "quotes": []})"},
    };
    for (auto& [name, content] : broken) {
        SCOPED_TRACE(content);
        write(name, content);
        EXPECT_NE(run("--out " + out() + " --sql " + file("schema.sql") + " --tips en=" + file(name)), 0);
        EXPECT_EQ(fs::file_size(out()), before);
        EXPECT_FALSE(fs::exists(out() + ".tmp"));
        // An equal size does not prove equal rows, so the old head is read back too. The
        // connection closes at the end of each round, before the next build starts.
        SQLite::Database db(out(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT head FROM en WHERE tip_id=1").getString(), "H");
    }
}

TEST_F(MakeDb, RefusesUnknownLanguageTables)
{
    write("en.json", R"({"language": "en", "tips": [], "quotes": []})");
    // The single quotes are for the shell: they keep the double quote, semicolons and spaces
    // inside one argument, so the odd language name reaches the tool whole.
    EXPECT_NE(run("--out " + out() + " --sql " + file("schema.sql")
                  + " --tips 'en\"; DROP TABLE en; --=" + file("en.json") + "'"),
              0);
    // The schema creates no xx table, and the file itself declares en.
    EXPECT_NE(run("--out " + out() + " --sql " + file("schema.sql") + " --tips xx=" + file("en.json")), 0);
    EXPECT_FALSE(fs::exists(out()));
}

TEST_F(MakeDb, RejectsAPlanWithAnUnknownStageKind)
{
    write(
        "plan-schema.sql",
        "CREATE TABLE workingdays (id INTEGER PRIMARY KEY, week, day, sequencenum, shortdesc, trainingtype, tip_id, quoute_id, achieve_id);"
        "CREATE TABLE exercises (id INTEGER PRIMARY KEY, training_id, exercise_type, sequence_num, duration, distance, repeats, short_desc, soundGroup);"
        "CREATE TABLE sounds (action_id, sound_id); CREATE TABLE ex_to_tips (work_id, tip_id, sequence);");
    // The stage kind sprint is the point of this plan. The // line sits inside the raw string, so
    // it is part of the file the tool reads.
    write("plan.jsonc", R"({"trainingType": 1, "warmupSeconds": 300, "cooldownSeconds": 300, "sounds": [],
        // a comment is allowed
        "days": [{"week": 1, "day": 1, "quote": 60, "tips": [1], "desc": "d", "blocks": [{"stages": [["sprint", 60]]}]}]})");
    EXPECT_NE(run("--out " + out() + " --sql " + file("plan-schema.sql") + " --plan " + file("plan.jsonc")), 0);
    EXPECT_FALSE(fs::exists(out()));

    write(
        "plan.jsonc",
        R"({"trainingType": 1, "warmupSeconds": 300, "cooldownSeconds": 300, "sounds": [{"kind": 4, "recordings": [11]}],
        "days": [{"week": 1, "day": 1, "quote": 60, "tips": [1, 2], "desc": "d", "blocks": [{"repeat": 2, "stages": [["run", 60], ["walk", 90]]}]}]})");
    ASSERT_EQ(run("--out " + out() + " --sql " + file("plan-schema.sql") + " --plan " + file("plan.jsonc")), 0);
    SQLite::Database db(out());
    // The blocks are expanded in order: 300 seconds of warm-up give 0:300, the block repeated
    // twice gives 4:60 2:90 4:60 2:90, and the cool-down gives 3:300.
    EXPECT_EQ(
        db.execAndGet(
              "SELECT group_concat(exercise_type || ':' || duration, ' ') FROM (SELECT * FROM exercises ORDER BY sequence_num)")
            .getString(),
        "0:300 4:60 2:90 4:60 2:90 3:300");
    // The digits are week 0, day 0, sequence 0, achievement 1 and tip 1. Week and day count from 1
    // in the plan file but from 0 in the table, and tip_id takes the first entry of the tips list
    // [1, 2].
    EXPECT_EQ(db.execAndGet("SELECT week || day || sequencenum || achieve_id || tip_id FROM workingdays").getString(),
              "00011");
}

} // namespace
