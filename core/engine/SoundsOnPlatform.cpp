#include "engine/SoundsOnPlatform.h"

#include "data/CurMusicType.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QMusicState.h"
#include "data/SoundTypes.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"

#include <cstdio>
#include <exception>

namespace {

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

void playOnHost(const std::string& name, const host::Value& second)
{
    DAO* dao = DAO::sharedObject();
    int volume = dao ? dao->getVolumeLevel() : 1;
    host::callStatic(SoundsOnPlatform::HostClass, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {name, second, volume});
}

int storedMusicChoice()
{
    DAO* dao = DAO::sharedObject();
    if (!dao)
        return NoMusic;
    stage::RefPtr<QMusicState> state = dao->getMusicState();
    return state ? static_cast<int>(state->getState()) : NoMusic;
}

} // namespace

std::string SoundsOnPlatform::soundLanguageCode()
{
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
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", soundLanguageCode().c_str(), soundId);
        return name;
    }
    }
}

void SoundsOnPlatform::playSoundOfType(int soundType)
{
    int soundId = soundIdForType(soundType);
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

void SoundsOnPlatform::playSoundWithId(int soundId) { playOnHost(getSoundPathForSoundWithId(soundId), host::Value()); }

bool SoundsOnPlatform::isMusikPlaying() { return host::callStatic(HostClass, "isMusicPlaying", "()Z").asBool(); }

void SoundsOnPlatform::playPauseBackMusic()
{
    int choice = storedMusicChoice();
    if (choice == NoMusic && !isMusikPlaying())
        return;
    host::callStatic(HostClass, "startPauseMusic", "(Z)V", {choice == CurrentPlayingMusic});
    stage::NotificationCenter::shared().postNotification(PLAYER_STATE_DID_CHANGED);
}
