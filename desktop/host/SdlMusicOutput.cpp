#include "desktop/host/SdlMusicOutput.h"

#include "desktop/host/MusicTagCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "stage/Log.h"
#include "window/AudioSystem.h"

#include <dlfcn.h>

#include <cmath>
#include <string>

namespace desktop {

namespace {

std::atomic<SdlMusicOutput*> openOutput{nullptr};

// SDL2_mixer is opened when music is first asked for, not linked: its decoders
// bring some thirty libraries that every start of the program, music or not, would
// otherwise load.
struct Mixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_HookMusicFinished) HookMusicFinished = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    std::string problem; // why it could not be opened; empty when it was
};

template<class F> bool bindSymbol(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const Mixer& mixer()
{
    static const Mixer loaded = [] {
        Mixer m;
        void* library = nullptr;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
                break;
        if (!library) {
            const char* why = dlerror();
            m.problem = std::string("cannot load SDL2_mixer: ") + (why ? why : "not found");
            return m;
        }
        const bool all
            = bindSymbol(library, "Mix_Init", m.Init) && bindSymbol(library, "Mix_Quit", m.Quit)
              && bindSymbol(library, "Mix_OpenAudio", m.OpenAudio)
              && bindSymbol(library, "Mix_CloseAudio", m.CloseAudio)
              && bindSymbol(library, "Mix_HookMusicFinished", m.HookMusicFinished)
              && bindSymbol(library, "Mix_HaltMusic", m.HaltMusic) && bindSymbol(library, "Mix_FreeMusic", m.FreeMusic)
              && bindSymbol(library, "Mix_LoadMUS", m.LoadMUS) && bindSymbol(library, "Mix_PlayMusic", m.PlayMusic)
              && bindSymbol(library, "Mix_PauseMusic", m.PauseMusic)
              && bindSymbol(library, "Mix_ResumeMusic", m.ResumeMusic)
              && bindSymbol(library, "Mix_VolumeMusic", m.VolumeMusic);
        if (!all)
            m.problem = "SDL2_mixer lacks a function the player needs";
        // Kept loaded for the life of the program: its hooks may run until exit.
        return m;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<SdlMusicOutput> SdlMusicOutput::open(bool audible, std::string& error)
{
    if (openOutput.load()) {
        error = "the music output is already open";
        return nullptr;
    }
    if (!mixer().problem.empty()) {
        error = mixer().problem;
        return nullptr;
    }
    // Headless there is nobody to hear it, and a test machine may have no sound card.
    if (!audible && !SDL_getenv("SDL_AUDIODRIVER"))
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!stage::AudioSystem::start()) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    mixer().Init(MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        // A machine without a sound card still plays, unheard, so songs still end.
        // Only while no cue device is open on the card: moving to the dummy driver
        // would close it.
        if (!audible || !stage::AudioSystem::fallBackToDummy()
            || mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            mixer().Quit();
            stage::AudioSystem::stop();
            return nullptr;
        }
        error.clear();
    }
    stage::AudioSystem::deviceOpened();
    const char* driver = SDL_GetCurrentAudioDriver();
    stage::log("music: playing through the %s audio driver", driver ? driver : "unknown");
    std::unique_ptr<SdlMusicOutput> output(new SdlMusicOutput());
    openOutput = output.get();
    mixer().HookMusicFinished(&SdlMusicOutput::finishedHook);
    return output;
}

SdlMusicOutput::~SdlMusicOutput()
{
    halt();
    mixer().HookMusicFinished(nullptr);
    openOutput = nullptr;
    mixer().CloseAudio();
    stage::AudioSystem::deviceClosed();
    mixer().Quit();
    stage::AudioSystem::stop();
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
    mixer().HaltMusic();
    if (m_music) {
        mixer().FreeMusic(m_music);
        m_music = nullptr;
    }
    m_halting = false;
}

bool SdlMusicOutput::play(const std::string& file, std::string& error)
{
    halt();
    // Crafted tags crash the mixer's reader: such a file is refused before it.
    if (auto why = MusicTagCheck::problem(file)) {
        error = "not played: " + *why;
        return false;
    }
    m_music = mixer().LoadMUS(file.c_str());
    if (!m_music) {
        error = Mix_GetError();
        return false;
    }
    if (mixer().PlayMusic(m_music, 0) != 0) {
        error = Mix_GetError();
        halt();
        return false;
    }
    return true;
}

void SdlMusicOutput::pause() { mixer().PauseMusic(); }

void SdlMusicOutput::resume() { mixer().ResumeMusic(); }

void SdlMusicOutput::stop() { halt(); }

void SdlMusicOutput::setVolume(float level)
{
    const float clamped = level < 0 ? 0 : level > 1 ? 1 : level;
    mixer().VolumeMusic(static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

} // namespace desktop
