#pragma once

// MusicPlayerXHDPI: the music player panel laid out for its screen class.

#include "screens/music/MusicPlayerView.h"

class MusicPlayerXHDPI : public MusicPlayerView {
    STAGE_CREATABLE
public:
    static MusicPlayerXHDPI* create() { return stage::create<MusicPlayerXHDPI>(); }
    static const Layout& rows();

protected:
    MusicPlayerXHDPI() = default;
    bool init() override { return MusicPlayerView::init(); }
    const Layout& layout() const override { return rows(); }
};
