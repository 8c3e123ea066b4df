#include "data/SixDecimals.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace store {

std::optional<double> sixDecimalDouble(double value)
{
    const double magnitude = std::fabs(value);
    // Below 4e9 (time stamps until 2096) the scaled value stays under 2^52: every
    // step below is exact, and half a unit is a multiple of its last bit.
    if (!(magnitude < 4e9))
        return std::nullopt;
    // The digits as an integer, rounded as the text is: to nearest on the exact
    // binary value, ties to even. p + error is magnitude * 1e6 exactly.
    const double scaled = magnitude * 1e6;
    const double error = std::fma(magnitude, 1e6, -scaled);
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    auto digits = static_cast<uint64_t>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && (error > 0 || (error == 0 && (digits & 1)))))
        ++digits;
    if (digits == 0 && std::signbit(value))
        return std::nullopt;
    // SQLite's parser divides the digits by the power of ten in long double and
    // rounds that to a double; trailing zeros it drops change neither rounding.
    auto parsed = static_cast<double>(static_cast<long double>(digits) / 1e6L);
    return std::signbit(value) ? -parsed : parsed;
}

std::string sixDecimalText(double value)
{
    if (!std::isfinite(value))
        return {};
    char text[352];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

} // namespace store
