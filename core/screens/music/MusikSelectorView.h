#pragma once

// MusikSelectorView: the music selector: a header, a close button and five rows
// (no music, artists, playlist, shuffle all, current playing), top to bottom. Rows
// forward their presses to the delegate. The variants (MusikSelectorIPhone, HDPI,
// XHDPI; view id 15) place it for their screen class.
//
//   auto* view = ViewFactory::createViewAs<MusikSelectorView>(ViewFactory::MusikSelectorId);
//   view->setDelegate(selector);
//   view->setSelectedCellState(ArtistMusic);

#include "data/CurMusicType.h"
#include "screens/music/MusicViews.h"
#include "screens/music/QMusicSelectButton.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "ui/KVLabelTTF.h"

#include <array>

class MusikSelectorController;

class MusikSelectorView : public stage::Layer {
public:
    struct Layout {
        MusicViews::HeaderRows top; // tall, as are the rows
        float rowsX;
        std::array<float, 5> rowsY; // top to bottom
    };

    // Not retained: the controller owns this view.
    MusikSelectorController* getDelegate() const { return m_delegate; }
    void setDelegate(MusikSelectorController* delegate) { m_delegate = delegate; }
    KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    stage::Button* getCloseButton() const { return m_closeButton; }
    QMusicSelectButton* getNoMusicButton() const { return m_rows[0]; }
    QMusicSelectButton* getArtistsButton() const { return m_rows[1]; }
    QMusicSelectButton* getPlaylistButton() const { return m_rows[2]; }
    QMusicSelectButton* getShuffleAllButton() const { return m_rows[3]; }
    QMusicSelectButton* getCurrentPlayingButton() const { return m_rows[4]; }

    // Marks exactly the row of the kind.
    void setSelectedCellState(CurMusicType state);

    void noMusicButtonPressed();
    void artistButtonPressed();
    void playListButtonPressed();
    void shuffleAllButtonPressed();
    void currentPlayingButtonPressed();
    void closeButtonPressed();

protected:
    MusikSelectorView() = default;
    using stage::Layer::init;
    bool init(const Layout& layout);

private:
    MusikSelectorController* m_delegate = nullptr;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<stage::Button> m_closeButton;
    std::array<stage::RefPtr<QMusicSelectButton>, 5> m_rows;
};
