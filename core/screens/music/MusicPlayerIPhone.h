#pragma once

// MusicPlayerIPhone: the music player panel laid out for its screen class.

#include "screens/music/MusicPlayerView.h"

class MusicPlayerIPhone : public MusicPlayerView {
    STAGE_CREATABLE
public:
    static MusicPlayerIPhone* create() { return stage::create<MusicPlayerIPhone>(); }
    static const Layout& rows();

protected:
    MusicPlayerIPhone() = default;
    bool init() override { return MusicPlayerView::init(); }
    const Layout& layout() const override { return rows(); }
};
