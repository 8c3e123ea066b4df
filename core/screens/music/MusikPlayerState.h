#pragma once

// The play and pause button of the music player: music plays (the pause picture
// is shown) or nothing plays (the play picture).
enum MusikPlayerState : int {
    MusikPlayerPlaying = 0,
    MusikPlayerPaused = 1,
};
