#pragma once

// LocalizedText: the user-visible texts of the current language, looked up by key
// with the English text as the fallback.
//
// The texts come from one file per language ("LocalizedEn.txt", "LocalizedFr.txt",
// ...), found through the engine's file search paths and read on the first lookup.
// A line holds  "KEY" = "text";  and a text's \n becomes a line break. Lines with a
// comment marker anywhere, or without "=", are skipped; the first line of a key
// wins. Without a file every lookup gives its English default.
//
//   LocalizedText::setLanguage(stage::LanguageType::French);
//   std::string title = LocalizedText::get("CLOSE", "Close");

#include "stage/LanguageType.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class LocalizedText {
public:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Found by the caller's text itself: screens look texts up ten times a second.
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // The text of a key in the current language, or the English default.
    static std::string get(std::string_view key, std::string_view englishDefault);

    // Chooses the file; the next lookup reads it.
    static void setLanguage(stage::LanguageType language);
    static stage::LanguageType getLanguage();

    // "LocalizedEn.txt" for English and every language without a file of its own.
    static std::string fileNameForLanguage(stage::LanguageType language);

    // Forgets the loaded file, so the next lookup reads it again.
    static void reload();
    // Grows with every reload and change of language: a text kept by a caller is
    // good while this stays the same.
    static unsigned long revision();

    // One line: its key and text, or nothing when the line is skipped.
    static std::optional<std::pair<std::string, std::string>> parseLine(std::string_view line);
    // A whole file's text; the first line of each key wins.
    static Table parse(std::string_view content);

private:
    LocalizedText() = delete;
};
