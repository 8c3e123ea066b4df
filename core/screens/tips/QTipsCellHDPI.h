#pragma once

// QTipsCellHDPI: the tips row laid out for its screen class.

#include "screens/tips/QTipsCell.h"

class QTipsCellHDPI : public QTipsCell {
    STAGE_CREATABLE
public:
    static QTipsCellHDPI* create() { return stage::create<QTipsCellHDPI>(); }

    static const Layout& layout();

protected:
    QTipsCellHDPI() = default;
    bool init() { return initWithLayout(layout()); }
};
