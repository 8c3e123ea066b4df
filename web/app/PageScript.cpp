/*
 * Reads a whole script into lines, then runs them in order on one player, stopping at the first
 * that throws or ends the app and giving its line number in the message.
 */
#include "PageScript.h"

#include "desktop/app/DesktopOptions.h"
#include "desktop/app/ScriptPlayer.h"
#include "desktop/app/ScriptReader.h"
#include "desktop/app/ScriptSteps.h"

#include <exception>
#include <filesystem>
#include <vector>

PageScript::Result PageScript::run(const std::string& text)
{
    // Every line is read before any runs, so a bad line changes nothing.
    std::vector<ScriptLine> lines;
    try {
        lines = readScript("script", text);
    } catch (const OptionError& e) {
        return {false, e.what()};
    }
    std::error_code ec;
    std::filesystem::create_directories(ShotsFolder, ec);
    ScriptPlayer player(nullptr, ShotsFolder);
    for (const ScriptLine& line : lines) {
        try {
            findScriptStep(line.step)->act(player, line);
        } catch (const std::exception& e) {
            return {false, "line " + std::to_string(line.number) + ": " + e.what()};
        }
        // Checked after the last line too, so a script whose final step ends the app also reports
        // failure.
        if (!player.alive())
            return {false, "line " + std::to_string(line.number) + ": the app ended"};
    }
    return {};
}
