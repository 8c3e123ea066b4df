/*
 * Judges a fix first by its own values, then by the distance and time since the one before.
 */
#include "engine/FixCheck.h"

#include "data/QGPSLog.h"

#include <algorithm>
#include <cmath>

bool FixCheck::isReadable(const QGPSLog* fix)
{
    if (!fix)
        return false;
    double lat = fix->getLatitude(), lon = fix->getLongitude();
    return std::isfinite(fix->getTimeStamp()) && std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90
           && std::fabs(lon) <= 180;
}

bool FixCheck::isReachable(double metres, double seconds)
{
    if (!std::isfinite(metres) || metres < 0 || std::isnan(seconds))
        return false;
    // Four seconds allow 12.5 * 4 + 25 = 75 m; a negative time counts as zero and leaves only the
    // 25 m.
    return metres <= MaxRunnerSpeed * std::max(seconds, 0.0) + NoiseMetres;
}
