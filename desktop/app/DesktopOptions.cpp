/*
 * Turns command-line text into checked values. Both number parsers build the range text first,
 * read with std::from_chars, refuse text that is not a number from start to end, and then check
 * the bounds. The frame parser calls the whole-number one for each side and swaps its error for
 * one hint about the full form. The data folder falls back from the given name to the environment
 * and then to a relative name.
 */
#include "DesktopOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string rangeNumber(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    // Fifteen significant digits push large whole values into exponent form: 1e16 would read
    // 1e+16, and this prints 10000000000000000.
    if (std::fabs(value) >= 1e6 && value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

double parseNumber(const std::string& flag, const std::string& text, double min, double max)
{
    const std::string range = "give a number from " + rangeNumber(min) + " to " + rangeNumber(max);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Reading stops at the first unusable character, so 12abc leaves stop short of end. A nan does
    // parse, and would pass both comparisons below.
    if (text.empty() || error == std::errc::invalid_argument || stop != end || std::isnan(value))
        throw OptionError(flag + " " + text + ": not a number; " + range);
    if (error == std::errc::result_out_of_range || value < min || value > max)
        throw OptionError(flag + " " + text + ": out of range; " + range);
    return value;
}

long long parseWhole(const std::string& flag, const std::string& text, long long min, long long max)
{
    const std::string range = "give a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error == std::errc::invalid_argument || stop != end)
        throw OptionError(flag + " " + text + ": not a whole number; " + range);
    if (error == std::errc::result_out_of_range || value < min || value > max)
        throw OptionError(flag + " " + text + ": out of range; " + range);
    return value;
}

std::pair<int, int> parseFrame(const std::string& text)
{
    const std::string hint
        = "--frame " + text + ": give the frame in pixels as WIDTHxHEIGHT, each 200 to 4096, e.g. 480x800";
    const size_t x = text.find('x');
    if (x == std::string::npos)
        throw OptionError(hint);
    try {
        const long long width = parseWhole("--frame", text.substr(0, x), 200, 4096);
        const long long height = parseWhole("--frame", text.substr(x + 1), 200, 4096);
        return {static_cast<int>(width), static_cast<int>(height)};
    } catch (const OptionError&) {
        // For 480x9000 parseWhole would describe a lone number, so its message gives way to the
        // hint.
        throw OptionError(hint);
    }
}

std::string dataDirectoryOrDefault(const std::string& given)
{
    if (!given.empty())
        return given;
    // A variable that is set but empty counts as not set.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/velora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/velora";
    return "velora-data";
}
