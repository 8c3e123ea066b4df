/*
 * Checks the user's settings, the music choice and the Facebook profile, which the store keeps in
 * the log database. Most tests write through a setter and read back through the store, while raw
 * SQL sets up values the setters cannot make and shows what was really stored. Outdoor, GPS, units
 * and volume are held in memory after they are read, so an SQL change to them shows only if it
 * comes before the first read or after the held values are dropped. The other values tested this
 * way show an SQL change at once.
 */
#include "StoreTestSupport.h"

#include "data/QMusicState.h"
#include "data/QUtils.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace datatest;

namespace {

using ProfileTest = StoreTest;

TEST_F(ProfileTest, FreshProfileHoldsThePackagedValues)
{
    EXPECT_EQ(dao().getAppRuns(), 0);
    EXPECT_TRUE(dao().isMapShare());
    EXPECT_FALSE(dao().isFacebookAutopost());
    EXPECT_FALSE(dao().isRatedApp());
    EXPECT_FALSE(dao().isCongratsShown());
    EXPECT_FALSE(dao().isSuggestedAutopost());
    EXPECT_FALSE(dao().isMPointsCenterSuggested());
    EXPECT_TRUE(dao().isOutdoor());
    EXPECT_TRUE(dao().isGpsOn());
    EXPECT_EQ(dao().getVolumeLevel(), 80);
}

TEST_F(ProfileTest, SettersStoreWhatReadersReturn)
{
    struct Case {
        const char* name;
        // Member function pointers fit here because std::function calls them with the DAO as the
        // first argument, so one loop can serve all five settings.
        std::function<void(DAO&, bool)> set;
        std::function<bool(DAO&)> get;
    };
    const Case cases[] = {
        {"map share", &DAO::setMapShare, &DAO::isMapShare},
        {"autopost", &DAO::setFacebookAutopost, &DAO::isFacebookAutopost},
        {"outdoor", &DAO::setOutdoor, &DAO::isOutdoor},
        {"gps", &DAO::setGpsOn, &DAO::isGpsOn},
        {"metric", &DAO::setMetricSystem, &DAO::isMetricSystem},
    };
    for (auto& c : cases) {
        // Going through true, false and true covers a change in both directions, whatever the
        // fresh profile holds.
        for (bool value : {true, false, true}) {
            c.set(dao(), value);
            // Drops what the store holds in memory, so the value read next has to come from the
            // file.
            reopen();
            EXPECT_EQ(c.get(dao()), value) << c.name;
        }
    }
    dao().setVolumeLevel(35);
    dao().increaseAppRuns();
    dao().increaseAppRuns();
    // These two setters take no value: they can only turn their flag on.
    dao().setRatedApp();
    dao().setMPointsCenterSuggested();
    reopen();
    EXPECT_EQ(dao().getVolumeLevel(), 35);
    EXPECT_EQ(dao().getAppRuns(), 2);
    EXPECT_TRUE(dao().isRatedApp());
    EXPECT_TRUE(dao().isMPointsCenterSuggested());
}

TEST_F(ProfileTest, CongratulationsAndSuggestedAutopostAreOneFlag)
{
    dao().setSuggestedAutopost();
    EXPECT_TRUE(dao().isCongratsShown());
    // Both names read the same column, congratsShown. The change made here by SQL shows through
    // the other name at once, without a reopen.
    execSql(logFile(), "UPDATE user_profile SET congratsShown=0");
    EXPECT_FALSE(dao().isSuggestedAutopost());
    dao().setCongratsShown();
    EXPECT_TRUE(dao().isSuggestedAutopost());
}

TEST_F(ProfileTest, EmptyProfileTableGivesTheDefaults)
{
    // A missing row does not read like a fresh one. Volume is 1 instead of 80, and the rated,
    // congratulations and points center flags are true instead of false.
    execSql(logFile(), "DELETE FROM user_profile");
    stage::Log::Capture log;
    EXPECT_EQ(dao().getAppRuns(), 0);
    EXPECT_EQ(dao().getVolumeLevel(), 1);
    EXPECT_TRUE(dao().isGpsOn());
    EXPECT_TRUE(dao().isOutdoor());
    EXPECT_TRUE(dao().isMapShare());
    EXPECT_TRUE(dao().isRatedApp());
    EXPECT_TRUE(dao().isCongratsShown());
    EXPECT_TRUE(dao().isMPointsCenterSuggested());
    EXPECT_FALSE(dao().isFacebookAutopost());
    EXPECT_TRUE(dao().isMetricSystem());
    // No row is not an error.
    EXPECT_FALSE(log.contains("Exception Occured"));
}

TEST_F(ProfileTest, OnlyOneReadsAsTrue)
{
    // Booleans are true only for exactly 1, so 2, -1 and NULL all read as false. The units column
    // gets 2 rather than -1, because -1 means that no choice is stored yet and makes the read ask
    // the locale.
    execSql(logFile(), "UPDATE user_profile SET gps_on=2, outdoor=-1, share_map=NULL, metric_system=2");
    EXPECT_FALSE(dao().isGpsOn());
    EXPECT_FALSE(dao().isOutdoor());
    EXPECT_FALSE(dao().isMapShare());
    EXPECT_FALSE(dao().isMetricSystem());
}

TEST_F(ProfileTest, UnitChoiceFollowsTheLocaleOnceThenIsStored)
{
    // The stored -1 means undecided. The first read asks the host, gets false and stores 0. After
    // that the stored 0 answers, so the switch to a metric locale changes nothing and the call
    // count stays at 1.
    hostBackend.setLocaleMetric(false);
    EXPECT_EQ(queryValue(logFile(), "SELECT metric_system FROM user_profile"), "-1");
    EXPECT_FALSE(dao().isMetricSystem());
    EXPECT_EQ(queryValue(logFile(), "SELECT metric_system FROM user_profile"), "0");
    EXPECT_EQ(hostBackend.callCount("com/korvane/utils/ConvertingUtils", "isDefaultLocaleMetric"), 1u);
    hostBackend.setLocaleMetric(true);
    EXPECT_FALSE(dao().isMetricSystem());
    EXPECT_EQ(hostBackend.callCount("com/korvane/utils/ConvertingUtils", "isDefaultLocaleMetric"), 1u);
}

TEST_F(ProfileTest, UnitChoiceIsMetricWhenTheHostCannotTell)
{
    hostBackend.setLocaleMetric(std::nullopt);
    EXPECT_TRUE(dao().isMetricSystem());
    // The fallback is stored like a real answer, so the column no longer says undecided.
    EXPECT_EQ(queryValue(logFile(), "SELECT metric_system FROM user_profile"), "1");
}

TEST_F(ProfileTest, SettingsTheScreensReadAreHeldInMemoryAndWrittenThrough)
{
    struct Case {
        const char* column;
        std::function<std::string(DAO&)> read;
        std::function<void(DAO&)> change;
        std::string changed; // the stored value after the change
    };
    // std::to_string turns a bool into "1" or "0", so settings of both kinds can be compared as
    // text with what the column holds.
    const Case cases[] = {
        {"outdoor", [](DAO& d) { return std::to_string(d.isOutdoor()); }, [](DAO& d) { d.setOutdoor(false); }, "0"},
        {"gps_on", [](DAO& d) { return std::to_string(d.isGpsOn()); }, [](DAO& d) { d.setGpsOn(false); }, "0"},
        {"metric_system", [](DAO& d) { return std::to_string(d.isMetricSystem()); },
         [](DAO& d) { d.setMetricSystem(false); }, "0"},
        {"volume_progress", [](DAO& d) { return std::to_string(d.getVolumeLevel()); },
         [](DAO& d) { d.setVolumeLevel(35); }, "35"},
    };
    for (const Case& c : cases) {
        // This first read is what loads the value into memory. For the units it also settles the
        // stored -1.
        const std::string held = c.read(dao());
        // Written behind the store's back: the held value still answers.
        execSql(logFile(), std::string("UPDATE user_profile SET ") + c.column + "=7");
        // Read from the file, the 7 would look different: outdoor would turn from "1" to "0" and
        // volume from "80" to "7".
        EXPECT_EQ(c.read(dao()), held) << c.column;
        // A change goes to the log at once.
        c.change(dao());
        EXPECT_EQ(queryValue(logFile(), std::string("SELECT ") + c.column + " FROM user_profile"), c.changed)
            << c.column;
        // After deleting all logs the log is the source again.
        execSql(logFile(), std::string("UPDATE user_profile SET ") + c.column + "=1");
        // Memory still holds the changed value, such as 35 for the volume, while the column now
        // says 1. Reading 1 shows that the held values were dropped.
        dao().deleteAllTrainingLogs();
        EXPECT_EQ(c.read(dao()), "1") << c.column;
    }
}

TEST_F(ProfileTest, RunOnlySettingsAnswerForTheRunAndAreNeverStored)
{
    dao().setRunOnlyOutdoor(false);
    dao().setRunOnlyMetricSystem(false);
    EXPECT_FALSE(dao().isOutdoor());
    EXPECT_FALSE(dao().isMetricSystem());
    // The columns keep their fresh values. The units even stay undecided at -1, so a run-only
    // choice does not use up the one question to the locale.
    EXPECT_EQ(queryValue(logFile(), "SELECT outdoor FROM user_profile"), "1");
    EXPECT_EQ(queryValue(logFile(), "SELECT metric_system FROM user_profile"), "-1");
    dao().clearRunOnlySettings();
    EXPECT_TRUE(dao().isOutdoor());

    // The user's own choice during the run is stored and replaces the override.
    dao().setRunOnlyOutdoor(true);
    // Override and choice differ on purpose, true against false. The read is false both before and
    // after clearing, so the override neither hides the choice nor comes back.
    dao().setOutdoor(false);
    EXPECT_FALSE(dao().isOutdoor());
    dao().clearRunOnlySettings();
    EXPECT_FALSE(dao().isOutdoor());
    EXPECT_EQ(queryValue(logFile(), "SELECT outdoor FROM user_profile"), "0");
}

TEST_F(ProfileTest, AFailedWriteIsNotHeldAsIfStored)
{
    // Loads 80 into memory before the write fails, so a store that updated memory first would
    // answer 20 below.
    EXPECT_EQ(dao().getVolumeLevel(), 80);
    dao().setLogReadOnlyForTests(true);
    stage::Log::Capture log;
    // A failed write does not throw: the setters log it and return, so a caller learns of it only
    // by reading the value back.
    dao().setVolumeLevel(20);
    dao().setGpsOn(false);
    EXPECT_TRUE(log.contains("Exception Occured"));
    dao().setLogReadOnlyForTests(false);
    EXPECT_EQ(dao().getVolumeLevel(), 80);
    EXPECT_TRUE(dao().isGpsOn());
}

TEST_F(ProfileTest, MusicStateReadsNullTextsAsEmpty)
{
    // The artist columns are left as the fresh row has them and come back as empty text. The
    // number 2 is stored for PlaylistMusic, so renumbering the enum would change the meaning of
    // rows already saved.
    execSql(logFile(), "UPDATE music SET current_playing=2, playlist_id='p7', playlist_name='Run mix', is_album=1");
    QMusicState* state = dao().getMusicState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getState(), PlaylistMusic);
    EXPECT_EQ(state->getArtistId(), std::string());
    EXPECT_EQ(state->getArtistName(), std::string());
    EXPECT_EQ(state->getPlayListId(), "p7");
    EXPECT_EQ(state->getPlayListName(), "Run mix");
    EXPECT_TRUE(state->getIsAlbum());
    EXPECT_FALSE(state->getShuffleAlbums());
}

