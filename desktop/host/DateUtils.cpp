/*
 * Answers the engine's date questions from a time stamp in seconds. Day and month name both go
 * through one conversion to local time, which yields nothing for an unusable stamp, and the
 * callers turn that into empty text. The month name is then looked up in a table by canonical
 * language code.
 */
#include "desktop/host/DateUtils.h"

#include "stage/SimulationClock.h"

#include <array>
#include <cmath>
#include <ctime>
#include <optional>

namespace desktop {

namespace {
using Months = std::array<const char*, 12>;

// names is indexed from 0 for January, while nameOfMonth counts from 1.
struct LanguageMonths {
    const char* language;
    Months names;
};

// Short stand-alone month names as the phones of each language write them.
constexpr std::array<LanguageMonths, 10> monthTable = {{
    {"en", {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
    {"zh", {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}},
    {"fr", {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."}},
    {"it", {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"}},
    {"de", {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"}},
    {"es", {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"}},
    {"ru", {"янв.", "февр.", "март", "апр.", "май", "июнь", "июль", "авг.", "сент.", "окт.", "нояб.", "дек."}},
    {"ko", {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"}},
    {"ja", {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}},
    {"pt", {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"}},
}};

// NaN and infinity are refused before the cast below, since converting them to an integer is
// undefined.
std::optional<std::tm> localDate(double timestamp)
{
    // time_t is 64-bit here; keep to years a calendar can hold.
    if (!std::isfinite(timestamp) || std::fabs(timestamp) > 1e14)
        return std::nullopt;
    // Rounds down so that stamps before the epoch fall in the right second: -0.5 becomes -1, where
    // a plain cast would give 0.
    std::time_t t = static_cast<std::time_t>(std::floor(timestamp));
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return std::nullopt;
    return tm;
}
} // namespace

std::string DateUtils::dayOfMonth(double timestamp)
{
    auto tm = localDate(timestamp);
    return tm ? std::to_string(tm->tm_mday) : std::string();
}

std::string DateUtils::nameOfMonth(int month, std::string_view language)
{
    if (month < 1 || month > 12)
        return {};
    std::string code = canonicalLanguage(language);
    for (auto& entry : monthTable)
        if (code == entry.language)
            return entry.names[month - 1];
    // English must stay the first row, as it serves any code without a row of its own. Codes added
    // to canonicalLanguage need a row here too, or they show English months.
    return monthTable[0].names[month - 1];
}

std::string DateUtils::monthName(double timestamp, std::string_view language)
{
    auto tm = localDate(timestamp);
    // tm_mon runs from 0 to 11, so 1 is added to fit nameOfMonth.
    return tm ? nameOfMonth(tm->tm_mon + 1, language) : std::string();
}

void DateUtils::registerIn(host::Registry& registry, DesktopHostConfig& config)
{
    registry.add(ClassPath, "getCurrentDate", "()D",
                 [](const std::vector<host::Value>&) { return host::Value(stage::SimulationClock::shared().now()); });
    registry.add(ClassPath, "dayOfMonthToString", "(D)Ljava/lang/String;",
                 [](const std::vector<host::Value>& args) { return host::Value(dayOfMonth(args.at(0).asDouble())); });
    // The argument is a time stamp like the one for the day, not a month number: passing 3.0 would
    // mean three seconds after the epoch.
    registry.add(ClassPath, "nameOfMonthToString", "(D)Ljava/lang/String;",
                 [&config](const std::vector<host::Value>& args) {
                     return host::Value(monthName(args.at(0).asDouble(), config.language));
                 });
}

} // namespace desktop
