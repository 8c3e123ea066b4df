/*
 * Turns cue kinds into recording names for the host to play, and passes music commands and
 * questions to the host's player. A cue goes from its kind to an id from the plan database, then
 * to a name, then to the host together with the stored volume. The player commands and the
 * questions about the current song first read the stored music choice, which decides whether the
 * host is called and whether it is told to use the device player's own queue. No state is kept
 * here, so a changed choice counts from the next call, and listeners learn of changes through two
 * notifications.
 */
#include "engine/SoundsOnPlatform.h"

#include "data/CurMusicType.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QMusicState.h"
#include "data/SoundTypes.h"
#include "events/KVNotificationsCenter.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "host/exports/Handlers.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "stage/Texture2D.h"

#include <cstdio>
#include <exception>

namespace {

// Gives 0 when there is no database object or the query throws. Callers still build a name from
// it, such as "en0", and still call the host.
int soundIdForType(int soundType)
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return 0;
    // The query lets a database error through. Cues are called from the middle of
    // the start, the clock step and the skips, so a damaged sounds table must cost
    // the recording, not the workout: it plays as a kind without recordings.
    try {
        return dao->getSoundIdForType(soundType);
    } catch (const std::exception& e) {
        stage::log("SoundsOnPlatform: no sound for cue %d: %s", soundType, e.what());
        return 0;
    }
}

// The second value is empty unless another recording is to follow the first. Without a database
// object the volume falls back to 1.
void playOnHost(const std::string& name, const host::Value& second)
{
    DAO* dao = DAO::sharedObject();
    int volume = dao ? dao->getVolumeLevel() : 1;
    host::callStatic(SoundsOnPlatform::HostClass, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {name, second, volume});
}

// A missing database object and a missing state both read as NoMusic, so callers need only that
// one test.
int storedMusicChoice()
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return NoMusic;
    stage::RefPtr<QMusicState> state = dao->getMusicState();
    return state ? static_cast<int>(state->getState()) : NoMusic;
}

QMusicState* storedMusicState()
{
    DAO* dao = DAO::sharedObject();
    return dao ? dao->getMusicState() : nullptr;
}

void post(const char* name) { stage::NotificationCenter::shared().postNotification(name); }

// One record a host map; a missing or non-text "id" or "name" reads as empty.
stage::Array<QMusicState>* musicList(const host::Value& answer, bool albums, bool playlists)
{
    auto* list = stage::Array<QMusicState>::create();
    if (answer.type() != host::Value::Type::List)
        return list;
    for (const host::Value& entry : answer.asList()) {
        if (entry.type() != host::Value::Type::Map)
            continue;
        QMusicState* state = QMusicState::create();
        std::string id = entry["id"].asString();
        std::string name = entry["name"].asString();
        // The playlists flag is tested first, so albums counts only when it is false. Albums share
        // the artist fields; the flag set with them is what setiPodMusic reads to choose between
        // setAlbum and setArtist.
        if (playlists) {
            state->setPlayListId(id);
            state->setPlayListName(name);
        } else {
            state->setArtistId(id);
            state->setArtistName(name);
            state->setIsAlbum(albums);
        }
        list->add(state);
    }
    return list;
}

// The boolean sent to the host is true for the device player's own queue and false for any other
// stored choice.
std::string currentText(const char* method)
{
    int choice = storedMusicChoice();
    if (choice == NoMusic)
        return "";
    return host::callStatic(SoundsOnPlatform::HostClass, method, "(Z)Ljava/lang/String;",
                            {choice == CurrentPlayingMusic})
        .asString();
}

void skipSong(const char* method)
{
    int choice = storedMusicChoice();
    if (choice == NoMusic || choice == CurrentPlayingMusic)
        return;
    host::callStatic(SoundsOnPlatform::HostClass, method, "()V");
    post(PLAYER_ITEM_DID_CHANGED);
    post(PLAYER_STATE_DID_CHANGED);
}

} // namespace

std::string SoundsOnPlatform::soundLanguageCode()
{
    // These codes are part of the recordings' names and are not all ISO 639-1: Chinese is "ch" and
    // Japanese "jp", not "zh" and "ja". Changing one would ask the host for a different name.
    switch (LocalizedText::getLanguage()) {
    case stage::LanguageType::Chinese: return "ch";
    case stage::LanguageType::French: return "fr";
    case stage::LanguageType::Italian: return "it";
    case stage::LanguageType::German: return "de";
    case stage::LanguageType::Spanish: return "es";
    case stage::LanguageType::Russian: return "ru";
    case stage::LanguageType::Korean: return "ko";
    case stage::LanguageType::Japanese: return "jp";
    case stage::LanguageType::Portuguese: return "pt";
    default: return "en";
    }
}

std::string SoundsOnPlatform::getSoundPathForSoundWithId(int soundId)
{
    switch (soundId) {
    case 10000: return "beep1";
    case 10001: return "beep2";
    case 10002: return "beep3";
    case 10003: return "beep4";
    default: {
        // A two-letter code, at most 11 characters of a 32-bit int and the terminator take 14
        // bytes, so the name is not cut off.
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", soundLanguageCode().c_str(), soundId);
        return name;
    }
    }
}

