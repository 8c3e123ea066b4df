#pragma once

// MusicAlbumViewXHDPI: the music list panel laid out for its screen class.

#include "screens/music/MusicAlbumView.h"

class MusicAlbumViewXHDPI : public MusicAlbumView {
    STAGE_CREATABLE
public:
    static MusicAlbumViewXHDPI* create() { return stage::create<MusicAlbumViewXHDPI>(); }
    static const Layout& rows();

protected:
    MusicAlbumViewXHDPI() = default;
    using MusicAlbumView::init;
    const Layout& layout() const override { return rows(); }
    QArtistCell* createCell() const override;
};
