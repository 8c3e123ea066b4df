#pragma once

// QGPS: the core's facade over the host's location and map services. It starts and
// stops location delivery, reads the last fix and its accuracy, asks the host for
// the distance between two points, and places the host's map view. A host method
// that is missing gives the stated default and calls nothing.
//
// The location switch and the accuracy are asked for at every refresh of the run
// screen; an answer is kept until the host's answers change (host::answersRevision:
// a new fix, a new handler, the host saying so) and for at most kAnswerAge of real
// time, so a host that changes without saying so is still seen at the next refresh
// of a workout at real speed.
//
//   if (QGPSLog* fix = QGPS::getLastLocation())
//       double d = QGPS::calculateDistanceBetweenLocations(fix, previous);

#include "engine/LocationAccuracyTypes.h"
#include "stage/Array.h"
#include "stage/Geometry.h"

#include <functional>

class QGPSLog;

namespace stage {
class Sprite;
}

class QGPS {
public:
    static constexpr const char* HostClass = "com/korvane/utils/GpsUtils";
    static constexpr const char* PointsHostClass = "com/korvane/utils/GPSLog";

    static void beginRecievingLocationEvents();
    static void stopRecievingLocationEvents();
    // Whether the device's location service is on; true without a host.
    static bool isGPSAvailable();
    // Under the run screen's refresh interval (0.1 s), so that at real speed every
    // refresh asks the host again.
    static constexpr double kAnswerAge = 0.05;
    // Seconds of real time (steady, any origin) for the age of kept answers; tests
    // give their own, an empty one restores the steady clock.
    using WallClock = std::function<double()>;
    static void setWallClock(WallClock clock);
    static LocationAccuracyTypes getCurrentLocationAccuracy();
    // The class of an accuracy radius in metres; negative means no fix.
    static LocationAccuracyTypes accuracyClassFor(float radius);
    // A new autoreleased point from the host's last fix, or nullptr.
    static QGPSLog* getLastLocation();
    // Metres between two points, as the host measures them; 0 without a host.
    static double calculateDistanceBetweenLocations(QGPSLog* a, QGPSLog* b);

    // Shows the host's map of the points in frame (design units, y counted down
    // from the top of the design area).
    static void loadIphoneMap(stage::Array<QGPSLog>* points, const stage::Rect& frame, bool fromShare);
    static void removeIphoneMap();
    static void shiftMapPixels(int pixels);
    // Hides or shows the host's map while a popup covers the screen; nothing
    // happens on a host without the method (a phone's map is its own view).
    static void setMapVisible(bool visible);
    // A still picture of the host's map (its "getCurrentMap" PNG), autoreleased;
    // nullptr when the host gives none or an unreadable one.
    static stage::Sprite* getCurrentMap();
};
