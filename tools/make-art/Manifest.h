#pragma once
// Every picture the app loads, with its size in pixels for each screen class.
//
// Screen developers: this is the table to read. Sizes are given for the HDPI
// class (480 x 762 design); the other classes follow the rule in the last column:
//   Uniform   mdpi = 2/3 of HDPI, xhdpi = 1.5 x HDPI (rounded to whole pixels)
//   Explicit  the three sizes are written out (rings, screens, covers, maps...)
//   Popup     mdpi = 2/3, xhdpi = 1.3 x (the XHDPI popup places its buttons
//             235 apart, so 1.5 x would make them overlap)
// A picture's place follows the search order Velora, Velora/<class>,
// Velora/<class>/Free (+ Velora/hdpi for xhdpi):
//   Class   Velora/<class>/NAME for each class
//   Free    Velora/<class>/Free/NAME for each class (edition art: the logo)
//   Root    Velora/NAME, one file for all classes (so it must never also exist
//           per class: the root is searched first and would shadow it)
//   Shared  Velora/mdpi and Velora/hdpi only; xhdpi finds the HDPI file through
//           its Velora/hdpi fallback (the XHDPI spinner is the HDPI one)
// Names with "%d" stand for the numbers first..last.
//
// `make-art --list` prints the expanded table with all three sizes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Size {
    int w = 0;
    int h = 0;
    constexpr bool operator==(const Size&) const = default;
};

enum class Rule { Uniform, Explicit, Popup };
enum class Place { Class, Free, Root, Shared };

struct ScreenClass {
    const char* folder; // "mdpi", "hdpi", "xhdpi"
    int id; // 1, 2, 3
    Size design; // design resolution in points
    double unit; // pixels per HDPI unit for Uniform pictures
    double popupUnit; // pixels per HDPI unit for Popup pictures
    int headerBar; // height of the header bar drawn into backgrounds
};

inline constexpr std::array<ScreenClass, 3> kScreenClasses{{
    {"mdpi", 1, {320, 465}, 2.0 / 3.0, 2.0 / 3.0, 51},
    {"hdpi", 2, {480, 762}, 1.0, 1.0, 68},
    {"xhdpi", 3, {720, 1230}, 1.5, 1.3, 90},
}};

struct Picture {
    const char* name;
    Size hdpi;
    Rule rule = Rule::Uniform;
    Place place = Place::Class;
    Size mdpi{}; // Explicit only
    Size xhdpi{}; // Explicit only
    int first = 0; // range of "%d" names
    int last = 0;
};

constexpr Picture U(const char* name, int w, int h, Place place = Place::Class)
{
    return {name, {w, h}, Rule::Uniform, place};
}
constexpr Picture X(const char* name, Size mdpi, Size hdpi, Size xhdpi)
{
    return {name, hdpi, Rule::Explicit, Place::Class, mdpi, xhdpi};
}
constexpr Picture P(const char* name, int w, int h) { return {name, {w, h}, Rule::Popup}; }
constexpr Picture R(const char* name, int w, int h, int first, int last, Place place = Place::Class)
{
    return {name, {w, h}, Rule::Uniform, place, {}, {}, first, last};
}

inline constexpr Size kScreenM{320, 465}, kScreenH{480, 762}, kScreenX{720, 1230};
// The ring sizes are the ones the host cuts arcs from (220, 331, 440).
inline constexpr Size kRingM{220, 220}, kRingH{331, 331}, kRingX{440, 440};
inline constexpr Size kDiscM{170, 170}, kDiscH{256, 256}, kDiscX{340, 340};

