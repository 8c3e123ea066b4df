#pragma once

// TableViewCell: one row of a table view. The table places it (lower-left corner at
// the row's origin), gives it its index, and takes it back when it scrolls out of
// sight, to hand it out again through dequeueCell; a data source that reuses a
// cell fills every field anew.
//
//   auto* cell = static_cast<QTrainingLogCell*>(table->dequeueCell());
//   if (!cell)
//       cell = QTrainingLogCell::create();

#include "stage/Node.h"

#include <limits>

namespace stage {

class TableViewCell : public Node {
    STAGE_CREATABLE
public:
    static constexpr unsigned kInvalidIndex = std::numeric_limits<unsigned>::max();

    static TableViewCell* create() { return stage::create<TableViewCell>(); }

    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    // Forgets the row; called when the cell goes back to the reuse queue.
    virtual void reset() { m_idx = kInvalidIndex; }

protected:
    TableViewCell() = default;
    bool init() { return Node::init(); }

private:
    unsigned m_idx = kInvalidIndex;
};

} // namespace stage
