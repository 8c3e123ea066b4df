// velora: the desktop program that runs the Velora core end to end. Each command
// lives in its own file; this one only dispatches.

#include "AccountCommand.h"
#include "AppCommand.h"
#include "ExportCommand.h"
#include "HistoryCommand.h"
#include "RunCommand.h"
#include "ScriptCommand.h"
#include "TourCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>

// Builds the whole command line first, parses it once, then hands control to one command whose
// return value becomes the exit status. An options struct and a subcommand pointer tie each
// command's setup to its later run. The host failures are applied after the parse and before any
// command starts. When no subcommand was parsed, the app itself runs with the options set on the
// top level.
int main(int argc, char** argv)
{
    CLI::App app{"Velora: a beginner's 9-week interval running coach, on the desktop"};
    app.set_version_flag("--version", std::string("velora ") + VELORA_VERSION);
    AppOptions appOptions;
    addAppOptions(app, appOptions);
    RunOptions runOptions;
    CLI::App* run = addRunCommand(app, runOptions);
    AccountOptions accountOptions;
    CLI::App* account = addAccountCommand(app, accountOptions);
    addHostFailOption(app);
    addHostFailOption(*run);
    ExportOptions exportOptions;
    CLI::App* exportCommand = addExportCommand(app, exportOptions);
    HistoryOptions historyOptions;
    CLI::App* history = addHistoryCommand(app, historyOptions);
    ScriptOptions scriptOptions;
    CLI::App* script = addScriptCommand(app, scriptOptions);
    addHostFailOption(*script);
    TourOptions tourOptions;
    CLI::App* tour = addTourCommand(app, tourOptions);
    try {
        // CLI11 reports help and version requests as exceptions derived from ParseError, so their
        // handlers must stand before the general one; app.exit prints the text and gives the
        // status.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One clear line, not the whole help.
        std::fprintf(stderr, "velora: %s\n", e.what());
        // A parse error must never look like success to a calling shell, so a zero code becomes 2.
        return e.get_exit_code() ? e.get_exit_code() : 2;
    }

    if (!applyHostFailures())
        return 2;
    if (account->parsed())
        return runAccount(accountOptions);
    if (run->parsed())
        return runWorkout(runOptions);
    if (exportCommand->parsed())
        return exportWorkouts(exportOptions);
    if (history->parsed())
        return printHistory(historyOptions);
    if (script->parsed())
        return runScript(scriptOptions);
    if (tour->parsed())
        return runTour(tourOptions);
    // No command: the app itself.
    return runApp(appOptions);
}
