/*
 * Passes location and map requests to the host through static calls and turns the answers into the
 * core's own values: a flag, an accuracy class, a point, a distance or a sprite. The location
 * switch and the accuracy each go through a KeptAnswer, which repeats its last answer until the
 * host's revision changes or the answer grows too old; the other requests are not kept. Both kept
 * answers are timed by one replaceable clock. For a map, the route points are refilled first, and
 * only then is the map loaded with its frame given as margins.
 */
#include "engine/QGPS.h"

#include "display/ScreenClass.h"

#include "data/QGPSLog.h"
#include "host/Bridge.h"
#include "host/HostObject.h"
#include "stage/Director.h"
#include "stage/Image.h"
#include "stage/Log.h"
#include "stage/Sprite.h"
#include "stage/Texture2D.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace {
constexpr const char* LocationSignature = "()Landroid/location/Location;";

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QGPS::WallClock& wallClock()
{
    static QGPS::WallClock clock = steadySeconds;
    return clock;
}

// One host answer, good while the host's answers stay the same and it is young.
template<typename T> class KeptAnswer {
public:
    // Calls ask only when there is no stored value, the revision has moved, the age limit is
    // reached or the clock reads earlier than at the last ask. Without that last test, a clock set
    // back would give a negative age and keep an old answer too long.
    template<typename Ask> T get(Ask ask)
    {
        const uint64_t revision = host::answersRevision();
        const double now = wallClock()();
        if (m_value && revision == m_revision && now >= m_askedAt && now - m_askedAt < QGPS::kAnswerAge)
            return *m_value;
        // The revision read before asking: a change during the call is seen next time.
        m_value = ask();
        m_revision = revision;
        // This time was also read before the call, so a slow host call counts towards the answer's
        // age.
        m_askedAt = now;
        return *m_value;
    }

private:
    std::optional<T> m_value;
    uint64_t m_revision = 0;
    double m_askedAt = 0;
};

KeptAnswer<bool>& keptSwitch()
{
    static KeptAnswer<bool> kept;
    return kept;
}

KeptAnswer<LocationAccuracyTypes>& keptAccuracy()
{
    static KeptAnswer<LocationAccuracyTypes> kept;
    return kept;
}
} // namespace

// An empty clock restores the steady one. Both kept answers are dropped because their times came
// from the previous clock and cannot be compared with the new one.
void QGPS::setWallClock(WallClock clock)
{
    wallClock() = clock ? std::move(clock) : steadySeconds;
    keptSwitch() = {};
    keptAccuracy() = {};
}

void QGPS::beginRecievingLocationEvents() { host::callStatic(HostClass, "startRecievingLocationEvents", "()V"); }

void QGPS::stopRecievingLocationEvents() { host::callStatic(HostClass, "stopRecievingLocationEvents", "()V"); }

bool QGPS::isGPSAvailable()
{
    // With no usable answer the switch counts as on.
    return keptSwitch().get([] { return host::callStatic(HostClass, "GPSEnabled", "()Z", {}, true).asBool(true); });
}

// The limits belong to the coarser class: 11.9 is excellent, 12 is good, 100 is low. NaN needs its
// own test, since every comparison with it is false and it would otherwise end up as low.
LocationAccuracyTypes QGPS::accuracyClassFor(float radius)
{
    if (radius < 0 || std::isnan(radius))
        return LocationAccuracyNone;
    if (radius < 12.0f)
        return LocationAccuracyExcellent;
    if (radius < 100.0f)
        return LocationAccuracyGood;
    return LocationAccuracyLow;
}

LocationAccuracyTypes QGPS::getCurrentLocationAccuracy()
{
    return keptAccuracy().get([] {
        host::Value radius = host::callStatic(HostClass, "getLocationAccuracy", "()F", {}, host::Value());
        // A missing radius must not be read as 0, which would class as excellent.
        if (!radius.isNumber())
            return LocationAccuracyNone;
        return accuracyClassFor(radius.asFloat(-1.0f));
    });
}