TEST_F(ProfileTest, PlaylistAndArtistUpdatesLeaveEachOther)
{
    auto* artist = QMusicState::create();
    artist->setState(ArtistMusic);
    artist->setArtistId("a1");
    artist->setArtistName("Band");
    artist->setIsAlbum(true);
    // The artist is stored first, so the playlist update that follows has the chance to overwrite
    // it. It must leave the artist texts and the album flag alone; only the state is shared, and
    // there the last update wins.
    dao().updateArtistValues(artist);

    auto* playlist = QMusicState::create();
    playlist->setState(PlaylistMusic);
    playlist->setPlayListId("p1");
    // The quotes, the semicolon and the SQL words have to come back unchanged, which they do only
    // if the name is handled as a value and never as part of the statement.
    playlist->setPlayListName("O'Brien's \"mix\"; DROP TABLE music;--");
    dao().updatePlayListValues(playlist);
    dao().setShuffleAlbum(true);

    QMusicState* state = dao().getMusicState();
    EXPECT_EQ(state->getState(), PlaylistMusic);
    EXPECT_EQ(state->getArtistId(), "a1");
    EXPECT_EQ(state->getArtistName(), "Band");
    EXPECT_TRUE(state->getIsAlbum());
    EXPECT_EQ(state->getPlayListName(), "O'Brien's \"mix\"; DROP TABLE music;--");
    EXPECT_TRUE(state->getShuffleAlbums());

    dao().updateCurrentMusicState(CurrentPlayingMusic);
    EXPECT_EQ(dao().getMusicState()->getState(), CurrentPlayingMusic);
    // Null is accepted and does nothing that the test could notice.
    dao().updatePlayListValues(nullptr);
}

