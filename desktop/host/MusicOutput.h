#pragma once

// MusicOutput: where the desktop's music player sends a song: SDL2_mixer in the
// program (SdlMusicOutput), a stand-in in tests. The player calls it from the frame
// loop only; the output reports a song that played to its end through onFinished,
// from whatever thread its audio runs on.

#include <functional>
#include <string>

namespace desktop {

class MusicOutput {
public:
    virtual ~MusicOutput() = default;

    // Starts the file from its beginning; false, with the reason, when it cannot.
    virtual bool play(const std::string& file, std::string& error) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    // 0 (silent) to 1 (full).
    virtual void setVolume(float level) = 0;

    // Set by the player before the first play; may be called on any thread.
    std::function<void()> onFinished;
};

} // namespace desktop