void SoundsOnPlatform::playSoundOfType(int soundType)
{
    int soundId = soundIdForType(soundType);
    // Beeps get fixed ids that replace whatever the database gave. A kind two above SoundTypeBeep1
    // becomes 10002 and so "beep3"; this relies on the four beep kinds having consecutive values.
    if (soundType >= SoundTypeBeep1 && soundType <= SoundTypeBeep4)
        soundId = 10000 + (soundType - SoundTypeBeep1);
    std::string name = getSoundPathForSoundWithId(soundId);
    host::Value second;
    // The start cue is followed by a warm-up recording.
    if (soundType == SoundTypeWorkoutStart)
        second = getSoundPathForSoundWithId(soundIdForType(SoundTypeWarmUp));
    playOnHost(name, second);
}

void SoundsOnPlatform::playSoundOfTypeIgnoreMode(int soundType) { playSoundOfType(soundType); }

// Takes the id as it stands, with no database lookup for a kind, and sends no following recording.
void SoundsOnPlatform::playSoundWithId(int soundId) { playOnHost(getSoundPathForSoundWithId(soundId), host::Value()); }

bool SoundsOnPlatform::isMusikPlaying() { return host::callStatic(HostClass, "isMusicPlaying", "()Z").asBool(); }

void SoundsOnPlatform::playPauseBackMusic()
{
    int choice = storedMusicChoice();
    // The host call below is a toggle, so with no music chosen it goes out only while something
    // plays; otherwise it would start music nobody chose. With a choice stored, the host is not
    // asked.
    if (choice == NoMusic && !isMusikPlaying())
        return;
    host::callStatic(HostClass, "startPauseMusic", "(Z)V", {choice == CurrentPlayingMusic});
    post(PLAYER_STATE_DID_CHANGED);
}

void SoundsOnPlatform::nextBackMusic() { skipSong("toNextSong"); }

void SoundsOnPlatform::previousBackMusic() { skipSong("toPreviousSong"); }

std::string SoundsOnPlatform::getCurrentPlayingArtist() { return currentText("getArtistName"); }

std::string SoundsOnPlatform::getCurrentPlayingSong() { return currentText("getSongName"); }

stage::Texture2D* SoundsOnPlatform::getCurrentPlayingAlbumImage(stage::Size size)
{
    int choice = storedMusicChoice();
    if (choice == NoMusic)
        return nullptr;
    // Fractions are cut off, so 99.7 becomes 99. The host and the size check below must use these
    // same whole numbers.
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    host::Value answer
        = host::callStatic(HostClass, "getAlbumImage", "(ZII)[B", {choice == CurrentPlayingMusic, width, height});
    // The type is tested before the bytes are read, and sizes of zero or less are turned away
    // before the casts below, where a negative int would become a huge size_t.
    if (answer.type() != host::Value::Type::Bytes || width <= 0 || height <= 0)
        return nullptr;
    const auto& bytes = answer.asBytes();
    // Reading a short array as width x height pixels would run past its end.
    if (bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        stage::log("SoundsOnPlatform: cover of %zu bytes is not %dx%d pixels", bytes.size(), width, height);
        return nullptr;
    }
    stage::Image image;
    if (!image.loadFromRGBA(bytes.data(), width, height))
        return nullptr;
    return stage::Texture2D::createWithImage(std::move(image));
}

stage::Array<QMusicState>* SoundsOnPlatform::getPlaylists()
{
    return musicList(host::callStatic(HostClass, "getPlaylists", "()[Ljava/util/HashMap;"), false, true);
}

stage::Array<QMusicState>* SoundsOnPlatform::getArtists()
{
    return musicList(host::callStatic(HostClass, "getArtists", "()[Ljava/util/HashMap;"), false, false);
}

stage::Array<QMusicState>* SoundsOnPlatform::getAlbumsForArtist(const std::string& artistId)
{
    return musicList(
        host::callStatic(HostClass, "getAlbumsForArtist", "(Ljava/lang/String;)[Ljava/util/HashMap;", {artistId}), true,
        false);
}

void SoundsOnPlatform::setiPodMusic()
{
    // The RefPtr keeps the state alive across the host calls that read from it.
    stage::RefPtr<QMusicState> state = storedMusicState();
    if (state) {
        const char* const withId = "(Ljava/lang/String;Z)V";
        switch (state->getState()) {
        case PlaylistMusic:
            host::callStatic(HostClass, "setPlaylist", withId,
                             {state->getPlayListId().value_or(""), state->getShuffleAlbums()});
            break;
        case ArtistMusic:
            // The signature is shared, so the artist id field carries the album's id when the
            // album flag is set.
            host::callStatic(HostClass, state->getIsAlbum() ? "setAlbum" : "setArtist", withId,
                             {state->getArtistId().value_or(""), state->getShuffleAlbums()});
            break;
        case ShuffleAllMusic: host::callStatic(HostClass, "setShuffleAll", "()V"); break;
        // No music and the device player's own queue have nothing to hand over.
        default: break;
        }
    }
    // Posted whatever the choice, even when the host was not called, so that listeners also
    // refresh after music is switched off.
    post(PLAYER_ITEM_DID_CHANGED);
}

std::string SoundsOnPlatform::getMusicLibraryLastModifiedDate() { return "34343"; }

void SoundsOnPlatform::installMusicChangedHandler()
{
    // Replaces any handler set before. The lambda captures nothing, so it can stay installed
    // without keeping an object alive. Its posts are delayed, unlike the direct ones made by the
    // commands above.
    exports::handlers().musicChanged = [] {
        KVNotificationsCenter::postKvNotification(PLAYER_ITEM_DID_CHANGED);
        KVNotificationsCenter::postKvNotification(PLAYER_STATE_DID_CHANGED);
    };
}
