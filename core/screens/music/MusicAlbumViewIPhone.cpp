#include "screens/music/MusicAlbumViewIPhone.h"

#include "screens/music/MusikSelectorIPhone.h"
#include "screens/music/QArtistCellIPhone.h"

// 320 x 465: the HDPI rows at two thirds across and 0.61 up, pictures at two thirds;
// a row is as tall as its picture.
const MusicAlbumView::Layout& MusicAlbumViewIPhone::rows()
{
    static const Layout rows{
        // The same top as the selector's, never raised on a tall frame.
        .top = MusikSelectorIPhone::layout().top,
        .shuffleButton = {160, 398},
        .shuffleMark = {293, 27},
        .shuffleLabel = {13, 27},
        .shuffleFont = 12,
        .tableWithShuffle = {320, 370},
        .tableWithout = {320, 425},
        .cell = {320, 55},
    };
    return rows;
}

QArtistCell* MusicAlbumViewIPhone::createCell() const { return QArtistCellIPhone::create(); }
