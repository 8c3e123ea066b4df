#pragma once

// QMusicSelectButtonIPhone: the row of the music selector laid out for its screen class.

#include "screens/music/QMusicSelectButton.h"

class QMusicSelectButtonIPhone : public QMusicSelectButton {
    STAGE_CREATABLE
public:
    static QMusicSelectButtonIPhone* create() { return stage::create<QMusicSelectButtonIPhone>(); }
    static const Layout& layout();

protected:
    QMusicSelectButtonIPhone() = default;
    bool init() { return QMusicSelectButton::init(layout()); }
};
