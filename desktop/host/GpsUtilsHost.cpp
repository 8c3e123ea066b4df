/*
 * Plays the phone's location receiver and keeps the state of its map. Fixes come from a live
 * source if one is set, else from a recorded track, else from the built-in route. Live fixes are
 * pushed in from outside; for the other two, scheduleNext books one event on the host timeline,
 * whose callback delivers the fix and books the next. Both paths end in deliver, which stores the
 * fix before telling the app, so the location handlers answer with the new one. The map handlers
 * change m_map, which the frame overlay and the still picture are drawn from.
 */
#include "desktop/host/GpsUtilsHost.h"

#include "desktop/host/HostTimeline.h"
#include "desktop/host/MapOverlay.h"
#include "stage/Director.h"
#include "stage/View.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/RegistryObject.h"
#include "host/exports/Callbacks.h"
#include "stage/RefPtr.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace desktop {

namespace {
// Names the one pending fix on the timeline, so that stopDelivery and reset can cancel it.
constexpr const char* DeliveryKey = "gps-delivery";
// What a phone reports for a clean fix when the file says nothing.
constexpr float DefaultAccuracy = 5.0f;
// A phone's receiver reports at most ten fixes a second; a file recorded faster is
// replayed as one would report it, each fix at least this long after the last one
// delivered, so a dense file costs what its workout costs.
constexpr double MinFixInterval = 0.1;

double now() { return stage::SimulationClock::shared().now(); }
} // namespace

GpsUtilsHost& GpsUtilsHost::shared()
{
    static GpsUtilsHost gps;
    return gps;
}

GpsUtilsHost::GpsUtilsHost() { reset(); }

void GpsUtilsHost::reset()
{
    // Cancelled before the rest, because the pending callback works with the track and route
    // replaced below.
    HostTimeline::shared().cancel(DeliveryKey);
    m_track.reset();
    m_live.reset();
    m_liveLost = false;
    // A new route starts with the default seed at the loop's beginning, so runs after a reset
    // repeat the same fixes for the same speeds and times.
    m_route = std::make_unique<BuiltInRoute>();
    m_speedSource = nullptr;
    m_enabled = true;
    m_delivering = false;
    m_replayStarted = false;
    m_replayStart = 0;
    m_nextIndex = 0;
    m_lastFileTime.reset();
    m_lastRouteTime = 0;
    m_last.reset();
    m_delivered.clear();
    m_staleDropped = 0;
    m_map = MapState();
    mapChanged();
    host::answersChanged();
}

void GpsUtilsHost::setEnabled(bool enabled)
{
    m_enabled = enabled;
    host::answersChanged();
}

void GpsUtilsHost::mapChanged()
{
    ++m_mapRevision;
    // The map is painted over the stage's frame: a frame that draws only on change
    // must see it move.
    stage::Director::setNeedsRedraw();
    if (m_mapChanged)
        m_mapChanged();
}

void GpsUtilsHost::drawMap(cairo_t* cr, int width, int height) const
{
    MapOverlay::draw(cr, width, height, m_map, metric());
}

void GpsUtilsHost::setTrack(std::optional<GpxTrack> track)
{
    // Delivery stays off until the next startDelivery, which then plays the new track from its
    // first fix. Without a track the built-in route takes over.
    stopDelivery();
    m_track = std::move(track);
    m_replayStarted = false;
    m_nextIndex = 0;
    m_lastFileTime.reset();
}

void GpsUtilsHost::setLiveSource(std::optional<LiveSource> source)
{
    // This has to precede the assignment: it calls stop on the old source, which is gone
    // afterwards.
    stopDelivery();
    m_live = std::move(source);
    m_liveLost = false;
    host::answersChanged();
}

void GpsUtilsHost::pump()
{
    if (m_live && m_live->pump)
        m_live->pump();
}

// True means the fix went to the app. False covers refused fixes, but also a good one that came
// while delivery was off and was only kept as the last location.
bool GpsUtilsHost::pushLiveFix(GpxFix fix)
{
    if (!m_live)
        return false;
    if (!std::isfinite(fix.latitude) || !std::isfinite(fix.longitude) || std::fabs(fix.latitude) > 90
        || std::fabs(fix.longitude) > 180 || !std::isfinite(fix.time))
        return false;
    // A fix older than the last one (a cached fix handed late, a clock stepped
    // back) would measure a route backwards in time.
    if (m_last && fix.time < m_last->time) {
        ++m_staleDropped;
        return false;
    }
    if (!std::isfinite(fix.altitude)) {
        fix.altitude = 0;
        fix.hasAltitude = false;
    }
    // A usable fix ends the lost state even while delivery is off.
    m_liveLost = false;
    if (!m_delivering) {
        m_last = fix; // the phone's last known location, for the start
        host::answersChanged();
        return false;
    }
    deliver(fix);
    return true;
}

