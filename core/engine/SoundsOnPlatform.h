#pragma once

// SoundsOnPlatform: the voice and beep cues, and the few music-player toggles the
// workout needs. A cue kind becomes a sound name (a recording chosen at random from
// the plan database, named by language and id) that the host plays at the user's
// voice volume; the core does not wait for it.
//
//   SoundsOnPlatform::playSoundOfType(SoundHalfway);   // e.g. host plays "en12"

#include <string>

class SoundsOnPlatform {
public:
    static constexpr const char* HostClass = "com/korvane/utils/SoundsAndroid";

    // "beep1".."beep4" for 10000..10003, else the language code and the id ("en12").
    static std::string getSoundPathForSoundWithId(int soundId);
    // The two-letter code the recordings are named with, from the text language.
    static std::string soundLanguageCode();

    static void playSoundOfType(int soundType);
    static void playSoundOfTypeIgnoreMode(int soundType);
    static void playSoundWithId(int soundId);

    static bool isMusikPlaying();
    // Toggles play and pause; with no music chosen it can only pause.
    static void playPauseBackMusic();
};
