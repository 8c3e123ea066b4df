/*
 * Drives the music player panel by touch and compares what it shows with the calls that reach the
 * host's music class. A test first writes a choice into the database, usually passes it on with
 * setiPodMusic(), then opens the panel over the fixture's plain layer and taps its buttons. The
 * labels, cover and button pictures show the path back from the player, and the recorded calls
 * show the path to it. The last tests go below the panel: the host's change callback, and badly
 * formed answers from the host.
 */
#include "MusicSceneFixture.h"

#include "data/DAO.h"
#include "data/QMusicState.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "engine/SoundsOnPlatform.h"
#include "events/NotificationNames.h"
#include "host/exports/Callbacks.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/NotificationCenter.h"
#include "stage/Sprite.h"
#include "stage/Texture2D.h"

namespace {

using musictest::MusicSceneFixture;
using PlayerPanel = MusicSceneFixture;
// The same class name that the fixture's callCount() uses, needed here where a test reads call
// arguments or replaces an answer of the host.
constexpr const char* Sounds = desktop::SoundsAndroidMusic::HostClass;

// Gives an empty string when the node is null, is no sprite or has no texture. endsWith() then
// fails on it, so a missing picture shows up as a failed expectation and not as a crash.
std::string pictureOf(stage::Node* background)
{
    auto* sprite = dynamic_cast<stage::Sprite*>(background);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// The length is compared first because the sizes are unsigned and a shorter text would wrap the
// start position. For "a/play.png" (10) and "play.png" (8) the last 8 characters are compared from
// position 2. Only the end is checked, so the folder in front of a picture does not matter.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The labels hold a single space and not an empty string, and the cover sprite stays visible with
// the placeholder picture.
TEST_F(PlayerPanel, WithNoMusicItShowsBlanksAndTheEmptyCoverAndTheSkipsDoNothing)
{
    stage::RefPtr<MusikPlayerController> player = openPlayer();
    ASSERT_NE(player, nullptr);
    MusicPlayerView* view = player->getView();
    EXPECT_EQ(view->getArtistLabel()->getString(), " ");
    EXPECT_EQ(view->getSongLabel()->getString(), " ");
    EXPECT_TRUE(endsWith(view->getArtworkSprite()->getTexture()->getPath(), "main-run/player-empty.png"));
    EXPECT_TRUE(view->getArtworkSprite()->isVisible());
    EXPECT_TRUE(
        endsWith(pictureOf(view->getPlayPauseMusicButton()->getBackgroundSpriteForState(stage::ControlState::Normal)),
                 "main-run/play-musik-but.png"));

    tapNode(view->getNextMusicButton());
    tapNode(view->getPreviousMusicButton());
    tapNode(view->getPlayPauseMusicButton());
    // Counts cannot be negative, so a sum of zero means that none of the three calls was made.
    EXPECT_EQ(callCount("toNextSong") + callCount("toPreviousSong") + callCount("startPauseMusic"), 0);
}

// With no music chosen the button works in one direction only. The first tap pauses the running
// player and makes one call; the second finds it silent and must make none, so the count stays at
// 1.
TEST_F(PlayerPanel, PlayAndPauseWithNoMusicChosenOnlyPausesWhatPlays)
{
    // This goes straight to the player and not through the registry, so it does not appear in
    // callCount() below.
    desktop::SoundsAndroidMusic::shared().startPause(true); // the device player plays on its own
    stage::RefPtr<MusikPlayerController> player = openPlayer();
    EXPECT_TRUE(endsWith(pictureOf(player->getView()->getPlayPauseMusicButton()->getBackgroundSpriteForState(
                             stage::ControlState::Normal)),
                         "main-run/pause-musik-but.png"));
    tapNode(player->getView()->getPlayPauseMusicButton());
    EXPECT_EQ(callCount("startPauseMusic"), 1);
    EXPECT_FALSE(desktop::SoundsAndroidMusic::shared().isPlaying());
    EXPECT_TRUE(endsWith(pictureOf(player->getView()->getPlayPauseMusicButton()->getBackgroundSpriteForState(
                             stage::ControlState::Normal)),
                         "main-run/play-musik-but.png"));
    tapNode(player->getView()->getPlayPauseMusicButton());
    EXPECT_EQ(callCount("startPauseMusic"), 1) << "with no music chosen it cannot start anything";
}

// Under this choice the panel cannot move through a queue, but play and pause still reach the
// host, with the first argument true to mark the external player.
TEST_F(PlayerPanel, WithCurrentPlayingTheSkipsDoNothingButPlayAndPauseWorks)
{
    storeChoice("UPDATE music SET current_playing=4");
    stage::RefPtr<MusikPlayerController> player = openPlayer();
    tapNode(player->getView()->getNextMusicButton());
    tapNode(player->getView()->getPreviousMusicButton());
    EXPECT_EQ(callCount("toNextSong") + callCount("toPreviousSong"), 0);
    tapNode(player->getView()->getPlayPauseMusicButton());
    auto calls = m_registry->callsTo(Sounds, "startPauseMusic");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].args[0].asBool()) << "external";
    EXPECT_TRUE(desktop::SoundsAndroidMusic::shared().isPlaying());
}