// clang-format off
inline constexpr Picture kPictures[] = {
    // Full-screen backgrounds (design area of each class; header bar baked in).
    X("Default.jpg",                         kScreenM, kScreenH, kScreenX),
    X("general-back.jpg",                    kScreenM, kScreenH, kScreenX),
    X("main-run-back.jpg",                   kScreenM, kScreenH, kScreenX),
    X("logs/main-logs-back.jpg",             kScreenM, kScreenH, kScreenX),
    X("logs/log-details.png",                kScreenM, kScreenH, kScreenX),
    X("share/share-back.png",                kScreenM, kScreenH, kScreenX),
    X("popup-back.png",                      kScreenM, kScreenH, kScreenX),
    X("main-run/player-back.png",            kScreenM, kScreenH, kScreenX),
    // Side menu: the panel's width is how far the main menu slides.
    X("SlideMenu.jpg",                       {253, 465}, {380, 762}, {570, 1230}),
    X("slidemenu-top.png",                   {253, 51},  {380, 68},  {570, 90}),
    U("main-menu/side-menu-delim.png",       380, 78),
    U("main-menu/side-menu-butpressed.png",  380, 78),
    U("main-menu/side-menu-home-icon.png",            40, 40),
    U("main-menu/side-menu-home-icon-pressed.png",    40, 40),
    U("main-menu/side-menu-logs-icon.png",            40, 40),
    U("main-menu/side-menu-logs-icon-pressed.png",    40, 40),
    U("main-menu/side-menu-tips-icon.png",            40, 40),
    U("main-menu/side-menu-tips-icon-pressed.png",    40, 40),
    U("main-menu/side-menu-settings-icon.png",        40, 40),
    U("main-menu/side-menu-settings-icon-pressed.png",40, 40),
    U("main-menu/side-menu-connect-icon.png",         40, 40),
    U("main-menu/side-menu-connect-icon-pressed.png", 40, 40),
    U("main-menu/side-menu-icon-rewards.png",         40, 40),
    U("main-menu/side-menu-icon-rewards-pressed.png", 40, 40),
    U("main-menu/side-menu-invite-icon.png",          40, 40),
    U("main-menu/side-menu-invite-icon-pressed.png",  40, 40),
    U("main-menu/side-menu-rate-icon.png",            40, 40),
    U("main-menu/side-menu-rate-icon-pressed.png",    40, 40),
    U("main-menu/side-menu-otherapps-icon.png",       40, 40),
    U("main-menu/side-menu-otherapps-icon-pressed.png",40, 40),
    U("main-menu/side-menu-support-icon.png",         40, 40),
    U("main-menu/side-menu-support-icon-pressed.png", 40, 40),
    // Header-bar buttons (centre (48, 730) / (432, 730) in HDPI).
    U("nav-bar-button-round.png",            84, 54),
    U("nav-bar-button-round-pressed.png",    84, 54),
    U("main-menu/open-menu-but.png",         84, 54),
    U("main-menu/open-menu-but-pressed.png", 84, 54),
    U("main-run/music-but.png",              84, 54),
    U("main-run/music-but-pressed.png",      84, 54),
    U("main-run/set-but.png",                84, 54),
    U("main-run/set-but-pressed.png",        84, 54),
    U("logs/show-ach-but.png",               84, 54),
    U("logs/show-ach-but-pressed.png",       84, 54),
    U("logs/edit-button.png",                60, 54),
    U("logs/edit-button-pressed.png",        60, 54),
    // Run screen: the dial (ring, centre disc) and its icons.
    X("center-yellow.png",                   kRingM, kRingH, kRingX),
    X("center-red.png",                      kRingM, kRingH, kRingX),
    X("center-green.png",                    kRingM, kRingH, kRingX),
    X("center-blue.png",                     kRingM, kRingH, kRingX),
    X("main-run/center-underground-blocked.png", kRingM, kRingH, kRingX),
    X("main-run/center-circle.png",          kDiscM, kDiscH, kDiscX),
    X("main-run/center-circle-pressed.png",  kDiscM, kDiscH, kDiscX),
    X("main-run/center-circle-blocked.png",  kDiscM, kDiscH, kDiscX),
    U("main-run/runner-icon.png",            60, 60),
    U("main-run/jog-icon.png",               60, 60),
    U("main-run/walk-icon.png",              60, 60),
    U("main-run/fast-walk-icon.png",         60, 60),
    U("main-run/play.png",                   44, 44),
    U("main-run/pause.png",                  44, 44),
    U("main-run/gps_exellent.png",           44, 36),
    U("main-run/gps_good.png",               44, 36),
    U("main-run/gps_low.png",                44, 36),
    U("main-run/gps_none.png",               44, 36),
    U("main-run/time-left-icon.png",         36, 36),
    U("main-run/distance-icon.png",          40, 40),
    U("main-run/speed-icon.png",             40, 40),
    U("main-run/prev-but.png",               60, 110),
    U("main-run/prev-but-pressed.png",       60, 110),
    U("main-run/next-but.png",               60, 110),
    U("main-run/next-but-pressed.png",       60, 110),
    U("main-run/lock-screen-button.png",     150, 66),
    U("main-run/lock-screen-button-pressed.png", 150, 66),
    U("main-run/end-but.png",                150, 66),
    U("main-run/end-but-pressed.png",        150, 66),
    U("main-run/green-but.png",              250, 76),
    U("main-run/green-but-pressed.png",      250, 76),
    // Progress bar of the run screen: segments are nine-sliced to their width
    // (keep 8 HDPI units at the rounded ends), the track is in main-run-back.jpg.
    U("main-run/prog-delim.png",             4, 24),
    U("main-run/progress-yellow-begin.png",  32, 16),
    U("main-run/progress-red-mid.png",       32, 16),
    U("main-run/progress-green-mid.png",     32, 16),
    U("main-run/progress-blue-end.png",      32, 16),
    // Music player.
    X("main-run/player-empty.png",           {205, 205}, {350, 350}, {410, 410}),
    U("main-run/play-musik-but.png",         88, 88),
    U("main-run/pause-musik-but.png",        88, 88),
    U("main-run/next-musik-but.png",         68, 68),
    U("main-run/prev-musik-but.png",         68, 68),
    // Slide to unlock (knob limits 48 and 372 in HDPI).
    U("slide_unlock_back.png",               480, 76),
    U("slide_unlock_button.png",             90, 56),
    // History and results.
    U("logs/log-cell-back.png",              480, 130),
    U("logs/log-cell-back-pressed.png",      480, 130),
    U("logs/cell-date-back.png",             90, 90),
    U("logs/cell-delete-button.png",         100, 46),
    U("logs/cell-distance.png",              34, 34),
    U("logs/cell-speed.png",                 34, 34),
    U("logs/cell-pace.png",                  34, 34),
    U("logs/rotating-button.png",            34, 34),
    U("logs/rotating-button-shadow.png",     38, 38),
    U("logs/ach-popup-back.png",             480, 500),
    U("logs/ach-popup-achback.png",          250, 210),
    U("logs/ach-popup-button.png",           130, 50),
    U("logs/ach-popup-button-pressed.png",   130, 50),
    X("no-map-image.png",                    {98, 98}, {172, 172}, {205, 205}),
    X("no-map-image-withback.png",           {320, 135}, {480, 273}, {720, 436}),
    // Achievements: gold N.png, silver Np.png, one per plan day.
    R("achievements/%d.png",                 112, 112, 1, 27),
    R("achievements/%dp.png",                112, 112, 1, 27),
    U("achievements/locked.png",             112, 112),
    // Pictures named to the host for the achievement story (same for all classes).
    R("%d.jpg",                              256, 256, 1, 27, Place::Root),
    R("%dp.jpg",                             256, 256, 1, 27, Place::Root),
    // Main menu.
    U("mainmenu-cell.png",                   395, 500),
    U("main-menu/upbarmask.png",             440, 64),
    U("main-menu/progress-bar.png",          60, 46),
    U("main-menu/progress-shadow.png",       24, 46),
    U("main-menu/progress-icon.png",         40, 40),
    U("main-menu/progress-slider.png",       16, 32),
    U("main-menu/tips-button.png",           180, 60),
    U("main-menu/tips-button-pressed.png",   180, 60),
    U("main-menu/tips-button-locked.png",    180, 60),
    U("main-menu/tips-button-locked-pressed.png", 180, 60),
    U("button-moreapps-counter.png",         19, 19),
    U("logo.png",                            200, 56, Place::Free),
    U("delimiter.png",                       440, 4),
    U("delimiter-nice.png",                  440, 8),
    // Lists and cells.
    U("cell-arrow.png",                      20, 32),
    U("tip-locker.png",                      26, 32),
    U("tip-icon.png",                        52, 52),
    U("musik-select-cell.png",               480, 82),
    U("musik-select-cell-pressed.png",       480, 82),
    U("radio-but.png",                       36, 36),
    // Buttons.
    U("long-but.png",                        440, 76),
    U("long-but-pressed.png",                440, 76),
    U("long-but-red.png",                    440, 76),
    U("long-but-red-pressed.png",            440, 76),
    U("long-but-fb.png",                     360, 76),
    U("long-but-fb-pressed.png",             360, 76),
    U("fb-skip-button.png",                  120, 44),
    U("fb-skip-button-pressed.png",          120, 44),
    // Popups (buttons carry a soft shadow margin: titles get width - 60, height - 50).
    P("popup-but-cancel.png",                170, 86),
    P("popup-but-cancel-pressed.png",        170, 86),
    P("popup-but-ok.png",                    170, 86),
    P("popup-but-ok-pressed.png",            170, 86),
    P("popup-but.png",                       170, 86),
    P("popup-but-pressed.png",               170, 86),
    U("popup-close-but.png",                 44, 44),
    U("activity-point.png",                  10, 10, Place::Shared),
    // Switch and select controls.
    U("radio-but-back.png",                  180, 60),
    U("radio-but-slide.png",                 54, 54),
    U("selectorControlBack.png",             480, 110),
    U("selectorControlOff-left.png",         196, 76),
    U("selectorControlOff-right.png",        196, 76),
    U("selectorControlOn-left.png",          196, 76),
    U("selectorControlOn-right.png",         196, 76),
    // Settings: volume.
    U("volume-off.png",                      44, 44),
    U("volume-on.png",                       44, 44),
    U("volume-progress-back.png",            312, 22),
    U("volume-progress.png",                 24, 14),
    U("volume-progress-mask.png",            480, 92),
    // Sharing.
    U("share/share-input-back.png",          440, 190),
    U("share/share-soc-back.png",            260, 76),
    U("facebook-active.png",                 46, 46),
    U("facebook-inactive.png",               46, 46),
    U("twitter-active.png",                  46, 46),
    U("twitter-inactive.png",                46, 46),
};
// clang-format on

