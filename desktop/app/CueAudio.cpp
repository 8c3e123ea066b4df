/*
 * Sends each voice cue file to the window's audio queue, through a callback registered with the
 * shared cue player. The callback keeps the raw window pointer, so the window must outlive this
 * object.
 */
#include "CueAudio.h"

#include "desktop/host/SoundsAndroidCues.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "desktop/host/WavFile.h"
#include "stage/Log.h"
#include "window/Window.h"

CueAudio::CueAudio(stage::Window* window)
{
    if (!window)
        return;
    m_connected = true;
    desktop::SoundsAndroidCues::shared().setAudioOutput([window](const std::string& file, int volume) {
        std::string error;
        auto wav = desktop::WavFile::read(file, &error);
        if (!wav) {
            // An unreadable cue is logged and dropped; the music is not ducked for it.
            stage::log("cue %s not played: %s", file.c_str(), error.c_str());
            return;
        }
        wav->applyVolume(volume);
        // The music steps back for what is already queued and this cue.
        if (wav->sampleRate > 0)
            desktop::SoundsAndroidMusic::shared().duckFor(window->queuedAudioSeconds()
                                                          + double(wav->frames()) / wav->sampleRate);
        window->queueAudio(wav->samples.data(), wav->frames(), wav->sampleRate, wav->channels);
    });
}

// An object made without a window leaves the shared output alone.
CueAudio::~CueAudio()
{
    if (m_connected)
        desktop::SoundsAndroidCues::shared().setAudioOutput({});
}
