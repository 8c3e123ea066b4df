// GPX replay files: any bytes give a track or one line of reason, and a track's
// fixes are all numbers in range, in time order.

#include "desktop/host/GpxTrack.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto track = desktop::GpxTrack::parse(text, error);
    if (!track) {
        if (error.empty() || error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    double previous = -INFINITY;
    for (const auto& fix : track->fixes()) {
        if (!std::isfinite(fix.latitude) || !std::isfinite(fix.longitude) || std::fabs(fix.latitude) > 90
            || std::fabs(fix.longitude) > 180 || !std::isfinite(fix.time) || fix.time < previous)
            std::abort();
        previous = fix.time;
    }
    // The time reader alone, on the same bytes.
    if (auto t = desktop::GpxTrack::parseTime(text); t && !std::isfinite(*t))
        std::abort();
    return 0;
}
