/*
 * Shows a list of rows with cells for just the rows in view. updateContentSize() reads the row
 * sizes from the data source, turns them into running positions and sizes the container;
 * refreshVisibleCells(), also run on every scroll, recycles cells out of sight and requests
 * missing ones. Used cells are keyed by row and recycled ones wait in a queue for dequeueCell().
 * The touch handlers lean on the scroll view's drag tracking to tell a tap on a cell from a
 * scroll.
 */
#include "stage/TableView.h"

#include "stage/Log.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"

#include <algorithm>

namespace stage {

bool TableView::init(TableViewDataSource* dataSource, Size viewSize, Node* container)
{
    if (!ScrollView::init(viewSize, container))
        return false;
    setDirection(Direction::Vertical);
    m_dataSource = dataSource;
    updateContentSize();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
    // The scroll view keeps its own pointer for scroll notices; the table's is for the calls about
    // cells.
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (order == m_fillOrder)
        return;
    m_fillOrder = order;
    if (m_laidOut)
        reloadData();
}

Size TableView::sizeOfRow(unsigned idx) const { return idx < m_sizes.size() ? m_sizes[idx] : Size(); }

void TableView::computePositions()
{
    unsigned count = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
    // One entry more than there are rows: the last is the total length. Rows of 100, 50 and 80
    // give 0, 100, 150, 230, and an empty table still has the single entry 0.
    m_positions.assign(size_t(count) + 1, 0);
    m_sizes.assign(count, Size());
    float along = 0;
    for (unsigned i = 0; i < count; ++i) {
        Size s = m_dataSource->tableCellSizeForIndex(this, i);
        // A negative size would make the positions run backwards.
        s = {std::max(s.width, 0.f), std::max(s.height, 0.f)};
        m_sizes[i] = s;
        m_positions[i] = along;
        along += isVertical() ? s.height : s.width;
    }
    m_positions[count] = along;
}

// Distance of a container point from the start of row 0. The y axis points up, so top-down rows
// are measured from the container's top: y = 880 in a height of 936 is 56.
float TableView::alongRows(Point p) const
{
    if (!isVertical())
        return p.x;
    if (m_fillOrder == VerticalFillOrder::BottomUp)
        return p.y;
    return getContainer()->getContentSize().height - p.y;
}

Point TableView::offsetFromIndex(unsigned idx) const
{
    if (idx >= numberOfCells())
        return {};
    if (!isVertical())
        return {m_positions[idx], 0};
    if (m_fillOrder == VerticalFillOrder::BottomUp)
        return {0, m_positions[idx]};
    // The row's lower edge, as cells are anchored at their lower left. In a height of 230, a row
    // of 50 at position 100 sits at y = 80.
    return {0, getContainer()->getContentSize().height - m_positions[idx] - m_sizes[idx].height};
}

unsigned TableView::indexFromOffset(Point containerPoint) const
{
    unsigned count = numberOfCells();
    float along = alongRows(containerPoint);
    if (count == 0 || along < 0 || along >= m_positions[count])
        return TableViewCell::kInvalidIndex;
    // Finds the first row starting beyond the point; the row before it holds the point. For 120 in
    // 0, 100, 150, 230 that is entry 2, so row 1. Rows of zero size are passed over.
    auto it = std::upper_bound(m_positions.begin(), m_positions.end(), along);
    unsigned idx = unsigned(it - m_positions.begin()) - 1;
    return std::min(idx, count - 1);
}

// The scroll distance from row 0, which stays meaningful when the content height changes.
// Top-down, row 0 shows at the minimum offset: -200 with a minimum of -242 is 42.
// offsetForScrolled() turns it back using the new minimum.
Point TableView::scrolledFromFirstRow() const
{
    Point offset = getContentOffset();
    if (isVertical() && m_fillOrder == VerticalFillOrder::TopDown)
        return {offset.x, offset.y - minContainerOffset().y};
    return offset;
}

Point TableView::offsetForScrolled(Point scrolled) const
{
    if (isVertical() && m_fillOrder == VerticalFillOrder::TopDown)
        return {scrolled.x, scrolled.y + minContainerOffset().y};
    return scrolled;
}

// The scroll distance is taken first, because the new content size moves the minimum offset it is
// measured from.
void TableView::updateContentSize()
{
    // Before the first layout the list starts at row 0.
    Point scrolled = m_laidOut ? scrolledFromFirstRow() : Point();
    computePositions();
    unsigned count = numberOfCells();
    float total = m_positions[count];
    Size view = getViewSize();
    setContentSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
    m_laidOut = true;

    // Rows that no longer exist give their cells back; the others move to their
    // new places.
    for (auto it = m_cellsUsed.begin(); it != m_cellsUsed.end();) {
        TableViewCell* cell = it->second;
        // Stepped on before recycle() erases the entry the iterator stood on.
        ++it;
        if (cell->getIdx() >= count)
            recycle(cell);
    }
    for (auto& [idx, cell] : m_cellsUsed)
        placeCell(cell, idx);

    Point offset = clampOffset(offsetForScrolled(scrolled));
    if (offset != getContentOffset())
        moveContainer(offset); // refreshes through didScroll
    // Needed even if the offset stayed, since new row sizes can bring other rows into view.
    refreshVisibleCells();
}

void TableView::reloadData()
{
    releaseTouchedCell();
    // This ends only while each cell's index equals its key, because recycle() finds the entry to
    // erase by that index.
    while (!m_cellsUsed.empty())
        recycle(m_cellsUsed.begin()->second);
    updateContentSize();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    auto it = m_cellsUsed.find(idx);
    return it == m_cellsUsed.end() ? nullptr : it->second.get();
}

void TableView::placeCell(TableViewCell* cell, unsigned idx)
{
    cell->setIdx(idx);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
}

void TableView::recycle(TableViewCell* cell)
{
    // Erasing the map entry and leaving the parent may drop the last other references.
    RefPtr<TableViewCell> keep(cell);
    auto it = m_cellsUsed.find(cell->getIdx());
    if (it != m_cellsUsed.end() && it->second == cell)
        m_cellsUsed.erase(it);
    // The delegate is told before the cell is reset and leaves its parent.
    if (m_tableDelegate)
        m_tableDelegate->tableCellWillRecycle(this, cell);
    cell->reset();
    cell->removeFromParent(true);
    m_cellsFree.push_back(cell);
}

void TableView::updateCellAtIndex(unsigned idx)
{
    if (!m_dataSource || idx >= numberOfCells())
        return;
    // Recycled before the request, so the data source can already dequeue it.
    if (TableViewCell* old = cellAtIndex(idx))
        recycle(old);
    RefPtr<TableViewCell> cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        log("TableView: no cell for row %u", idx);
        return;
    }
    // A data source that kept a cell of its own instead of dequeuing it.
    std::erase(m_cellsFree, cell);
    if (cell->getIdx() != idx) {
        auto it = m_cellsUsed.find(cell->getIdx());
        // The data source returned a cell in use for another row; it must not stay under two keys.
        if (it != m_cellsUsed.end() && it->second == cell)
            m_cellsUsed.erase(it);
    }
    placeCell(cell, idx);
    m_cellsUsed[idx] = cell;
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
}

