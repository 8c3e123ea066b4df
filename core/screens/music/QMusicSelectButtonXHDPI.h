#pragma once

// QMusicSelectButtonXHDPI: the row of the music selector laid out for its screen class.

#include "screens/music/QMusicSelectButton.h"

class QMusicSelectButtonXHDPI : public QMusicSelectButton {
    STAGE_CREATABLE
public:
    static QMusicSelectButtonXHDPI* create() { return stage::create<QMusicSelectButtonXHDPI>(); }
    static const Layout& layout();

protected:
    QMusicSelectButtonXHDPI() = default;
    bool init() { return QMusicSelectButton::init(layout()); }
};
