/*
 * Builds the whole command grammar, parses the arguments and runs one command or the app itself.
 * The general options are bound to one shared SessionOptions on the root parser and on the
 * commands that use them, and each command copies what it needs from there just before it runs.
 * Left-over words and options the command does not take are refused after parsing, before any work
 * starts. Errors from parsing and from the commands end here as a line on stderr and an exit code.
 */
#include "CommandLine.h"

#include "AccountCommand.h"
#include "AppCommand.h"
#include "CommandOutput.h"
#include "DesktopOptions.h"
#include "ExportCommand.h"
#include "HistoryCommand.h"
#include "RunCommand.h"
#include "ScriptCommand.h"
#include "SessionOptions.h"
#include "TourCommand.h"

#include "stage/AutoreleasePool.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Letters to change, add or remove to turn one word into the other.
size_t editDistance(const std::string& a, const std::string& b)
{
    // One row of the edit distance table: row[j] is the cost of turning the letters of a read so
    // far into the first j letters of b. Before any letter of a, that is j additions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the loop overwrites before it is needed
        // for a changed letter.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The cheapest of removing a letter of a, adding one of b, or changing one (free when
            // they match). "histry" to "history" comes to 1, the added "o".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The nearest candidate, when it is near enough to be what was meant.
std::string nearest(const std::string& word, const std::vector<std::string>& candidates)
{
    std::string best;
    // One above the largest distance accepted, since the test below is strict. A 6-letter word
    // allows max(2, 2) = 2 edits, a 12-letter word 4. On a tie the earlier candidate stays, and
    // with none near enough the result is empty.
    size_t bestDistance = std::max<size_t>(2, word.size() / 3) + 1;
    for (const std::string& candidate : candidates) {
        const size_t distance = editDistance(word, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<std::string> longNames(const CLI::App& command)
{
    std::vector<std::string> names;
    // CLI11 keeps long names without their dashes; they are put back so that the names compare
    // with what was typed.
    for (const CLI::Option* option : command.get_options())
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    return names;
}

// One command: its parser (nullptr for the app itself) and what runs it.
struct Command {
    CLI::App* parser;
    std::function<int()> run;
};

class Usage {
public:
    explicit Usage(std::string command)
        : m_command(std::move(command))
    {
    }
    // Prints the message and the --help line; the usage exit code.
    int operator()(const std::string& message) const
    {
        std::fprintf(stderr, "%s: %s\n", prefix().c_str(), message.c_str());
        tryHelp();
        return 2;
    }
    void tryHelp() const { std::fprintf(stderr, "try '%s --help'\n", prefix().c_str()); }
    std::string prefix() const { return m_command.empty() ? "velora" : "velora " + m_command; }

private:
    std::string m_command;
};

// What was left over after parsing: a misspelt command, an unknown option or a
// word no command takes.
std::string leftOverMessage(const std::vector<std::string>& left, const CLI::App& root, const CLI::App* command)
{
    // The list must not be empty; runCommandLine checks that first. Only the first left-over word
    // is reported.
    const std::string& word = left.front();
    if (word.rfind("-", 0) == 0) {
        // "--fram=480x800" is compared as "--fram". Without '=' find returns npos and substr keeps
        // the whole word.
        const std::string name = word.substr(0, word.find('='));
        // Guesses come from the chosen command's own options, so a misspelt option is not matched
        // to one that only the root has.
        std::vector<std::string> names = longNames(command ? *command : root);
        std::string message = "unknown option " + name;
        if (std::string guess = nearest(name, names); !guess.empty())
            message += "; did you mean " + guess + "?";
        return message;
    }
    if (!command) {
        std::vector<std::string> commands;
        // The empty filter asks CLI11 for every subcommand; the call without an argument gives
        // only those parsed.
        for (const CLI::App* sub : root.get_subcommands({}))
            commands.push_back(sub->get_name());
        std::string message = "unknown command '" + word + "'";
        if (std::string guess = nearest(word, commands); !guess.empty())
            message += "; did you mean '" + guess + "'?";
        return message;
    }
    return "unexpected argument '" + word + "'";
}

// A general option given to a command that has no use for it.
std::string unusedOption(const CLI::App& root, const CLI::App& command)
{
    // Looks at what was given on the root parser and asks whether the command has an option of the
    // same name. With "velora --headless history", history gets only --data of the general
    // options, so the message is "--headless does not apply to history".
    for (const CLI::Option* option : root.get_options()) {
        if (option->count() == 0 || option->get_lnames().empty())
            continue;
        const std::string name = "--" + option->get_lnames().front();
        if (!command.get_option_no_throw(name))
            return name + " does not apply to " + command.get_name();
    }
    return "";
}

} // namespace

int runCommandLine(int argc, char** argv)
{
    CLI::App app{"Velora: a beginner's 9-week interval running coach, on the desktop"};
    app.set_version_flag("--version", std::string("velora ") + VELORA_VERSION);
    // Left-over words are reported here, with a guess at what was meant.
    app.allow_extras();
    app.footer("The general options (--data, --frame, --lang, --headless, --host-log, --log, --verbose, --music ...)\n"
               "go before or after the command; 'velora COMMAND --help' lists the ones each command takes.\n"
               "Exit codes: 0 done, 1 the work failed, 2 a usage error.");
    // One struct behind the same flags on several parsers: a value lands here whether it stands
    // before or after the command. CLI11 keeps references to the option structs, so they must stay
    // alive until parsing is over.
    SessionOptions general;
    addSessionOptions(app, general);
    AppOptions appOptions;
    addAppOptions(app, appOptions);
    addHostFailOption(app);

    RunOptions runOptions;
    CLI::App* run = addRunCommand(app, runOptions);
    addSessionOptions(
        *run, general,
        {"--data", "--frame", "--lang", "--headless", "--host-log", "--log", "--verbose", "--music", "--gps"});
    addHostFailOption(*run);
    ScriptOptions scriptOptions;
    CLI::App* script = addScriptCommand(app, scriptOptions);
    addSessionOptions(*script, general);
    addHostFailOption(*script);
    TourOptions tourOptions;
    CLI::App* tour = addTourCommand(app, tourOptions);
    addSessionOptions(*tour, general, {"--data", "--frame", "--lang"});
    // get_option throws when the option is missing, so this has to follow addSessionOptions.
    tour->get_option("--data")->description(
        "An empty or new folder for the sample data, kept afterwards (default: a temporary folder)");
    tour->get_option("--frame")->description("Only this frame, WIDTHxHEIGHT in pixels (pictures SCREEN-WxH.png)");
    tour->get_option("--lang")->description("Language code (default en; with --check every language), or all: a folder "
                                            "a language and an index.html with each screen in every language side by "
                                            "side");
    HistoryOptions historyOptions;
    CLI::App* history = addHistoryCommand(app, historyOptions);
    addSessionOptions(*history, general, {"--data"});
    ExportOptions exportOptions;
    CLI::App* exportCommand = addExportCommand(app, exportOptions);
    addSessionOptions(*exportCommand, general, {"--data"});
    AccountOptions accountOptions;
    CLI::App* account = addAccountCommand(app, accountOptions);
    addSessionOptions(*account, general, {"--data"});
    // An option the command does not know passes on to the root parser. There it is counted, so
    // that unusedOption can refuse it, or is left over for the unknown option message.
    for (CLI::App* sub : app.get_subcommands({}))
        sub->fallthrough();

    // The lambdas capture by reference and run after parsing, so they copy the parsed values, not
    // the defaults of this moment.
    const std::vector<Command> commands = {
        {run,
         [&] {
             runOptions.session = general;
             return runWorkout(runOptions);
         }},
        {script,
         [&] {
             scriptOptions.session = general;
             return runScript(scriptOptions);
         }},
        {tour,
         [&] {
             tourOptions.data = general.data;
             tourOptions.lang = general.lang; // empty: English, or every language with --check
             // The flag may have been counted on either parser. When neither has it, the tour gets
             // an empty string instead of whatever general.frame holds.
             tourOptions.frame = app.count("--frame") || tour->count("--frame") ? general.frame : "";
             return runTour(tourOptions);
         }},
        {history,
         [&] {
             historyOptions.data = general.data;
             return printHistory(historyOptions);
         }},
        {exportCommand,
         [&] {
             exportOptions.data = general.data;
             return exportWorkouts(exportOptions);
         }},
        {account,
         [&] {
             accountOptions.data = general.data;
             return runAccount(accountOptions);
         }},
    };

    // "--data=" would take the next word as its value ("--data= history" ran the
    // app on a folder named history): an empty value after "=" is refused.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        // The '=' must be both the last and the first one: "--lang=" is refused, "--data=a="
        // passes. After a bare "--" the words are no longer options, so the loop stops there.
        if (arg.rfind("--", 0) == 0 && arg.size() > 3 && arg.back() == '=' && arg.find('=') == arg.size() - 1)
            return Usage("")(arg + ": give a value after '=', not an empty one");
    }

    const CLI::App* chosen = nullptr;
    // Also called after a parse error, so that the message can name the command that had been
    // reached.
    auto findChosen = [&] {
        for (const Command& command : commands)
            if (command.parser->parsed())
                chosen = command.parser;
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help and version exceptions derive from ParseError, so they must be caught before
        // it, or they would end as usage errors. exit prints their text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        findChosen();
        // One clear line, not the whole help.
        return Usage(chosen ? chosen->get_name() : "")(e.what());
    }
    findChosen();
    const Usage usage(chosen ? chosen->get_name() : "");
    if (!app.remaining().empty())
        return usage(leftOverMessage(app.remaining(), app, chosen));
    if (chosen)
        if (std::string unused = unusedOption(app, *chosen); !unused.empty())
            return usage(unused);

    // Objects a command left to the pool (it ended before a frame drained it) go
    // before the process does.
    struct DrainPool {
        // Declared outside the try block, so the drain comes after the command's own objects are
        // destroyed, on every return below.
        ~DrainPool() { stage::AutoreleasePool::shared().drain(); }
    } drainPool;
    int code = 1;
    try {
        if (!applyHostFailures())
            return 2;
        // Without a command chosen is null, which matches no entry, and the app itself runs.
        const auto command
            = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.parser == chosen; });
        if (command != commands.end()) {
            code = command->run();
        } else {
            appOptions.session = general;
            code = runApp(appOptions);
        }
    } catch (const OptionError& e) {
        return usage(e.what());
    } catch (const CommandError& e) {
        std::fprintf(stderr, "%s: %s\n", usage.prefix().c_str(), e.what());
        // A CommandError carries its own exit code; only a usage error, 2, gets the help line as
        // well.
        if (e.code() == 2)
            usage.tryHelp();
        return e.code();
    }
    // A command that returns 2 has not thrown, so only the help line is added here.
    if (code == 2)
        usage.tryHelp();
    // A command that failed has said why already, its output included.
    if (code == 0 && !outputWritten(usage.prefix()))
        return 1;
    return code;
}

// C linkage keeps the name unmangled, which is how runCommandLibrary looks it up with dlsym.
extern "C" int veloraCommandLine(int argc, char** argv) { return runCommandLine(argc, argv); }