void TableView::refreshVisibleCells()
{
    // A data source may scroll the table while it makes a cell.
    if (m_refreshing)
        return;
    m_refreshing = true;
    unsigned count = numberOfCells();
    // first > last stands for no visible rows in both loops below.
    unsigned first = 1, last = 0; // none
    if (count > 0) {
        Point offset = getContentOffset();
        Size view = getViewSize();
        float scale = getZoomScale();
        // The visible part in container coordinates. With offset y -242, view height 694 and scale
        // 1 it runs from 242 to 936; top-down in a height of 936 that gives 694 and 0, hence the
        // swap.
        Point low = Point(-offset.x, -offset.y) / scale;
        Point high = Point(-offset.x + view.width, -offset.y + view.height) / scale;
        float from = alongRows(low), to = alongRows(high);
        if (from > to)
            std::swap(from, to);
        float total = m_positions[count];
        if (to > 0 && from < total) {
            auto firstIt = std::upper_bound(m_positions.begin(), m_positions.end(), from);
            first = firstIt == m_positions.begin() ? 0 : unsigned(firstIt - m_positions.begin()) - 1;
            // lower_bound leaves out a row that merely touches the far edge: with positions 0,
            // 100, 150, 230 and a view from 100 to 150, first and last are both row 1.
            auto lastIt = std::lower_bound(m_positions.begin(), m_positions.end(), to);
            last = lastIt == m_positions.begin() ? 0 : unsigned(lastIt - m_positions.begin()) - 1;
            first = std::min(first, count - 1);
            last = std::clamp(last, first, count - 1);
        }
    }
    // Collected first, because recycle() erases from the map being walked.
    std::vector<TableViewCell*> outOfSight;
    for (auto& [idx, cell] : m_cellsUsed) {
        if (first > last || idx < first || idx > last)
            outOfSight.push_back(cell);
    }
    for (TableViewCell* cell : outOfSight)
        recycle(cell);
    if (first <= last) {
        // The row count is read again each time, as the data source may change the table while
        // making a cell.
        for (unsigned idx = first; idx <= last && idx < numberOfCells(); ++idx) {
            if (!cellAtIndex(idx))
                updateCellAtIndex(idx);
        }
    }
    m_refreshing = false;
}