void GpsUtilsHost::liveFixLost()
{
    m_liveLost = true;
    host::answersChanged();
}

// Distance in metres on the WGS84 ellipsoid, 0 for coordinates that can't be measured. From (0, 0)
// to (1, 0), one degree of latitude, it gives about 110574.
float GpsUtilsHost::geodesicDistance(double lat1, double lon1, double lat2, double lon2)
{
    if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(lat2) || !std::isfinite(lon2)
        || std::fabs(lat1) > 90 || std::fabs(lat2) > 90)
        return 0;
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres);
    return std::isfinite(metres) ? static_cast<float>(metres) : 0.0f;
}

void GpsUtilsHost::startDelivery()
{
    if (m_delivering)
        return;
    // Set before the source starts, so a fix pushed from within start is delivered and not merely
    // remembered.
    m_delivering = true;
    if (m_live) {
        if (m_live->start)
            m_live->start();
        return;
    }
    if (m_track && !m_replayStarted) {
        m_replayStarted = true;
        // Ties the recording's first fix to the present. Later starts keep this anchor, so a pause
        // doesn't shift the rest of the file.
        m_replayStart = now();
        m_nextIndex = 0;
    } else if (m_track) {
        // Delivery was off for a while and the recording has played on: go on
        // with the fix due now rather than the ones missed.
        const auto& fixes = m_track->fixes();
        // With a fix each second and a replay begun at 1000, resuming at 1030 skips indexes 0 to
        // 29 and goes on with 30. The small tolerance keeps a fix that is due exactly now despite
        // rounding.
        while (m_nextIndex < fixes.size()
               && m_replayStart + (fixes[m_nextIndex].time - fixes.front().time) < now() - 1e-6)
            ++m_nextIndex;
    }
    // The runner stands still while delivery is off: the first fix after a pause comes a second
    // later and covers that second alone.
    if (!m_track)
        m_lastRouteTime = now();
    scheduleNext();
}

void GpsUtilsHost::stopDelivery()
{
    // The source is stopped only if delivery was on, so a repeated stop doesn't reach it twice.
    if (m_delivering && m_live && m_live->stop)
        m_live->stop();
    m_delivering = false;
    HostTimeline::shared().cancel(DeliveryKey);
}

void GpsUtilsHost::scheduleNext()
{
    // A live receiver reports on its own.
    if (!m_delivering || m_live)
        return;
    auto& timeline = HostTimeline::shared();
    if (m_track) {
        const auto& fixes = m_track->fixes();
        const double first = fixes.front().time;
        if (m_nextIndex >= fixes.size())
            return;
        // A local index, because the pending fix may yet be cancelled; m_nextIndex moves on only
        // when it is delivered.
        size_t index = m_nextIndex;
        if (m_lastFileTime)
            while (index < fixes.size() && fixes[index].time < *m_lastFileTime + MinFixInterval - 1e-9)
                ++index;
        if (index >= fixes.size())
            return;
        GpxFix fix = fixes[index];
        const double fileTime = fix.time;
        // Moves file time to the simulation clock: with a first fix at 5000 and a replay begun at
        // 100, a fix at 5012 is due at 112.
        fix.time = m_replayStart + (fix.time - first);
        timeline.at(fix.time, DeliveryKey, [this, fix, index, fileTime] {
            // The position is stored before the app hears of the fix. Should delivery be stopped
            // during deliver, scheduleNext finds m_delivering off and books nothing.
            m_nextIndex = index + 1;
            m_lastFileTime = fileTime;
            deliver(fix);
            scheduleNext();
        });
        return;
    }
    // The first fix is due at once, the later ones a second apart.
    double due = m_delivered.empty() ? now() : m_lastRouteTime + 1.0;
    if (due < now())
        due = now();
    timeline.at(due, DeliveryKey, [this, due] {
        // If the clock ran ahead, the whole gap is covered: with the last fix at 100 and the next
        // due at 103, the route advances by 3 seconds. The first fix covers none and so lies at
        // the start.
        double seconds = m_delivered.empty() ? 0.0 : due - m_lastRouteTime;
        m_lastRouteTime = due;
        double speed = m_speedSource ? m_speedSource() : 2.5;
        deliver(m_route->advance(due, speed, seconds));
        scheduleNext();
    });
}

void GpsUtilsHost::deliver(GpxFix fix)
{
    // A negative accuracy marks a fix that came without one.
    if (fix.accuracy < 0)
        fix.accuracy = DefaultAccuracy;
    m_last = fix;
    m_delivered.push_back(fix);
    exports::GpsUtils::locationChanged();
}

