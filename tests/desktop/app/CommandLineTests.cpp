// velora's one grammar, run for real: general options before or after the
// command, options a command cannot use refused, the exit codes and their
// messages, numbers outside their ranges, and a data folder that is always the
// one named (the runner's own XDG folder untouched).

#include "ChildProgram.h"
#include "SqlQuery.h"
#include "WorkoutTestBed.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// HOME and XDG_DATA_HOME pointed at a fresh folder for the test's children, so a
// write to "the default folder" lands where the test can see it. The cache (the
// prepared dial rings) is no one's data: it goes beside them.
class CommandLine : public ::testing::Test {
protected:
    // Children started by velora() inherit this process's environment, so the three variables must
    // be changed before the first child runs. The old values go into m_saved first, and TearDown
    // puts them back.
    void SetUp() override
    {
        m_root = testsupport::makeTempFolder("velora-grammar");
        // A failure here ends SetUp while m_saved is still empty. GoogleTest still calls TearDown,
        // whose loop then has nothing to restore.
        ASSERT_FALSE(m_root.empty());
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            // The value is copied at once, because a later setenv may change or free the text
            // getenv points to. An unset variable is kept as nullopt, so TearDown can tell it from
            // one set to an empty string.
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        // home() is created and left empty, while xdg() is only named. defaultFolderUntouched()
        // relies on both: anything inside the first, or the mere existence of the second, counts
        // as a write.
        fs::create_directories(home());
        setenv("HOME", home().c_str(), 1);
        setenv("XDG_DATA_HOME", xdg().c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
    }
    void TearDown() override
    {
        // Same names in the same order as in SetUp, since m_saved is matched to them by index.
        const char* names[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                setenv(names[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    fs::path home() const { return m_root / "home"; }
    fs::path xdg() const { return m_root / "xdg"; }
    fs::path data() const { return m_root / "data"; }
    // The default data folder and anything else under HOME, for "untouched".
    bool defaultFolderUntouched() const
    {
        // On an error is_empty gives false, so a home() that has vanished also counts as touched.
        // The cache folder is a sibling of both paths under m_root and does not affect the answer.
        std::error_code ec;
        return !fs::exists(xdg(), ec) && fs::is_empty(home(), ec);
    }
    // Runs the built program as a child and hands back its exit code, standard output and standard
    // error. Each call is a fresh process, so state passes from one call to the next only through
    // files.
    static testsupport::ProgramResult velora(const std::vector<std::string>& args)
    {
        return testsupport::ChildProgram::run(VELORA_PROGRAM, args);
    }
    fs::path m_root;
    // One entry per variable, in the order of the name list in SetUp.
    std::vector<std::optional<std::string>> m_saved;
};

// Builds the label for SCOPED_TRACE. It adds no quotes, so an empty argument shows up just as a
// doubled space.
std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args)
        text += arg + " ";
    return text;
}

// All the commands share one data folder and build on each other: the runs store workouts, history
// and export then read them, and the login comes before the account list.
TEST_F(CommandLine, GeneralOptionsMeanTheSameBeforeAndAfterTheCommand)
{
    const std::string folder = data().string();
    const fs::path script = m_root / "wait.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before a child opens it.
    std::ofstream(script) << "wait 0.5\n";
    const std::vector<std::vector<std::string>> lines = {
        {"--data", folder, "run", "--day", "1", "--speed", "max", "--indoor", "--headless"},
        {"run", "--day", "1", "--speed", "max", "--indoor", "--headless", "--data", folder},
        {"--headless", "--data", folder, "script", script.string()},
        {"script", script.string(), "--data", folder, "--headless"},
    };
    int workouts = 0;
    for (const auto& args : lines) {
        SCOPED_TRACE(joined(args));
        auto result = velora(args);
        // Fatal, because the row counts of the later lines and the commands after this loop need
        // the workouts stored here.
        ASSERT_EQ(result.code, 0) << result.err;
        // The command word is at index 0 when the line starts with "run" and is looked for at
        // index 2 otherwise. The four lines test "run", "run", the folder path and "--data", so
        // the expected count goes 1, 2, 2, 2: a script adds no workout.
        workouts += args[args[0] == "run" ? 0 : 2] == "run";
        // Counting rows in the named folder's database shows that the option took effect in either
        // position, which the exit code alone would not.
        EXPECT_EQ(testsupport::rowCount(data() / "logdb.sqlite", "traininglog"), workouts);
        EXPECT_TRUE(defaultFolderUntouched());
    }
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--data", folder, "history"}, {"history", "--data", folder}}) {
        SCOPED_TRACE(joined(args));
        auto result = velora(args);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_NE(result.out.find("Week 1 Day 1"), std::string::npos) << result.out;
        EXPECT_TRUE(defaultFolderUntouched());
    }
    const fs::path out = m_root / "out";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data", folder, "export", "--all", "--format", "csv", "--out", out.string()},
             {"--data", folder, "account", "login", "runkeeper", "--name", "Ann"},
             {"account", "list", "--data", folder}}) {
        SCOPED_TRACE(joined(args));
        auto result = velora(args);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_TRUE(defaultFolderUntouched());
    }
    // Counts the entries directly inside the export folder after two workouts were stored. If the
    // export made no folder, the iterator throws and the test fails.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::exists(data() / "accounts.json"));
}

