#pragma once

// PageTexts: the page's own words (the runs panel, the music bar, the keyboard
// box) in the app's language, from the same text files as the screens. The page
// (web/site/velora-texts.js) asks for each text by key, keeps it, and asks again
// once the revision changes: another language, or the texts read again.
//
//   velora_text("PAGE_RUNS")          -> "Läufe" while the app speaks German
//   velora_text_language()            -> "de"
//   PageTexts::setLanguage("ru-RU");  // the phone's language changed

#include <string>
#include <string_view>

class PageTexts {
public:
    // The language the texts are in, as an ISO 639-1 code ("de", "ja"; "en" for
    // every language without a text file of its own).
    static std::string languageCode();
    // The app's texts, tips and cues in the language of a locale ("pt-BR",
    // "ru"); false, and nothing changed, for a language the app does not know.
    static bool setLanguage(std::string_view locale);
};
