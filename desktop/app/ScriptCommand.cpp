/*
 * Reads a script into parsed lines and plays them in order on an app session. readScript() looks
 * each step up in the table and lets that step's parser fill a ScriptLine, so badly written lines
 * are found before the session starts. ScriptRun::run() then starts the session, waits for the
 * main menu and calls each step's act on one ScriptPlayer. An OptionError ends the run with 2; a
 * ScriptFailure, a closed app or a missing main menu ends it with 1.
 */
#include "ScriptCommand.h"

#include "DesktopOptions.h"
#include "ScriptPlayer.h"
#include "ScriptSteps.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The first-start wait of the shell is three seconds; a slow start gets some more.
constexpr double MainMenuTimeout = 10;

std::string trimmed(const std::string& s)
{
    // The "\r" matters because run() opens the file in binary mode, where lines ending in CRLF
    // keep it after getline.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string stepNames()
{
    std::string names;
    for (const ScriptStep& step : scriptSteps())
        names += (names.empty() ? "" : ", ") + std::string(step.usage);
    return names;
}

} // namespace

std::vector<ScriptLine> readScript(const std::string& file, const std::string& text)
{
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank lines and comments are skipped, so that messages give the line
        // number an editor shows.
        ++number;
        const std::string content = trimmed(raw);
        if (content.empty() || content[0] == '#')
            continue;
        // "tap 10 20" splits into "tap" and "10 20". Without a blank, space is npos, so the name
        // is the whole line and the rest is empty.
        const size_t space = content.find_first_of(" \t");
        const std::string name = content.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trimmed(content.substr(space));
        const std::string where = file + ":" + std::to_string(number) + ": ";
        const ScriptStep* step = findScriptStep(name);
        if (!step)
            throw OptionError(where + "unknown step \"" + name + "\" (the steps: " + stepNames() + ")");
        // Parsers get both forms: the separate words for numbers, and the untouched rest for texts
        // whose inner spaces count.
        std::vector<std::string> words;
        std::istringstream split(rest);
        for (std::string word; split >> word;)
            words.push_back(word);
        ScriptLine line;
        line.number = number;
        line.step = name;
        std::string error;
        if (!step->parse(words, rest, line, error))
            throw OptionError(where + name + " " + error + ": write " + step->usage);
        lines.push_back(std::move(line));
    }
    return lines;
}

int ScriptRun::run()
{
    std::vector<ScriptLine> lines;
    // Declared before the player, so it is destroyed after it; the player uses the session's
    // window, and the answerer below refers to the session.
    AppSession session;
    try {
        std::ifstream in(m_options.file, std::ios::binary);
        if (!in)
            throw OptionError(m_options.file + ": cannot read the script");
        std::ostringstream text;
        text << in.rdbuf();
        lines = readScript(m_options.file, text.str());
        session.start(m_options.session);
    } catch (const OptionError& e) {
        std::fprintf(stderr, "velora script: %s\n", e.what());
        return 2;
    }

    ScriptPlayer player(session.window(), m_options.shots);
    player.setConfirmAnswerer([&session](bool yes) { session.setConfirmAnswer(yes); });
    if (!player.waitForMainMenu(MainMenuTimeout)) {
        std::fprintf(stderr, "velora script: the app did not reach the main menu\n");
        return 1;
    }
    for (const ScriptLine& line : lines) {
        // Checked before each step and not after, so a window closed during the last step does not
        // fail the script.
        if (!player.alive()) {
            std::fprintf(stderr, "velora script: %s:%d: the app closed before this step\n", m_options.file.c_str(),
                         line.number);
            return 1;
        }
        try {
            // The lookup cannot give null here, since readScript() accepted only names that are in
            // the table.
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
    // The options are bound by reference and filled when the command line is parsed, so the
    // caller's object has to live until then.
    CLI::App* script = app.add_subcommand(
        "script", "Drive the app from a script, one step a line: " + stepNames() + ", # comments");
    script->add_option("file", options.file, "The script")->required();
    script->add_option("--shots", options.shots, "Folder for the pictures of shot steps");
    addSessionOptions(*script, options.session);
    return script;
}

int runScript(const ScriptOptions& options)
{
    ScriptRun run(options);
    return run.run();
}
