#pragma once

// SoundsOnPlatform: the voice and beep cues, and the few music-player toggles the
// workout needs. A cue kind becomes a sound name (a recording chosen at random from
// the plan database, named by language and id) that the host plays at the user's
// voice volume; the core does not wait for it.
//
// It is also the core's music player remote: the host's library lists, the stored
// choice handed over, play and pause, next and previous, what plays now. "External"
// means the stored choice is the device player's own queue.
//
//   SoundsOnPlatform::playSoundOfType(SoundHalfway);   // e.g. host plays "en12"
//   SoundsOnPlatform::setiPodMusic();                   // the stored choice to the host player

#include "stage/Array.h"
#include "stage/Geometry.h"

#include <string>

class QMusicState;

namespace stage {
class Texture2D;
}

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
    // Nothing with no music or the device player's own queue chosen.
    static void nextBackMusic();
    static void previousBackMusic();

    // Empty with no music chosen or when the host gives none.
    static std::string getCurrentPlayingArtist();
    static std::string getCurrentPlayingSong();
    // The cover scaled by the host to exactly the size, autoreleased; nullptr with no
    // music chosen, no cover, or an answer that is not width x height x 4 bytes.
    static stage::Texture2D* getCurrentPlayingAlbumImage(stage::Size size);

    // The host's lists, in its order (autoreleased, never null). Playlists carry
    // playListId/Name; artists artistId/Name; albums isAlbum and the album's id
    // and name in artistId/Name.
    static stage::Array<QMusicState>* getPlaylists();
    static stage::Array<QMusicState>* getArtists();
    static stage::Array<QMusicState>* getAlbumsForArtist(const std::string& artistId);

    // Hands the stored choice to the host player.
    static void setiPodMusic();
    // The library stamp the stored choice is checked against; the host has none, so
    // it is fixed.
    static std::string getMusicLibraryLastModifiedDate();

    // The host's musicChanged callback: the player refreshes from the frame loop.
    // Installed at start-up with the other handlers.
    static void installMusicChangedHandler();
};
