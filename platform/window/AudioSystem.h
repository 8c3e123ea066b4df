#pragma once

// AudioSystem: SDL's audio for the whole process, started by whoever first plays a
// sound (the window's cues, the music) rather than at start, and never restarted
// while a device is open on it: a restart closes every open device and waits for
// its thread. Each user pairs start() with stop() and reports the devices it opens.
//
//   if (stage::AudioSystem::start()) {
//       device = SDL_OpenAudioDevice(...);
//       if (device) stage::AudioSystem::deviceOpened();
//   }
//   ... SDL_CloseAudioDevice(device); stage::AudioSystem::deviceClosed(); stage::AudioSystem::stop();

namespace stage {

class AudioSystem {
public:
    // Starts SDL audio (once; later calls count users). False when it cannot.
    static bool start();
    static void stop();
    static void deviceOpened();
    static void deviceClosed();
    // When the sound card cannot be opened: moves to SDL's dummy driver, which
    // plays at real speed into nothing. Refused while a device is open on the card.
    static bool fallBackToDummy();
};

} // namespace stage
