#include "data/ConvertingUtils.h"

#include "data/DAO.h"


namespace {

// Above 9 as is, 1 to 9 with a leading zero, anything else "00".
std::string twoDigits(int value)
{
    if (value > 9)
        return std::to_string(value);
    if (value > 0)
        return "0" + std::to_string(value);
    return "00";
}

} // namespace

bool ConvertingUtils::isMetric()
{
    DAO* dao = DAO::sharedObject();
    return dao ? dao->isMetricSystem() : true;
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
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string ConvertingUtils::GetHoursStringFromSeconds(int seconds)
{
    return std::to_string(seconds / 3600) + ":" + twoDigits((seconds / 60) % 60);
}