QGPSLog* QGPS::getLastLocation()
{
    host::Value location = host::callStatic(HostClass, "getLastLocation", LocationSignature);
    host::HostObject* fix = location.asObject();
    if (!fix)
        return nullptr;
    QGPSLog* point = QGPSLog::create();
    if (!point)
        return nullptr;
    point->setLongitude(host::callMethod(fix, "getLongitude", "()D").asDouble());
    point->setLatitude(host::callMethod(fix, "getLatitude", "()D").asDouble());
    point->setAltitude(host::callMethod(fix, "getAltitude", "()D").asDouble());
    // The host gives milliseconds and the point keeps seconds, so 1500 becomes 1.5.
    point->setTimeStamp(static_cast<double>(host::callMethod(fix, "getTime", "()J").asLong()) / 1000.0);
    return point;
}

double QGPS::calculateDistanceBetweenLocations(QGPSLog* a, QGPSLog* b)
{
    if (!a || !b)
        return 0;
    host::Value metres = host::callStatic(HostClass, "calculateDistance", "(DDDD)F",
                                          {a->getLatitude(), a->getLongitude(), b->getLatitude(), b->getLongitude()});
    // The host measures in float; the core widens it.
    return static_cast<double>(metres.asFloat());
}

void QGPS::loadIphoneMap(stage::Array<QGPSLog>* points, const stage::Rect& frame, bool fromShare)
{
    // Cleared even when no new points follow, so that an earlier route does not remain on this
    // map.
    host::callStatic(PointsHostClass, "removePointsArray", "()V");
    if (points && points->count() >= 2 && host::hasStaticMethod(PointsHostClass, "addNewPointToArray", "(DDDI)V")) {
        for (auto& point : *points)
            host::callStatic(PointsHostClass, "addNewPointToArray", "(DDDI)V",
                             {point->getLatitude(), point->getLongitude(), point->getAltitude(),
                              static_cast<int>(point->getExerciseType())});
    }

    float sx = 1, sy = 1, W = 0, H = 0, w = 0, h = 0;
    if (stage::View* view = stage::Director::getInstance()->getOpenGLView()) {
        sx = view->getScaleX();
        sy = view->getScaleY();
        W = view->getFrameSize().width;
        H = view->getFrameSize().height;
        w = view->getDesignResolutionSize().width;
        h = view->getDesignResolutionSize().height;
    }
    // Scales the frame to screen pixels and adds half of the space the scaled design leaves free.
    // With H 1920, h 1200 and sy 1.5 that space is 120; a frame at y 100 with height 400 gets top
    // 150 + 60 = 210 and bottom 1920 - 210 - 600 = 1110.
    double top = frame.origin.y * sy + (H - sy * h) * 0.5;
    double bottom = H - top - frame.size.height * sy;
    double left = frame.origin.x * sx + (W - sx * w) * 0.5;
    double right = W - left - frame.size.width * sx;
    const int screenClass = ScreenClass::forFrameWidth(W);
    // Only XHDPI depends on fromShare: 20 when sharing, otherwise 40.
    int size = screenClass == ScreenClass::HDPI ? 20 : (screenClass == ScreenClass::XHDPI ? (fromShare ? 20 : 40) : 10);
    host::callStatic(HostClass, "loadMap", "(DDDDIIIZ)V",
                     {top, bottom, left, right, static_cast<int>(frame.size.width), static_cast<int>(frame.size.height),
                      size, fromShare});
}

void QGPS::removeIphoneMap() { host::callStatic(HostClass, "hideMap", "()V"); }

void QGPS::shiftMapPixels(int pixels) { host::callStatic(HostClass, "shiftMapPixels", "(I)V", {pixels}); }

void QGPS::setMapVisible(bool visible)
{
    // A phone's map view is its own window and needs nothing; a host that draws the
    // map over the frame hides it here while a popup is up.
    host::callStatic(HostClass, "setMapVisible", "(Z)V", {visible});
}

stage::Sprite* QGPS::getCurrentMap()
{
    host::Value png = host::callStatic(HostClass, "getCurrentMap", "()[B");
    // An answer of another type or without bytes means no picture and returns null without a log
    // line; only bytes that fail to decode are logged.
    if (png.type() != host::Value::Type::Bytes || png.asBytes().empty())
        return nullptr;
    stage::Image image;
    std::string error;
    if (!image.loadFromBytes(png.asBytes(), &error)) {
        stage::log("QGPS: the host's map picture is unreadable: %s", error.c_str());
        return nullptr;
    }
    stage::Texture2D* texture = stage::Texture2D::createWithImage(std::move(image));
    return texture ? stage::Sprite::createWithTexture(texture) : nullptr;
}
