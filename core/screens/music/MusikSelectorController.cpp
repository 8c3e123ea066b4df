/*
 * Lets the runner pick what plays and keeps the stored choice and the view in step. A direct
 * choice goes through storeChoice, which writes it to the DAO and posts MUSIC_STATE_UPDATED; this
 * panel observes that name itself, so musicStateChanged then refreshes the view and marks a
 * change. Artists and playlists open a list panel through openList instead. The host player gets
 * the result in closeAnimationEnd, and only if a change was marked.
 */
#include "screens/music/MusikSelectorController.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/QMusicState.h"
#include "data/QUtils.h"
#include "engine/Analytics.h"
#include "engine/SoundsOnPlatform.h"
#include "events/NotificationNames.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusicViews.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"

bool MusikSelectorController::init()
{
    if (!stage::Layer::init())
        return false;
    m_view = ViewFactory::createViewAs<MusikSelectorView>(ViewFactory::MusikSelectorId);
    if (!m_view)
        return false;
    addChild(m_view);
    m_view->setDelegate(this);
    // Runs while the selector is being made, before onEnter first shows the stored choice.
    QUtils::checkMusicLibraryState(SoundsOnPlatform::getMusicLibraryLastModifiedDate());
    return true;
}

MusikSelectorController* MusikSelectorController::showOver(stage::Node* screen)
{
    MusikSelectorController* selector = screen ? create() : nullptr;
    if (!selector)
        return nullptr;
    // Done before addChild, so the selector itself keeps its touches.
    UIUtils::setTouchesEnabledForNodeAndChilds(screen, false);
    selector->setPosition(OffScreenX, 0);
    screen->addChild(selector);
    MusicViews::slideTo(selector, {0, 0});
    return selector;
}

void MusikSelectorController::onEnter()
{
    stage::Layer::onEnter();
    stage::NotificationCenter::shared().addObserver(this, MUSIC_STATE_UPDATED,
                                                    [this](stage::Ref*) { musicStateChanged(); });
    // Fills the view from the stored choice, but also sets m_smthChanged, so the reset has to
    // follow it.
    musicStateChanged();
    // Only what is chosen while the selector is open counts as a change.
    m_smthChanged = false;
}

void MusikSelectorController::onExit()
{
    stage::NotificationCenter::shared().removeObserver(this, MUSIC_STATE_UPDATED);
    stage::Layer::onExit();
}

void MusikSelectorController::musicStateChanged()
{
    DAO* dao = DAO::sharedObject();
    if (!dao || !m_view)
        return;
    stage::RefPtr<QMusicState> state = dao->getMusicState();
    // Without an id the label keeps its text; an id without a name blanks it. The artist label
    // below works the same way.
    if (state->getPlayListId() && !state->getPlayListId()->empty())
        m_view->getPlaylistButton()->getSubLabel()->setString(state->getPlayListName().value_or(""));
    if (state->getArtistId() && !state->getArtistId()->empty())
        m_view->getArtistsButton()->getSubLabel()->setString(state->getArtistName().value_or(""));
    // Set on each announcement without comparing, so picking the same choice again also counts as
    // a change.
    m_smthChanged = true;
    m_view->setSelectedCellState(state->getState());
}

// playPauseBackMusic is a toggle, so it is called only when the playing state equals
// pauseIfPlaying. With true, playing music is paused and silence stays; with false, silence is
// started and playing music goes on.
void MusikSelectorController::storeChoice(CurMusicType choice, bool pauseIfPlaying)
{
    // The toggle runs before the new choice is stored, so it acts on what played
    // under the previous one.
    if (SoundsOnPlatform::isMusikPlaying() == pauseIfPlaying)
        SoundsOnPlatform::playPauseBackMusic();
    // Stored before the post, because musicStateChanged reads the choice back from the DAO. The
    // post goes out even without a DAO.
    if (DAO* dao = DAO::sharedObject())
        dao->updateCurrentMusicState(choice);
    stage::NotificationCenter::shared().postNotification(MUSIC_STATE_UPDATED);
}

void MusikSelectorController::selectNoMusicPressed()
{
    Analytics::logEvent("NO_MUSIC_SELECTED_EVENT");
    storeChoice(NoMusic, true);
}

void MusikSelectorController::selectShuffleAllPressed()
{
    Analytics::logEvent("SHUFFLE_ALL_SELECTED_EVENT");
    // Pauses what plays now; the shuffled music is left to setiPodMusic when the selector closes.
    storeChoice(ShuffleAllMusic, true);
}

void MusikSelectorController::selectCurrentPlayingPressed()
{
    Analytics::logEvent("CURRENT_PLAYING_SELECTED_EVENT");
    // Starts the device player when it is silent.
    storeChoice(CurrentPlayingMusic, false);
}

void MusikSelectorController::selectArtistPressed()
{
    Analytics::logEvent("ARTISTS_SELECTED_EVENT");
    openList(ArtistMusic);
}

void MusikSelectorController::selectPlaylistPressed()
{
    Analytics::logEvent("PLAYLIST_SELECTED_EVENT");
    openList(PlaylistMusic);
}

void MusikSelectorController::openList(CurMusicType listKind)
{
    // A fresh state tells the list panel which kind to show. The stored state is only read here,
    // for its shuffle setting, so opening a list does not change the choice.
    stage::RefPtr<QMusicState> list = QMusicState::create();
    list->setState(listKind);
    if (DAO* dao = DAO::sharedObject())
        list->setShuffleAlbums(dao->getMusicState()->getShuffleAlbums());
    MusicAlbumController* panel = MusicAlbumController::create(list);
    if (!panel)
        return;
    // Comes after the null check, so a panel that cannot be made leaves the selector usable, and
    // before addChild, so the list panel keeps its touches.
    UIUtils::setTouchesEnabledForNodeAndChilds(this, false);
    // Starts one window width to the right, not at the fixed OffScreenX the selector itself uses.
    panel->setPosition(stage::Director::getInstance()->getWinSize().width, 0);
    addChild(panel);
    MusicViews::slideTo(panel, {0, 0});
}

void MusikSelectorController::closeButtonPressed()
{
    // Every screen class leaves to the same x.
    MusicViews::slideTo(this, {OffScreenX, getPositionY()}, [this] { closeAnimationEnd(); });
}

void MusikSelectorController::closeAnimationEnd()
{
    // Keeps the selector alive through removeFromParent, which may drop the last other reference.
    stage::RefPtr<MusikSelectorController> keep = this;
    if (stage::Node* parent = getParent())
        UIUtils::setTouchesEnabledForNodeAndChilds(parent, true);
    // Waiting until the close means several choices in one visit, say shuffle and then no music,
    // lead to one call here.
    if (m_smthChanged)
        SoundsOnPlatform::setiPodMusic();
    removeFromParent();
}
