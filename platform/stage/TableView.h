#pragma once

// TableView: a scroll view of rows from a data source. Only the rows in sight
// have cells; a row that scrolls out gives its cell back to a reuse queue, and
// the data source takes cells from there (dequeueCell) before making new ones.
// Vertical tables put row 0 at the top by default (VerticalFillOrder::TopDown);
// horizontal ones put it at the left.
//
//   auto* table = stage::TableView::create(this, {480, 517});
//   table->setDelegate(this);
//   addChild(table);
//   table->reloadData();
//
// Reloading, inserting and removing rows keep the list where it was, measured
// from row 0 (so rows above a removed one stay put), clamped to the new bounds.
// A touch highlights the row under it; it is unhighlighted when the finger starts
// to drag, lifts or is cancelled, and touched when it lifts without dragging.
// The data source and the delegate are not retained.

#include "stage/ScrollView.h"
#include "stage/TableViewCell.h"

#include <deque>
#include <map>
#include <vector>

namespace stage {

class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
    STAGE_CREATABLE
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, Size viewSize, Node* container = nullptr)
    {
        return stage::create<TableView>(dataSource, viewSize, container);
    }

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    // Also the scroll view delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Asks the data source again for everything; every cell goes to the queue first.
    void reloadData();
    // Asks for the row count and sizes, resizes the container and places the cells.
    void updateContentSize();
    // The cell of a row in sight, or nullptr.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // Asks the data source for the row's cell again.
    void updateCellAtIndex(unsigned idx);
    // After the data source gained the row at idx.
    void insertCellAtIndex(unsigned idx);
    // After the data source lost the row at idx.
    void removeCellAtIndex(unsigned idx);
    // Scrolls so that the row is at the top (left for horizontal tables), as far
    // as the bounds allow.
    void scrollToCell(unsigned idx, bool animated);
    // A cell from the reuse queue, or nullptr.
    TableViewCell* dequeueCell();

    unsigned numberOfCells() const { return m_positions.empty() ? 0 : unsigned(m_positions.size() - 1); }
    // Where the row's cell goes: its lower-left corner in the container.
    Point offsetFromIndex(unsigned idx) const;
    // The row under a point of the container, or kInvalidIndex.
    unsigned indexFromOffset(Point containerPoint) const;
    // Cells in use, by row.
    std::vector<TableViewCell*> getLiveCells() const;
    size_t liveCellCount() const { return m_cellsUsed.size(); }
    size_t queuedCellCount() const { return m_cellsFree.size(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    TableView() = default;
    bool init(TableViewDataSource* dataSource, Size viewSize, Node* container);
    void didScroll() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    // Distance along the rows from the start of row 0.
    float alongRows(Point containerPoint) const;
    Size sizeOfRow(unsigned idx) const;
    // How far the list is scrolled from row 0, for keeping it across changes.
    Point scrolledFromFirstRow() const;
    Point offsetForScrolled(Point scrolled) const;
    void computePositions();
    void placeCell(TableViewCell* cell, unsigned idx);
    void recycle(TableViewCell* cell);
    void refreshVisibleCells();
    void releaseTouchedCell();

    TableViewDataSource* m_dataSource = nullptr; // not retained
    TableViewDelegate* m_tableDelegate = nullptr; // not retained
    VerticalFillOrder m_fillOrder = VerticalFillOrder::TopDown;
    // m_positions[i]: where row i starts along the rows; the last entry is the total.
    std::vector<float> m_positions;
    std::vector<Size> m_sizes;
    std::map<unsigned, RefPtr<TableViewCell>> m_cellsUsed;
    std::deque<RefPtr<TableViewCell>> m_cellsFree;
    RefPtr<TableViewCell> m_touchedCell;
    bool m_laidOut = false;
    bool m_refreshing = false;
};

} // namespace stage
