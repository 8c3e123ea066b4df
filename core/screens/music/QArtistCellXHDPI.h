#pragma once

// QArtistCellXHDPI: the row of a music list laid out for its screen class.

#include "screens/music/QArtistCell.h"

class QArtistCellXHDPI : public QArtistCell {
    STAGE_CREATABLE
public:
    static QArtistCellXHDPI* create() { return stage::create<QArtistCellXHDPI>(); }
    static const Layout& layout();

protected:
    QArtistCellXHDPI() = default;
    bool init() { return QArtistCell::init(layout()); }
};
