#include "web/host/BrowserMusicOutput.h"

#include <emscripten.h>

#include <algorithm>

namespace web {

bool BrowserMusicOutput::play(const std::string& file, std::string& error)
{
    // The page answers 0, or why the file cannot be played.
    switch (EM_ASM_INT({ return veloraMusic.output.play(UTF8ToString($0)); }, file.c_str())) {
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

void BrowserMusicOutput::setVolume(float level)
{
    EM_ASM({ veloraMusic.output.setVolume($0); }, std::clamp(level, 0.0f, 1.0f));
}

} // namespace web
