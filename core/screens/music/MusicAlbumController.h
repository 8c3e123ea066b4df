#pragma once

// MusicAlbumController: a music list panel over the selector: the playlists, the
// artists, or the albums of one artist (row 0 stands for all its songs). Choosing
// a playlist or album stores it and slides the panel away; choosing an artist
// slides its albums in. The shuffle row stores its flag at once.
//
//   auto* list = QMusicState::create();
//   list->setState(PlaylistMusic);
//   auto* panel = MusicAlbumController::create(list);
//   panel->setPosition(winWidth, 0);
//   selector->addChild(panel);

#include "data/QMusicState.h"
#include "screens/music/MusicAlbumView.h"
#include "stage/Array.h"
#include "stage/Create.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"

#include <string>

class MusicAlbumController : public stage::Layer {
    STAGE_CREATABLE
public:
    static MusicAlbumController* create(QMusicState* state) { return stage::create<MusicAlbumController>(state); }

    using stage::Layer::init;
    virtual bool init(QMusicState* state);
    virtual MusicAlbumView* getView() const { return m_view; }
    virtual void setView(MusicAlbumView* view) { m_view = view; }
    virtual QMusicState* getMusicState() const { return m_musicState; }
    virtual void setMusicState(QMusicState* state) { m_musicState = state; }
    virtual stage::Array<QMusicState>* getMusicCollections() const { return m_musicCollections; }
    virtual void setMusicCollections(stage::Array<QMusicState>* collections) { m_musicCollections = collections; }

    void onEnter() override;

    // What the view's table shows.
    unsigned numberOfRows() const;
    std::string rowTitle(unsigned idx) const;
    bool rowsOpenLists() const;

    void tableCellTouched(unsigned idx);
    void shufflePressed();
    void closeButtonPressed();

protected:
    MusicAlbumController() = default;

private:
    enum class ListKind { Artists, Albums, Playlists, None };
    ListKind kind() const;
    void chooseAlbumRow(unsigned idx);
    void choosePlaylist(unsigned idx);
    void slideOutAndAnnounce();
    void closeAnimationEnd();
    // The panel's parent may hold its last reference.
    void removeSelf();
    void replaceWith(MusicAlbumController* panel);

    stage::RefPtr<MusicAlbumView> m_view;
    stage::RefPtr<QMusicState> m_musicState;
    stage::RefPtr<stage::Array<QMusicState>> m_musicCollections;
};
