#pragma once

// TextFormat: fills the "%d" and "%s" places of a localized text in order. The
// texts come from translation files, so a damaged one must not read past the
// values given: any other conversion, and a place with no value left, stays as
// text; "%%" is a percent sign.
//
//   TextFormat::fill(LocalizedText::get("RUN_HEADER", "WEEK %d DAY %d"), {"3", "2"});

#include <initializer_list>
#include <string>
#include <string_view>

class TextFormat {
public:
    TextFormat() = delete;

    static std::string fill(std::string_view format, std::initializer_list<std::string> values);
    // The "%d" places alone, with whole numbers; a "%s" stays as text.
    static std::string fillNumbers(std::string_view format, std::initializer_list<int> numbers);
    // printf's "%.Nf" whatever the process locale: records and addresses need a
    // decimal point.
    static std::string fixed(double value, int decimals);
    // The same appended to text, for long texts written a number at a time.
    static void appendFixed(std::string& text, double value, int decimals);
    // "WEEK %d DAY %d" of the current language with the week and the day.
    static std::string runHeader(int week, int day);
};
