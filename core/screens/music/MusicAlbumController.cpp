/*
 * Runs one music list panel: works out which list to show, loads its entries, answers the view's
 * questions about rows and acts on taps. kind() derives the list from m_musicState, and the other
 * methods branch on it, so changing that state changes how rows are counted and read. onEnter()
 * loads m_musicCollections and then reloads the table, which reads back through numberOfRows() and
 * rowTitle(). A choice is stored through DAO before it is announced. Panels leave by a slide whose
 * callback removes them from their parent.
 */
#include "screens/music/MusicAlbumController.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "engine/SoundsOnPlatform.h"
#include "events/NotificationNames.h"
#include "screens/music/MusicViews.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"

namespace {

float windowWidth() { return stage::Director::getInstance()->getWinSize().width; }

// The call is made only while music is playing, as its name covers both playing and pausing.
void pauseIfPlaying()
{
    if (SoundsOnPlatform::isMusikPlaying())
        SoundsOnPlatform::playPauseBackMusic();
}

} // namespace

bool MusicAlbumController::init(QMusicState* state)
{
    if (!stage::Layer::init() || !state)
        return false;
    m_musicState = state;
    m_musicCollections = stage::Array<QMusicState>::create();
    m_view = ViewFactory::createViewAs<MusicAlbumView>(ViewFactory::MusicAlbumViewId);
    // The view needs the state here because the list kind decides whether it builds a shuffle row.
    // Its delegate is set only afterwards, so until then the view reports zero rows; onEnter()
    // fills the table.
    if (!m_view || !m_view->init(state))
        return false;
    addChild(m_view);
    m_view->setDelegate(this);
    return true;
}

MusicAlbumController::ListKind MusicAlbumController::kind() const
{
    if (m_musicState->getState() == PlaylistMusic)
        return ListKind::Playlists;
    if (m_musicState->getState() != ArtistMusic)
        return ListKind::None;
    // The presence of an artist id is what separates the two artist lists: without one the panel
    // lists artists, with one that artist's albums.
    return m_musicState->getArtistId() ? ListKind::Albums : ListKind::Artists;
}

void MusicAlbumController::onEnter()
{
    stage::Layer::onEnter();
    // Read afresh each time: the host's library may have changed meanwhile.
    switch (kind()) {
    case ListKind::Artists:
        m_view->getHeaderLabel()->setString(LocalizedText::get("SELECT_ARTIST", "SELECT ARTIST"));
        m_musicCollections = SoundsOnPlatform::getArtists();
        break;
    case ListKind::Albums:
        m_view->getHeaderLabel()->setString(m_musicState->getArtistName().value_or(""));
        m_musicCollections = SoundsOnPlatform::getAlbumsForArtist(*m_musicState->getArtistId());
        // Albums and playlists set the shuffle mark on entry; the artists list has no such row to
        // mark.
        m_view->setShuffleOn(m_musicState->getShuffleAlbums());
        break;
    case ListKind::Playlists:
        m_view->getHeaderLabel()->setString(LocalizedText::get("SELECT_PLAYLIST", "SELECT PLAYLIST"));
        m_musicCollections = SoundsOnPlatform::getPlaylists();
        m_view->setShuffleOn(m_musicState->getShuffleAlbums());
        break;
    case ListKind::None:
        m_view->getHeaderLabel()->setString("");
        m_musicCollections = stage::Array<QMusicState>::create();
        break;
    }
    // Comes after the switch because the table counts and titles its rows from m_musicCollections.
    m_view->getTableView()->reloadData();
}

unsigned MusicAlbumController::numberOfRows() const
{
    // A null collection counts as empty. An artist with 4 albums gives 5 rows, and one with none
    // still gives the "all songs" row.
    const unsigned entries = m_musicCollections ? static_cast<unsigned>(m_musicCollections->count()) : 0;
    switch (kind()) {
    case ListKind::Albums: return entries + 1; // row 0: all songs of the artist
    case ListKind::None: return 0;
    default: return entries;
    }
}

std::string MusicAlbumController::rowTitle(unsigned idx) const
{
    const ListKind list = kind();
    if (list == ListKind::Albums && idx == 0)
        return LocalizedText::get("ALL_SONGS", "ALL SONGS");
    // Album rows sit one below their entries: row 3 reads entry 2. Row 0 has returned above, so
    // idx - 1 cannot wrap round.
    QMusicState* entry
        = m_musicCollections ? m_musicCollections->at(list == ListKind::Albums ? idx - 1 : idx) : nullptr;
    if (!entry)
        return "";
    // Artist and album entries both take their text from getArtistName(); a missing name gives an
    // empty row.
    return (list == ListKind::Playlists ? entry->getPlayListName() : entry->getArtistName()).value_or("");
}

bool MusicAlbumController::rowsOpenLists() const { return kind() == ListKind::Artists; }

