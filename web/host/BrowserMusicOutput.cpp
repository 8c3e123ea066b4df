/*
 * Passes the player's song commands straight to the page's veloraMusic.output and keeps no state
 * of its own; only play hears back, turning the page's number into true or a reason in error.
 */
#include "web/host/BrowserMusicOutput.h"

#include <emscripten.h>

#include <algorithm>

// The page's <audio> element, in velora-music.js.
EM_JS(int, velora_music_play, (const char* file), { return veloraMusic.output.play(UTF8ToString(file)); });
EM_JS(void, velora_music_volume, (float level), { veloraMusic.output.setVolume(level); });

namespace web {

bool BrowserMusicOutput::play(const std::string& file, std::string& error)
{
    // The page answers 0, or why the file cannot be played.
    switch (velora_music_play(file.c_str())) {
    case 0: return true;
    case 1: error = "the file is not stored"; break;
    case 2: error = "the browser plays no such file"; break;
    default: error = "the page has no audio element"; break;
    }
    return false;
}

void BrowserMusicOutput::pause()
{
    EM_ASM({ veloraMusic.output.pause(); });
}

void BrowserMusicOutput::resume()
{
    EM_ASM({ veloraMusic.output.resume(); });
}

void BrowserMusicOutput::stop()
{
    EM_ASM({ veloraMusic.output.stop(); });
}

// Clamped first because an audio element refuses a volume outside 0 to 1: 1.3 goes out as 1.
void BrowserMusicOutput::setVolume(float level) { velora_music_volume(std::clamp(level, 0.0f, 1.0f)); }

} // namespace web
