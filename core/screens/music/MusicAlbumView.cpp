/*
 * Builds the list panel's widgets and passes the table's questions and the user's taps on to the
 * controller. init() places everything from the variant's layout() and creates the table with this
 * view as its data source. The controller is set later through setDelegate(), so each use of
 * m_delegate allows for null. Row counts, titles and arrows are fetched from it on demand and not
 * stored here, so a change in its data shows after the table is reloaded.
 */
#include "screens/music/MusicAlbumView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusicViews.h"

namespace {

// Applies the same test as the controller's kind(): playlists, or artist music with an artist id
// set. The two have to agree, or a list would lack its row. A null state gives no row.
bool listHasShuffleRow(const QMusicState* state)
{
    if (!state)
        return false;
    if (state->getState() == PlaylistMusic)
        return true;
    return state->getState() == ArtistMusic && state->getArtistId().has_value();
}

} // namespace

bool MusicAlbumView::init(QMusicState* state)
{
    const Layout& rows = layout();
    // A missing background leaves the panel usable.
    UIUtils::addBackground(this, "general-back.jpg");
    KVLabelTTF* header = nullptr;
    stage::Button* close = nullptr;
    if (!MusicViews::addHeader(
            this, rows.top, false, [this] { closeButtonPressed(); }, header, close))
        return false;
    m_headerLabel = header;
    m_closeButton = close;

    // Without the row the three shuffle members stay null, and so do the results of their getters.
    const bool shuffleRow = listHasShuffleRow(state);
    if (shuffleRow) {
        m_shuffleButton = stage::Button::create(stage::Sprite::create("musik-select-cell.png"));
        m_shuffleOnSprite = stage::Sprite::create("radio-but.png");
        m_shuffleLabel = KVLabelTTF::create(LocalizedText::get("SHUFFLE_SONGS", "SHUFFLE SONGS"), MusicViews::BoldFont,
                                            17, {}, stage::TextHAlignment::Left, stage::TextVAlignment::Center);
        if (!m_shuffleButton || !m_shuffleOnSprite || !m_shuffleLabel)
            return false;
        MusicViews::setPictures(m_shuffleButton, "musik-select-cell.png", "musik-select-cell-pressed.png");
        m_shuffleButton->setPosition(rows.shuffleButton);
        m_shuffleButton->addTargetWithActionForControlEvents(
            this, [this](stage::Ref*, stage::ControlEvent) { shuffleButtonPressed(); },
            stage::ControlEvent::TouchUpInside);
        // The inset moves both ends inwards: with an inset of 10, a mark at x = 300 goes to 290
        // and a label at 20 goes to 30.
        const float inset = MusicViews::sideInset();
        m_shuffleOnSprite->setPosition(rows.shuffleMark.x - inset, rows.shuffleMark.y);
        // Hidden until setShuffleOn() is told the stored flag.
        m_shuffleOnSprite->setVisible(false);
        m_shuffleLabel->setFontSize(rows.shuffleFont);
        m_shuffleLabel->setAnchorPoint({0, 0.5f});
        m_shuffleLabel->setPosition(rows.shuffleLabel.x + inset, rows.shuffleLabel.y);
        // As children of the button, the mark and label are placed in its coordinates and move
        // with it.
        m_shuffleButton->addChild(m_shuffleOnSprite);
        m_shuffleButton->addChild(m_shuffleLabel);
        addChild(m_shuffleButton);
    }

    // The table gets a different size when it has to share the panel with the shuffle row.
    m_tableView = KVTableView::create(this, shuffleRow ? rows.tableWithShuffle : rows.tableWithout);
    if (!m_tableView)
        return false;
    m_tableView->setDirection(stage::ScrollView::Direction::Vertical);
    m_tableView->setVerticalFillOrder(stage::TableView::VerticalFillOrder::TopDown);
    m_tableView->setPosition(0, 0);
    m_tableView->setDelegate(this);
    addChild(m_tableView);
    return true;
}

unsigned MusicAlbumView::numberOfCellsInTableView(stage::TableView*)
{
    // Zero rows before the controller is attached, so a table that asks early stays empty.
    return m_delegate ? m_delegate->numberOfRows() : 0;
}

stage::Size MusicAlbumView::cellSizeForTable(stage::TableView*) { return layout().cell; }

stage::TableViewCell* MusicAlbumView::tableCellAtIndex(stage::TableView* table, unsigned idx)
{
    // The cast gives null both when no cell is free for reuse and when it is of another type;
    // either way the variant makes a new one.
    auto* cell = dynamic_cast<QArtistCell*>(table->dequeueCell());
    if (!cell)
        cell = createCell();
    if (!cell)
        return nullptr;
    // A reused cell still carries its former row's look, so the pressed state, title and arrow are
    // all set again, whatever their values.
    cell->setPressed(false);
    cell->getMainLabel()->setString(m_delegate ? m_delegate->rowTitle(idx) : std::string());
    cell->getArrowSprite()->setVisible(m_delegate && m_delegate->rowsOpenLists());
    return cell;
}

void MusicAlbumView::tableCellTouched(stage::TableView*, stage::TableViewCell* cell)
{
    // Only the row number goes on; the controller maps it to an entry, allowing for the extra
    // first row of an albums list.
    if (m_delegate && cell)
        m_delegate->tableCellTouched(cell->getIdx());
}

void MusicAlbumView::tableCellHighlight(stage::TableView*, stage::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<QArtistCell*>(cell))
        row->setPressed(true);
}

void MusicAlbumView::tableCellUnhighlight(stage::TableView*, stage::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<QArtistCell*>(cell))
        row->setPressed(false);
}

void MusicAlbumView::setShuffleOn(bool on)
{
    // Lists without a shuffle row have no mark, so the call does nothing there.
    if (m_shuffleOnSprite)
        m_shuffleOnSprite->setVisible(on);
}

void MusicAlbumView::closeButtonPressed()
{
    if (m_delegate)
        m_delegate->closeButtonPressed();
}

void MusicAlbumView::shuffleButtonPressed()
{
    if (m_delegate)
        m_delegate->shufflePressed();
}
