#include "desktop/host/SdlMusicOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "stage/Log.h"

#include <cmath>

namespace desktop {

namespace {

std::atomic<SdlMusicOutput*> openOutput{nullptr};

} // namespace

std::unique_ptr<SdlMusicOutput> SdlMusicOutput::open(bool audible, std::string& error)
{
    if (openOutput.load()) {
        error = "the music output is already open";
        return nullptr;
    }
    // Headless there is nobody to hear it, and a test machine may have no sound card.
    if (!audible && !SDL_getenv("SDL_AUDIODRIVER"))
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        // A machine without a sound card still plays, unheard, so songs still end.
        // The card failed for everyone, so moving the whole audio subsystem to the
        // dummy driver takes nothing from the window's cues.
        if (!audible || SDL_AudioInit("dummy") != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        error.clear();
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    stage::log("music: playing through the %s audio driver", driver ? driver : "unknown");
    std::unique_ptr<SdlMusicOutput> output(new SdlMusicOutput());
    openOutput = output.get();
    Mix_HookMusicFinished(&SdlMusicOutput::finishedHook);
    return output;
}

SdlMusicOutput::~SdlMusicOutput()
{
    halt();
    Mix_HookMusicFinished(nullptr);
    openOutput = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMusicOutput::finishedHook()
{
    SdlMusicOutput* output = openOutput.load();
    if (output && !output->m_halting.load() && output->onFinished)
        output->onFinished();
}

void SdlMusicOutput::halt()
{
    m_halting = true;
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_halting = false;
}

bool SdlMusicOutput::play(const std::string& file, std::string& error)
{
    halt();
    m_music = Mix_LoadMUS(file.c_str());
    if (!m_music) {
        error = Mix_GetError();
        return false;
    }
    if (Mix_PlayMusic(m_music, 0) != 0) {
        error = Mix_GetError();
        halt();
        return false;
    }
    return true;
}

void SdlMusicOutput::pause() { Mix_PauseMusic(); }

void SdlMusicOutput::resume() { Mix_ResumeMusic(); }

void SdlMusicOutput::stop() { halt(); }

void SdlMusicOutput::setVolume(float level)
{
    const float clamped = level < 0 ? 0 : level > 1 ? 1 : level;
    Mix_VolumeMusic(static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

} // namespace desktop
