#pragma once

// What the steps of a velora script do, one table: each entry names a step and
// acts on the app through a ScriptPlayer. How a step is written and read is in
// ScriptReader; a new step is one entry in each.
//
//   const ScriptStep* step = findScriptStep(line.step);
//   step->act(player, line);              // throws ScriptFailure

#include "ScriptReader.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ScriptPlayer;

// A step that ran but did not hold (an expectation, a picture that could not be written).
class ScriptFailure : public std::runtime_error {
public:
    explicit ScriptFailure(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

struct ScriptStep {
    const char* name;
    std::function<void(ScriptPlayer& player, const ScriptLine& line)> act;
};

const std::vector<ScriptStep>& scriptSteps();
// The entry of a step's name, or nullptr.
const ScriptStep* findScriptStep(const std::string& name);
