#pragma once

// MusikPlayerController: the music panel that drops over the run screen or the side
// menu: what plays now (artist, song, cover), play and pause, next and previous,
// and a button that opens the music selector over it. It follows the host player
// through PLAYER_ITEM_DID_CHANGED, PLAYER_STATE_DID_CHANGED and MUSIC_STATE_UPDATED,
// so a song that ends by itself shows without a touch.
//
//   MusikPlayerController::showOver(director->getRunningScene());   // the side menu's way

#include "screens/music/MusicPlayerView.h"
#include "stage/Create.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"

class MusikPlayerController : public stage::Layer {
    STAGE_CREATABLE
public:
    // Where the panel comes from and goes back to.
    static constexpr float HiddenY = 480;
    static constexpr const char* EmptyCover = "main-run/player-empty.png";

    static MusikPlayerController* create() { return stage::create<MusikPlayerController>(); }
    // Switches the screen's touches off and slides a new panel down over it; the
    // panel gives them back when it closes. Null when it cannot be made.
    static MusikPlayerController* showOver(stage::Node* screen);

    virtual MusicPlayerView* getView() const { return m_view; }
    virtual void setView(MusicPlayerView* view) { m_view = view; }

    void onEnter() override;
    void onExit() override;

    void playPauseButtonPressed();
    void nextMusicMusicButtonPressed();
    void previousMusicButtonPressed();
    void closeButtonPressed();
    void chooseMusik();

    void playerStateDidChanged(stage::Ref* node);
    void playerItemDidChanged(stage::Ref* node);

protected:
    MusikPlayerController() = default;
    bool init() override;

private:
    void showArtwork(stage::Texture2D* cover);
    void closeAnimationEnd();

    stage::RefPtr<MusicPlayerView> m_view;
};