// Places drawn into the backgrounds, per class (index 0 mdpi, 1 hdpi, 2 xhdpi),
// in design coordinates with the origin at the lower left. Views that put
// their elements on these should use the same numbers.
struct Box {
    int left, bottom, right, top;
};
struct RunBack {
    int trackLeft, trackRight, trackY; // progress points F and L sit on the track
    int dialX, dialY; // centre of the dial's bed
};
// main-run-back.jpg: the progress track and the dial's bed.
inline constexpr RunBack kRunBack[3] = {{24, 295, 348, 160, 196}, {36, 442, 571, 240, 322}, {54, 663, 922, 360, 520}};
// popup-back.png: the dialog panel (buttons sit on its lower part).
inline constexpr Box kPopupPanel[3] = {{16, 134, 304, 352}, {40, 275, 440, 595}, {60, 418, 660, 898}};
// log-details.png: the map well, as the results map rectangle (top, height,
// counted down from the top edge of the design area).
struct Band {
    int top, height;
};
inline constexpr Band kResultsMap[3] = {{50, 135}, {68, 273}, {90, 436}};
// share/share-back.png: the map square (left, top counted from the top, side).
struct Square {
    int left, top, side;
};
inline constexpr Square kShareMap[3] = {{23, 63, 98}, {37, 105, 172}, {58, 141, 205}};

