#pragma once

// QArtistCellIPhone: the row of a music list laid out for its screen class.

#include "screens/music/QArtistCell.h"

class QArtistCellIPhone : public QArtistCell {
    STAGE_CREATABLE
public:
    static QArtistCellIPhone* create() { return stage::create<QArtistCellIPhone>(); }
    static const Layout& layout();

protected:
    QArtistCellIPhone() = default;
    bool init() { return QArtistCell::init(layout()); }
};