TEST_F(CommandLine, UsageErrorsExitTwoWithTheCauseAGuessAndTheHelpLine)
{
    const std::string folder = data().string();
    // Some numbers lie just past 32 bits and would look valid if cut down: 4294967297 is 2^32 + 1
    // and would pass as day 1, 4294967776 would become a width of 480 and 4294968096 a height of
    // 800. They must be refused by their full value.
    const struct Case {
        std::vector<std::string> args;
        // Part of the expected message, searched for anywhere in standard error, so a case may
        // give just the piece that matters to it.
        const char* says;
        const char* help; // the command the help line names
    } cases[] = {
        {{"histroy"}, "velora: unknown command 'histroy'; did you mean 'history'?", "velora"},
        {{"exprot", "--all"}, "did you mean 'export'?", "velora"},
        {{"history", "--jsno"}, "velora history: unknown option --jsno; did you mean --json?", "velora history"},
        {{"run", "--day", "1", "--indor"}, "unknown option --indor; did you mean --indoor?", "velora run"},
        {{"history", "--frame", "480x800"}, "velora history: --frame does not apply to history", "velora history"},
        {{"--lang", "fr", "export"}, "--lang does not apply to export", "velora export"},
        {{"run", "--day", "1", "--seconds", "5"}, "--seconds does not apply to run", "velora run"},
        {{"account", "list", "--music", folder}, "--music does not apply to account", "velora account"},
        {{"history", "surplus"}, "unexpected argument 'surplus'", "velora history"},
        {{"run"}, "--day is required", "velora run"},
        {{"--data", "", "history"}, "--data: give a name, not an empty one", "velora history"},
        {{"run", "--day", "1", "--data", ""}, "--data: give a name, not an empty one", "velora run"},
        {{"--music", "", "run", "--day", "1"}, "--music: give a name", "velora run"},
        {{"--data=", "history"}, "velora: --data=: give a value after '=', not an empty one", "velora"},
        {{"run", "--day", "4294967297"}, "--day 4294967297: the plan has days 1 to 27", "velora run"},
        {{"run", "--day", "1:4294967297"}, "--day 1:4294967297: week must be 1 to 9 and day 1 to 3", "velora run"},
        {{"run", "--day", "99999999999999999999999"},
         "--day 99999999999999999999999: give a plan day 1 to 27",
         "velora run"},
        {{"run", "--day", "1", "--clock", "1e16"},
         "--clock 1e16: out of range; give a number from 0 to 4102444800",
         "velora run"},
        {{"run", "--day", "1", "--clock", "1e300"}, "--clock 1e300: out of range", "velora run"},
        {{"run", "--day", "1", "--clock", "-1e18"}, "--clock -1e18: out of range", "velora run"},
        {{"run", "--day", "1", "--clock", "nan"}, "--clock nan: not a number", "velora run"},
        {{"run", "--day", "1", "--pause", "10:1e300"},
         "--pause SECONDS 1e300: out of range; give a number from 0 to 3600",
         "velora run"},
        {{"run", "--day", "1", "--pause", "10:1e7"}, "--pause SECONDS 1e7: out of range", "velora run"},
        {{"run", "--day", "1", "--lock", "1e9:5"},
         "--lock AT 1e9: out of range; give a number from 0 to 86400",
         "velora run"},
        {{"run", "--day", "1", "--skip", "inf"}, "--skip inf: out of range", "velora run"},
        {{"run", "--day", "1", "--background", "1e300:5"}, "--background AT 1e300: out of range", "velora run"},
        {{"--frame", "4294967776x800"},
         "--frame 4294967776x800: give the frame in pixels as WIDTHxHEIGHT, each 200 to 4096",
         "velora"},
        {{"run", "--day", "1", "--frame", "480x4294968096"}, "--frame 480x4294968096: give the frame", "velora run"},
        {{"--seconds", "100000"}, "--seconds 100000: give the seconds to run, above 0 and at most 86400", "velora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        auto result = velora(c.args);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // The line breaks and quotes pin the whole line. A case that expects "velora" therefore
        // fails if the program prints "try 'velora run --help'", and the other way round.
        EXPECT_NE(result.err.find(std::string("\ntry '") + c.help + " --help'\n"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        // A refused command line must leave no trace, even when it names the data folder. The
        // cases share that path, so a folder made by one of them would also fail those after it.
        EXPECT_FALSE(fs::exists(data()));
        EXPECT_TRUE(defaultFolderUntouched());
    }
}

TEST_F(CommandLine, AFailedWorkExitsOneWithItsCauseAndNoHelpLine)
{
    // Nothing has been stored and the folder does not exist yet. The command line itself is valid,
    // so this is exit code 1 and not the 2 of a usage error.
    auto result = velora({"history", "--data", data().string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("no workouts stored in " + data().string()), std::string::npos) << result.err;
    // The help line belongs to usage errors; its absence tells the two kinds of failure apart.
    EXPECT_EQ(result.err.find("try '"), std::string::npos) << result.err;
    EXPECT_TRUE(defaultFolderUntouched());
}

TEST_F(CommandLine, OutputThatCannotBeWrittenIsAFailure)
{
    // A stored workout is needed first. Without one, history would also exit with 1, but for
    // having nothing to show, and the write to the full device would not be tested.
    ASSERT_EQ(velora({"run", "--day", "1", "--speed", "max", "--indoor", "--headless", "--data", data().string()}).code,
              0);
    const fs::path err = m_root / "err";
    // The command is put into the shell line unquoted, so "history --json" splits into two
    // arguments.
    for (const char* command : {"history", "history --json"}) {
        SCOPED_TRACE(command);
        // A shell is used for its redirections. Every write to /dev/full fails with "No space left
        // on device", and standard error goes to a file so that the message can be read back.
        const std::string line = std::string("'") + VELORA_PROGRAM + "' " + command + " --data '" + data().string()
                                 + "' > /dev/full 2> '" + err.string() + "'";
        // system() returns a wait status, not the exit code, so it has to be taken apart with the
        // W macros below.
        const int status = std::system(line.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        // The shell empties this file at each redirection, so a message from the first command
        // cannot satisfy the check for the second.
        std::ifstream in(err);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(said.find("cannot write the output: No space left on device"), std::string::npos) << said;
    }
}

TEST_F(CommandLine, ADisplayThatCannotBeOpenedIsAnErrorUnlessHeadless)
{
    const char* saved[3];
    const char* names[3] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::string values[3];
    // saved[i] is used later just to tell set from unset. The text is restored from the copy in
    // values, as the pointer may no longer be good after setenv.
    for (int i = 0; i < 3; ++i) {
        saved[i] = std::getenv(names[i]);
        values[i] = saved[i] ? saved[i] : "";
    }
    // With these two left set, SDL could choose another driver or a Wayland display and never try
    // the X display named in DISPLAY.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    // No X server listens on display 97 here.
    setenv("DISPLAY", ":97", 1);
    const fs::path script = m_root / "wait.txt";
    std::ofstream(script) << "wait 0.5\n";
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const std::string folder = data().string();
    // The first three lines need a window and must fail. The last two repeat the first and second
    // with --headless added and must succeed under the same environment.
    const Case cases[] = {
        {{"--data", folder, "--seconds", "1"}, 1},
        {{"run", "--day", "1", "--speed", "max", "--indoor", "--data", folder}, 1},
        {{"script", script.string(), "--data", folder}, 1},
        {{"--data", folder, "--seconds", "1", "--headless"}, 0},
        {{"run", "--day", "1", "--speed", "max", "--indoor", "--data", folder, "--headless"}, 0},
    };
    // The children all run before anything is checked, and the environment is restored in between,
    // so a failing check cannot leave the changed variables to later tests.
    std::vector<testsupport::ProgramResult> results;
    for (const Case& c : cases)
        results.push_back(velora(c.args));
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], values[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(joined(cases[i].args));
        EXPECT_EQ(results[i].code, cases[i].code) << results[i].err;
        if (cases[i].code == 1) {
            // The message must name the display that was tried and, in the next check, the option
            // that does without one.
            EXPECT_NE(results[i].err.find("no window on the display DISPLAY=:97"), std::string::npos) << results[i].err;
            EXPECT_NE(results[i].err.find("--headless"), std::string::npos) << results[i].err;
        }
    }
}

// SDL2 and libgps are opened at their first call: a headless run loads neither
// (nor what they pull in), a window opens SDL2 when it starts.
TEST_F(CommandLine, AHeadlessRunLoadsNeitherSdlNorLibgps)
{
    const char* saved = std::getenv("DISPLAY");
    // Copied before setenv changes the variable, since the pointer from getenv may not outlive
    // that.
    const std::string savedValue = saved ? saved : "";
    const std::string folder = data().string();
    struct Case {
        std::vector<std::string> args;
        // Whether the loader's trace must mention SDL2.
        bool sdl;
    };
    // The first line leaves out --indoor, so even a headless run that is not marked indoor must
    // not load libgps. The last one lacks --headless and has to reach SDL2, though no window can
    // open; exit codes are not compared here.
    const Case cases[] = {
        {{"run", "--day", "1", "--speed", "max", "--data", folder, "--headless"}, false},
        {{"--data", folder, "--seconds", "1", "--headless"}, false},
        {{"run", "--day", "1", "--speed", "max", "--indoor", "--data", folder}, true},
    };
    // The loader names every library it opens (no X server listens on display 97).
    setenv("LD_DEBUG", "files", 1);
    // The loader reads LD_DEBUG when a process starts, so the children are traced and this running
    // test program is not. The trace goes to standard error, where the checks below look for it.
    setenv("DISPLAY", ":97", 1);
    std::vector<testsupport::ProgramResult> results;
    for (const Case& c : cases)
        results.push_back(velora(c.args));
    unsetenv("LD_DEBUG");
    if (saved)
        setenv("DISPLAY", savedValue.c_str(), 1);
    else
        unsetenv("DISPLAY");
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(joined(cases[i].args));
        // Comparing the two truth values tests both directions: a missing load fails the window
        // case just as an extra one fails a headless case.
        EXPECT_EQ(results[i].err.find("file=libSDL2") != std::string::npos, cases[i].sdl);
        EXPECT_EQ(results[i].err.find("file=libgps"), std::string::npos);
    }
}

TEST_F(CommandLine, TheStartUpSummaryGoesToTheLogOrVerboseNeverToStdout)
{
    const fs::path logFile = m_root / "diagnostic.log";
    const struct {
        std::vector<std::string> extra;
        // Where start-up text must appear. Both flags are false for the plain run, which has to
        // stay silent.
        bool onStderr, inTheLog;
    } cases[] = {
        {{}, false, false},
        {{"--verbose"}, true, false},
        {{"--log", logFile.string()}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.extra));
        // Clears what an earlier case may have left, so that text found later comes from this
        // child. Removing a file that does not exist is no error.
        fs::remove(logFile);
        std::vector<std::string> args = {"--headless", "--data", data().string(), "--seconds", "4"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto result = velora(args);
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.find("search paths:") != std::string::npos, c.onStderr) << result.err;
        // In the cases without --log the file is missing. The stream then fails to open and yields
        // an empty string, which is the "not in the log" answer.
        std::ifstream in(logFile);
        const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each destination has its own marker: "store: ready" for the log file and "search paths:"
        // for standard error.
        EXPECT_EQ(logged.find("store: ready") != std::string::npos, c.inTheLog) << logged;
    }
}

} // namespace
