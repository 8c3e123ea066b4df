/*
 * Compares phrases.json in the sources with the sounds table of the built database, so that the
 * two cannot drift apart unnoticed. The first test collects the recording ids the plan uses and
 * looks for a text per language; the second matches kinds with action ids and asks for a voice per
 * language. Ids are integers in the table but string keys in the JSON.
 */
#include "ContentPaths.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

nlohmann::json phrases()
{
    std::ifstream in(contenttest::sourceDir() / "resources/cues/phrases.json");
    // A missing or malformed file makes parse throw, which fails the calling test.
    return nlohmann::json::parse(in);
}

TEST(CuePhrases, EveryRecordingHasWordsInEveryLanguage)
{
    SQLite::Database plan((contenttest::builtVeloraDir() / "qtraining.sqlite").string(), SQLite::OPEN_READONLY);
    std::set<int> recordings = {23}; // the volume test, played by id
    SQLite::Statement sounds(plan, "SELECT DISTINCT sound_id FROM sounds");
    while (sounds.executeStep())
        recordings.insert(sounds.getColumn(0).getInt());

    auto all = phrases();
    const auto& table = all.at("recordings");
    for (int id : recordings) {
        SCOPED_TRACE("recording " + std::to_string(id));
        // Stops the test here, because at would throw for a missing key.
        ASSERT_TRUE(table.contains(std::to_string(id)));
        const auto& entry = table.at(std::to_string(id));
        for (const auto& language : contenttest::languages()) {
            ASSERT_TRUE(entry.contains(language.code)) << language.code;
            EXPECT_FALSE(entry.at(language.code).get<std::string>().empty()) << language.code;
        }
    }
}

TEST(CuePhrases, KindsAgreeWithThePlanAndEveryLanguageHasAVoice)
{
    SQLite::Database plan((contenttest::builtVeloraDir() / "qtraining.sqlite").string(), SQLite::OPEN_READONLY);
    auto all = phrases();
    SQLite::Statement sounds(plan, "SELECT action_id, sound_id FROM sounds");
    while (sounds.executeStep()) {
        // Column 1 is sound_id, the JSON key; column 0 is action_id, which kind must equal.
        const auto& entry = all.at("recordings").at(std::to_string(sounds.getColumn(1).getInt()));
        EXPECT_EQ(entry.at("kind").get<int>(), sounds.getColumn(0).getInt())
            << "recording " << sounds.getColumn(1).getInt();
    }
    for (const auto& language : contenttest::languages())
        EXPECT_FALSE(all.at("voices").value(language.code, "").empty()) << language.code;
}

} // namespace
