#pragma once

// velora script FILE: the app driven as a finger would, one step a line (see
// ScriptSteps for the table): tap X Y, drag X1 Y1 X2 Y2 SECONDS, wait SECONDS,
// shot NAME, expect TEXT, background SECONDS, and # comments. Every line is read
// before anything runs; the steps start once the main menu shows. The first bad
// line or failed step stops it with the line number and a clear message.
//
//   velora script tour.txt --headless --shots /tmp/shots --data /tmp/velora

#include "AppSession.h"
#include "SessionOptions.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct ScriptOptions {
    std::string file;
    std::string shots; // folder of the shot pictures; empty: none allowed
    SessionOptions session; // data, frame, language, logs, window
};

// Runs a script with the options it was given, which it keeps by reference: give
// it a named option set, never a temporary one.
class ScriptRun {
public:
    explicit ScriptRun(const ScriptOptions& options)
        : m_options(options)
    {
    }
    ScriptRun(ScriptOptions&&) = delete;
    // The exit code: 0 when every step held, 1 when one failed; throws OptionError
    // for a bad script or flag (before the app starts).
    int run();

private:
    const ScriptOptions& m_options;
};

// Adds the subcommand; its callback runs nothing, main() calls runScript.
CLI::App* addScriptCommand(CLI::App& app, ScriptOptions& options);
int runScript(const ScriptOptions& options);
