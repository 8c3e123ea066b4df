// Cue kinds to sound names.

#include "EngineFixture.h"

#include "data/LocalizedText.h"
#include "data/SoundTypes.h"
#include "engine/QEngine.h"
#include "engine/SoundsOnPlatform.h"
#include "stage/Log.h"

#include <sqlite3.h>

using namespace enginetest;

namespace {
class Cues : public EngineFixture {
protected:
    // The language is static state that outlives the test, so it goes back to English, which the
    // en names expected by the other tests rest on.
    void TearDown() override
    {
        LocalizedText::setLanguage(stage::LanguageType::English);
        EngineFixture::TearDown();
    }
};
} // namespace

TEST_F(Cues, SoundNamesByIdAndLanguage)
{
    struct Case {
        stage::LanguageType language;
        int id;
        const char* name;
    };
    // A name is the language code followed by the id, and Hungarian falls back to en. Ids from
    // 10000 are beeps without a language, counted from 1: 10003 gives beep4.
    for (Case c :
         {Case{stage::LanguageType::English, 12, "en12"}, Case{stage::LanguageType::Portuguese, 7, "pt7"},
          Case{stage::LanguageType::Hungarian, 7, "en7"}, Case{stage::LanguageType::Chinese, 3, "ch3"},
          Case{stage::LanguageType::Japanese, 3, "jp3"}, Case{stage::LanguageType::Korean, 0, "ko0"},
          Case{stage::LanguageType::French, 10000, "beep1"}, Case{stage::LanguageType::English, 10003, "beep4"}}) {
        LocalizedText::setLanguage(c.language);
        EXPECT_EQ(SoundsOnPlatform::getSoundPathForSoundWithId(c.id), c.name);
    }
}

TEST_F(Cues, BeepsAreFixedAndOnlyTheStartCueHasASecondName)
{
    SoundsOnPlatform::playSoundOfType(SoundTypeBeep2);
    // Kind 12 goes through the fixture's sounds table to recording 112. The start cue is kind 10,
    // so en110, and its second name en100 is kind 0's recording. The id 23 below skips the table.
    SoundsOnPlatform::playSoundOfType(SoundTypeHalfway);
    SoundsOnPlatform::playSoundOfType(SoundTypeWorkoutStart);
    SoundsOnPlatform::playSoundWithId(23);
    auto calls = soundCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("beep2"), std::string()));
    EXPECT_EQ(calls[1], std::make_pair(std::string("en112"), std::string()));
    EXPECT_EQ(calls[2], std::make_pair(std::string("en110"), std::string("en100")));
    EXPECT_EQ(calls[3], std::make_pair(std::string("en23"), std::string()));
    // At the stored voice volume.
    EXPECT_EQ(m_registry->callsTo("com/korvane/utils/SoundsAndroid", "playSound")[0].args[2].asInt(), 80);
}

TEST_F(Cues, AKindWithoutRecordingsPlaysTheLanguageCodeAndZero)
{
    // Kind 7 has no row in the fixture's sounds table, so the id stays 0 and the name is still
    // made from it.
    SoundsOnPlatform::playSoundOfType(7);
    ASSERT_EQ(soundCalls().size(), 1u);
    EXPECT_EQ(soundCalls()[0].first, "en0");
}

TEST_F(Cues, APlanFileWithoutItsSoundsTableStillRunsTheWorkoutWithItsCues)
{
    makeDay({{0, 10}, {4, 10}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir / "qtraining.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE sounds;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    engine()->initializeWorkout(1);
    auto capture = stage::Log::capture();
    start();
    // The stages last 20 s, so 21 s of frames carry the workout past its end.
    frames(21);
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(rowCount("traininglog"), 1);
    // Start (with its warm-up name), three quarters, the run stage, complete: each
    // is the language code and 0, as for a kind without recordings.
    auto calls = soundCalls();
    // No halfway cue is among them: the marks expected in the clock tests fit half the total less
    // 10 s, here 20 / 2 - 10 = 0. Three quarters, 15 - 5 = 10, falls on the same second as the run
    // stage.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("en0"), std::string("en0")));
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], std::make_pair(std::string("en0"), std::string())) << i;
    EXPECT_TRUE(capture->contains("sounds"));
}
