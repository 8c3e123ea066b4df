/*
 * Follows a music choice from the tap on a row, through the stored state, to the call made to the
 * host's player when the selector closes. The simple rows store their kind at once; the artist and
 * playlist rows open list panels over the selector, and a row tapped there makes the choice. Tests
 * run frames after each open or close, because the panels slide and a covered panel answers
 * touches only when the one above is gone. They then check three places: the view, the stored
 * state and the recorded host calls. The last tests replace or remove the host's answers.
 */
#include "MusicSceneFixture.h"

#include "data/DAO.h"
#include "data/QMusicState.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "events/NotificationNames.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusicViews.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/Layer.h"
#include "stage/NotificationCenter.h"
#include "stage/Sprite.h"

namespace {

using musictest::MusicSceneFixture;
using Selection = MusicSceneFixture;

// Asks the controller for each title and not the table's cells, so rows outside the visible part
// are included.
std::vector<std::string> rowTitles(MusicAlbumController* list)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < list->numberOfRows(); ++i)
        out.push_back(list->rowTitle(i));
    return out;
}

// The order is fixed: no music, artists, playlist, shuffle all, current playing. Comparing all
// five at once also catches a second mark left on by mistake.
std::vector<bool> marks(MusikSelectorView* view)
{
    return {view->getNoMusicButton()->getRadioButton()->isVisible(),
            view->getArtistsButton()->getRadioButton()->isVisible(),
            view->getPlaylistButton()->getRadioButton()->isVisible(),
            view->getShuffleAllButton()->getRadioButton()->isVisible(),
            view->getCurrentPlayingButton()->getRadioButton()->isVisible()};
}

TEST_F(Selection, OpeningShowsTheStoredNamesAndMarksOnlyTheStoredKind)
{
    // Names are stored for both a playlist and an artist, but the kind is playlist. Both names
    // must show, while only the third mark is lit.
    storeChoice("UPDATE music SET current_playing=2, playlist_id='p1', playlist_name='Road trip', "
                "artist_id='a1', artist_name='Ann'");
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    ASSERT_NE(selector, nullptr);
    MusikSelectorView* view = selector->getView();
    EXPECT_EQ(view->getPlaylistButton()->getSubLabel()->getString(), "Road trip");
    EXPECT_EQ(view->getArtistsButton()->getSubLabel()->getString(), "Ann");
    EXPECT_EQ(marks(view), (std::vector<bool>{false, false, true, false, false}));
    // Arrows on the rows that open a list, except the chosen one.
    EXPECT_TRUE(view->getArtistsButton()->getArrowSprite()->isVisible());
    EXPECT_FALSE(view->getPlaylistButton()->getArrowSprite()->isVisible());
    EXPECT_FALSE(view->getShuffleAllButton()->getArrowSprite()->isVisible());
    EXPECT_FALSE(selector->getSmthChanged()) << "what was stored before does not count as a change";
}

TEST_F(Selection, ALibraryWithAnotherStampFallsBackToNoMusicOnce)
{
    // The fixture stores the stamp 34343, which the library check accepts. The 1 written here
    // differs, so opening the selector alone must drop the stored playlist.
    storeChoice("UPDATE music SET current_playing=2, playlist_id='p1', playlist_name='Road trip', last_modified='1'");
    openSelector();
    EXPECT_EQ(stored()->getState(), NoMusic);
    // Passes for an id that is missing as well as for an empty one; only a remaining text fails.
    EXPECT_FALSE(stored()->getPlayListId().has_value() && !stored()->getPlayListId()->empty());
    // The new stamp is stored along with the reset, so the next opening finds it matching and
    // leaves the choice alone.
    EXPECT_EQ(DAO::sharedObject()->getLastMusicLibraryModifiedDate(), std::optional<std::string>("34343"));
}

TEST_F(Selection, ClosingWithoutAChangeHandsNothingToThePlayer)
{
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    EXPECT_EQ(callCount("setShuffleAll") + callCount("setArtist") + callCount("setAlbum") + callCount("setPlaylist"),
              0);
    EXPECT_EQ(selector->getParent(), nullptr) << "removed";
    EXPECT_TRUE(m_screen->isTouchEnabled()) << "the screen below answers touches again";
}

