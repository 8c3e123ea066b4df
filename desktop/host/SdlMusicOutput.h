#pragma once

// SdlMusicOutput: songs played through SDL2_mixer (MP3, Ogg Vorbis, FLAC, WAV). With
// a window it uses the sound card the window's cues use; headless it runs on SDL's
// dummy audio driver, which plays at real speed into nothing, so songs still end
// by themselves. Only one can be open at a time (SDL_mixer has one music channel).
//
//   auto output = desktop::SdlMusicOutput::open(/*audible=*/window != nullptr, error);
//   if (output) music.setOutput(std::move(output));

#include "desktop/host/MusicOutput.h"

#include <atomic>
#include <memory>

typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlMusicOutput : public MusicOutput {
public:
    static std::unique_ptr<SdlMusicOutput> open(bool audible, std::string& error);
    ~SdlMusicOutput() override;

    bool play(const std::string& file, std::string& error) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setVolume(float level) override;

private:
    SdlMusicOutput() = default;
    static void finishedHook();
    void halt();

    Mix_Music* m_music = nullptr;
    // Halting a song ourselves runs the same hook as a song that ended.
    std::atomic<bool> m_halting{false};
};

} // namespace desktop
