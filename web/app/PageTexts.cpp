#include "PageTexts.h"

#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "stage/Application.h"
#include "stage/LanguageType.h"

#include <emscripten.h>

std::string PageTexts::languageCode()
{
    // A language without a file of its own (Dutch) reads the English one: its
    // dates and numbers are written as English writes them, to match the words.
    stage::LanguageType language = LocalizedText::getLanguage();
    if (LocalizedText::fileNameForLanguage(language)
        == LocalizedText::fileNameForLanguage(stage::LanguageType::English))
        return "en";
    return std::string(stage::languageCode(language));
}

bool PageTexts::setLanguage(std::string_view locale)
{
    auto language = stage::parseLanguageCode(locale);
    if (!language)
        return false;
    stage::Application::setCurrentLanguage(*language);
    LocalizedText::setLanguage(*language);
    return true;
}

extern "C" {

// The text of a key in the app's language; the key itself when no file has it,
// so a missing text shows as such instead of as nothing.
EMSCRIPTEN_KEEPALIVE const char* velora_text(const char* key)
{
    static std::string text;
    std::string_view name = key ? key : "";
    text = LocalizedText::get(name, name);
    return text.c_str();
}

// Changes whenever the texts do; the page reads its words again then.
EMSCRIPTEN_KEEPALIVE double velora_text_revision() { return double(LocalizedText::revision()); }

EMSCRIPTEN_KEEPALIVE const char* velora_text_language()
{
    static std::string code;
    code = PageTexts::languageCode();
    return code.c_str();
}

// 1 when distances show in kilometres, 0 in miles (the runner's setting).
EMSCRIPTEN_KEEPALIVE int velora_metric()
{
    DAO* dao = DAO::sharedObject();
    return !dao || dao->isMetricSystem() ? 1 : 0;
}

} // extern "C"
