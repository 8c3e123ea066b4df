#pragma once

// MusicPlayerView: the music panel: the cover, the artist and song, play and pause,
// next and previous, and the buttons that close it and open the selector. The
// variants (MusicPlayerIPhone, HDPI, XHDPI; view id 18) place it for their screen
// class and give the cover size asked of the host.
//
//   auto* view = ViewFactory::createViewAs<MusicPlayerView>(ViewFactory::MusicPlayerId);
//   view->setDelegate(player);
//   view->setIconForState(MusikPlayerPlaying);   // the pause picture

#include "screens/music/MusikPlayerState.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

class MusikPlayerController;

class MusicPlayerView : public stage::Layer {
public:
    struct Layout {
        stage::Point artwork; // tall, as are the three player buttons and the labels
        stage::Size albumImage;
        stage::Point closeButton, chooseButton;
        float navFont;
        stage::Size closeMax, chooseMax;
        stage::Point playPause, previous, next;
        stage::Point artistLabel, songLabel;
        float labelFont;
        stage::Size labelMax;
    };

    // Not retained: the controller owns this view.
    MusikPlayerController* getDelegate() const { return m_delegate; }
    void setDelegate(MusikPlayerController* delegate) { m_delegate = delegate; }
    stage::Button* getPlayPauseMusicButton() const { return m_playPauseMusicButton; }
    stage::Button* getNextMusicButton() const { return m_nextMusicButton; }
    stage::Button* getPreviousMusicButton() const { return m_previousMusicButton; }
    stage::Button* getCloseButton() const { return m_closeButton; }
    stage::Button* getChooseMusikButton() const { return m_chooseMusikButton; }
    KVLabelTTF* getArtistLabel() const { return m_artistLabel; }
    KVLabelTTF* getSongLabel() const { return m_songLabel; }
    stage::Sprite* getArtworkSprite() const { return m_artworkSprite; }

    // The size the cover is asked for, in design units.
    virtual stage::Size getAlbumImageSize() const { return layout().albumImage; }
    void setIconForState(int state);

    void playPauseButtonPressed();
    void nextMusicMusicButtonPressed();
    void previousMusicButtonPressed();
    void closeButtonPressed();
    void chooseMusikButtonPressed();

protected:
    MusicPlayerView() = default;
    bool init();
    virtual const Layout& layout() const = 0;

private:
    stage::Button* addButton(void (MusicPlayerView::*pressed)());

    MusikPlayerController* m_delegate = nullptr;
    stage::RefPtr<stage::Button> m_playPauseMusicButton;
    stage::RefPtr<stage::Button> m_nextMusicButton;
    stage::RefPtr<stage::Button> m_previousMusicButton;
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<stage::Button> m_chooseMusikButton;
    stage::RefPtr<KVLabelTTF> m_artistLabel;
    stage::RefPtr<KVLabelTTF> m_songLabel;
    stage::RefPtr<stage::Sprite> m_artworkSprite;
};
