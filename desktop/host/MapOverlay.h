#pragma once

// MapOverlay: the desktop's stand-in for a phone's native map view. It draws the
// recorded track in the rectangle the core asked for, over the stage's frame: the
// route coloured by stage kind (running red, walking green), start and finish
// marks, a scale bar in the unit setting and a north arrow. There are no tiles (no
// network): the route sits on a plain ground, north up, fitted to the track's
// bounds with a margin, at equal scale on both axes at the track's latitude.
//
//   desktop::MapOverlay::draw(cr, frameWidth, frameHeight, gps.map(), metric);

#include "desktop/host/GpsUtilsHost.h"
#include "stage/CairoForward.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

class MapOverlay {
public:
    // Track coordinates to pixels of a width x height box (origin top left).
    struct Projection {
        double originLat = 0, originLon = 0; // centre of the track's bounds
        double metresPerDegreeLon = 0, metresPerDegreeLat = 0;
        double pixelsPerMetre = 0;
        double centreX = 0, centreY = 0;
        // Longitudes are unwrapped from the first point, so a track over the
        // antimeridian stays one piece.
        double unwrapFrom = 0;

        double unwrap(double lon) const;
        void project(double lat, double lon, double& x, double& y) const;
    };

    // A single point (or points all in one place) gets a span of MinimumSpan metres.
    static constexpr double MinimumSpan = 200;

    // Fitted to points inside the box less margin on every side; nothing for no points.
    static std::optional<Projection> fit(const std::vector<GpsUtilsHost::MapPoint>& points, double width, double height,
                                         double margin);
    // Draws the map of state into a frame of width x height pixels; nothing while it
    // is not shown.
    static void draw(cairo_t* cr, int width, int height, const GpsUtilsHost::MapState& state, bool metric);
    // The map alone as a PNG picture of its rectangle (a still of it); empty when
    // it is not shown.
    static std::vector<uint8_t> stillPicture(int frameWidth, int frameHeight, const GpsUtilsHost::MapState& state,
                                             bool metric);
    // A round length for the scale bar no longer than maxMetres: its metres and text.
    static std::pair<double, std::string> scaleLength(double maxMetres, bool metric);
};

} // namespace desktop
