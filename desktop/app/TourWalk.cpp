/*
 * Records one screen class in two parts: a child process plays a short workout for the run
 * screen's states, and once it has exited a headless session in this process walks the other
 * screens. An empty check path selects pictures, a set one layout findings, and both parts test it
 * the same way. Findings from both gather in m_findings and reach the check file only at the very
 * end, so a step that throws earlier leaves that file unwritten.
 */
#include "TourWalk.h"

#include "AppSession.h"
#include "LayoutCheck.h"
#include "ScriptPlayer.h"
#include "ScriptSteps.h"
#include "TourScreens.h"

#include "stage/Director.h"
#include "stage/Scene.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The run screen's day: the first plan day, five minutes of warm-up walk, then a
// minute's run. The screen is locked in the run and the workout ended after it.
constexpr const char* RunDay = "1";
// The run spans seconds 300 to 360 of the day, so the lock at 340 and the finish at 350 both fall
// inside it, in that order.
constexpr const char* RunLock = "340:2";
constexpr const char* RunFinish = "350";

// velora run's picture names and the tour's.
const std::pair<const char*, const char*> kRunPictures[] = {
    {"countdown", "run-countdown"},
    {"stage-2", "run-stage"},
    {"locked", "run-locked"},
    {"finish-question", "run-finish-question"},
};

} // namespace

void TourWalk::runScreenStates()
{
    const fs::path pictures = m_paths.data / "run-pictures";
    const fs::path log = m_paths.data / "run.log";
    // The session in run() builds its frame size from the same two numbers, so the child's
    // pictures match the others in size.
    const std::string frame = std::to_string(m_class.width) + "x" + std::to_string(m_class.height);
    const fs::path checked = m_paths.data / "run-check.txt";
    std::vector<std::string> args = {m_paths.program.string(),
                                     "run",
                                     "--day",
                                     RunDay,
                                     "--speed",
                                     "max",
                                     "--headless",
                                     "--frame",
                                     frame,
                                     "--lock",
                                     RunLock,
                                     "--finish",
                                     RunFinish,
                                     "--data",
                                     (m_paths.data / "run").string(),
                                     "--clock",
                                     TourScreens::ClockText};
    args.push_back(m_paths.check.empty() ? "--shots" : "--layout-check");
    args.push_back(m_paths.check.empty() ? pictures.string() : checked.string());
    if (!m_paths.lang.empty()) {
        args.push_back("--lang");
        args.push_back(m_paths.lang);
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must be complete by now: a later
    // push_back could move the strings and leave argv dangling.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: descriptor 1 is already the log here, so
    // errors land in it too. The other way round they would go to the parent's output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw ScriptFailure("cannot start " + m_paths.program.string() + " for the run screen");
    int status = 0;
    // A signal may interrupt the wait before the child has ended; only then is it repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    // A child killed by a signal fails the first test; the exit code has a meaning only after a
    // normal exit.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ScriptFailure("the run screen's workout failed (see " + log.string() + ")");
    if (!m_paths.check.empty()) {
        // The workout's moments under the tour's names for them.
        std::ifstream in(checked);
        if (!in)
            throw ScriptFailure("the run screen's workout left no layout findings (see " + log.string() + ")");
        for (std::string line; std::getline(in, line);) {
            std::string screen = "run-" + line.substr(0, line.find(':'));
            // A line "stage-2: text" becomes "run-stage: text", while a moment missing from the
            // table keeps its own name behind "run-". Testing for the colon keeps "stage-2" from
            // matching "stage-20".
            for (const auto& [from, to] : kRunPictures)
                if (line.compare(0, std::strlen(from), from) == 0 && line[std::strlen(from)] == ':')
                    screen = to;
            m_findings.push_back(screen + line.substr(line.find(':')));
        }
        return;
    }
    for (const auto& [from, to] : kRunPictures) {
        std::error_code ec;
        // A missing picture shows up as a failed rename, so all the table's moments are required.
        fs::rename(pictures / (std::string(from) + ".png"),
                   m_paths.shots / (std::string(to) + "-" + m_class.name + ".png"), ec);
        if (ec)
            throw ScriptFailure(std::string("the run screen's workout left no picture ") + from + " (see "
                                + log.string() + ")");
    }
}

void TourWalk::run()
{
    fs::create_directories(m_paths.data);
    runScreenStates();

    SessionOptions options;
    options.data = m_paths.data.string();
    options.frame = std::to_string(m_class.width) + "x" + std::to_string(m_class.height);
    options.lang = m_paths.lang;
    options.headless = true;
    options.music = m_paths.music.string();
    options.confirm = "no";
    options.log = (m_paths.data / "tour.log").string();
    TourScreens::prepare(m_paths.data);
    AppSession session;
    session.start(options);

    ScriptPlayer player(nullptr, m_paths.shots.string());
    auto* director = stage::Director::sharedDirector();
    auto shot = [&](const char* id) {
        if (m_paths.check.empty()) {
            player.shot(std::string(id) + "-" + m_class.name);
            return;
        }
        // A fresh check for each screen, so that appending its findings doesn't repeat those of
        // the screens before.
        LayoutCheck check;
        check.scene(id, director->getRunningScene());
        m_findings.insert(m_findings.end(), check.findings().begin(), check.findings().end());
    };

    TourScreens::walk(player, shot);

    if (!m_paths.check.empty()) {
        // The child's findings come first, then the walk's. Without findings the file is still
        // made, and is empty.
        std::ofstream out(m_paths.check, std::ios::binary | std::ios::trunc);
        for (const std::string& line : m_findings)
            out << line << '\n';
        if (!out)
            throw ScriptFailure("cannot write " + m_paths.check.string());
    }
}
