// velora run on the real run screen: presses at workout times go through the
// screen's buttons, pictures are written, and what is stored does not depend on
// the speed the simulation runs at.

#include "ChildProgram.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exit status; what the program printed goes to the file out, for a failure's message.
int velora(const std::vector<std::string>& args, const fs::path& out)
{
    // Runs the program as a child process. The file gets the standard output followed by the error
    // output and is overwritten by each call, so it holds the latest run only.
    testsupport::ProgramResult run = testsupport::ChildProgram::run(VELORA_PROGRAM, args);
    std::ofstream(out) << run.out << run.err;
    return run.code;
}

// Every stored row of the workout's stages, as text.
std::string storedStages(const fs::path& data)
{
    // Opened read-only, so a missing database is not created by the look at it. Failing to open or
    // prepare gives an empty string, which the caller must treat as an error and not as an equal
    // result.
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2((data / "logdb.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT t.duration, t.distance, t.competedPercent, e.exercisetype, e.duration, e.distance "
                          "FROM traininglog t JOIN exerciselog e ON e.traininglogid = t.id ORDER BY e.id";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                // Each value is followed by a comma and each row by a line break. A null column is
                // written as NULL, since its text pointer is null and cannot be appended.
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* v = sqlite3_column_text(st, c);
                    rows += v ? reinterpret_cast<const char*>(v) : "NULL";
                    rows += ',';
                }
                rows += '\n';
            }
        sqlite3_finalize(st);
    }
    // Closed outside the condition because SQLite can hand out a connection even when opening
    // fails; closing null does nothing.
    sqlite3_close(db);
    return rows;
}

class VeloraRunScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. Leftovers under the same
        // id are removed first.
        m_dir = fs::temp_directory_path() / ("velora-runscreen-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

// The same presses are run at two speeds, each with its own data directory, and the stored rows
// must match as text. Pictures are asked for in the first run only.
TEST_F(VeloraRunScreen, PressesAndPicturesAtEverySpeedStoreTheSame)
{
    const std::vector<std::string> presses
        = {"--skip", "20",       "--pause", "100:30",  "--lock",     "200:40",    "--back",
           "400",    "--finish", "700",     "--clock", "1700000000", "--headless"};
    std::string first;
    for (const char* speed : {"max", "2000"}) {
        SCOPED_TRACE(speed);
        const fs::path data = m_dir / speed;
        std::vector<std::string> args = {"run", "--day", "1", "--speed", speed, "--data", data.string()};
        args.insert(args.end(), presses.begin(), presses.end());
        if (std::string(speed) == "max")
            args.insert(args.end(), {"--shots", (m_dir / "shots").string()});
        ASSERT_EQ(velora(args, m_dir / "out"), 0);
        const std::string rows = storedStages(data);
        // Stops on an empty result; otherwise two failed reads would compare as equal, and first
        // would not be set by the first pass.
        ASSERT_FALSE(rows.empty());
        if (first.empty())
            first = rows;
        else
            EXPECT_EQ(rows, first);
    }
    for (const char* shot :
         {"countdown", "stage-1", "stage-2", "locked", "finish-question", "end", "achievement", "results"})
        EXPECT_TRUE(fs::exists(m_dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// Covers a pause without its second part, a time that is not a number, a negative second part and
// a frame with one number. Each must exit with 2 and leave no database. The cases share one
// directory, so a file written by one would fail the later ones too.
TEST_F(VeloraRunScreen, BadPressesAreRefusedBeforeAnythingIsStored)
{
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--pause", "100"}, std::vector<std::string>{"--skip", "soon"},
          std::vector<std::string>{"--lock", "10:-5"}, std::vector<std::string>{"--frame", "480"}}) {
        std::vector<std::string> args
            = {"run", "--day", "1", "--speed", "max", "--data", (m_dir / "bad").string(), "--headless"};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_EQ(velora(args, m_dir / "out"), 2) << bad[0];
        EXPECT_FALSE(fs::exists(m_dir / "bad" / "logdb.sqlite")) << bad[0];
    }
}

} // namespace
