/*
 * Runs a script against a live app session: the file is read in full, the session started, and
 * each line handed to its step, which acts through one ScriptPlayer. The first failure ends the
 * run with exit code 1 and a message on stderr.
 */
#include "ScriptCommand.h"

#include "DesktopOptions.h"
#include "ScriptPlayer.h"
#include "ScriptSteps.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

// The first-start wait of the shell is three seconds; a slow start gets some more.
constexpr double MainMenuTimeout = 10;

} // namespace

int ScriptRun::run()
{
    // Comes before the session, so a bad script throws while no app is running yet.
    const std::vector<ScriptLine> lines = readScriptFile(m_options.file);
    AppSession session;
    session.start(m_options.session);

    // Made after the start, since it takes the session's window, and declared after the session,
    // so it is destroyed first and its answerer never outlives what it captures.
    ScriptPlayer player(session.window(), m_options.shots);
    player.setConfirmAnswerer([&session](bool yes) { session.setConfirmAnswer(yes); });
    if (!player.waitForMainMenu(MainMenuTimeout)) {
        std::fprintf(stderr, "velora script: the app did not reach the main menu\n");
        return 1;
    }
    for (const ScriptLine& line : lines) {
        // Checked before each step, because frames on a closed app do nothing and the step would
        // otherwise seem to run.
        if (!player.alive()) {
            std::fprintf(stderr, "velora script: %s:%d: the app closed before this step\n", m_options.file.c_str(),
                         line.number);
            return 1;
        }
        try {
            findScriptStep(line.step)->act(player, line);
        } catch (const ScriptFailure& e) {
            std::fprintf(stderr, "velora script: %s:%d: %s\n", m_options.file.c_str(), line.number, e.what());
            return 1;
        }
    }
    std::printf("velora script: %zu steps of %s ran\n", lines.size(), m_options.file.c_str());
    return 0;
}

CLI::App* addScriptCommand(CLI::App& app, ScriptOptions& options)
{
    CLI::App* script = app.add_subcommand(
        "script", "Drive the app from a script, one step a line: " + scriptUsages()
                      + ", # comments (SECONDS 0 to 86400, points -100000 to 100000; a text file up to 1 MB)");
    script->add_option("file", options.file, "The script")->required();
    script->add_option("--shots", options.shots, "Folder for the pictures of shot steps");
    return script;
}

int runScript(const ScriptOptions& options)
{
    ScriptRun run(options);
    return run.run();
}
