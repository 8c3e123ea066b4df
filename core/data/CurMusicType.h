#pragma once

// What plays during a workout (music.current_playing).
enum CurMusicType : int {
    NoMusic = 0,
    ArtistMusic = 1, // an artist or one of its albums
    PlaylistMusic = 2,
    ShuffleAllMusic = 3,
    CurrentPlayingMusic = 4, // the device player's own queue
};
