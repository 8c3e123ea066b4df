#pragma once

// FixCheck: whether a location fix can be a step of a runner. The engine keeps only
// fixes that pass, so a fix without a real time or position, or one that jumps
// farther than anybody could have run since the fix before it (a fix at latitude
// 0, longitude 0 in the middle of a track), never adds to the distance.
//
//   if (!FixCheck::isReadable(fix)) return;
//   if (!FixCheck::isReachable(metres, fix->getTimeStamp() - previous->getTimeStamp())) ...

class QGPSLog;

class FixCheck {
public:
    // Metres a second. The fastest sprinters ever timed peak at about 12.4 m/s
    // (45 km/h) for a few metres of a 100 m race; a beginner jogging a plan stays
    // far below it, so a faster move is the receiver's error, not the runner.
    static constexpr double MaxRunnerSpeed = 12.5;
    // Metres two honest fixes may disagree by at once: twice the error of a fix of
    // excellent accuracy (below 12 m), so fixes close in time are not refused for
    // ordinary receiver noise.
    static constexpr double NoiseMetres = 25.0;
    // Refused fixes in a row after which the next one starts a new segment: the
    // runner was carried away (a car, a train) or the receiver settled somewhere
    // else, and waiting for an old point to become reachable would lose the rest.
    static constexpr int RefusalsBeforeNewSegment = 5;

    // Time and position are numbers, the latitude within ±90 and the longitude
    // within ±180 degrees.
    static bool isReadable(const QGPSLog* fix);
    // Whether covering metres in seconds is a runner's move. Not for a distance
    // that is not a number or negative.
    static bool isReachable(double metres, double seconds);
};
