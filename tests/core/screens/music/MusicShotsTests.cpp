// Every music panel in each screen class and on tall frames: what matters lies on
// screen without overlapping, and a picture of each is written for review.

#include "SceneGeometry.h"
#include "MusicSceneFixture.h"

#include "data/QMusicState.h"
#include "engine/SoundsOnPlatform.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/Director.h"
#include "stage/Renderer.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using musictest::MusicSceneFixture;
using testsupport::inside;
using testsupport::overlap;
using testsupport::worldBox;

// Selects the case of the switch in the test below. Artists, Albums and Playlists share one case,
// and so do the two player panels, which differ only in the album stored for them.
enum class Panel { Selector, Artists, Albums, Playlists, PlayerWithCover, PlayerWithoutCover };

// The name starts the picture's file name, so two entries with the same name would overwrite each
// other's pictures.
struct Shot {
    const char* name;
    Panel panel;
};

const Shot kPanels[] = {
    {"selector", Panel::Selector},
    {"artists", Panel::Artists},
    {"albums", Panel::Albums},
    {"playlists", Panel::Playlists},
    {"player-cover", Panel::PlayerWithCover},
    {"player-empty", Panel::PlayerWithoutCover},
};
// Width first, then height. Six panels in five frames make 30 tests.
const std::pair<int, int> kFrames[] = {{320, 480}, {480, 800}, {720, 1280}, {360, 640}, {1080, 1920}};

// The first number of the parameter is an index into kPanels, the second one into kFrames.
class MusicShots : public MusicSceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> { };

