#pragma once

// How a velora script is written, one table (ScriptReader.cpp): each form names
// a step, says how it is written and reads its words, with every number in its
// stated range. readScript reads a whole script before anything runs; the
// first line that is not a step throws OptionError with the file, the line and
// the step's usage. What a step does is in ScriptSteps.
//
//   std::vector<ScriptLine> lines = readScriptFile("tour.txt");   // throws OptionError
//   for (const ScriptLine& line : lines) ... line.step, line.numbers, line.text

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One line of a script, read.
struct ScriptLine {
    int number = 0;
    std::string step;
    std::vector<double> numbers;
    std::string text;
};

struct ScriptForm {
    const char* name;
    const char* usage; // e.g. "tap X Y"
    // words: what follows the name, split at spaces; rest: the same as one text.
    using Parser = std::function<bool(const std::vector<std::string>& words, const std::string& rest, ScriptLine& line,
                                      std::string& error)>;
    Parser parse;
};

// A script is text of at most this many bytes (a tour of every screen is a few KB).
inline constexpr std::size_t MaxScriptBytes = 1 << 20;

const std::vector<ScriptForm>& scriptForms();
// The form of a step's name, or nullptr.
const ScriptForm* findScriptForm(const std::string& name);
// "tap X Y, drag X1 Y1 X2 Y2 SECONDS, ...": for messages and the help.
std::string scriptUsages();

// Reads a script's text; throws OptionError naming the file and line of the
// first line that is not a step (a NUL byte, an unknown step, a number out of
// its range).
std::vector<ScriptLine> readScript(const std::string& file, const std::string& text);
// Reads a script file: a regular file of at most MaxScriptBytes, then its text.
std::vector<ScriptLine> readScriptFile(const std::string& file);
