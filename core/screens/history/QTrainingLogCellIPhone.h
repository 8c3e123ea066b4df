/*
 * Adds just positions to the base cell, whose init fetches them through the layout() override; the
 * static rows() can also be read without a cell.
 */
#pragma once

// QTrainingLogCellIPhone: a history row placed for its screen class.

#include "screens/history/QTrainingLogCell.h"

class QTrainingLogCellIPhone : public QTrainingLogCell {
    STAGE_CREATABLE
public:
    static QTrainingLogCellIPhone* create() { return stage::create<QTrainingLogCellIPhone>(); }
    static const Layout& rows();

protected:
    QTrainingLogCellIPhone() = default;
    bool init() override { return QTrainingLogCell::init(); }
    const Layout& layout() const override { return rows(); }
};
