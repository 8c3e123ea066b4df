/*
 * Turns locale names into the language and region the host classes answer with, and carries yes/no
 * questions to whoever can answer them. The environment's locale goes through setLocale, which in
 * turn uses canonicalLanguage, so language ends up as one of the known codes.
 */
#include "desktop/host/DesktopHostConfig.h"

#include "host/exports/FrameThread.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace desktop {

namespace {
std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

bool allLetters(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}
} // namespace

std::string canonicalLanguage(std::string_view language)
{
    // Only the part before the first separator counts: "PT-br" gives "pt". Without a separator the
    // whole text is taken.
    std::string code = lower(language.substr(0, language.find_first_of("_-.@")));
    static constexpr std::array<std::string_view, 10> known
        = {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "pt"};
    if (std::find(known.begin(), known.end(), code) != known.end())
        return code;
    if (code == "cn" || code == "ch")
        return "zh";
    if (code == "jp")
        return "ja";
    if (code == "kr")
        return "ko";
    if (code == "sp")
        return "es";
    return "en";
}

void DesktopHostConfig::setLocale(std::string_view locale)
{
    // Drop the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // These names tell no language, so the values set before stay.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return;
    auto sep = locale.find_first_of("_-");
    std::string_view lang = locale.substr(0, sep);
    if (!allLetters(lang))
        return;
    language = canonicalLanguage(lang);
    // A region from an earlier locale must not survive: "en" after "de_DE" leaves it empty.
    region.clear();
    if (sep != std::string_view::npos) {
        std::string_view rest = locale.substr(sep + 1);
        // BCP 47 may put a script first: "zh-Hant-TW".
        while (!rest.empty()) {
            auto next = rest.find_first_of("_-");
            std::string_view part = rest.substr(0, next);
            // In "zh-Hant-TW" the four letters of "Hant" are passed over and "TW" is taken. A
            // numeric area as in "es-419" leaves the region empty.
            if (part.size() == 2 && allLetters(part)) {
                region = upper(part);
                break;
            }
            if (next == std::string_view::npos)
                break;
            rest = rest.substr(next + 1);
        }
    }
}

void DesktopHostConfig::setLocaleFromEnvironment()
{
    // The first variable that isn't empty decides, even if setLocale can't read it: with LC_ALL=C,
    // a LANG of de_DE is not looked at.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            setLocale(value);
            return;
        }
    }
}

void DesktopHostConfig::question(const std::string& title, const std::string& confirm, const std::string& cancel,
                                 std::function<void(std::optional<bool>)> then) const
{
    if (!askLater) {
        then(ask ? ask(title, confirm, cancel) : std::nullopt);
        return;
    }
    // Copies of the callback share this flag, and answers may come from different threads; the
    // atomic exchange lets just the first one through.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    askLater(title, confirm, cancel, [then = std::move(then), answered](std::optional<bool> yes) {
        if (answered->exchange(true))
            return;
        exports::FrameThread::post([then, yes] { then(yes); });
    });
}

} // namespace desktop