TEST_F(PlayerPanel, ShowsTheSongAndItsCoverAtTheSizeOfTheClass)
{
    struct Case {
        int width, height;
        float cover;
    };
    // The frame is set before the panel is opened, so the panel is built for that size. A 480 x
    // 800 frame, for example, must ask the host for a cover of 350 x 350.
    for (const Case& c : {Case{320, 480, 205}, Case{480, 800, 350}, Case{720, 1280, 410}}) {
        SCOPED_TRACE(c.width);
        useFrame(c.width, c.height);
        storeChoice("UPDATE music SET current_playing=1, artist_id='" + idOfAlbum("Ann", "First")
                    + "', artist_name='First', is_album=1");
        // storeChoice() only changes the database; this call passes the stored choice on to the
        // player, so that there is a song to show.
        SoundsOnPlatform::setiPodMusic();
        stage::RefPtr<MusikPlayerController> player = openPlayer();
        MusicPlayerView* view = player->getView();
        EXPECT_EQ(view->getArtistLabel()->getString(), "Ann");
        EXPECT_EQ(view->getSongLabel()->getString(), "Morning");
        stage::Texture2D* cover = view->getArtworkSprite()->getTexture();
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->getPath().empty()) << "the host's picture, not a file";
        EXPECT_EQ(cover->getContentSize().width, c.cover);
        EXPECT_EQ(cover->getContentSize().height, c.cover);
        // The sprite's texture rectangle must follow the new texture: starting at 0 with the full
        // cover width, it shows the whole picture and not a cut of the placeholder's size.
        EXPECT_EQ(view->getArtworkSprite()->getTextureRect().size.width, c.cover);
        EXPECT_EQ(view->getArtworkSprite()->getTextureRect().origin.x, 0);
        // Takes the panel off the screen so that the next round does not open a second one on top
        // of it.
        player->removeFromParent();
    }
}

TEST_F(PlayerPanel, ASongChangeReportedByTheHostShowsWithoutATouch)
{
    storeChoice("UPDATE music SET current_playing=1, artist_id='" + idOfArtist("Ann")
                + "', artist_name='Ann', is_album=0");
    SoundsOnPlatform::setiPodMusic();
    stage::RefPtr<MusikPlayerController> player = openPlayer();
    tapNode(player->getView()->getPlayPauseMusicButton());
    ASSERT_EQ(player->getView()->getSongLabel()->getString(), "Morning");
    // The sound card reports the end; the host moves on and calls musicChanged.
    desktop::SoundsAndroidMusic::shared().songEnded();
    // One frame is about 0.017 s, less than the 0.05 s delay, so the old title must still stand.
    // The six frames that follow bring the total to about 0.117 s, past the delay.
    frames(1.0 / 60);
    EXPECT_EQ(player->getView()->getSongLabel()->getString(), "Morning") << "delivered 0.05 s later";
    frames(0.1);
    EXPECT_EQ(player->getView()->getSongLabel()->getString(), "Noon");
    EXPECT_TRUE(endsWith(player->getView()->getArtworkSprite()->getTexture()->getPath(), "main-run/player-empty.png"))
        << "Noon has no cover";
}

// The artist's queue starts with Morning and Noon and has three songs: the third step forward
// lands on Morning again. A step back from Morning stays there and does not wrap to the last song,
// yet the call to the host is still made.
TEST_F(PlayerPanel, NextAndPreviousMoveThroughTheQueue)
{
    storeChoice("UPDATE music SET current_playing=1, artist_id='" + idOfArtist("Ann")
                + "', artist_name='Ann', is_album=0");
    SoundsOnPlatform::setiPodMusic();
    stage::RefPtr<MusikPlayerController> player = openPlayer();
    MusicPlayerView* view = player->getView();
    tapNode(view->getNextMusicButton());
    EXPECT_EQ(view->getSongLabel()->getString(), "Noon");
    tapNode(view->getNextMusicButton());
    tapNode(view->getNextMusicButton());
    EXPECT_EQ(view->getSongLabel()->getString(), "Morning") << "from the last back to the first";
    tapNode(view->getPreviousMusicButton());
    EXPECT_EQ(view->getSongLabel()->getString(), "Morning");
    EXPECT_EQ(callCount("toNextSong"), 3);
    EXPECT_EQ(callCount("toPreviousSong"), 1);
}

