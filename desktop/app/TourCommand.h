#pragma once

// velora tour: every screen of the app in the three screen classes and one
// language, over sample data in a fresh data folder, written as PNG pictures
// (SCREEN-CLASS.png) with an index.html contact sheet grouped by screen. Headless
// and on the simulation clock, so two tours draw the same pictures.
//
//   velora tour --shots /tmp/tour --lang fr
//   velora tour --shots /tmp/tall --frame 360x640   // one frame: SCREEN-360x640.png

#include <string>

namespace CLI {
class App;
}

struct TourOptions {
    std::string shots;
    std::string lang = "en";
    std::string data; // empty: a temporary folder, removed afterwards
    std::string frame; // WIDTHxHEIGHT: this one frame instead of the three classes
};

// Adds the subcommand; its callback runs nothing, main() calls runTour.
CLI::App* addTourCommand(CLI::App& app, TourOptions& options);
// 0 when every picture and the contact sheet were written, 1 when a screen
// failed, 2 for a bad flag.
int runTour(const TourOptions& options);