TEST_P(MusicShots, LookFinishedInTheirScreenClass)
{
    const Shot& shot = kPanels[std::get<0>(GetParam())];
    const auto [width, height] = kFrames[std::get<1>(GetParam())];
    useFrame(width, height);
    // Rebuilt after the frame change so the views are of the new class.
    m_screen->removeAllChildren();

    struct Piece {
        const char* name;
        stage::Node* node;
    };
    // Pieces listed here are only checked to lie on screen. Those in apart get that check too,
    // because they are appended to this list after the switch.
    std::vector<Piece> parts;
    std::vector<Piece> apart; // none of these may overlap one another
    switch (shot.panel) {
    case Panel::Selector: {
        storeChoice("UPDATE music SET current_playing=2, playlist_id='p', playlist_name='Sunday long run', "
                    "artist_id='a', artist_name='Ann'");
        MusikSelectorView* view = openSelector()->getView();
        apart = {{"close", view->getCloseButton()},           {"header", view->getHeaderLabel()},
                 {"none", view->getNoMusicButton()},          {"artists", view->getArtistsButton()},
                 {"playlist", view->getPlaylistButton()},     {"shuffle", view->getShuffleAllButton()},
                 {"current", view->getCurrentPlayingButton()}};
        // What a row carries goes into parts and not into apart: it lies within its row, so the
        // overlap check would report it against the row itself.
        for (QMusicSelectButton* row : {view->getNoMusicButton(), view->getArtistsButton(), view->getPlaylistButton(),
                                        view->getShuffleAllButton(), view->getCurrentPlayingButton()}) {
            parts.push_back({"row title", row->getMainLabel()});
            parts.push_back({"row name", row->getSubLabel()});
            parts.push_back({"row mark", row->getRadioButton()});
        }
        break;
    }
    case Panel::Artists:
    case Panel::Albums:
    case Panel::Playlists: {
        MusikSelectorController* selector = openSelector();
        // Albums have no button of their own on the selector. They are reached by opening the
        // artists and then tapping the first row.
        tapNode(shot.panel == Panel::Playlists ? selector->getView()->getPlaylistButton()
                                               : selector->getView()->getArtistsButton());
        frames(0.3);
        if (shot.panel == Panel::Albums) {
            tapRow(0);
            frames(0.3);
        }
        MusicAlbumView* view = topList()->getView();
        apart = {{"close", view->getCloseButton()}, {"header", view->getHeaderLabel()}};
        // A list may come without a shuffle button. Adding the null pointer would stop the test at
        // the ASSERT_NE below.
        if (view->getShuffleButton())
            apart.push_back({"shuffle", view->getShuffleButton()});
        // Rows the table clips away are not shown.
        const stage::Rect table = worldBox(view->getTableView());
        for (stage::TableViewCell* cell : view->getTableView()->getLiveCells()) {
            if (!inside(worldBox(cell), table))
                continue;
            apart.push_back({"row", cell});
            // The cast is not checked at run time, so all three lists have to build their rows as
            // QArtistCell.
            parts.push_back({"row text", static_cast<QArtistCell*>(cell)->getMainLabel()});
        }
        break;
    }
    case Panel::PlayerWithCover:
    case Panel::PlayerWithoutCover: {
        const bool cover = shot.panel == Panel::PlayerWithCover;
        // With is_album=1 the artist_id column carries the id of an album, here looked up by
        // artist and album title.
        storeChoice("UPDATE music SET current_playing=1, is_album=1, artist_id='"
                    + idOfAlbum(cover ? "Ann" : "bob", cover ? "First" : "Solo") + "'");
        // The choice has to be in the database before this call and before the player opens, or
        // neither could see it.
        SoundsOnPlatform::setiPodMusic();
        MusicPlayerView* view = openPlayer()->getView();
        apart = {{"close", view->getCloseButton()},         {"choose", view->getChooseMusikButton()},
                 {"artwork", view->getArtworkSprite()},     {"artist", view->getArtistLabel()},
                 {"play", view->getPlayPauseMusicButton()}, {"previous", view->getPreviousMusicButton()},
                 {"next", view->getNextMusicButton()}};
        // The two lines sit close: their boxes may touch, their middles may not pass.
        parts = {{"song", view->getSongLabel()}};
        const stage::Rect artist = worldBox(view->getArtistLabel());
        const stage::Rect song = worldBox(view->getSongLabel());
        // World y grows upwards, so origin.y is a box's lower edge. With an artist box from 200 to
        // 240, the top of the song box must stay below 220.
        EXPECT_LT(song.origin.y + song.size.height, artist.origin.y + artist.size.height / 2);
        // The song line must also stay above the play button, though its lower edge may dip by
        // less than one unit under the button's top.
        EXPECT_GT(song.origin.y, worldBox(view->getPlayPauseMusicButton()).origin.y
                                     + worldBox(view->getPlayPauseMusicButton()).size.height - 1);
        break;
    }
    }
    frames(0.1);

    auto* director = stage::Director::sharedDirector();
    // In a cut frame the visible area is smaller than the design size, so pieces are measured
    // against what is really shown.
    const stage::Rect screen{director->getVisibleOrigin(), director->getVisibleSize()};
    for (const Piece& part : apart)
        parts.push_back(part);
    const float designWidth = director->getWinSize().width;
    for (const Piece& part : parts) {
        ASSERT_NE(part.node, nullptr) << part.name;
        // A box at least as wide as the design, less one unit, takes the screen's left edge and
        // width. Only its height and vertical place can then fail the check.
        stage::Rect box = worldBox(part.node);
        // Full-width row pictures may lose their ends to a cut frame; what they carry may not.
        if (box.size.width >= designWidth - 1)
            box = {{screen.origin.x, box.origin.y}, {screen.size.width, box.size.height}};
        EXPECT_TRUE(inside(box, screen)) << part.name << " off screen";
    }
    // Each pair is compared once: seven pieces give 21 comparisons. The null check above has
    // already run for these nodes, so worldBox gets real ones.
    for (size_t i = 0; i < apart.size(); ++i)
        for (size_t j = i + 1; j < apart.size(); ++j)
            EXPECT_FALSE(overlap(worldBox(apart[i].node), worldBox(apart[j].node), 0.5f))
                << apart[i].name << " overlaps " << apart[j].name;

    // A failed EXPECT above does not end the test, so a panel with a layout error still gets its
    // picture, for example selector-320x480.png.
    const fs::path dir = fs::path(VELORA_SHOTS_DIR);
    fs::create_directories(dir);
    stage::Renderer renderer;
    ASSERT_TRUE(renderer.renderRunningScene());
    EXPECT_TRUE(renderer.snapshot(
        (dir / (std::string(shot.name) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
            .string()));
}

// Range leaves out its end, so the indexes run from 0 to size - 1, and a row added to either table
// is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Panels, MusicShots,
                         ::testing::Combine(::testing::Range(0, int(std::size(kPanels))),
                                            ::testing::Range(0, int(std::size(kFrames)))));

} // namespace
