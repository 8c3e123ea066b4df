#pragma once

// QTipsCellXHDPI: the tips row laid out for its screen class.

#include "screens/tips/QTipsCell.h"

class QTipsCellXHDPI : public QTipsCell {
    STAGE_CREATABLE
public:
    static QTipsCellXHDPI* create() { return stage::create<QTipsCellXHDPI>(); }

    static const Layout& layout();

protected:
    QTipsCellXHDPI() = default;
    bool init() { return initWithLayout(layout()); }
};
