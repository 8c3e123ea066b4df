/*
 * Ties the HDPI positions to the shared cell: the base init calls layout(), which returns rows(),
 * a static table readable without a cell.
 */
#pragma once

// QTrainingLogCellHDPI: a history row placed for its screen class.

#include "screens/history/QTrainingLogCell.h"

class QTrainingLogCellHDPI : public QTrainingLogCell {
    STAGE_CREATABLE
public:
    static QTrainingLogCellHDPI* create() { return stage::create<QTrainingLogCellHDPI>(); }
    static const Layout& rows();

protected:
    QTrainingLogCellHDPI() = default;
    bool init() override { return QTrainingLogCell::init(); }
    const Layout& layout() const override { return rows(); }
};