void GpsUtilsHost::registerIn(host::Registry& registry)
{
    // The handlers capture this, which holds because shared() returns a static object that lives
    // until the program ends.
    const char* cls = HostClass;
    registry.add(cls, "startRecievingLocationEvents", "()V", [this](const auto&) {
        startDelivery();
        return host::Value();
    });
    registry.add(cls, "stopRecievingLocationEvents", "()V", [this](const auto&) {
        stopDelivery();
        return host::Value();
    });
    registry.add(cls, "GPSEnabled", "()Z", [this](const auto&) { return host::Value(m_enabled); });
    // Without a fix, or while liveSearching() holds, the answer is -1; getLastLocation still hands
    // out the last known fix then.
    registry.add(cls, "getLocationAccuracy", "()F",
                 [this](const auto&) { return host::Value(m_last && !liveSearching() ? m_last->accuracy : -1.0f); });
    registry.add(cls, "getLastLocation", "()Landroid/location/Location;", [this](const auto&) {
        if (!m_last)
            return host::Value();
        stage::RefPtr<host::RegistryObject> location = host::RegistryObject::create();
        location->addValue("getLatitude", "()D", m_last->latitude);
        location->addValue("getLongitude", "()D", m_last->longitude);
        location->addValue("getAltitude", "()D", m_last->altitude);
        // Seconds become whole milliseconds, rounded: 12.3456 gives 12346.
        location->addValue("getTime", "()J", static_cast<int64_t>(std::llround(m_last->time * 1000.0)));
        location->addValue("hasAltitude", "()Z", m_last->hasAltitude);
        location->addValue("getAccuracy", "()F", m_last->accuracy);
        // Speed and course are negative when unknown; their methods are then left off the object.
        if (m_last->speed >= 0) {
            location->addValue("hasSpeed", "()Z", true);
            location->addValue("getSpeed", "()F", m_last->speed);
        }
        if (m_last->course >= 0) {
            location->addValue("hasBearing", "()Z", true);
            location->addValue("getBearing", "()F", m_last->course);
        }
        return host::Value(stage::RefPtr<host::HostObject>(location.get()));
    });
    registry.add(cls, "calculateDistance", "(DDDD)F", [](const std::vector<host::Value>& args) {
        if (args.size() < 4)
            return host::Value(0.0f);
        return host::Value(
            geodesicDistance(args[0].asDouble(), args[1].asDouble(), args[2].asDouble(), args[3].asDouble()));
    });
    registry.add(cls, "loadMap", "(DDDDIIIZ)V", [this](const std::vector<host::Value>& args) {
        // A shorter argument list changes nothing. A full one also undoes earlier shifts and
        // hiding, but leaves the points as they are.
        if (args.size() >= 8) {
            m_map.shown = true;
            m_map.top = args[0].asDouble();
            m_map.bottom = args[1].asDouble();
            m_map.left = args[2].asDouble();
            m_map.right = args[3].asDouble();
            m_map.width = args[4].asInt();
            m_map.height = args[5].asInt();
            m_map.size = args[6].asInt();
            m_map.fromShare = args[7].asBool();
            m_map.visible = true;
            m_map.shift = 0;
            mapChanged();
        }
        return host::Value();
    });
    registry.add(cls, "hideMap", "()V", [this](const auto&) {
        // Kept apart from visible, which setMapVisible switches; the map's area and points stay
        // stored.
        m_map.shown = false;
        mapChanged();
        return host::Value();
    });
    registry.add(cls, "shiftMapPixels", "(I)V", [this](const std::vector<host::Value>& args) {
        // A move by that many pixels, upwards, from where the map is.
        m_map.shift += args.empty() ? 0 : args[0].asInt();
        mapChanged();
        return host::Value();
    });
    registry.add(cls, "setMapVisible", "(Z)V", [this](const std::vector<host::Value>& args) {
        m_map.visible = args.empty() || args[0].asBool(true);
        mapChanged();
        return host::Value();
    });
    registry.add(cls, "getCurrentMap", "()[B", [this](const auto&) {
        stage::View* view = stage::Director::getInstance()->getOpenGLView();
        // Without a view there is no frame size to draw for, so the answer is empty, as it is when
        // no picture results.
        if (!view)
            return host::Value();
        const stage::Size frame = view->getFrameSize();
        std::vector<uint8_t> png = MapOverlay::stillPicture(int(frame.width), int(frame.height), m_map, metric());
        return png.empty() ? host::Value() : host::Value(host::Value::Bytes(std::move(png)));
    });

    registry.add(PointsHostClass, "removePointsArray", "()V", [this](const auto&) {
        m_map.points.clear();
        mapChanged();
        return host::Value();
    });
    registry.add(PointsHostClass, "addNewPointToArray", "(DDDI)V", [this](const std::vector<host::Value>& args) {
        if (args.size() >= 4)
            m_map.points.push_back({args[0].asDouble(), args[1].asDouble(), args[2].asDouble(), args[3].asInt()});
        // One change for the whole list: loadMap follows it.
        return host::Value();
    });
}

} // namespace desktop
