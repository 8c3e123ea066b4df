#pragma once

// velora tour: every screen of the app in the three screen classes and one
// language, over sample data in a fresh data folder, written as PNG pictures
// (SCREEN-CLASS.png) with an index.html contact sheet grouped by screen. Headless
// and on the simulation clock, so two tours draw the same pictures.
//
//   velora tour --shots /tmp/tour --lang fr
//   velora tour --shots /tmp/tall --frame 360x640   // one frame: SCREEN-360x640.png
//   velora tour --check                   // every language and phone frame, no pictures

#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

struct TourOptions {
    std::string shots;
    std::string lang; // empty: English, or every language for --check
    std::string data; // empty: a temporary folder, removed afterwards
    std::string frame; // WIDTHxHEIGHT: this one frame instead of the three classes
    bool check = false; // the layout of every screen instead of its picture
};

// The frames --check walks: the three design sizes and today's common phones.
const std::vector<std::pair<int, int>>& tourCheckFrames();

// Adds the subcommand; its callback runs nothing, main() calls runTour.
CLI::App* addTourCommand(CLI::App& app, TourOptions& options);
// 0 when every picture and the contact sheet were written (with --check: when no
// screen has a layout finding; the findings are printed), 1 when a screen failed
// or was found wanting, 2 for a bad flag.
int runTour(const TourOptions& options);