// Two layers of covering are checked: the selector switches off the player panel's buttons, and
// the player panel switches off the screen. Each must give touches back to the one below when it
// closes.
TEST_F(PlayerPanel, ChoosingFromThePanelRefreshesItAndClosingRestoresTheScreen)
{
    stage::RefPtr<MusikPlayerController> player = openPlayer();
    tapNode(player->getView()->getChooseMusikButton());
    frames(0.3);
    MusikSelectorController* selector = nullptr;
    // The selector opened from the panel is added as a child of the panel, not of the screen, so
    // it is looked for there.
    for (auto& child : player->getChildren())
        if (auto* found = dynamic_cast<MusikSelectorController*>(child.get()))
            selector = found;
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(player->getView()->getPlayPauseMusicButton()->isTouchEnabled());
    tapNode(selector->getView()->getArtistsButton());
    frames(0.3);
    tapRow(1); // bob
    frames(0.3);
    // The same index now means an album. Row 0 of an album list is ALL SONGS, so row 1 is the
    // artist's first album.
    tapRow(1); // Solo
    frames(0.3);
    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    EXPECT_EQ(player->getView()->getArtistLabel()->getString(), "bob");
    EXPECT_EQ(player->getView()->getSongLabel()->getString(), "Alone");
    EXPECT_TRUE(player->getView()->getPlayPauseMusicButton()->isTouchEnabled());

    tapNode(player->getView()->getCloseButton());
    frames(0.3);
    EXPECT_EQ(player->getParent(), nullptr);
    EXPECT_TRUE(m_screen->isTouchEnabled());
}

TEST_F(PlayerPanel, TheMusicChangedCallbackPostsTheTwoPlayerNotificationsLater)
{
    std::vector<std::string> seen;
    int tag = 0;
    // The address serves only as a key under which the two observers are registered and later
    // removed; no Ref lives there, so it must not be used as an object.
    auto* target = reinterpret_cast<stage::Ref*>(&tag);
    // The name is captured by value since it changes with each round, while the list is captured
    // by reference to collect both. The order in the list is also the order in which the
    // notifications are expected.
    for (const char* name : {PLAYER_ITEM_DID_CHANGED, PLAYER_STATE_DID_CHANGED})
        stage::NotificationCenter::shared().addObserver(target, name,
                                                        [&seen, name](stage::Ref*) { seen.push_back(name); });
    exports::SoundsAndroid::musicChanged();
    EXPECT_TRUE(seen.empty());
    frames(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{PLAYER_ITEM_DID_CHANGED, PLAYER_STATE_DID_CHANGED}));
    // The observers refer to a local list, so they have to go before the test returns.
    stage::NotificationCenter::shared().removeAllObservers(target);
}

// Each answer here has the wrong type, length or shape, and the calls must turn it into a null
// cover, an empty text or a shorter list instead of failing.
TEST_F(PlayerPanel, AHostThatAnswersGarbageGivesNoCoverAndEmptyTexts)
{
    storeChoice("UPDATE music SET current_playing=3");
    struct Case {
        const char* name;
        host::Value cover;
    };
    // A 350 x 350 cover at 4 bytes a pixel takes 490,000 bytes. The long array has 490,004, so a
    // surplus is refused just like a shortage and is not cut to fit.
    const Case cases[] = {
        {"short array", host::Value(host::Value::Bytes(10, 0))},
        {"long array", host::Value(host::Value::Bytes(350 * 350 * 4 + 4, 0))},
        {"text", host::Value("cover")},
        {"null", host::Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_registry->addValue(Sounds, "getAlbumImage", "(ZII)[B", c.cover);
        EXPECT_EQ(SoundsOnPlatform::getCurrentPlayingAlbumImage({350, 350}), nullptr);
    }
    m_registry->addValue(Sounds, "getSongName", "(Z)Ljava/lang/String;", host::Value(42));
    EXPECT_EQ(SoundsOnPlatform::getCurrentPlayingSong(), "");
    // Three entries go in and two lists come out: the text in the middle is skipped, so p2 moves
    // up to index 1. A missing name becomes an empty text and does not drop the entry.
    host::Value::List entries;
    entries.push_back(host::Value(host::Value::Map{{"id", host::Value("p1")}}));
    entries.push_back(host::Value("not a map"));
    entries.push_back(host::Value(host::Value::Map{{"name", host::Value(7)}, {"id", host::Value("p2")}}));
    m_registry->addValue(Sounds, "getPlaylists", "()[Ljava/util/HashMap;", host::Value(entries));
    auto* lists = SoundsOnPlatform::getPlaylists();
    ASSERT_EQ(lists->count(), 2u);
    EXPECT_EQ(lists->at(0)->getPlayListName(), std::optional<std::string>(""));
    EXPECT_EQ(lists->at(1)->getPlayListId(), std::optional<std::string>("p2"));
    m_registry->addValue(Sounds, "getArtists", "()[Ljava/util/HashMap;", host::Value());
    // A null answer still gives a list object, so callers can ask for its count without a null
    // check.
    EXPECT_EQ(SoundsOnPlatform::getArtists()->count(), 0u);
}

} // namespace
