#pragma once

// PageScript: the page's script API (window.velora.script), the step language of
// velora script run on the page's app. Lines are read as the desktop reads a
// script file; the steps run at once on the simulation clock, and shot pictures
// go to /shots/NAME.png in the page's memory, for the page to read.
//
//   PageScript::Result r = PageScript::run("tap 375 110\nwait 0.3\nshot menu");
//   if (!r.ok) ... r.message ("line 2: ...")

#include <string>

class PageScript {
public:
    struct Result {
        bool ok = true;
        std::string message;
    };
    static constexpr const char* ShotsFolder = "/shots";

    static Result run(const std::string& text);
};
