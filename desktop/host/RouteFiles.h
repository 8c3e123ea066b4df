#pragma once

// RouteFiles: one stored workout, with its stages and points, as a file other
// programs read: GPX 1.1 (a track segment per stage, the stage kind in the
// segment's extensions), TCX (a lap per stage) or CSV (a row per point). Times are
// UTC; numbers are written without the locale. A workout without any point (an
// indoor one) has laps only in TCX, a header only in CSV, and no GPX.
//
//   std::string error;
//   auto text = desktop::RouteFiles::write(*log, desktop::RouteFormat::Tcx, "Week 1 Day 2", error);
//   if (!text) { fprintf(stderr, "%s\n", error.c_str()); return 1; }

#include <optional>
#include <string>
#include <string_view>

class QTrainingLog;

namespace desktop {

enum class RouteFormat { Gpx, Tcx, Csv };

class RouteFiles {
public:
    // The file's text, or nullopt with a one-line reason in error. The name (UTF-8)
    // is the workout's title in GPX and TCX.
    static std::optional<std::string> write(const QTrainingLog& log, RouteFormat format, std::string_view name,
                                            std::string& error);
    // Writes the file at path whole or not at all (stage::AtomicFile); false with a
    // one-line reason in error.
    static bool writeFile(const QTrainingLog& log, RouteFormat format, std::string_view name, const std::string& path,
                          std::string& error);
    // Precondition for gpx: hasPositions(log).
    static std::string gpx(const QTrainingLog& log, std::string_view name);
    static std::string tcx(const QTrainingLog& log, std::string_view name);
    static std::string csv(const QTrainingLog& log);

    // True when any stage holds a point.
    static bool hasPositions(const QTrainingLog& log);

    static std::optional<RouteFormat> parseFormat(std::string_view text); // "gpx", "tcx", "csv"
    static const char* extension(RouteFormat format); // "gpx", "tcx", "csv"

    // "2026-12-25T07:30:05Z", with milliseconds when the time has a fraction;
    // empty for a time that is not finite.
    static std::string utcTime(double secondsSinceEpoch);
    // The lower-case name of a stage kind ("warmup", "jog", "walk", "cooldown",
    // "run"; "unknown" otherwise).
    static const char* kindName(int exerciseType);
};

} // namespace desktop
