#pragma once

// SoundsAndroidCues: the voice and beep cues of host class
// com/korvane/utils/SoundsAndroid (playSound). A sound name is a recording made at
// build time: "en12" is Velora/sounds/en/12.wav and "beep2" Velora/sounds/beep2.wav
// under the resource root. Each cue is kept in a list (the host log has the call
// itself) and handed to the audio output when a window gives one.
//
//   auto& cues = desktop::SoundsAndroidCues::shared();
//   cues.registerIn(*registry);
//   cues.setAudioOutput([](const std::string& wav, int volume) { window->queueWav(wav, volume); });

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {
class Registry;
}

namespace desktop {

class SoundsAndroidCues {
public:
    static constexpr const char* HostClass = "com/korvane/utils/SoundsAndroid";

    struct Cue {
        double time = 0; // simulation clock
        std::string name;
        std::optional<std::string> second;
        int volume = 0;
        std::string file; // the recording of name
        std::string secondFile; // of second, when there is one
        bool found = false; // every named recording exists
    };

    static SoundsAndroidCues& shared();

    void registerIn(host::Registry& registry);
    void reset();

    // Where recordings are looked up; the resource root when unset.
    void setResourceRoot(std::string root) { m_root = std::move(root); }
    using AudioOutput = std::function<void(const std::string& wavFile, int volume)>;
    void setAudioOutput(AudioOutput output) { m_output = std::move(output); }

    // The recording file for a sound name, or "" when the name is not one.
    std::string fileForSound(const std::string& name) const;
    void play(const std::string& name, const std::optional<std::string>& second, int volume);
    // Plays one recording through the audio output only (the countdown's beeps).
    void playFile(const std::string& name, int volume);

    const std::vector<Cue>& played() const { return m_played; }

private:
    SoundsAndroidCues() = default;
    std::string root() const;

    std::string m_root;
    AudioOutput m_output;
    std::vector<Cue> m_played;
};

} // namespace desktop
