/*
 * Holds the table of steps a script may use, each with its name, usage text, parser and action.
 * The parser runs while the script is read and puts numbers or text into the ScriptLine; the
 * action runs later and passes them to the player. Actions index the numbers without checking, so
 * an entry's parser must ask for as many as its action uses.
 */
#include "ScriptSteps.h"

#include "ScriptPlayer.h"
#include "stage/IMEDispatcher.h"

#include <cmath>
#include <cstdlib>

namespace {

// Exactly `count` numbers; the last `nonNegative` of them may not be below zero.
ScriptStep::Parser numbers(size_t count, size_t nonNegative = 0)
{
    // Captured by value, because the returned parser is called long after this function's
    // parameters are gone.
    return [count, nonNegative](const std::vector<std::string>& words, const std::string&, ScriptLine& line,
                                std::string& error) {
        if (words.size() != count) {
            error = "takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s");
            return false;
        }
        for (size_t i = 0; i < words.size(); ++i) {
            char* end = nullptr;
            const double value = std::strtod(words[i].c_str(), &end);
            // Rejects a word with no number at its start, with text after it such as "5s", and the
            // "inf" or "nan" that strtod accepts.
            if (end == words[i].c_str() || *end || !std::isfinite(value)) {
                error = "\"" + words[i] + "\" is not a number";
                return false;
            }
            // For drag, with 5 numbers and 1 non-negative, this holds only for index 4, the
            // seconds, so coordinates may be negative. nonNegative must not exceed count, or the
            // unsigned subtraction wraps round.
            if (i >= count - nonNegative && value < 0) {
                error = "\"" + words[i] + "\": seconds cannot be negative";
                return false;
            }
            line.numbers.push_back(value);
        }
        return true;
    };
}

// The rest of the line, which may not be empty.
ScriptStep::Parser text(const char* what)
{
    // Only the pointer is captured, so what must live as long as the table; the string literals
    // used there do.
    return [what](const std::vector<std::string>&, const std::string& rest, ScriptLine& line, std::string& error) {
        if (rest.empty()) {
            error = std::string("takes ") + what;
            return false;
        }
        line.text = rest;
        return true;
    };
}

// One word, yes or no.
ScriptStep::Parser yesOrNo()
{
    return [](const std::vector<std::string>& words, const std::string&, ScriptLine& line, std::string& error) {
        if (words.size() != 1 || (words[0] != "yes" && words[0] != "no")) {
            error = "takes yes or no";
            return false;
        }
        line.text = words[0];
        return true;
    };
}

// Reads the numbers at first and first + 1, so both must exist: drag takes its points from 0 and 2
// and its seconds from 4.
stage::Point point(const ScriptLine& line, size_t first)
{
    return {static_cast<float>(line.numbers[first]), static_cast<float>(line.numbers[first + 1])};
}

} // namespace

const std::vector<ScriptStep>& scriptSteps()
{
    // Built once, on the first call, and never changed, so the pointers findScriptStep() returns
    // stay valid while the program runs.
    static const std::vector<ScriptStep> steps = {
        {"tap", "tap X Y", numbers(2), [](ScriptPlayer& p, const ScriptLine& l) { p.tap(point(l, 0)); }},
        {"drag", "drag X1 Y1 X2 Y2 SECONDS", numbers(5, 1),
         [](ScriptPlayer& p, const ScriptLine& l) { p.drag(point(l, 0), point(l, 2), l.numbers[4]); }},
        {"wait", "wait SECONDS", numbers(1, 1), [](ScriptPlayer& p, const ScriptLine& l) { p.wait(l.numbers[0]); }},
        {"shot", "shot NAME", text("a picture name"), [](ScriptPlayer& p, const ScriptLine& l) { p.shot(l.text); }},
        {"expect", "expect TEXT", text("the text a label shows"),
         [](ScriptPlayer& p, const ScriptLine& l) { p.expect(l.text); }},
        {"background", "background SECONDS", numbers(1, 1),
         [](ScriptPlayer& p, const ScriptLine& l) { p.background(l.numbers[0]); }},
        {"confirm", "confirm yes|no", yesOrNo(),
         [](ScriptPlayer& p, const ScriptLine& l) { p.confirm(l.text == "yes"); }},
        // What a keyboard gives the field a tap opened, then its done key.
        {"type", "type TEXT", text("the text to type"),
         [](ScriptPlayer&, const ScriptLine& l) {
             // The keyboard is closed only after the text was taken; a refused text fails the
             // step.
             if (!stage::IMEDispatcher::shared().insertText(l.text))
                 throw ScriptFailure("no text field has the keyboard: tap one first");
             stage::IMEDispatcher::shared().closeKeyboard();
         }},
    };
    return steps;
}

// Names must match exactly, case included. Null means there is no such step, which readScript()
// turns into an error that lists the steps.
const ScriptStep* findScriptStep(const std::string& name)
{
    for (const ScriptStep& step : scriptSteps())
        if (name == step.name)
            return &step;
    return nullptr;
}
