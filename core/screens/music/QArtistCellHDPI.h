#pragma once

// QArtistCellHDPI: the row of a music list laid out for its screen class.

#include "screens/music/QArtistCell.h"

class QArtistCellHDPI : public QArtistCell {
    STAGE_CREATABLE
public:
    static QArtistCellHDPI* create() { return stage::create<QArtistCellHDPI>(); }
    static const Layout& layout();

protected:
    QArtistCellHDPI() = default;
    bool init() { return QArtistCell::init(layout()); }
};
