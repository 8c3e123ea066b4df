#pragma once

// MusicPlayerHDPI: the music player panel laid out for its screen class.

#include "screens/music/MusicPlayerView.h"

class MusicPlayerHDPI : public MusicPlayerView {
    STAGE_CREATABLE
public:
    static MusicPlayerHDPI* create() { return stage::create<MusicPlayerHDPI>(); }
    static const Layout& rows();

protected:
    MusicPlayerHDPI() = default;
    bool init() override { return MusicPlayerView::init(); }
    const Layout& layout() const override { return rows(); }
};
