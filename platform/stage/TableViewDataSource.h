#pragma once

// TableViewDataSource: what a table view shows. The row count and sizes are asked
// for when the table is created or reloaded and when a row is inserted or removed;
// a row's cell whenever that row comes into sight.
//
//   unsigned numberOfCellsInTableView(stage::TableView*) override { return m_trainings.size() + 1; }
//   stage::Size cellSizeForTable(stage::TableView*) override { return {480, 130}; }
//   stage::TableViewCell* tableCellAtIndex(stage::TableView* table, unsigned idx) override;

#include "stage/Geometry.h"

namespace stage {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // Rows of different sizes override this one; by default every row has the
    // size of cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx);
    virtual Size cellSizeForTable(TableView*) { return {}; }
    // A cell from the table's dequeueCell, or a new one; never one in use.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;

protected:
    TableViewDataSource() = default;
};

inline Size TableViewDataSource::tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }

} // namespace stage