TEST_F(ProfileTest, ResettingMusicClearsTheChoiceAndKeepsTheStamp)
{
    EXPECT_EQ(dao().getLastMusicLibraryModifiedDate(), std::string()); // NULL reads as empty
    auto* artist = QMusicState::create();
    artist->setState(ArtistMusic);
    artist->setArtistId("a1");
    dao().updateArtistValues(artist);
    // The stamp passed in is stored by the same call that clears the choice, so a later check
    // against the same library finds them equal.
    dao().resetMusicSettings(std::string("34343"));
    EXPECT_EQ(dao().getLastMusicLibraryModifiedDate(), "34343");
    EXPECT_EQ(dao().getMusicState()->getState(), NoMusic);
    EXPECT_EQ(queryValue(logFile(), "SELECT artist_id FROM music"), "NULL");

    execSql(logFile(), "DELETE FROM music");
    // The two kinds of nothing differ: a row with a NULL stamp gives empty text, no row at all
    // gives none. The music state is an object with NoMusic even without a row, so it can be used
    // without a null check.
    EXPECT_EQ(dao().getLastMusicLibraryModifiedDate(), std::nullopt);
    EXPECT_EQ(dao().getMusicState()->getState(), NoMusic);
}

// The selector's library check: the stored choice survives only while the library
// stamp stays what was stored with it.
TEST_F(ProfileTest, ChangedMusicLibraryResetsTheChoiceOnce)
{
    struct Case {
        const char* name;
        const char* storedStamp; // nullptr: NULL in the row
        std::optional<std::string> libraryStamp;
        bool reset;
    };
    // The choice survives only when both stamps are present and equal. A host that gives no stamp
    // counts as a change too: the choice is cleared and NULL is stored.
    const Case cases[] = {
        {"first check on a fresh row", nullptr, "34343", true},
        {"same library", "34343", "34343", false},
        {"library changed", "34343", "50000", true},
        {"host without a stamp", "34343", std::nullopt, true},
    };
    for (auto& c : cases) {
        // Writes the whole starting row for each case, because the case before may have cleared
        // it. The 1 in current_playing stands for ArtistMusic.
        execSql(logFile(), std::string("UPDATE music SET current_playing=1, artist_id='a1', artist_name='Band', "
                                       "last_modified=")
                               + (c.storedStamp ? std::string("'") + c.storedStamp + "'" : "NULL"));
        QUtils::checkMusicLibraryState(c.libraryStamp);
        QMusicState* state = dao().getMusicState();
        EXPECT_EQ(state->getState(), c.reset ? NoMusic : ArtistMusic) << c.name;
        EXPECT_EQ(state->getArtistId(), c.reset ? "" : "a1") << c.name;
        // SQLite's quote() puts text in single quotes and leaves NULL bare, so a stored text
        // "NULL" could not pass for a real NULL.
        EXPECT_EQ(queryValue(logFile(), "SELECT quote(last_modified) FROM music"),
                  c.reset ? (c.libraryStamp ? "'" + *c.libraryStamp + "'" : "NULL")
                          : std::string("'") + c.storedStamp + "'")
            << c.name;
    }
    // Checked again with the same library, the choice made since stays.
    QUtils::checkMusicLibraryState(std::string("34343"));
    // The last case left a NULL stamp, so the check just above reset once more and stored 34343.
    // The choice made now comes after that, and the next check finds equal stamps and keeps it.
    dao().updateCurrentMusicState(ShuffleAllMusic);
    QUtils::checkMusicLibraryState(std::string("34343"));
    EXPECT_EQ(dao().getMusicState()->getState(), ShuffleAllMusic);
}