void MusicAlbumController::tableCellTouched(unsigned idx)
{
    switch (kind()) {
    case ListKind::Artists: {
        QMusicState* artist = m_musicCollections ? m_musicCollections->at(idx) : nullptr;
        if (!artist)
            return;
        // A fresh state is built for the next panel, leaving this one's untouched. Setting the
        // artist id is what makes the new panel's kind() report albums.
        stage::RefPtr<QMusicState> albums = QMusicState::create();
        albums->setState(ArtistMusic);
        albums->setArtistId(artist->getArtistId().value_or(""));
        albums->setArtistName(artist->getArtistName().value_or(""));
        albums->setShuffleAlbums(m_musicState->getShuffleAlbums());
        albums->setIsAlbum(false);
        replaceWith(MusicAlbumController::create(albums));
        break;
    }
    case ListKind::Albums: chooseAlbumRow(idx); break;
    case ListKind::Playlists: choosePlaylist(idx); break;
    case ListKind::None: break;
    }
}

void MusicAlbumController::replaceWith(MusicAlbumController* panel)
{
    stage::Node* parent = getParent();
    // With no new panel or no parent nothing moves, and the current list stays in place.
    if (!panel || !parent)
        return;
    // Starts one window width to the right, just out of sight, and slides to x = 0. This panel is
    // removed by the slide's callback, so it stays behind the new one meanwhile.
    panel->setPosition(windowWidth(), 0);
    parent->addChild(panel);
    MusicViews::slideTo(panel, {0, 0}, [this] { removeSelf(); });
}

void MusicAlbumController::chooseAlbumRow(unsigned idx)
{
    stage::RefPtr<QMusicState> chosen;
    if (idx == 0) {
        // Row 0 reuses the panel's own state, which already names the artist, and marks it as not
        // an album. Other rows use the listed entry.
        chosen = m_musicState;
        chosen->setIsAlbum(false);
    } else {
        chosen = m_musicCollections ? m_musicCollections->at(idx - 1) : nullptr;
        if (!chosen)
            return;
        chosen->setState(ArtistMusic);
    }
    // Music is paused before the new choice is stored, and only once a valid entry has been found.
    pauseIfPlaying();
    if (DAO* dao = DAO::sharedObject())
        dao->updateArtistValues(chosen);
    slideOutAndAnnounce();
}

void MusicAlbumController::choosePlaylist(unsigned idx)
{
    QMusicState* chosen = m_musicCollections ? m_musicCollections->at(idx) : nullptr;
    if (!chosen)
        return;
    pauseIfPlaying();
    chosen->setState(PlaylistMusic);
    if (DAO* dao = DAO::sharedObject())
        dao->updatePlayListValues(chosen);
    slideOutAndAnnounce();
}

void MusicAlbumController::slideOutAndAnnounce()
{
    // The notification does not wait for the slide. Both callers store the choice first, so
    // listeners reading it from DAO find the new one.
    MusicViews::slideTo(this, {windowWidth(), getPositionY()}, [this] { closeAnimationEnd(); });
    stage::NotificationCenter::shared().postNotification(MUSIC_STATE_UPDATED);
}

void MusicAlbumController::shufflePressed()
{
    const bool shuffle = !m_musicState->getShuffleAlbums();
    m_musicState->setShuffleAlbums(shuffle);
    // Kept even when the panel closes without a choice.
    if (DAO* dao = DAO::sharedObject())
        dao->setShuffleAlbum(shuffle);
    m_view->setShuffleOn(shuffle);
}

void MusicAlbumController::closeButtonPressed()
{
    stage::Node* parent = getParent();
    if (kind() == ListKind::Albums && parent) {
        // Back to the artists list, which waits under this panel as it slides away.
        stage::RefPtr<QMusicState> artists = QMusicState::create();
        artists->setState(ArtistMusic);
        // The flag is read from DAO, where shufflePressed() stores it, so a change made in this
        // panel carries over to the artists list.
        if (DAO* dao = DAO::sharedObject())
            artists->setShuffleAlbums(dao->getMusicState()->getShuffleAlbums());
        MusicAlbumController* panel = MusicAlbumController::create(artists);
        if (panel) {
            panel->setPosition(0, 0);
            parent->addChild(panel);
            // The new panel was added last and would cover this one; a higher z order keeps this
            // one on top while it slides off.
            parent->reorderChild(this, panel->getZOrder() + 1);
            MusicViews::slideTo(this, {windowWidth(), 0}, [this] { removeSelf(); });
            return;
        }
    }
    // Also reached from an albums panel that has no parent or could not create the artists list.
    // It closes without storing or announcing anything.
    MusicViews::slideTo(this, {windowWidth(), getPositionY()}, [this] { closeAnimationEnd(); });
}

void MusicAlbumController::closeAnimationEnd()
{
    // Touches are switched back on before removal, since getParent() no longer finds the parent
    // afterwards. Moves between artists and albums call removeSelf() directly and skip this step.
    if (stage::Node* parent = getParent())
        UIUtils::setTouchesEnabledForNodeAndChilds(parent, true);
    removeSelf();
}

void MusicAlbumController::removeSelf()
{
    // Held until the function returns, so the object outlives removeFromParent().
    stage::RefPtr<MusicAlbumController> keep = this;
    removeFromParent();
}
