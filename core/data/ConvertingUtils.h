#pragma once

// ConvertingUtils: metres and seconds into what the screens show, in the unit the
// user chose (DAO::isMetricSystem; metric when there is no store yet).
//
//   ConvertingUtils::metersToKmOrMiles(5000);          // 5.0 (km) or 3.107 (mi)
//   ConvertingUtils::GetTimeStringFromSeconds(75);     // "01:15"

#include <string>

class ConvertingUtils {
public:
    ConvertingUtils() = delete;

    static double metersToKmOrMiles(double metres);
    // Minutes per kilometre to minutes per mile when the unit is imperial.
    static double convertPaceToMilesIfNeeded(double pace);
    // Minutes per kilometre; 0 when either value is 0.
    static double metersAndSecondsToPace(double metres, double seconds);

    // "mm:ss" with whole minutes, which may run past 99.
    static std::string GetTimeStringFromSeconds(int seconds);
    // "h:mm".
    static std::string GetHoursStringFromSeconds(int seconds);

    // What every screen and command shows for a distance and a pace, in the unit
    // setting. The distance is the host's locale text with 2 decimals, empty when the
    // host cannot format numbers; the pace is "mm:ss" per km or per mile.
    static std::string distanceText(double metres);
    static std::string paceText(double metres, double seconds);
    // A pace already in minutes per kilometre (the engine's current pace).
    static std::string paceTextFromMinutesPerKm(double pace);

    // The unit setting; metric when there is no store yet.
    static bool isMetric();
    // "KM" or "MI" of the current language, for the unit setting or the one given.
    static std::string distanceUnitText();
    static std::string distanceUnitText(bool metric);

    static constexpr double kMetresPerMile = 1609.34;
    static constexpr double kKilometresPerMile = 1.60934;
};
