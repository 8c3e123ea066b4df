#pragma once

// GpxTrack: the fixes of a GPX file, in file order, for replaying a recorded run.
// Every track point must carry a time; the replay places each fix at its offset
// from the first one. The file is streamed: only the fixes are kept, as numbers,
// so memory and time grow with the number of points, and nesting costs no stack.
//
//   std::string error;
//   auto track = desktop::GpxTrack::load("run.gpx", error);
//   if (!track) { fprintf(stderr, "%s\n", error.c_str()); return 1; }

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct GpxFix {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    // Seconds since the epoch, with the file's fraction.
    double time = 0;
    // Horizontal accuracy in metres when the file says (from <hdop>), else -1.
    float accuracy = -1;
    // Metres per second and degrees from north when a live receiver says, else -1.
    float speed = -1;
    float course = -1;
    // False for a receiver's 2D fix: its altitude is no height.
    bool hasAltitude = true;
};

class GpxTrack {
public:
    using Fixes = std::vector<GpxFix>;

    // The track of a file, or nullopt with a one-line reason in error.
    static std::optional<GpxTrack> load(const std::string& path, std::string& error);
    static std::optional<GpxTrack> parse(const std::string& text, std::string& error);

    const Fixes& fixes() const { return m_fixes; }
    // Seconds from the first fix to the last.
    double duration() const;

    // "2020-10-26T17:07:30.000Z" and "+02:00" offsets; nullopt when not a time.
    static std::optional<double> parseTime(const std::string& text);

private:
    Fixes m_fixes;
};

} // namespace desktop
