#pragma once

// QMusicSelectButtonHDPI: the row of the music selector laid out for its screen class.

#include "screens/music/QMusicSelectButton.h"

class QMusicSelectButtonHDPI : public QMusicSelectButton {
    STAGE_CREATABLE
public:
    static QMusicSelectButtonHDPI* create() { return stage::create<QMusicSelectButtonHDPI>(); }
    static const Layout& layout();

protected:
    QMusicSelectButtonHDPI() = default;
    bool init() { return QMusicSelectButton::init(layout()); }
};
