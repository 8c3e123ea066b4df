#include "window/AudioSystem.h"

#include "stage/Log.h"

#include <SDL.h>

#include <atomic>

namespace stage {

namespace {

std::atomic<int> openDevices{0};

} // namespace

bool AudioSystem::start()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        return true;
    log("audio: %s", SDL_GetError());
    return false;
}

void AudioSystem::stop() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

void AudioSystem::deviceOpened() { ++openDevices; }

void AudioSystem::deviceClosed() { --openDevices; }

bool AudioSystem::fallBackToDummy()
{
    if (openDevices.load() > 0)
        return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && SDL_strcmp(driver, "dummy") == 0)
        return true;
    // Nothing is open on the card, so this restart closes nothing. SDL counts its
    // users apart from the driver, so each user's stop() still balances its start().
    if (SDL_AudioInit("dummy") != 0) {
        log("audio: no dummy driver either (%s)", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace stage
