/*
 * Checks the localized text files in the source tree and their copies in the build output.
 * readTextFile() loads one language and runs it through LocalizedText::parse, the parser under
 * test here as well. English is the reference: it must hold the keys of the screens, and the other
 * languages must have the same keys with the same printf arguments. Further tests collect the keys
 * used by the web page's scripts and compare the raw lines with the parsed entries.
 */
#include "ContentPaths.h"

#include "data/LocalizedText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <cctype>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Every key the screens look up; the plan-dependent ones with the suffix of the
// plan the app runs.
const char* const kScreenKeys[] = {
    "ACH_COMPLETED_TEXT",
    "ACH_SHARE",
    "ACH_SHARED",
    "ACH_WORKOUT_TEXT",
    "ADD_MESSAGE",
    "ALL_SONGS",
    "ARTIST",
    "BEGIN_TRAINING",
    "CHOOSE",
    "CLOSE",
    "COMPLETE_EXERCISE_TIP",
    "CONNECT",
    "CONNECTED_TO",
    "CONNECTING_TO",
    "CONNECT_DESCTRIPTION_VEL",
    "COOLDOWN",
    "CURRENT_PLAYING",
    "Cancel",
    "DELETE_ALL_LOGS",
    "DISCONNECT",
    "DISCONNECT_DESCRIPTION_VEL",
    "DONE_BUTTON_LABEL",
    "Delete",
    "END_PROGRAM_CONGRAT",
    "END_PROGRAM_TEXT_VEL",
    "FACEBOOK_AUTOPOST",
    "FACEBOOK_LOGIN",
    "FACEBOOK_POPUP_HEAD_VEL",
    "FACEBOOK_POPUP_LOGIN",
    "FACEBOOK_POPUP_TEXT",
    "FACEBOOL_POPUP_SKIP",
    "FAILED_POST_TO",
    "FAILED_TO_CONNECT_TO",
    "FINISH_MESSAGE",
    "FINISH_TRAINING_HEAD",
    "FINISH_TRAINING_TEXT",
    "FITBIT_NETWORK",
    "FOR_COMPLETING",
    "GOLD_ACHIEVMENT",
    "GPS",
    "GPS_LOW_HEAD",
    "GPS_LOW_TEXT",
    "HMINKM",
    "HMINMI",
    "HOURS",
    "INDOOR",
    "INVITE_EMAIL_BODY_VEL",
    "INVITE_EMAIL_SUBJECT_VEL",
    "INVITE_FRIEND",
    "JOG",
    "KM",
    "LOGS",
    "LOG_RUNNING",
    "LOG_STATISTICS",
    "LOG_TOTAL",
    "LOG_WALK",
    "MAIN_CELL_DAY",
    "MAIN_CELL_WEEK",
    "MAIN_WELCOME_VEL",
    "MENU_LOGS",
    "MENU_MAIN",
    "MENU_MORE",
    "MENU_RATE",
    "MENU_SETTINGS",
    "MENU_SUPPORT",
    "MENU_TIPS",
    "MI",
    "MIN",
    "MINKM",
    "MINMI",
    "MISSED_TRAINING_HEAD",
    "MISSED_TRAINING_PLANED",
    "MISSED_TRAINING_TEXT",
    "MISSED_TRAINING_THIS",
    "MMR_NETWORK",
    "MUSIC",
    "NO",
    "NO_GPS_DATA_FOUND",
    "NO_MUSIC",
    "NO_THANKS",
    "NO_TIPS",
    "OFF",
    "ON",
    "OUTDOOR",
    "Ok",
    "PARTIAL_SAVE_HEAD",
    "PARTIAL_SAVE_TEXT",
    "PLAYLIST",
    "POSTING_DESCRIPTION_VEL",
    "PRIVACY_POLICY",
    "PROGRAM_DETAILS_VEL",
    "PROGRAM_FINISH_MESSAGE_VEL",
    "PUBLISH",
    "RATE_APP_HEAD",
    "RATE_APP_TEXT",
    "RATE_NOT_NOW",
    "RATE_SURE",
    "RECONNECT",
    "RECONNECTING_TO",
    "REWARDS",
    "RUN",
    "RUNKEEPER_NETWORK",
    "RUN_HEADER",
    "RUN_SETTINGS",
    "SELECT_ARTIST",
    "SELECT_PLAYLIST",
    "SELECT_SHARE_NETWORK_HEAD",
    "SELECT_SHARE_NETWORK_TEXT",
    "SETTINGS",
    "SHARE_MAP",
    "SHARE_THIS",
    "SHARE_THIS_RUN",
    "SHARING_ACHIEVMENT",
    "SHARING_FAILED",
    "SHARING_LOG_FB",
    "SHARING_LOG_TW",
    "SHARING_SUCCESS",
    "SHOW_MPOINTS_CENTER_BODY",
    "SHOW_MPOINTS_CENTER_HEAD",
    "SHUFFLE_ALL",
    "SILVER_ACHIEVMENT",
    "SLIDE_TO_UNLOCK",
    "START",
    "SUGEST_AUTOPOST_HEAD",
    "SUGEST_AUTOPOST_TEXT",
    "TIME_LEFT",
    "TIME_LEFT_VALUE",
    "TIPS",
    "TOTAL",
    "TWITTER_MESSAGE_VEL",
    "VOICE_VOLUME",
    "WALK",
    "WARMUP",
    "WEEK_DAY",
    "YES",
};