TEST(MusicLibraryCheck, NothingWithoutAStore)
{
    // Uses a plain TEST, since the fixture would provide a store. The host without a folder must
    // exist before the reset, so that sharedObject() has nowhere to open one and gives null; the
    // check then has to return without touching it.
    FakeHost host; // no writable folder
    DAO::resetForTests();
    QUtils::checkMusicLibraryState(std::string("34343"));
    EXPECT_EQ(DAO::sharedObject(), nullptr);
}

TEST_F(ProfileTest, FacebookProfileStoresNoneAsNull)
{
    // The fresh row holds no name, which reads as empty text. Once the row is deleted below, the
    // same call gives none, so a caller can tell a missing row from a missing name.
    EXPECT_EQ(dao().getFbName(), std::string());
    // The birthday is passed as none and must become a real NULL in the column, not empty text.
    dao().updateFbProfile(std::string("42"), std::string("Ana"), std::string("ana@example.org"), std::nullopt);
    EXPECT_EQ(queryValue(logFile(), "SELECT birthday FROM fb_data"), "NULL");
    EXPECT_EQ(queryValue(logFile(), "SELECT e_mail FROM fb_data"), "ana@example.org");
    EXPECT_EQ(dao().getFbName(), "Ana");
    execSql(logFile(), "DELETE FROM fb_data");
    EXPECT_EQ(dao().getFbName(), std::nullopt);
}

} // namespace
