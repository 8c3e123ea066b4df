#pragma once

// The steps of a velora script, one table: each entry names a step, says how it is
// written, reads its words, and acts on the app through a ScriptPlayer. A new step
// is one entry in ScriptSteps.cpp.
//
//   for (const ScriptStep& step : scriptSteps()) ...
//   ScriptLine line;
//   if (!step.parse(words, rest, line, error)) ...
//   step.act(player, line);              // throws ScriptFailure

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ScriptPlayer;

// A step that ran but did not hold (an expectation, a picture that could not be written).
class ScriptFailure : public std::runtime_error {
public:
    explicit ScriptFailure(const std::string& message) : std::runtime_error(message) {}
};

// One line of a script, read.
struct ScriptLine {
    int number = 0;
    std::string step;
    std::vector<double> numbers;
    std::string text;
};

struct ScriptStep {
    const char* name;
    const char* usage; // e.g. "tap X Y"
    // words: what follows the name, split at spaces; rest: the same as one text.
    using Parser = std::function<bool(const std::vector<std::string>& words, const std::string& rest,
                                      ScriptLine& line, std::string& error)>;
    Parser parse;
    std::function<void(ScriptPlayer& player, const ScriptLine& line)> act;
};

const std::vector<ScriptStep>& scriptSteps();
// The entry of a step's name, or nullptr.
const ScriptStep* findScriptStep(const std::string& name);
