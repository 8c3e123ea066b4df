// What the core takes from C++20's library and Emscripten 3.1.6's libc++ 13
// lacks: a few range algorithms and to_chars/from_chars for double. Included
// first in every file of the web build only; the desktop uses the real ones.
#pragma once

#if defined(__cplusplus)
#include <version>
#endif

#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

namespace std {

namespace ranges {

template<class R, class T> auto find(R&& range, const T& value)
{
    return std::find(std::begin(range), std::end(range), value);
}
template<class R, class P> auto count_if(R&& range, P predicate)
{
    return std::count_if(std::begin(range), std::end(range), predicate);
}
template<class R, class P> bool any_of(R&& range, P predicate)
{
    return std::any_of(std::begin(range), std::end(range), predicate);
}
template<class R, class C> void stable_sort(R&& range, C compare)
{
    std::stable_sort(std::begin(range), std::end(range), compare);
}

} // namespace ranges

// Written with the C library in the "C" locale the page always has.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision)
{
    const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    int n = std::snprintf(first, size_t(last - first), pattern, precision, value);
    if (n < 0 || n >= last - first)
        return {last, errc::value_too_large};
    return {first + n, errc()};
}

// The shortest text that reads back as the same double: the fewest decimals
// for fixed, the fewest digits otherwise.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format)
{
    const bool fixed = format == chars_format::fixed;
    const char* pattern = fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    char buffer[400];
    int n = 0;
    for (int digits = fixed ? 0 : 1; digits <= (fixed ? 340 : 17); ++digits) {
        n = std::snprintf(buffer, sizeof buffer, pattern, digits, value);
        if (n > 0 && n < int(sizeof buffer) && std::strtod(buffer, nullptr) == value)
            break;
    }
    if (n <= 0 || n >= int(sizeof buffer) || n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buffer, size_t(n));
    return {first + n, errc()};
}

// Reads a plain decimal number (no leading '+' or spaces, as the real one);
// fixed refuses an exponent.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general)
{
    std::string text(first, last);
    const char* start = text.c_str();
    if (text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n')
        return {first, errc::invalid_argument};
    if (format == chars_format::fixed) {
        size_t e = text.find_first_of("eE");
        if (e != std::string::npos)
            text.resize(e);
        start = text.c_str();
    }
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(start, &end);
    if (end == start)
        return {first, errc::invalid_argument};
    const char* stop = first + (end - start);
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

} // namespace std

#endif
