#pragma once

// ConvertingUtilsLocale: number formatting and the unit system of the device locale,
// answered by the host.
//
//   auto text = ConvertingUtilsLocale::ConvertDoubleLocalized(3.5, 2);  // "3,50" in de

#include <optional>
#include <string>

class ConvertingUtilsLocale {
public:
    ConvertingUtilsLocale() = delete;

    // The value with `digits` fraction digits in the locale's format; no text when
    // the host cannot format it.
    static std::optional<std::string> ConvertDoubleLocalized(double value, int digits);
    // True when the host cannot tell.
    static bool isDefaultLocaleMetric();

    static constexpr const char* kHostClass = "com/korvane/utils/ConvertingUtils";
};