TEST_F(Selection, TheSimpleKindsAreStoredAtOnceAndHandedOverOnClose)
{
    struct Case {
        const char* name;
        CurMusicType kind;
        // Used only as a yes or no below: where it is null, the count of setShuffleAll must be 0.
        const char* hostCall; // made when the selector closes
    };
    const Case cases[] = {
        {"shuffle all", ShuffleAllMusic, "setShuffleAll"},
        {"no music", NoMusic, nullptr},
        {"current playing", CurrentPlayingMusic, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry keeps its calls over the rounds, so without this the shuffle call of the
        // first round would count in the next two.
        m_registry->clearCalls();
        stage::RefPtr<MusikSelectorController> selector = openSelector();
        MusikSelectorView* view = selector->getView();
        QMusicSelectButton* row = c.kind == ShuffleAllMusic ? view->getShuffleAllButton()
                                  : c.kind == NoMusic       ? view->getNoMusicButton()
                                                            : view->getCurrentPlayingButton();
        tapNode(row);
        EXPECT_EQ(stored()->getState(), c.kind);
        EXPECT_TRUE(row->getRadioButton()->isVisible());
        tapNode(view->getCloseButton());
        frames(0.3);
        EXPECT_EQ(callCount("setShuffleAll"), c.hostCall ? 1 : 0);
        // setiPodMusic runs after every change, even of the same kind.
        EXPECT_GE(m_registry->callsTo("com/korvane/utils/TrackingSystems", "logEvent").size(), 1u);
    }
}

// Pressing a row may start or pause the player, and whether it can, and with which flag, depends
// on the choice that was stored before the press. After shuffle all, a silent player is started
// with external false; after current playing, a running one is paused with external true; after no
// music, nothing can be started.
TEST_F(Selection, TheToggleBeforeAChoiceActsUnderThePreviousChoice)
{
    struct Case {
        const char* name;
        int before; // stored choice
        bool playing; // the player plays when the row is pressed
        bool currentRow; // current playing pressed, else no music
        int toggles; // startPauseMusic calls
        bool external; // the flag of the call
        bool playsAfter;
    };
    const Case cases[] = {
        {"current playing after shuffle, silent: starts", ShuffleAllMusic, false, true, 1, false, true},
        {"current playing after no music, silent: cannot start", NoMusic, false, true, 0, false, false},
        {"current playing while playing: left alone", ShuffleAllMusic, true, true, 0, false, true},
        {"no music while playing: pauses", CurrentPlayingMusic, true, false, 1, true, false},
        {"no music when silent: nothing", NoMusic, false, false, 0, false, false},
    };
    auto& player = desktop::SoundsAndroidMusic::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeChoice("UPDATE music SET current_playing=" + std::to_string(c.before));
        // Gives the player songs whatever the round before left behind. The state is then flipped
        // only if it differs from the one wanted, since startPause() is a toggle.
        player.setShuffleAll();
        if (player.isPlaying() != c.playing)
            player.startPause(false);
        // Cleared after the preparation, so that only toggles caused by the selector are counted.
        m_registry->clearCalls();
        stage::RefPtr<MusikSelectorController> selector = openSelector();
        MusikSelectorView* view = selector->getView();
        tapNode(c.currentRow ? view->getCurrentPlayingButton() : view->getNoMusicButton());
        auto toggles = m_registry->callsTo(desktop::SoundsAndroidMusic::HostClass, "startPauseMusic");
        ASSERT_EQ(static_cast<int>(toggles.size()), c.toggles);
        if (!toggles.empty()) {
            EXPECT_EQ(toggles[0].args[0].asBool(), c.external);
        }
        EXPECT_EQ(player.isPlaying(), c.playsAfter);
        EXPECT_EQ(stored()->getState(), c.currentRow ? CurrentPlayingMusic : NoMusic);
        // The panel is taken away without its close button, as this test is about the press alone
        // and not about the hand-over on closing.
        selector->removeFromParent();
    }
}

