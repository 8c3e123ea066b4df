#pragma once

// MusicPlayback: while alive, the desktop's music player plays through SDL2_mixer
// from a music folder, scanned once in the background, its songs timed by the
// simulation clock the program runs on. For a single workout
// (`velora run --music DIR`) it also hands the stored choice to the player, as
// begin on the run settings screen does; with "no music" stored, that run shuffles
// the whole folder as a run-only choice the store never keeps.
//
//   auto window = stage::Window::open(...);
//   MusicPlayback music(folder, window != nullptr);   // after the store is open
//   music.handOverForWorkout();

#include <filesystem>

class MusicPlayback {
public:
    MusicPlayback(const std::filesystem::path& folder, bool audible);
    ~MusicPlayback();
    MusicPlayback(const MusicPlayback&) = delete;
    MusicPlayback& operator=(const MusicPlayback&) = delete;

    void handOverForWorkout();
};