// The data source must already count the new row, since updateContentSize() asks it again. Cells
// from idx on are only renumbered: inserting at 2 turns 1, 2, 3 into 1, 3, 4, and the refresh
// makes the cell for row 2.
void TableView::insertCellAtIndex(unsigned idx)
{
    std::map<unsigned, RefPtr<TableViewCell>> rekeyed;
    for (auto& [i, cell] : m_cellsUsed) {
        unsigned to = i >= idx ? i + 1 : i;
        cell->setIdx(to);
        rekeyed[to] = cell;
    }
    m_cellsUsed.swap(rekeyed);
    updateContentSize();
}

// The data source must already have dropped the row. Removing 2 from 1, 2, 3 recycles its cell and
// renumbers 3 to 2.
void TableView::removeCellAtIndex(unsigned idx)
{
    if (TableViewCell* cell = cellAtIndex(idx)) {
        if (cell == m_touchedCell)
            releaseTouchedCell();
        recycle(cell);
    }
    std::map<unsigned, RefPtr<TableViewCell>> rekeyed;
    for (auto& [i, cell] : m_cellsUsed) {
        unsigned to = i > idx ? i - 1 : i;
        cell->setIdx(to);
        rekeyed[to] = cell;
    }
    m_cellsUsed.swap(rekeyed);
    updateContentSize();
}

void TableView::scrollToCell(unsigned idx, bool animated)
{
    if (idx >= numberOfCells())
        return;
    Point offset;
    if (!isVertical())
        offset = {-m_positions[idx], getContentOffset().y};
    else if (m_fillOrder == VerticalFillOrder::BottomUp)
        offset = {getContentOffset().x, -m_positions[idx]};
    else
        offset = {getContentOffset().x, minContainerOffset().y + m_positions[idx]};
    // Rows near the end cannot reach the leading edge, so the offset stops at the bound.
    setContentOffset(clampOffset(offset), animated);
}

// Gives the cell that has waited longest, or nullptr when none is free and the caller has to make
// one.
TableViewCell* TableView::dequeueCell()
{
    if (m_cellsFree.empty())
        return nullptr;
    TableViewCell* cell = m_cellsFree.front();
    // The queue held the last reference: hand it to the pool for the caller.
    cell->retain();
    cell->autorelease();
    m_cellsFree.pop_front();
    return cell;
}

std::vector<TableViewCell*> TableView::getLiveCells() const
{
    std::vector<TableViewCell*> cells;
    for (auto& [idx, cell] : m_cellsUsed)
        cells.push_back(cell);
    return cells;
}

void TableView::didScroll()
{
    // Cells come first, so the delegate finds them in place for the new offset.
    refreshVisibleCells();
    ScrollView::didScroll();
}

// Touches.

void TableView::releaseTouchedCell()
{
    // Emptied before the call, so a delegate that reloads the table from it is not told twice.
    RefPtr<TableViewCell> cell = std::move(m_touchedCell);
    m_touchedCell = nullptr;
    if (cell && m_tableDelegate)
        m_tableDelegate->tableCellUnhighlight(this, cell);
}

bool TableView::touchBegan(Touch* touch)
{
    if (!ScrollView::touchBegan(touch))
        return false;
    releaseTouchedCell();
    unsigned idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    if (TableViewCell* cell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx)) {
        m_touchedCell = cell;
        if (m_tableDelegate)
            m_tableDelegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::touchMoved(Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    // A delegate called below may release the table's last other reference.
    RefPtr<TableView> keepAlive(this);
    ScrollView::touchMoved(touch);
    if (m_touchedCell && isTouchMoved())
        releaseTouchedCell();
}

void TableView::touchEnded(Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    RefPtr<TableView> keepAlive(this);
    // Decided before the base call ends the tracking of this touch.
    const bool tap = !isTouchMoved() && viewRect().containsPoint(touchPoint(touch));
    ScrollView::touchEnded(touch);
    // Held here because releaseTouchedCell() empties the member, and the delegate hears the
    // unhighlight before the tap.
    RefPtr<TableViewCell> cell = m_touchedCell;
    releaseTouchedCell();
    // A cell recycled meanwhile (the table reloaded) no longer stands for its row.
    if (tap && cell && cell->getIdx() != TableViewCell::kInvalidIndex && m_tableDelegate)
        m_tableDelegate->tableCellTouched(this, cell);
}

void TableView::touchCancelled(Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    RefPtr<TableView> keepAlive(this);
    ScrollView::touchCancelled(touch);
    // Takes the highlight back without reporting a tap.
    releaseTouchedCell();
}

} // namespace stage
