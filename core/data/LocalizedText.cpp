/*
 * Turns a language file into a table of keys and texts and answers lookups from it. One
 * process-wide state holds the language, the table, a loaded flag and a revision. Changing the
 * language or reloading only empties the table; the next get() reads the file through parse(),
 * which hands each line to parseLine(). Nothing here locks the state, so callers must not use it
 * from several threads at once.
 */
#include "data/LocalizedText.h"

#include "stage/FileUtils.h"

namespace {

struct State {
    stage::LanguageType language = stage::LanguageType::English;
    bool loaded = false;
    // Starts at 1, so a caller that begins with 0 as its remembered revision sees its text as out
    // of date on the first comparison.
    unsigned long revision = 1;
    LocalizedText::Table table;
};

State& state()
{
    static State instance;
    return instance;
}

std::string_view trimBlanks(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only a backslash followed by n is converted, and both characters are consumed. Other
// backslashes, including one at the very end, are copied as they are.
std::string expandLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

} // namespace

std::optional<std::pair<std::string, std::string>> LocalizedText::parseLine(std::string_view line)
{
    // Files written on other systems end their lines in \r\n.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.find("//") != std::string_view::npos || line.find("/*") != std::string_view::npos
        || line.find("*/") != std::string_view::npos)
        return std::nullopt;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;

    // The key is written  "KEY" =  : drop the blank before "=", then the quotes.
    std::string_view key = line.substr(0, equals);
    // One character goes whatever it is. In "KEY"= without a blank it is the closing quote, and
    // the key still comes out as KEY because the quote checks below are each optional.
    if (!key.empty())
        key.remove_suffix(1);
    key = trimBlanks(key);
    if (!key.empty() && key.front() == '"')
        key.remove_prefix(1);
    if (!key.empty() && key.back() == '"')
        key.remove_suffix(1);
    if (key.empty())
        return std::nullopt;

    // The order matters: the semicolon hides the closing quote, so it goes first. From  "Close";
    // the steps leave Close";  then Close"  then Close. An empty text is valid, unlike an empty
    // key.
    std::string_view text = trimBlanks(line.substr(equals + 1));
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == ';')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::make_pair(std::string(key), expandLineBreaks(text));
}

LocalizedText::Table LocalizedText::parse(std::string_view content)
{
    Table table;
    while (!content.empty()) {
        size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (auto entry = parseLine(line))
            table.emplace(std::move(entry->first), std::move(entry->second)); // keeps the first
        // The last line may lack a line break; it has been parsed by now, and end + 1 would wrap
        // round to 0 and loop forever.
        if (end == std::string_view::npos)
            break;
        content.remove_prefix(end + 1);
    }
    return table;
}

std::string LocalizedText::get(std::string_view key, std::string_view englishDefault)
{
    State& s = state();
    if (!s.loaded) {
        // Set even if the file turns out missing or empty, so the file is not read again on every
        // lookup until reload().
        s.loaded = true;
        s.table = parse(stage::FileUtils::shared().getStringFromFile(fileNameForLanguage(s.language)));
    }
    auto found = s.table.find(key);
    return found == s.table.end() ? std::string(englishDefault) : found->second;
}

void LocalizedText::setLanguage(stage::LanguageType language)
{
    State& s = state();
    // Choosing the current language again keeps the table and the revision, so texts held by
    // callers stay good.
    if (s.language != language) {
        s.language = language;
        reload();
    }
}

stage::LanguageType LocalizedText::getLanguage() { return state().language; }

std::string LocalizedText::fileNameForLanguage(stage::LanguageType language)
{
    switch (language) {
    case stage::LanguageType::Chinese: return "LocalizedCn.txt";
    case stage::LanguageType::French: return "LocalizedFr.txt";
    case stage::LanguageType::Italian: return "LocalizedIt.txt";
    case stage::LanguageType::German: return "LocalizedDe.txt";
    case stage::LanguageType::Spanish: return "LocalizedSp.txt";
    case stage::LanguageType::Russian: return "LocalizedRu.txt";
    case stage::LanguageType::Korean: return "LocalizedKr.txt";
    case stage::LanguageType::Japanese: return "LocalizedJp.txt";
    case stage::LanguageType::Portuguese: return "LocalizedPt.txt";
    default: return "LocalizedEn.txt";
    }
}

void LocalizedText::reload()
{
    State& s = state();
    s.loaded = false;
    s.table.clear();
    ++s.revision;
}

unsigned long LocalizedText::revision() { return state().revision; }
