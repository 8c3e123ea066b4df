#pragma once

// MusikSelectorController: the panel where the runner chooses what plays: no music,
// an artist or album, a playlist, everything shuffled, or what the device player
// already plays. Each choice is stored at once and announced with
// MUSIC_STATE_UPDATED; when the panel closes after a change, the choice goes to
// the host player. Artists and playlists open a list panel over it.
//
//   MusikSelectorController::showOver(runSettings);   // slides in from x 320

#include "screens/music/MusikSelectorView.h"
#include "stage/Create.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"

class MusikSelectorController : public stage::Layer {
    STAGE_CREATABLE
public:
    // Where a panel of the stack starts and where the selector leaves to.
    static constexpr float OffScreenX = 320;

    static MusikSelectorController* create() { return stage::create<MusikSelectorController>(); }
    // Switches the screen's touches off and slides a new selector in over it; the
    // selector gives them back when it closes. Null when it cannot be made.
    static MusikSelectorController* showOver(stage::Node* screen);

    virtual MusikSelectorView* getView() const { return m_view; }
    virtual void setView(MusikSelectorView* view) { m_view = view; }
    virtual bool getSmthChanged() const { return m_smthChanged; }
    virtual void setSmthChanged(bool changed) { m_smthChanged = changed; }

    void onEnter() override;
    void onExit() override;

    void selectNoMusicPressed();
    void selectArtistPressed();
    void selectPlaylistPressed();
    void selectShuffleAllPressed();
    void selectCurrentPlayingPressed();
    void closeButtonPressed();
    // The stored choice, shown again.
    void musicStateChanged();

protected:
    MusikSelectorController() = default;
    bool init() override;

private:
    void storeChoice(CurMusicType choice, bool pauseIfPlaying);
    void openList(CurMusicType listKind);
    void closeAnimationEnd();

    stage::RefPtr<MusikSelectorView> m_view;
    bool m_smthChanged = false;
};
