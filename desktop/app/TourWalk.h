#pragma once

// TourWalk: one screen class of velora tour, in a process of its own (the engine's
// singletons are made for one frame size). It starts the app headless and runs
// TourScreens' walk over it, writing SCREEN-CLASS.png for each picture.
// The run screen's workout states come from a `velora run` child over a copy of
// the sample data.
//
//   TourWalk walk(tourClasses()[0], paths);
//   walk.run();                          // throws std::runtime_error on a failed step

#include "TourScreens.h"

#include <filesystem>
#include <string>
#include <vector>

struct TourPaths {
    std::filesystem::path data; // this class's fresh data folder
    std::filesystem::path music; // the sample music folder
    std::filesystem::path shots;
    std::filesystem::path program; // velora itself, for the run screen's workout
    std::string lang;
    // Not empty: the layout of each screen is checked instead of drawn, and the
    // findings written to this file ("SCREEN: finding" a line).
    std::filesystem::path check;
};

class TourWalk {
public:
    TourWalk(const TourClass& screenClass, TourPaths paths)
        : m_class(screenClass)
        , m_paths(std::move(paths))
    {
    }
    void run();

private:
    void runScreenStates();

    const TourClass& m_class;
    TourPaths m_paths;
    std::vector<std::string> m_findings;
};
