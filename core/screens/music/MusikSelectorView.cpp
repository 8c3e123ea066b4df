/*
 * Builds the selector panel from one table of rows and passes presses on to the delegate. A row's
 * index ties everything together: its table entry, its height in the layout, its place in m_rows
 * and the CurMusicType number that marks it. Pressing a row does not mark it here; the mark moves
 * when setSelectedCellState is called.
 */
#include "screens/music/MusikSelectorView.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "screens/music/MusicViews.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/Sprite.h"

namespace {

struct Row {
    const char* key;
    const char* english;
    bool selectable;
    void (MusikSelectorView::*pressed)();
};

} // namespace

bool MusikSelectorView::init(const Layout& layout)
{
    if (!stage::Layer::init())
        return false;
    // A missing background leaves the panel usable.
    UIUtils::addBackground(this, "general-back.jpg");

    // addHeader fills plain pointers, so these locals take the results before the RefPtr members
    // hold them.
    KVLabelTTF* header = nullptr;
    stage::Button* close = nullptr;
    if (!MusicViews::addHeader(
            this, layout.top, true, [this] { closeButtonPressed(); }, header, close))
        return false;
    m_headerLabel = header;
    m_closeButton = close;
    m_headerLabel->setString(LocalizedText::get("MUSIC", "Music"));

    // Keep this order in step with rowsY, the getters that index m_rows and the values of
    // CurMusicType. Moving one entry alone would put a text and its action under another row's
    // mark.
    static const Row rows[5] = {
        {"NO_MUSIC", "NO MUSIC", false, &MusikSelectorView::noMusicButtonPressed},
        {"ARTIST", "ARTIST", true, &MusikSelectorView::artistButtonPressed},
        {"PLAYLIST", "PLAYLIST", true, &MusikSelectorView::playListButtonPressed},
        {"SHUFFLE_ALL", "SHUFFLE ALL", false, &MusikSelectorView::shuffleAllButtonPressed},
        {"CURRENT_PLAYING", "CURRENT PLAYING", false, &MusikSelectorView::currentPlayingButtonPressed},
    };
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i] = ViewFactory::createViewAs<QMusicSelectButton>(ViewFactory::QMusicSelectButtonId);
        if (!m_rows[i])
            return false;
        QMusicSelectButton* row = m_rows[i];
        row->getMainLabel()->setString(LocalizedText::get(rows[i].key, rows[i].english));
        row->setIsSelectable(rows[i].selectable);
        row->setChosen(false);
        row->setPosition(UIUtils::getIphone5PointInSmallClass(layout.rowsX, layout.rowsY[i]));
        // The method pointer is copied, so the lambda does not depend on the loop index.
        auto pressed = rows[i].pressed;
        row->addTargetWithActionForControlEvents(
            this, [this, pressed](stage::Ref*, stage::ControlEvent) { (this->*pressed)(); },
            stage::ControlEvent::TouchUpInside);
        addChild(row);
    }
    return true;
}

void MusikSelectorView::setSelectedCellState(CurMusicType state)
{
    // Each row is set, not just the chosen one, which clears the earlier mark. State 2 marks the
    // playlist row and unmarks the other four; a number outside 0 to 4 leaves none marked.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setChosen(static_cast<int>(i) == static_cast<int>(state));
}

// As in the handlers below, a press without a delegate does nothing.
void MusikSelectorView::noMusicButtonPressed()
{
    if (m_delegate)
        m_delegate->selectNoMusicPressed();
}

void MusikSelectorView::artistButtonPressed()
{
    if (m_delegate)
        m_delegate->selectArtistPressed();
}

void MusikSelectorView::playListButtonPressed()
{
    if (m_delegate)
        m_delegate->selectPlaylistPressed();
}

void MusikSelectorView::shuffleAllButtonPressed()
{
    if (m_delegate)
        m_delegate->selectShuffleAllPressed();
}

void MusikSelectorView::currentPlayingButtonPressed()
{
    if (m_delegate)
        m_delegate->selectCurrentPlayingPressed();
}

void MusikSelectorView::closeButtonPressed()
{
    if (m_delegate)
        m_delegate->closeButtonPressed();
}
