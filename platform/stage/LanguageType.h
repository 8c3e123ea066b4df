#pragma once

// LanguageType: the device language, as the host reports it, and the two-letter
// codes the desktop's --lang flag takes.
//
//   auto language = stage::parseLanguageCode("pt_BR");   // Portuguese
//   if (!language) ...                                   // not a language we know
//   stage::languageCode(stage::LanguageType::Korean);    // "ko"

#include <optional>
#include <string_view>

namespace stage {

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Portuguese,
    Dutch,
    Hungarian,
    Arabic,
    Norwegian,
    Polish,
    Turkish,
    Ukrainian,
};

// ISO 639-1 code, any case, optionally with a region ("en", "ZH", "pt-BR", "fr_CA").
std::optional<LanguageType> parseLanguageCode(std::string_view code);
// The lower-case ISO 639-1 code.
std::string_view languageCode(LanguageType language);

} // namespace stage
