/*
 * Fills placeholders in one left-to-right pass and writes decimals through std::to_chars. Both
 * fill methods copy the format character by character, taking the next value at each place they
 * recognise and dropping surplus values. runHeader passes a localized text through fill, and fixed
 * is appendFixed on an empty string.
 */
#include "data/TextFormat.h"

#include "data/LocalizedText.h"

#include <charconv>

std::string TextFormat::fill(std::string_view format, std::initializer_list<std::string> values)
{
    std::string out;
    out.reserve(format.size());
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char conversion = format[i + 1];
            if ((conversion == 'd' || conversion == 's') && next != values.end()) {
                // Inserted text is not scanned again, so a "%d" inside a value stays. "%d%% of %s"
                // with only "5" gives "5% of %s".
                out += *next++;
                ++i;
                continue;
            }
            if (conversion == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string TextFormat::fillNumbers(std::string_view format, std::initializer_list<int> numbers)
{
    std::string out;
    auto next = numbers.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            // A "%s" uses up no number: "%s %d" with 4 gives "%s 4".
            if (format[i + 1] == 'd' && next != numbers.end()) {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string TextFormat::runHeader(int week, int day)
{
    return fill(LocalizedText::get("RUN_HEADER", "WEEK %d DAY %d"), {std::to_string(week), std::to_string(day)});
}

std::string TextFormat::fixed(double value, int decimals)
{
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

void TextFormat::appendFixed(std::string& text, double value, int decimals)
{
    // The largest double has 309 digits before the point, which leaves room for dozens of
    // decimals; a result that still does not fit is written as 0.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc())
        text.append(buffer, result.ptr);
    else
        text += '0';
}
