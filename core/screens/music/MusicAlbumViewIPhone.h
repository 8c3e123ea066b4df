#pragma once

// MusicAlbumViewIPhone: the music list panel laid out for its screen class.

#include "screens/music/MusicAlbumView.h"

class MusicAlbumViewIPhone : public MusicAlbumView {
    STAGE_CREATABLE
public:
    static MusicAlbumViewIPhone* create() { return stage::create<MusicAlbumViewIPhone>(); }
    static const Layout& rows();

protected:
    MusicAlbumViewIPhone() = default;
    using MusicAlbumView::init;
    const Layout& layout() const override { return rows(); }
    QArtistCell* createCell() const override;
};
