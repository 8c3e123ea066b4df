#pragma once

// QTipsCellIPhone: the tips row laid out for its screen class.

#include "screens/tips/QTipsCell.h"

class QTipsCellIPhone : public QTipsCell {
    STAGE_CREATABLE
public:
    static QTipsCellIPhone* create() { return stage::create<QTipsCellIPhone>(); }

    static const Layout& layout();

protected:
    QTipsCellIPhone() = default;
    bool init() { return initWithLayout(layout()); }
};
