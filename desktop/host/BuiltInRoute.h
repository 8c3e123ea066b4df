#pragma once

// BuiltInRoute: a loop through a park for runs without a GPX file. A simulated
// runner moves along it at the speed asked for each second; the reported fixes
// carry repeatable noise like a phone's receiver (a slowly wandering offset of about
// two metres plus jitter), so distances come out a little above the true path, as real
// GPS tracks do. The same seed gives the same fixes.
//
//   desktop::BuiltInRoute route(7);
//   desktop::GpxFix fix = route.advance(now, 2.5, 1.0);   // jogging for one second

#include "desktop/host/GpxTrack.h"

#include <random>
#include <vector>

namespace desktop {

class BuiltInRoute {
public:
    explicit BuiltInRoute(unsigned seed = 20201026);

    // Moves the runner speed × seconds metres on and returns the fix reported at time.
    GpxFix advance(double time, double speed, double seconds);
    // The noiseless position at a distance along the loop.
    GpxFix positionAt(double metres) const;

    double loopLength() const { return m_length; }
    double travelled() const { return m_travelled; }

    // Typical speeds (m/s) of the stage kinds: walking for warm-up, walk and
    // cool-down, jog, run.
    static double speedForStageKind(int kind);

private:
    struct Waypoint {
        double north = 0; // metres from the loop's centre
        double east = 0;
        double along = 0; // metres along the loop to here
    };
    std::vector<Waypoint> m_points;
    double m_length = 0;
    double m_travelled = 0;

    std::mt19937 m_random;
    double m_offsetNorth = 0;
    double m_offsetEast = 0;
};

} // namespace desktop
