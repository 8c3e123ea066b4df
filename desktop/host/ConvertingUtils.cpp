/*
 * Turns a double into text by working on decimal digits, not on binary arithmetic. The value's
 * magnitude is written out in fixed notation, rounded as a string, given its sign back and last
 * given the language's separator. The registered handlers pass in the language and region that the
 * config holds at the time of the call.
 */
#include "desktop/host/ConvertingUtils.h"

#include "stage/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace desktop {

namespace {
// Rounds the decimal text "123.4567" half up to digits fraction digits.
std::string roundHalfUp(std::string text, int digits)
{
    auto dot = text.find('.');
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // Only the first dropped digit decides. For "2.675" with 2 digits that is the 5, so "267"
    // becomes "268" and the result is "2.68".
    bool up = fraction.size() > size_t(digits) && fraction[size_t(digits)] >= '5';
    // Cuts a long fraction and pads a short one with zeros: "2.5" with 2 digits gives "50".
    fraction.resize(size_t(digits), '0');
    std::string all = whole + fraction;
    // The carry runs leftwards through the nines, across the place of the point. "9.99" with 1
    // digit goes from "99" to "00", then gains a leading 1 and ends as "10.0".
    if (up) {
        size_t i = all.size();
        while (i > 0) {
            --i;
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                ++all[i];
                break;
            }
            if (i == 0)
                all.insert(all.begin(), '1');
        }
    }
    // Measured after the carry, because the whole part may have grown by one digit.
    size_t wholeLength = all.size() - size_t(digits);
    std::string out = all.substr(0, wholeLength);
    if (digits > 0)
        out += '.' + all.substr(wholeLength);
    return out;
}
} // namespace

char ConvertingUtils::decimalSeparator(std::string_view language)
{
    std::string code = canonicalLanguage(language);
    for (const char* comma : {"fr", "it", "de", "es", "ru", "pt"})
        if (code == comma)
            return ',';
    return '.';
}

bool ConvertingUtils::isMetricRegion(std::string_view region)
{
    std::string r(region);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // An empty region, meaning an unknown country, counts as metric.
    return r != "US" && r != "LR" && r != "MM";
}

std::string ConvertingUtils::formatDouble(double value, int digits, std::string_view language)
{
    if (digits < 0 || digits > 20) {
        stage::log("convertDoubleWithLocale: %d fraction digits, using %d", digits, std::clamp(digits, 0, 20));
        digits = std::clamp(digits, 0, 20);
    }
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";

    // Fixed notation can need over 300 characters, for the largest doubles as well as the
    // smallest, so the buffer must stay this large.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc())
        return {};
    std::string text = roundHalfUp(std::string(buffer, end), digits);
    // The sign comes from the sign bit, so a small negative value keeps it after rounding: -0.001
    // with 2 digits gives "-0.00".
    if (std::signbit(value))
        text.insert(text.begin(), '-');
    std::replace(text.begin(), text.end(), '.', decimalSeparator(language));
    return text;
}

void ConvertingUtils::registerIn(host::Registry& registry, DesktopHostConfig& config)
{
    registry.add(ClassPath, "convertDoubleWithLocale", "(DI)Ljava/lang/String;",
                 [&config](const std::vector<host::Value>& args) {
                     return host::Value(formatDouble(args.at(0).asDouble(), args.at(1).asInt(), config.language));
                 });
    registry.add(ClassPath, "isDefaultLocaleMetric", "()Z",
                 [&config](const std::vector<host::Value>&) { return host::Value(isMetricRegion(config.region)); });
}

} // namespace desktop
