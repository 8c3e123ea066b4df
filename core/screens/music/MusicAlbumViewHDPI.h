#pragma once

// MusicAlbumViewHDPI: the music list panel laid out for its screen class.

#include "screens/music/MusicAlbumView.h"

class MusicAlbumViewHDPI : public MusicAlbumView {
    STAGE_CREATABLE
public:
    static MusicAlbumViewHDPI* create() { return stage::create<MusicAlbumViewHDPI>(); }
    static const Layout& rows();

protected:
    MusicAlbumViewHDPI() = default;
    using MusicAlbumView::init;
    const Layout& layout() const override { return rows(); }
    QArtistCell* createCell() const override;
};