// Returns the parsed table and, if raw is given, also the unparsed bytes. A file that cannot be
// opened does not throw: it reads as empty content, so callers that need to tell the difference
// check raw.
LocalizedText::Table readTextFile(const std::string& suffix, std::string* raw = nullptr)
{
    std::ifstream in(contenttest::sourceDir() / "resources/text" / ("Localized" + suffix + ".txt"), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (raw)
        *raw = content.str();
    return LocalizedText::parse(content.str());
}

// The printf conversions of a text, in order, so a translation keeps its arguments.
std::vector<std::string> conversions(const std::string& text)
{
    std::vector<std::string> found;
    // Searching again from i + 1 lets each percent sign be judged by itself. "WEEK %d DAY %d"
    // gives two entries of %d, and "%.2f" is kept whole with its precision. "100%%" and "50% done"
    // give nothing, because no letter follows the sign directly or after digits and dots.
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        size_t end = text.find_first_not_of("0123456789.", i + 1);
        // The cast is needed because bytes of UTF-8 text can be negative as char, and passing
        // those to isalpha is undefined.
        if (end != std::string::npos && std::isalpha(static_cast<unsigned char>(text[end])))
            found.push_back(text.substr(i, end - i + 1));
    }
    return found;
}

TEST(TextFiles, EnglishHoldsEveryScreenKey)
{
    auto english = readTextFile("En");
    // EXPECT rather than ASSERT, so one run reports all the missing keys.
    for (const char* key : kScreenKeys)
        EXPECT_TRUE(english.count(key)) << key;
}

TEST(TextFiles, EnglishKeepsTheDefaultsOfTheScreens)
{
    auto english = readTextFile("En");
    // A missing key reads as an empty text here and fails as a mismatch. The expected strings
    // below contain real newlines, so the parser must have turned the escapes of the file into
    // them.
    EXPECT_EQ(english["RUN_HEADER"], "WEEK %d DAY %d");
    EXPECT_EQ(english["WEEK_DAY"], "WEEK %d, DAY %d");
    EXPECT_EQ(english["SUGEST_AUTOPOST_TEXT"],
              "Do you want to share your workouts to Facebook automatically?\nThis can be edited in Settings anytime.");
    EXPECT_EQ(english["END_PROGRAM_TEXT_VEL"], "You've just completed your training plan.\nGreat work!");
    EXPECT_EQ(english["PROGRAM_DETAILS_VEL"], "PROGRAM DETAILS");
}

