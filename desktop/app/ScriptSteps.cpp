/*
 * Binds each step name to the call that carries it out, on the ScriptPlayer it is given or, for
 * typed text, on the shared IMEDispatcher. The entries index line.numbers without checking, so a
 * line must have been read by the form of the same name, which fixes how many numbers it holds.
 */
#include "ScriptSteps.h"

#include "ScriptPlayer.h"
#include "stage/IMEDispatcher.h"

namespace {

// Takes x at `first` and y after it: drag uses 0 for its start and 2 for its end, which leaves
// index 4 for the seconds.
stage::Point point(const ScriptLine& line, size_t first)
{
    return {static_cast<float>(line.numbers[first]), static_cast<float>(line.numbers[first + 1])};
}

} // namespace

const std::vector<ScriptStep>& scriptSteps()
{
    static const std::vector<ScriptStep> steps = {
        {"tap", [](ScriptPlayer& p, const ScriptLine& l) { p.tap(point(l, 0)); }},
        {"drag", [](ScriptPlayer& p, const ScriptLine& l) { p.drag(point(l, 0), point(l, 2), l.numbers[4]); }},
        {"wait", [](ScriptPlayer& p, const ScriptLine& l) { p.wait(l.numbers[0]); }},
        {"shot", [](ScriptPlayer& p, const ScriptLine& l) { p.shot(l.text); }},
        {"expect", [](ScriptPlayer& p, const ScriptLine& l) { p.expect(l.text); }},
        {"background", [](ScriptPlayer& p, const ScriptLine& l) { p.background(l.numbers[0]); }},
        {"confirm", [](ScriptPlayer& p, const ScriptLine& l) { p.confirm(l.text == "yes"); }},
        // What a keyboard gives the field a tap opened, then its done key.
        {"type",
         [](ScriptPlayer&, const ScriptLine& l) {
             // Throws before closeKeyboard, so the done key follows only text that was taken.
             if (!stage::IMEDispatcher::shared().insertText(l.text))
                 throw ScriptFailure("no text field has the keyboard: tap one first");
             stage::IMEDispatcher::shared().closeKeyboard();
         }},
    };
    return steps;
}

const ScriptStep* findScriptStep(const std::string& name)
{
    for (const ScriptStep& step : scriptSteps())
        if (name == step.name)
            return &step;
    return nullptr;
}
