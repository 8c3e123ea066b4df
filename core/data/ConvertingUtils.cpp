#include "data/ConvertingUtils.h"

#include "data/ConvertingUtilsLocale.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"

#include <cstdio>
#include <limits>

namespace {

// Above 9 as is, 1 to 9 with a leading zero, anything else "00".
// The run screen formats its times ten times a second: no printf.
std::string twoDigits(int value)
{
    if (value > 9)
        return std::to_string(value);
    if (value > 0)
        return {'0', static_cast<char>('0' + value)};
    return "00";
}

} // namespace

bool ConvertingUtils::isMetric()
{
    DAO* dao = DAO::sharedObject();
    return dao ? dao->isMetricSystem() : true;
}

std::string ConvertingUtils::distanceUnitText() { return distanceUnitText(isMetric()); }

std::string ConvertingUtils::distanceUnitText(bool metric)
{
    return metric ? LocalizedText::get("KM", "KM") : LocalizedText::get("MI", "MI");
}

double ConvertingUtils::metersToKmOrMiles(double metres)
{
    return isMetric() ? metres / 1000.0 : metres / kMetresPerMile;
}

double ConvertingUtils::convertPaceToMilesIfNeeded(double pace)
{
    return isMetric() ? pace : pace * kKilometresPerMile;
}

double ConvertingUtils::metersAndSecondsToPace(double metres, double seconds)
{
    if (seconds == 0 || metres == 0)
        return 0;
    return 1000.0 / ((metres / seconds) * 60.0);
}

std::string ConvertingUtils::GetTimeStringFromSeconds(int seconds)
{
    return twoDigits(seconds / 60) + ':' + twoDigits(seconds % 60);
}

std::string ConvertingUtils::GetHoursStringFromSeconds(int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%s", seconds / 3600, twoDigits((seconds / 60) % 60).c_str());
    return text;
}

std::string ConvertingUtils::distanceText(double metres)
{
    return ConvertingUtilsLocale::ConvertDoubleLocalized(metersToKmOrMiles(metres), 2).value_or("");
}

std::string ConvertingUtils::paceText(double metres, double seconds)
{
    return paceTextFromMinutesPerKm(metersAndSecondsToPace(metres, seconds));
}

std::string ConvertingUtils::paceTextFromMinutesPerKm(double pace)
{
    const double shown = convertPaceToMilesIfNeeded(pace) * 60;
    // A pace that is not a number or beyond an int (a metre in a day) must not
    // overflow the whole seconds.
    if (!(shown > 0) || shown >= static_cast<double>(std::numeric_limits<int>::max()))
        return GetTimeStringFromSeconds(0);
    return GetTimeStringFromSeconds(static_cast<int>(shown));
}
