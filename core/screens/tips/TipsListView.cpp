/*
 * Feeds the table from the two tip arrays held by the controller and passes taps back to it by row
 * index. initWithSizes() builds the header bar and the table; the table then asks for the row
 * count, the row size and the cells, and fill() writes a tip into a new or reused cell. Variants
 * supply the cell type and the row size.
 */
#include "screens/tips/TipsListView.h"

#include "data/LocalizedText.h"
#include "data/QTip.h"
#include "data/QUtils.h"
#include "data/TextFormat.h"
#include "screens/tips/TipsListController.h"

bool TipsListView::initWithSizes(const Bar& bar, stage::Size tableSize)
{
    // The delegate is looked up at the press, not now, since the controller sets it only after the
    // view is created.
    if (!initWithBar(bar, [this] {
            if (m_delegate)
                m_delegate->closeButtonPressed();
        }))
        return false;
    m_tableView = KVTableView::create(this, tableSize);
    if (!m_tableView)
        return false;
    m_tableView->setDirection(stage::ScrollView::Direction::Vertical);
    m_tableView->setDelegate(this);
    m_tableView->setPosition(0, 0);
    addChild(m_tableView);
    return true;
}

unsigned TipsListView::numberOfCellsInTableView(stage::TableView*)
{
    if (!m_delegate)
        return 0;
    // The extra one is the spacer: 4 open and 10 locked tips give 15 rows, the last at index 14.
    return static_cast<unsigned>(m_delegate->getTips()->count() + m_delegate->getUnAvailableTipsTips()->count() + 1);
}

stage::Size TipsListView::cellSizeForTable(stage::TableView*) { return rowSize(); }

stage::TableViewCell* TipsListView::tableCellAtIndex(stage::TableView* table, unsigned idx)
{
    auto* cell = dynamic_cast<QTipsCell*>(table->dequeueCell());
    // Null when the table has no cell to reuse, or when it is not a QTipsCell.
    if (!cell)
        cell = createCell();
    if (cell && m_delegate)
        fill(cell, idx);
    return cell;
}

void TipsListView::fill(QTipsCell* cell, unsigned idx)
{
    const size_t open = m_delegate->getTips()->count();
    const size_t locked = m_delegate->getUnAvailableTipsTips()->count();
    // The spacer keeps the last day clear of the screen's lower edge.
    cell->setVisible(idx < open + locked);
    // The spacer has no tip, and its index would run past the end of the locked array below.
    if (idx >= open + locked)
        return;
    // Locked tips count from zero again: with 4 open tips, row 6 is locked tip 2.
    QTip* tip = idx < open ? m_delegate->getTips()->at(idx) : m_delegate->getUnAvailableTipsTips()->at(idx - open);
    // The two special titles apply only to open rows; a locked tip is always shown by week and
    // day.
    if (tip->getId() == QTip::PrivacyPolicyId && idx < open) {
        cell->setSingleText(LocalizedText::get("PRIVACY_POLICY", "Privacy Policy"));
    } else if (tip->getId() == QTip::ProgramDetailsId && idx < open) {
        cell->setSingleText(LocalizedText::get(QUtils::getStringKeyIdForProgram("PROGRAM_DETAILS"), "PROGRAM DETAILS"));
    } else {
        cell->setTexts(
            TextFormat::fillNumbers(LocalizedText::get("WEEK_DAY", "WEEK %d, DAY %d"), {tip->getWeek(), tip->getDay()}),
            tip->getHeader().value_or(""));
    }
    cell->setLocked(idx < open ? TipStateOpen : TipStateLocked);
}

void TipsListView::tableCellTouched(stage::TableView*, stage::TableViewCell* cell)
{
    if (m_delegate && cell)
        m_delegate->tableCellTouched(cell->getIdx());
}

void TipsListView::tableCellHighlight(stage::TableView*, stage::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<QTipsCell*>(cell); row && row->isVisible())
        row->setHighlighted(true);
}

void TipsListView::tableCellUnhighlight(stage::TableView*, stage::TableViewCell* cell)
{
    // Unlike highlighting, this does not ask whether the row is visible, so a cell hidden
    // meanwhile is still reset.
    if (auto* row = dynamic_cast<QTipsCell*>(cell))
        row->setHighlighted(false);
}