// There are no separate album fields: an album's id and name go where an artist's would, and only
// the is-album flag tells them apart. The same flag decides that closing calls setAlbum and not
// setArtist.
TEST_F(Selection, ChoosingAnAlbumStoresItInTheArtistFieldsAndHandsItOver)
{
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getArtistsButton());
    frames(0.3);
    // Held in a RefPtr, because the artists list is taken off the screen when the albums come and
    // is still examined after that.
    stage::RefPtr<MusicAlbumController> artists = topList();
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(rowTitles(artists), (std::vector<std::string>{"Ann", "bob", "Unknown artist"}));
    EXPECT_EQ(artists->getView()->getHeaderLabel()->getString(), "SELECT ARTIST");
    EXPECT_EQ(artists->getView()->getShuffleButton(), nullptr) << "no shuffle row for artists";
    EXPECT_FALSE(selector->getView()->getCloseButton()->isTouchEnabled()) << "the selector is covered";

    tapRow(0);
    frames(0.3);
    stage::RefPtr<MusicAlbumController> albums = topList();
    ASSERT_NE(albums, nullptr);
    ASSERT_NE(albums, artists);
    EXPECT_EQ(artists->getParent(), nullptr) << "the artists list went when the albums came";
    EXPECT_EQ(albums->getView()->getHeaderLabel()->getString(), "Ann");
    EXPECT_EQ(rowTitles(albums), (std::vector<std::string>{"ALL SONGS", "First", "Second"}));
    EXPECT_EQ(stored()->getState(), NoMusic) << "opening an artist stores nothing";

    // Rows are 0 ALL SONGS, 1 First, 2 Second, so album number n of the artist is at row n,
    // counted from 1.
    tapRow(2);
    frames(0.3);
    EXPECT_EQ(stored()->getState(), ArtistMusic);
    EXPECT_TRUE(stored()->getIsAlbum());
    EXPECT_EQ(stored()->getArtistId(), std::optional<std::string>(idOfAlbum("Ann", "Second")));
    EXPECT_EQ(stored()->getArtistName(), std::optional<std::string>("Second"));
    EXPECT_EQ(topList(), nullptr) << "the albums panel slid away";
    EXPECT_EQ(selector->getView()->getArtistsButton()->getSubLabel()->getString(), "Second");
    EXPECT_TRUE(selector->getView()->getCloseButton()->isTouchEnabled());

    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    auto calls = m_registry->callsTo(desktop::SoundsAndroidMusic::HostClass, "setAlbum");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), idOfAlbum("Ann", "Second"));
    EXPECT_EQ(callCount("setArtist"), 0);
}

// Row 0 of an album list stores the artist's own id and name with the album flag off, and the
// close then calls setArtist. The queue of one song shows that the player took up bob's music and
// not the whole library.
TEST_F(Selection, AllSongsOfAnArtistIsTheArtistItself)
{
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getArtistsButton());
    frames(0.3);
    tapRow(1); // bob
    frames(0.3);
    tapRow(0);
    frames(0.3);
    EXPECT_EQ(stored()->getState(), ArtistMusic);
    EXPECT_FALSE(stored()->getIsAlbum());
    EXPECT_EQ(stored()->getArtistId(), std::optional<std::string>(idOfArtist("bob")));
    EXPECT_EQ(stored()->getArtistName(), std::optional<std::string>("bob"));
    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    auto calls = m_registry->callsTo(desktop::SoundsAndroidMusic::HostClass, "setArtist");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), idOfArtist("bob"));
    EXPECT_EQ(desktop::SoundsAndroidMusic::shared().queue().size(), 1u);
}

// Where a host offers to add songs: over the selector itself, not over its lists,
// and no longer once it closed.
TEST_F(Selection, TheSelectorIsOnTopOnlyWithoutAListOverIt)
{
    // The check is made on the scene before, during and after the selector's life, so a scene
    // without any selector must give false as well.
    EXPECT_FALSE(MusicViews::selectorOnTop(m_scene.get()));
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    EXPECT_TRUE(MusicViews::selectorOnTop(m_scene.get()));
    tapNode(selector->getView()->getArtistsButton());
    frames(0.3);
    ASSERT_NE(topList(), nullptr);
    EXPECT_FALSE(MusicViews::selectorOnTop(m_scene.get()));
    // Closing the list without a choice is enough to put the selector on top again.
    tapNode(topList()->getView()->getCloseButton());
    frames(0.3);
    EXPECT_TRUE(MusicViews::selectorOnTop(m_scene.get()));
    tapNode(selector->getView()->getCloseButton());
    frames(0.5);
    EXPECT_EQ(selector->getParent(), nullptr);
    EXPECT_FALSE(MusicViews::selectorOnTop(m_scene.get()));
}

// The lists close one step at a time: albums, then artists, then the selector. The selector's
// buttons may answer only after the last list is gone, not after the first close.
TEST_F(Selection, ClosingTheAlbumsReturnsToTheArtistsNotToTheSelector)
{
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getArtistsButton());
    frames(0.3);
    tapRow(0);
    frames(0.3);
    stage::RefPtr<MusicAlbumController> albums = topList();
    tapNode(albums->getView()->getCloseButton());
    frames(0.3);
    EXPECT_EQ(albums->getParent(), nullptr);
    // This is looked up again after the close, because the artists list was removed when the
    // albums opened and one has to be brought back.
    stage::RefPtr<MusicAlbumController> artists = topList();
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(rowTitles(artists).front(), "Ann");
    // The artist opened before must be forgotten on the way back, or the list would still carry an
    // artist's id while showing all artists.
    EXPECT_FALSE(artists->getMusicState()->getArtistId().has_value());
    EXPECT_FALSE(selector->getView()->getCloseButton()->isTouchEnabled()) << "still covered by the artists";

    tapNode(artists->getView()->getCloseButton());
    frames(0.3);
    EXPECT_EQ(topList(), nullptr);
    EXPECT_TRUE(selector->getView()->getCloseButton()->isTouchEnabled());
}

