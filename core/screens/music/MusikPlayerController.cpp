/*
 * Connects the player panel to the host player. Button presses only send commands to
 * SoundsOnPlatform; the labels, cover and play picture change when a notification arrives and the
 * handlers read the current state again. Observers live from onEnter to onExit. showOver takes the
 * touches from the screen below, and closeAnimationEnd gives them back once the panel has slid
 * out.
 */
#include "screens/music/MusikPlayerController.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/QMusicState.h"
#include "engine/Analytics.h"
#include "engine/SoundsOnPlatform.h"
#include "events/NotificationNames.h"
#include "screens/music/MusicViews.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/NotificationCenter.h"
#include "stage/Texture2D.h"
#include "stage/TextureCache.h"

bool MusikPlayerController::init()
{
    if (!stage::Layer::init())
        return false;
    m_view = ViewFactory::createViewAs<MusicPlayerView>(ViewFactory::MusicPlayerId);
    if (!m_view)
        return false;
    addChild(m_view);
    m_view->setDelegate(this);
    return true;
}

MusikPlayerController* MusikPlayerController::showOver(stage::Node* screen)
{
    MusikPlayerController* player = screen ? create() : nullptr;
    if (!player)
        return nullptr;
    // Comes before addChild, so the new panel is not among the children whose touches are switched
    // off.
    UIUtils::setTouchesEnabledForNodeAndChilds(screen, false);
    player->setPosition(0, HiddenY);
    screen->addChild(player);
    MusicViews::slideTo(player, {0, 0});
    return player;
}

void MusikPlayerController::onEnter()
{
    stage::Layer::onEnter();
    // Notifications sent before the panel entered were not seen, so both handlers run once by
    // hand. They ignore their argument, which is why null will do.
    playerStateDidChanged(nullptr);
    playerItemDidChanged(nullptr);
    auto& center = stage::NotificationCenter::shared();
    center.addObserver(this, PLAYER_STATE_DID_CHANGED, [this](stage::Ref* node) { playerStateDidChanged(node); });
    center.addObserver(this, PLAYER_ITEM_DID_CHANGED, [this](stage::Ref* node) { playerItemDidChanged(node); });
    center.addObserver(this, MUSIC_STATE_UPDATED, [this](stage::Ref* node) { playerItemDidChanged(node); });
}

void MusikPlayerController::onExit()
{
    auto& center = stage::NotificationCenter::shared();
    // The observers capture this, so each name added in onEnter has to be removed here.
    center.removeObserver(this, PLAYER_STATE_DID_CHANGED);
    center.removeObserver(this, PLAYER_ITEM_DID_CHANGED);
    center.removeObserver(this, MUSIC_STATE_UPDATED);
    stage::Layer::onExit();
}

void MusikPlayerController::playerStateDidChanged(stage::Ref*)
{
    m_view->setIconForState(SoundsOnPlatform::isMusikPlaying() ? MusikPlayerPlaying : MusikPlayerPaused);
}

void MusikPlayerController::playerItemDidChanged(stage::Ref*)
{
    DAO* dao = DAO::sharedObject();
    // A missing DAO is treated like a stored choice of no music: blank labels and the empty cover.
    const bool noMusic = !dao || dao->getMusicState()->getState() == NoMusic;
    if (noMusic) {
        m_view->getArtistLabel()->setString(" ");
        m_view->getSongLabel()->setString(" ");
        showArtwork(nullptr);
        return;
    }
    m_view->getArtistLabel()->setString(SoundsOnPlatform::getCurrentPlayingArtist());
    m_view->getSongLabel()->setString(SoundsOnPlatform::getCurrentPlayingSong());
    // The RefPtr holds the cover until the sprite has it; a null cover makes showArtwork fall back
    // to EmptyCover.
    stage::RefPtr<stage::Texture2D> cover = SoundsOnPlatform::getCurrentPlayingAlbumImage(m_view->getAlbumImageSize());
    showArtwork(cover);
}

void MusikPlayerController::showArtwork(stage::Texture2D* cover)
{
    stage::Sprite* artwork = m_view->getArtworkSprite();
    stage::Texture2D* texture = cover ? cover : stage::TextureCache::getInstance()->addImage(EmptyCover);
    artwork->setTexture(texture);
    // Covers can differ in size, so the rectangle is set to the whole of the new texture. If even
    // EmptyCover does not load, the rectangle stays as it was.
    if (texture)
        artwork->setTextureRect({{0, 0}, texture->getContentSize()});
    artwork->setVisible(true);
}

void MusikPlayerController::playPauseButtonPressed() { SoundsOnPlatform::playPauseBackMusic(); }

void MusikPlayerController::nextMusicMusicButtonPressed() { SoundsOnPlatform::nextBackMusic(); }

void MusikPlayerController::previousMusicButtonPressed() { SoundsOnPlatform::previousBackMusic(); }

void MusikPlayerController::chooseMusik()
{
    Analytics::logEvent("SET_MUSIC_FROM_SETTINGS_SCREEN_EVENT");
    // The selector becomes a child of this panel, which loses its touches until the selector
    // closes.
    MusikSelectorController::showOver(this);
}

void MusikPlayerController::closeButtonPressed()
{
    // Keeps x and goes back up to HiddenY; the panel stays in the tree until the slide ends.
    MusicViews::slideTo(this, {getPositionX(), HiddenY}, [this] { closeAnimationEnd(); });
}

void MusikPlayerController::closeAnimationEnd()
{
    // removeFromParent may drop the last other reference, so this one keeps the object alive until
    // the function returns.
    stage::RefPtr<MusikPlayerController> keep = this;
    // Has to come before removeFromParent, after which the screen can no longer be reached through
    // getParent.
    if (stage::Node* parent = getParent())
        UIUtils::setTouchesEnabledForNodeAndChilds(parent, true);
    removeFromParent();
}
