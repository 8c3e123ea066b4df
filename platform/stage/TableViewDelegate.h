#pragma once

// TableViewDelegate: hears what a finger does to the rows of a table view, and,
// being a scroll view delegate, of every scroll. A row is highlighted when a
// finger goes down on it and unhighlighted when the finger starts dragging, is
// cancelled or lifts; it is touched when the finger lifts without having dragged.
//
//   void tableCellHighlight(stage::TableView*, stage::TableViewCell* cell) override { showPressed(cell, true); }
//   void tableCellTouched(stage::TableView*, stage::TableViewCell* cell) override { open(cell->getIdx()); }

#include "stage/ScrollViewDelegate.h"

namespace stage {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) { }
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) { }
    // The cell scrolled out of sight (or the table reloads) and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) { }

protected:
    TableViewDelegate() = default;
};

} // namespace stage
