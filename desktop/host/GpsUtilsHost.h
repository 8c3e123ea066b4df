#pragma once

// GpsUtilsHost: the desktop's location service, host class com/korvane/utils/GpsUtils.
// Fixes come from a GPX file, replayed on the simulation clock from the moment
// delivery first starts (each fix at its offset from the file's first fix, at most
// ten a second, as a phone's receiver reports them), or,
// without a file, from a runner on the built-in park loop, one fix a second at the
// speed the speed source gives. Every delivered fix becomes the last location and
// is announced through the exported locationChanged callback, as a phone's host
// would. A live source (gpsd, the browser's position) replaces both: it is started
// and stopped with delivery and hands its fixes to pushLiveFix on the frame thread.
// Distances are WGS84 geodesics (GeographicLib), answered as float. A change of
// what GPSEnabled or getLocationAccuracy answer is announced (host::answersChanged),
// since the core keeps those answers.
//
//   auto& gps = desktop::GpsUtilsHost::shared();
//   gps.setTrack(std::move(track));                 // or leave unset: the park loop
//   gps.setSpeedSource([] { return 2.5; });        // m/s for the park loop
//   gps.registerIn(*registry);

#include "desktop/host/BuiltInRoute.h"
#include "desktop/host/GpxTrack.h"
#include "stage/CairoForward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class Registry;
}

namespace desktop {

class GpsUtilsHost {
public:
    static constexpr const char* HostClass = "com/korvane/utils/GpsUtils";
    static constexpr const char* PointsHostClass = "com/korvane/utils/GPSLog";

    static GpsUtilsHost& shared();

    // Adds the GpsUtils and GPSLog methods to the registry.
    void registerIn(host::Registry& registry);
    // Back to no file, no fix, delivery off, the route at its start.
    void reset();

    void setTrack(std::optional<GpxTrack> track);
    bool hasTrack() const { return m_track.has_value(); }
    // Metres per second of the park-loop runner at each fix; 0 stands still.
    void setSpeedSource(std::function<double()> source) { m_speedSource = std::move(source); }
    // The device's location switch (GPSEnabled).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // A receiver that reports fixes as they come, instead of the file or the park
    // loop. start runs when the core asks for positions (a phone asks the runner
    // for permission then), stop when it no longer wants them; pump, every frame on
    // the frame thread, for a source that queues what it heard on a thread of its own.
    struct LiveSource {
        std::function<void()> start;
        std::function<void()> stop;
        std::function<void()> pump;
    };
    void setLiveSource(std::optional<LiveSource> source);
    bool hasLiveSource() const { return m_live.has_value(); }
    // The frame loops call it every frame.
    void pump();
    // A fix from the live source, its own time: delivered while delivery is on,
    // else kept as the last known location (the core asks for it at the start).
    // Dropped when older than the last one (a receiver may hand a cached fix late)
    // or its place is impossible. False when it was not delivered.
    bool pushLiveFix(GpxFix fix);
    // The live source has no fix any more (refused, lost, its daemon gone): the
    // accuracy reads as none, the run screen's searching state, until the next
    // fix; the last location stays for the core's resume.
    void liveFixLost();
    bool liveSearching() const { return m_live && (m_liveLost || !m_last); }
    // Live fixes dropped for being older than the one before.
    size_t staleFixesDropped() const { return m_staleDropped; }

    void startDelivery();
    void stopDelivery();
    bool isDelivering() const { return m_delivering; }
    const std::optional<GpxFix>& lastFix() const { return m_last; }
    // Fixes delivered so far, in order.
    const std::vector<GpxFix>& delivered() const { return m_delivered; }

    // Metres between two points on the WGS84 ellipsoid; 0 for coordinates that are
    // not numbers or out of range.
    static float geodesicDistance(double lat1, double lon1, double lat2, double lon2);

    // The map the core asked for, for whoever draws it over the frame.
    struct MapPoint {
        double latitude = 0, longitude = 0, altitude = 0;
        int exerciseType = 0;
    };
    struct MapState {
        bool shown = false;
        bool visible = true; // false while a popup covers the screen
        double top = 0, bottom = 0, left = 0, right = 0; // margins in device pixels
        int width = 0, height = 0, size = 0; // design units, line size
        bool fromShare = false;
        int shift = 0; // pixels moved up since the map was loaded
        std::vector<MapPoint> points;
    };
    const MapState& map() const { return m_map; }
    // Goes up by one on every change of the map state: the overlay is drawn again
    // only when it has moved. The listener, if any, hears each change.
    uint64_t mapRevision() const { return m_mapRevision; }
    void setMapChangedListener(std::function<void()> listener) { m_mapChanged = std::move(listener); }
    // The unit setting for the scale bar (metric when not set).
    void setMetricSource(std::function<bool()> source) { m_metricSource = std::move(source); }
    bool metric() const { return m_metricSource ? m_metricSource() : true; }
    // Draws the map over a frame; installed as the renderer's frame overlay.
    void drawMap(cairo_t* cr, int width, int height) const;

private:
    GpsUtilsHost();
    void scheduleNext();
    void deliver(GpxFix fix);
    void mapChanged();

    std::optional<GpxTrack> m_track;
    std::optional<LiveSource> m_live;
    bool m_liveLost = false;
    std::unique_ptr<BuiltInRoute> m_route;
    std::function<double()> m_speedSource;
    bool m_enabled = true;
    bool m_delivering = false;
    bool m_replayStarted = false;
    double m_replayStart = 0; // simulation time of the file's first fix
    size_t m_nextIndex = 0;
    // The file time of the last fix delivered.
    std::optional<double> m_lastFileTime;
    double m_lastRouteTime = 0;
    std::optional<GpxFix> m_last;
    std::vector<GpxFix> m_delivered;
    size_t m_staleDropped = 0;
    MapState m_map;
    uint64_t m_mapRevision = 0;
    std::function<void()> m_mapChanged;
    std::function<bool()> m_metricSource;
};

} // namespace desktop
