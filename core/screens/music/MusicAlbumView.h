#pragma once

// MusicAlbumView: a music list panel: a header, a close button, for playlists and
// albums a shuffle row, and the list itself (a table filled from the top). It is
// the table's data source and delegate and reads its rows from its controller. The
// variants (MusicAlbumViewIPhone, HDPI, XHDPI; view id 16) place it for their
// screen class and make its cells.
//
//   auto* view = ViewFactory::createViewAs<MusicAlbumView>(ViewFactory::MusicAlbumViewId);
//   view->init(listState);          // the shuffle row only for playlists and albums
//   view->setDelegate(panel);

#include "data/QMusicState.h"
#include "screens/music/MusicViews.h"
#include "screens/music/QArtistCell.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"
#include "ui/KVLabelTTF.h"
#include "ui/KVTableView.h"

class MusicAlbumController;

class MusicAlbumView : public stage::Layer, public stage::TableViewDataSource, public stage::TableViewDelegate {
public:
    struct Layout {
        MusicViews::HeaderRows top;
        stage::Point shuffleButton;
        stage::Point shuffleMark;
        stage::Point shuffleLabel;
        float shuffleFont;
        stage::Size tableWithShuffle, tableWithout;
        stage::Size cell;
    };

    // Builds the panel for the list the state names.
    virtual bool init(QMusicState* state);

    // Not retained: the controller owns this view.
    MusicAlbumController* getDelegate() const { return m_delegate; }
    void setDelegate(MusicAlbumController* delegate) { m_delegate = delegate; }
    stage::Button* getCloseButton() const { return m_closeButton; }
    stage::Button* getShuffleButton() const { return m_shuffleButton; }
    stage::Sprite* getShuffleOnSprite() const { return m_shuffleOnSprite; }
    KVLabelTTF* getShuffleLabel() const { return m_shuffleLabel; }
    KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    KVTableView* getTableView() const { return m_tableView; }

    void tableCellTouched(stage::TableView* table, stage::TableViewCell* cell) override;
    void scrollViewDidScroll(stage::ScrollView*) override { }
    void scrollViewDidZoom(stage::ScrollView*) override { }
    unsigned numberOfCellsInTableView(stage::TableView* table) override;
    void tableCellHighlight(stage::TableView* table, stage::TableViewCell* cell) override;
    void tableCellUnhighlight(stage::TableView* table, stage::TableViewCell* cell) override;
    stage::Size cellSizeForTable(stage::TableView* table) override;
    stage::TableViewCell* tableCellAtIndex(stage::TableView* table, unsigned idx) override;

    // Shows the shuffle-on mark when true.
    virtual void setShuffleOn(bool on);

    void closeButtonPressed();
    void shuffleButtonPressed();

protected:
    MusicAlbumView() = default;
    bool init() override { return stage::Layer::init(); }
    virtual const Layout& layout() const = 0;
    virtual QArtistCell* createCell() const = 0;

private:
    MusicAlbumController* m_delegate = nullptr;
    stage::RefPtr<stage::Button> m_closeButton;
    stage::RefPtr<stage::Button> m_shuffleButton;
    stage::RefPtr<stage::Sprite> m_shuffleOnSprite;
    stage::RefPtr<KVLabelTTF> m_shuffleLabel;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<KVTableView> m_tableView;
};
