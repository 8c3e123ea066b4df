/*
 * Translates between language values and two-letter codes through one table searched in order, so
 * a new language needs an enumerator, a row and a larger array size.
 */
#include "stage/LanguageType.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace stage {

namespace {

constexpr std::array<std::pair<LanguageType, std::string_view>, 17> codes{{
    {LanguageType::English, "en"},
    {LanguageType::Chinese, "zh"},
    {LanguageType::French, "fr"},
    {LanguageType::Italian, "it"},
    {LanguageType::German, "de"},
    {LanguageType::Spanish, "es"},
    {LanguageType::Russian, "ru"},
    {LanguageType::Korean, "ko"},
    {LanguageType::Japanese, "ja"},
    {LanguageType::Portuguese, "pt"},
    {LanguageType::Dutch, "nl"},
    {LanguageType::Hungarian, "hu"},
    {LanguageType::Arabic, "ar"},
    {LanguageType::Norwegian, "nb"},
    {LanguageType::Polish, "pl"},
    {LanguageType::Turkish, "tr"},
    {LanguageType::Ukrainian, "uk"},
}};

} // namespace

std::optional<LanguageType> parseLanguageCode(std::string_view code)
{
    // Without a separator the whole code is kept, as find_first_of gives npos. "pt_BR" becomes
    // "pt"; "-US" becomes empty and matches no row.
    std::string_view base = code.substr(0, code.find_first_of("-_"));
    std::string lower;
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    for (char c : base)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Both share the one Norwegian value, whose row holds "nb", so "no" comes back from
    // languageCode as "nb".
    if (lower == "no" || lower == "nn")
        return LanguageType::Norwegian;
    for (auto& [language, iso] : codes)
        if (iso == lower)
            return language;
    return std::nullopt;
}

std::string_view languageCode(LanguageType language)
{
    for (auto& [candidate, iso] : codes)
        if (candidate == language)
            return iso;
    // Reached only by a value that has no row in the table.
    return "en";
}

} // namespace stage
