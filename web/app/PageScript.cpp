#include "PageScript.h"

#include "desktop/app/ScriptPlayer.h"
#include "desktop/app/ScriptSteps.h"

#include <exception>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Every line is read before any runs, so a bad line changes nothing.
bool readLines(const std::string& text, std::vector<ScriptLine>& lines, std::string& error)
{
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string content = trimmed(raw);
        if (content.empty() || content[0] == '#')
            continue;
        const size_t space = content.find_first_of(" \t");
        const std::string name = content.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trimmed(content.substr(space));
        const std::string where = "line " + std::to_string(number) + ": ";
        const ScriptStep* step = findScriptStep(name);
        if (!step) {
            error = where + "unknown step \"" + name + "\"";
            return false;
        }
        std::vector<std::string> words;
        std::istringstream split(rest);
        for (std::string word; split >> word;)
            words.push_back(word);
        ScriptLine line;
        line.number = number;
        line.step = name;
        std::string why;
        if (!step->parse(words, rest, line, why)) {
            error = where + name + " " + why + ": write " + step->usage;
            return false;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

} // namespace

PageScript::Result PageScript::run(const std::string& text)
{
    std::vector<ScriptLine> lines;
    std::string error;
    if (!readLines(text, lines, error))
        return {false, error};
    std::error_code ec;
    std::filesystem::create_directories(ShotsFolder, ec);
    ScriptPlayer player(nullptr, ShotsFolder);
    for (const ScriptLine& line : lines) {
        try {
            findScriptStep(line.step)->act(player, line);
        } catch (const std::exception& e) {
            return {false, "line " + std::to_string(line.number) + ": " + e.what()};
        }
        if (!player.alive())
            return {false, "line " + std::to_string(line.number) + ": the app ended"};
    }
    return {};
}
