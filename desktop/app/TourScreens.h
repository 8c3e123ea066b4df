#pragma once

// TourScreens: what velora tour shows, apart from how a host starts the app. The
// list of screen classes and pictures, the start every tour shares (the clock at
// a fixed moment, the sample accounts) and the walk over a started app: the
// sample store filled, then each screen opened through its controller or the
// navigator and pressed with a ScriptPlayer finger, a picture taken at each. The
// desktop's tour and the page's run the same walk, so their pictures compare.
//
//   TourScreens::prepare(dataFolder);     // before the app starts
//   ... start the app ...
//   TourScreens::walk(player, [&](const char* id) { player.shot(id); });

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class ScriptPlayer;

struct TourClass {
    const char* name; // in file names: small, hdpi, xhdpi
    const char* title; // under the pictures
    int width, height;
};

struct TourScreen {
    const char* id; // in file names
    const char* title; // the group's heading
    // Drawn by a velora run child, not by the walk over the started app.
    bool workout = false;
};

const std::vector<TourClass>& tourClasses();
// Every picture of one class, in the order of the tour.
const std::vector<TourScreen>& tourScreens();
std::string tourShotName(const TourScreen& screen, const TourClass& screenClass);

class TourScreens {
public:
    // Every tour starts at the same moment, so the dates in the pictures never change.
    static constexpr double Clock = 1767261600; // 2026-01-01 10:00 UTC
    static constexpr const char* ClockText = "1767261600";

    using Shot = std::function<void(const char* id)>;

    // The clock set and the sample accounts written into a fresh data folder.
    static void prepare(const std::filesystem::path& dataFolder);
    // From the loader to the connect screen, on an app just started headless over
    // the prepared folder; `shot` takes each picture by its id. Throws
    // ScriptFailure on a screen that does not show, TourSeedError on the sample data.
    static void walk(ScriptPlayer& player, const Shot& shot);
};
