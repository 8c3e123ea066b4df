#include "screens/music/MusicAlbumViewXHDPI.h"

#include "screens/music/MusikSelectorXHDPI.h"
#include "screens/music/QArtistCellXHDPI.h"

// 720 x 1230: the HDPI rows at one and a half across and 1.61 up, pictures at one and a half.
const MusicAlbumView::Layout& MusicAlbumViewXHDPI::rows()
{
    static const Layout rows{
        // The same top as the selector's, never raised on a tall frame.
        .top = MusikSelectorXHDPI::layout().top,
        .shuffleButton = {360, 1062},
        .shuffleMark = {660, 62},
        .shuffleLabel = {30, 62},
        .shuffleFont = 27,
        .tableWithShuffle = {720, 1000},
        .tableWithout = {720, 1123},
        .cell = {720, 123},
    };
    return rows;
}

QArtistCell* MusicAlbumViewXHDPI::createCell() const { return QArtistCellXHDPI::create(); }
