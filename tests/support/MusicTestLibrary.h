#pragma once

// A small music folder made at run time, the same for every music test: short
// tones written by sox as WAV, FLAC and Ogg, tagged (and one given a cover) with
// TagLib, a cover.jpg beside an album, two damaged files, and two playlists with
// entries that must be skipped (a missing file, a stream, a file outside the
// folder). Also an output that stands for the sound card.
//
//   auto library = musictest::makeLibrary(dir);     // library.root is the folder
//   auto* output = new musictest::FakeMusicOutput;  // owned by the player

#include "desktop/host/MusicOutput.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace musictest {

struct TestLibrary {
    std::filesystem::path root; // the music folder
    std::filesystem::path outside; // a readable song next to it, named by a playlist
};

// Artists: "Ann" (albums "First": "Morning" #1 FLAC with a red embedded cover 4x2,
// "Noon" #2 WAV; "Second": "Evening" Ogg with a blue cover.jpg), "bob" ("Solo":
// "Alone" FLAC), and "untagged.wav" (Unknown artist). Damaged: broken.mp3,
// broken.flac. Playlists: "Mix" (Noon, Alone) and "Évening" (Evening, untagged).
TestLibrary makeLibrary(const std::filesystem::path& dir);
// A tone of that many seconds; false when sox failed.
bool writeTone(const std::filesystem::path& file, double seconds, int frequency);
// sox writes no MP3: MPEG-1 layer III frames of silence (128 kbit/s, 44.1 kHz),
// about 26 ms each, then tagged with TagLib.
bool writeSilentMp3(const std::filesystem::path& file, int frames, const char* title, const char* artist);
std::vector<uint8_t> pngBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b);

class FakeMusicOutput : public desktop::MusicOutput {
public:
    bool play(const std::string& file, std::string& error) override;
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    void stop() override { stopped = true; }
    void setVolume(float level) override { volume = level; }

    std::vector<std::string> played;
    std::set<std::string> refuse; // files it cannot play
    bool paused = false;
    bool stopped = false;
    float volume = 1;
};

} // namespace musictest
