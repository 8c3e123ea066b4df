#include "screens/music/MusicAlbumViewHDPI.h"

#include "screens/music/MusikSelectorHDPI.h"
#include "screens/music/QArtistCellHDPI.h"

// The rows of the HDPI class, the one the others are drawn after (480 x 762).
const MusicAlbumView::Layout& MusicAlbumViewHDPI::rows()
{
    static const Layout rows{
        // The same top as the selector's, never raised on a tall frame.
        .top = MusikSelectorHDPI::layout().top,
        .shuffleButton = {240, 653},
        .shuffleMark = {440, 41},
        .shuffleLabel = {20, 41},
        .shuffleFont = 18,
        .tableWithShuffle = {480, 612},
        .tableWithout = {480, 694},
        .cell = {480, 82},
    };
    return rows;
}

QArtistCell* MusicAlbumViewHDPI::createCell() const { return QArtistCellHDPI::create(); }