inline constexpr const ScreenClass& screenClass(int id) { return kScreenClasses[static_cast<size_t>(id - 1)]; }

inline int scaled(int v, double unit) { return std::max(1, static_cast<int>(std::lround(v * unit))); }

// The picture's size in pixels for a screen class (1, 2 or 3).
inline Size sizeFor(const Picture& p, int classId)
{
    if (p.place == Place::Root || classId == 2)
        return p.hdpi;
    const ScreenClass& c = screenClass(classId);
    switch (p.rule) {
    case Rule::Explicit: return classId == 1 ? p.mdpi : p.xhdpi;
    case Rule::Popup: return {scaled(p.hdpi.w, c.popupUnit), scaled(p.hdpi.h, c.popupUnit)};
    case Rule::Uniform: break;
    }
    if (p.place == Place::Shared && classId == 3)
        return p.hdpi;
    return {scaled(p.hdpi.w, c.unit), scaled(p.hdpi.h, c.unit)};
}

// The folder below Velora/ that holds the file for a class ("" for the root).
inline std::string folderFor(const Picture& p, int classId)
{
    const ScreenClass& c = screenClass(classId);
    switch (p.place) {
    case Place::Root: return "";
    case Place::Free: return std::string(c.folder) + "/Free";
    case Place::Shared: return classId == 3 ? "hdpi" : c.folder;
    case Place::Class: break;
    }
    return c.folder;
}

// Whether the make-art run for a class writes this picture (Root pictures are
// written once, with the HDPI run; Shared ones are not written for xhdpi).
inline bool writtenFor(const Picture& p, int classId)
{
    if (p.place == Place::Root)
        return classId == 2;
    if (p.place == Place::Shared)
        return classId != 3;
    return true;
}

// The names a picture stands for: itself, or each number of its range.
inline std::vector<std::string> expandedNames(const Picture& p)
{
    std::string_view name = p.name;
    if (p.first == 0 && p.last == 0)
        return {std::string(name)};
    std::vector<std::string> names;
    for (int n = p.first; n <= p.last; ++n) {
        char buf[256];
        std::snprintf(buf, sizeof buf, p.name, n);
        names.emplace_back(buf);
    }
    return names;
}

// The search folders below the resource root, first to last, for a class.
inline std::vector<std::string> searchPaths(int classId)
{
    const ScreenClass& c = screenClass(classId);
    std::vector<std::string> paths{"Velora", std::string("Velora/") + c.folder,
                                   std::string("Velora/") + c.folder + "/Free"};
    if (classId == 3)
        paths.emplace_back("Velora/hdpi");
    return paths;
}

} // namespace art
