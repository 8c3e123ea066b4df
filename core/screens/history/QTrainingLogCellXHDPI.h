/*
 * Lets the common row code run with XHDPI positions: layout() hands the base init the table from
 * rows(), which needs no object.
 */
#pragma once

// QTrainingLogCellXHDPI: a history row placed for its screen class.

#include "screens/history/QTrainingLogCell.h"

class QTrainingLogCellXHDPI : public QTrainingLogCell {
    STAGE_CREATABLE
public:
    static QTrainingLogCellXHDPI* create() { return stage::create<QTrainingLogCellXHDPI>(); }
    static const Layout& rows();

protected:
    QTrainingLogCellXHDPI() = default;
    bool init() override { return QTrainingLogCell::init(); }
    const Layout& layout() const override { return rows(); }
};