TEST(TextFiles, EveryLanguageHasEveryKeyWithTheSameArguments)
{
    auto english = readTextFile("En");
    for (const auto& language : contenttest::languages()) {
        SCOPED_TRACE(language.fileSuffix);
        std::string raw;
        auto table = readTextFile(language.fileSuffix, &raw);
        // Separates an unreadable or empty file from one that lacks a key.
        ASSERT_FALSE(raw.empty());
        for (const auto& [key, text] : english) {
            auto found = table.find(key);
            // Has to stop the test, because the next line dereferences found.
            ASSERT_NE(found, table.end()) << key;
            // The lists are compared in order, so a translation that swaps a number and a string
            // argument fails even though it has the same set.
            EXPECT_EQ(conversions(found->second), conversions(text)) << key;
            // A text that is empty in English may stay empty in a translation.
            if (!text.empty()) {
                EXPECT_FALSE(found->second.empty()) << key;
            }
        }
        // Every English key was found above, so an equal size also rules out extra keys in the
        // translation.
        EXPECT_EQ(table.size(), english.size());
    }
}

TEST(TextFiles, EveryKeyThePageAsksForIsInEveryLanguage)
{
    // The web page's scripts name their keys as quoted strings; a counted text is
    // one key per plural form, chosen by the language's own rules.
    std::set<std::string> keys;
    // The capture group holds the key without its quotes. This pattern also matches the names
    // inside counted(...), which are sorted out below.
    const std::regex named("\"(PAGE_[A-Z_]+)\"");
    // Matches calls with the quote right after the bracket, with no space between.
    const std::regex counted("counted\\(\"(PAGE_[A-Z_]+)\"");
    for (const auto& entry : std::filesystem::directory_iterator(contenttest::sourceDir() / "web/site")) {
        if (entry.path().extension() != ".js")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        // The regex iterators keep pointers into this string, so it must be a named object that
        // outlives both loops.
        const std::string text = content.str();
        // Collected per script, so a name counted in one script and used plainly in another is
        // still required in its plain form too.
        std::set<std::string> plural;
        for (std::sregex_iterator it(text.begin(), text.end(), counted), end; it != end; ++it)
            plural.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            // The base name of a counted text is not a key itself. For counted("PAGE_X") the
            // required keys are PAGE_X_ONE, PAGE_X_FEW, PAGE_X_MANY and PAGE_X_OTHER, and PAGE_X
            // is left out.
            if (!plural.count((*it)[1]))
                keys.insert((*it)[1]);
        }
        // All four forms are required in every language, including languages whose rules use
        // fewer.
        for (const auto& key : plural)
            for (const char* form : {"_ONE", "_FEW", "_MANY", "_OTHER"})
                keys.insert(key + form);
    }
    // Without this, patterns that no longer match the scripts would leave the set empty and the
    // checks below would pass with nothing tested.
    ASSERT_GT(keys.size(), 10u);
    for (const auto& language : contenttest::languages()) {
        auto table = readTextFile(language.fileSuffix);
        for (const auto& key : keys)
            EXPECT_TRUE(table.count(key)) << language.fileSuffix << ": " << key;
    }
}

TEST(TextFiles, NoLineIsLostToTheParser)
{
    // A text line the parser would skip (a comment marker inside the text) loses a
    // translation silently; only the header comment lines may be skipped.
    for (const auto& language : contenttest::languages()) {
        std::string raw;
        auto table = readTextFile(language.fileSuffix, &raw);
        std::istringstream lines(raw);
        std::string line;
        size_t keyLines = 0;
        // A line counts as an entry when its very first character is a double quote. The count
        // also exceeds the table size when a key appears twice, since both lines end up in one
        // table entry.
        while (std::getline(lines, line))
            if (!line.empty() && line[0] == '"')
                ++keyLines;
        EXPECT_EQ(keyLines, table.size()) << language.fileSuffix;
    }
}

// Looks at the presence of the copies, not at their content.
TEST(TextFiles, BuildCopiesThemBesideTheDatabases)
{
    for (const auto& language : contenttest::languages())
        EXPECT_TRUE(
            std::filesystem::exists(contenttest::builtVeloraDir() / ("Localized" + language.fileSuffix + ".txt")))
            << language.fileSuffix;
}

} // namespace