TEST_F(Selection, PlaylistsAreStoredWithTheirIdAndName)
{
    // Artist fields are filled in beforehand to show that choosing a playlist changes only the
    // kind and the playlist's own fields.
    storeChoice("UPDATE music SET artist_id='a9', artist_name='Kept', is_album=1");
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getPlaylistButton());
    frames(0.3);
    stage::RefPtr<MusicAlbumController> list = topList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getView()->getHeaderLabel()->getString(), "SELECT PLAYLIST");
    // The two bytes are the UTF-8 form of a capital E with an acute accent. The letter v is no hex
    // digit, so the escape ends before it.
    EXPECT_EQ(rowTitles(list), (std::vector<std::string>{"Mix", "\xc3\x89vening"}));
    tapRow(0);
    frames(0.3);
    EXPECT_EQ(stored()->getState(), PlaylistMusic);
    EXPECT_EQ(stored()->getPlayListName(), std::optional<std::string>("Mix"));
    // value_or() treats a missing id like an empty one, so both fail here.
    EXPECT_FALSE(stored()->getPlayListId().value_or("").empty());
    EXPECT_EQ(stored()->getArtistName(), std::optional<std::string>("Kept")) << "the artist fields stay";
    EXPECT_TRUE(stored()->getIsAlbum());
    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    auto calls = m_registry->callsTo(desktop::SoundsAndroidMusic::HostClass, "setPlaylist");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), stored()->getPlayListId().value_or(""));
}

// The shuffle flag is separate from the choice: tapping it writes the store at once, and leaving
// the list neither undoes it nor turns it into a choice, so the kind stays no music.
TEST_F(Selection, ShuffleIsStoredAtOnceAndKeptWhenThePanelClosesWithoutAChoice)
{
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getPlaylistButton());
    frames(0.3);
    stage::RefPtr<MusicAlbumController> list = topList();
    ASSERT_NE(list->getView()->getShuffleButton(), nullptr);
    EXPECT_FALSE(list->getView()->getShuffleOnSprite()->isVisible());
    tapNode(list->getView()->getShuffleButton());
    EXPECT_TRUE(stored()->getShuffleAlbums());
    EXPECT_TRUE(list->getView()->getShuffleOnSprite()->isVisible());
    tapNode(list->getView()->getCloseButton());
    frames(0.3);
    EXPECT_TRUE(stored()->getShuffleAlbums());
    EXPECT_EQ(stored()->getState(), NoMusic);

    // The next list starts from the stored flag and the choice carries it to the player.
    tapNode(selector->getView()->getPlaylistButton());
    frames(0.3);
    EXPECT_TRUE(topList()->getView()->getShuffleOnSprite()->isVisible());
    tapRow(0);
    frames(0.3);
    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    auto calls = m_registry->callsTo(desktop::SoundsAndroidMusic::HostClass, "setPlaylist");
    ASSERT_EQ(calls.size(), 1u);
    // The second argument of setPlaylist carries the shuffle flag, which was set in the first list
    // and not touched in the second.
    EXPECT_TRUE(calls[0].args[1].asBool());
}

TEST_F(Selection, AnArtistWithoutAlbumsStillShowsAllSongs)
{
    // Replaces the host's answer with null before any list is opened. The ALL SONGS row must still
    // be there, since it does not come from the host's albums.
    m_registry->addValue(desktop::SoundsAndroidMusic::HostClass, "getAlbumsForArtist",
                         "(Ljava/lang/String;)[Ljava/util/HashMap;", host::Value());
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getArtistsButton());
    frames(0.3);
    tapRow(0);
    frames(0.3);
    EXPECT_EQ(rowTitles(topList()), (std::vector<std::string>{"ALL SONGS"}));
}

TEST_F(Selection, AHostWithoutAMusicLibraryLeavesTheListsEmpty)
{
    // Removes the whole class, so each call of the music screens to the host finds nothing to
    // answer it. The lists must open empty and close normally.
    m_registry->removeClass(desktop::SoundsAndroidMusic::HostClass);
    stage::RefPtr<MusikSelectorController> selector = openSelector();
    tapNode(selector->getView()->getPlaylistButton());
    frames(0.3);
    EXPECT_EQ(topList()->numberOfRows(), 0u);
    tapNode(topList()->getView()->getCloseButton());
    frames(0.3);
    // The choice is stored even though the host cannot act on it, and closing must still finish
    // although the hand-over reaches no player.
    tapNode(selector->getView()->getShuffleAllButton());
    EXPECT_EQ(stored()->getState(), ShuffleAllMusic);
    tapNode(selector->getView()->getCloseButton());
    frames(0.3);
    EXPECT_EQ(selector->getParent(), nullptr);
}

} // namespace
