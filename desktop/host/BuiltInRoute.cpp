#include "desktop/host/BuiltInRoute.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The park's centre; the loop is laid out in metres around it.
constexpr double CentreLatitude = 52.51452;
constexpr double CentreLongitude = 13.35010;
constexpr double MetresPerDegreeLatitude = 111132.954;
constexpr double Pi = 3.14159265358979323846;

double metresPerDegreeLongitude() { return MetresPerDegreeLatitude * std::cos(CentreLatitude * Pi / 180.0); }

double gaussian(std::mt19937& random)
{
    // Box-Muller on the engine's raw output, so the numbers do not depend on the
    // standard library's distribution code.
    constexpr double Scale = 1.0 / 4294967296.0;
    double u1 = (static_cast<double>(random()) + 0.5) * Scale;
    double u2 = (static_cast<double>(random()) + 0.5) * Scale;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * Pi * u2);
}

} // namespace

BuiltInRoute::BuiltInRoute(unsigned seed)
    : m_random(seed)
{
    // A rounded loop of about 1.9 km with a few bends, like paths around a meadow
    // and a pond: an ellipse whose radius wanders with the angle.
    constexpr int Steps = 720;
    for (int i = 0; i <= Steps; ++i) {
        double a = 2.0 * Pi * i / Steps;
        double wobble = 1.0 + 0.08 * std::sin(3 * a) + 0.05 * std::cos(5 * a + 0.7);
        Waypoint w;
        w.east = 380.0 * wobble * std::cos(a);
        w.north = 240.0 * wobble * std::sin(a);
        if (!m_points.empty()) {
            const Waypoint& p = m_points.back();
            w.along = p.along + std::hypot(w.north - p.north, w.east - p.east);
        }
        m_points.push_back(w);
    }
    m_length = m_points.back().along;
}

GpxFix BuiltInRoute::positionAt(double metres) const
{
    double d = std::fmod(metres, m_length);
    if (d < 0)
        d += m_length;
    auto it = std::upper_bound(m_points.begin(), m_points.end(), d,
                               [](double v, const Waypoint& w) { return v < w.along; });
    size_t hi = std::min<size_t>(static_cast<size_t>(it - m_points.begin()), m_points.size() - 1);
    size_t lo = hi == 0 ? 0 : hi - 1;
    const Waypoint& a = m_points[lo];
    const Waypoint& b = m_points[hi];
    double span = b.along - a.along;
    double f = span > 0 ? (d - a.along) / span : 0;
    double north = a.north + (b.north - a.north) * f;
    double east = a.east + (b.east - a.east) * f;
    GpxFix fix;
    fix.latitude = CentreLatitude + north / MetresPerDegreeLatitude;
    fix.longitude = CentreLongitude + east / metresPerDegreeLongitude();
    // A gentle rise and fall across the park.
    fix.altitude = 34.0 + 3.0 * std::sin(2.0 * Pi * d / m_length);
    return fix;
}

GpxFix BuiltInRoute::advance(double time, double speed, double seconds)
{
    if (speed > 0 && seconds > 0) {
        // A runner's pace wavers a little from second to second.
        double waver = 1.0 + 0.04 * gaussian(m_random);
        m_travelled += speed * std::max(0.0, waver) * seconds;
    }
    // First-order Gauss-Markov offset: about 2 m, correlated over a minute, as a
    // phone's filtered fixes wander; plus a little jitter. Together they add some
    // 5 % to a walk's measured distance and less to a run's.
    const double keep = std::exp(-std::max(seconds, 0.0) / 60.0);
    const double push = std::sqrt(1.0 - keep * keep) * 2.0;
    m_offsetNorth = keep * m_offsetNorth + push * gaussian(m_random);
    m_offsetEast = keep * m_offsetEast + push * gaussian(m_random);
    double jitterNorth = 0.2 * gaussian(m_random);
    double jitterEast = 0.2 * gaussian(m_random);

    GpxFix fix = positionAt(m_travelled);
    fix.latitude += (m_offsetNorth + jitterNorth) / MetresPerDegreeLatitude;
    fix.longitude += (m_offsetEast + jitterEast) / metresPerDegreeLongitude();
    fix.time = time;
    fix.accuracy = static_cast<float>(std::clamp(5.0 + 1.5 * gaussian(m_random), 3.0, 16.0));
    return fix;
}

double BuiltInRoute::speedForStageKind(int kind)
{
    switch (kind) {
    case 1: return 2.5;
    case 4: return 2.9;
    case 0:
    case 2:
    case 3: return 1.5;
    default: return 0.0;
    }
}

} // namespace desktop
