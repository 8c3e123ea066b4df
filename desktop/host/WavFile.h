#pragma once

// WavFile: reads the cue recordings (RIFF, 16-bit PCM) so the desktop program can
// hand their samples to the window's audio. Anything else is refused with a reason.
//
//   auto wav = desktop::WavFile::read(path);
//   if (wav) window->queueAudio(wav->samples.data(), wav->frames(), wav->sampleRate, wav->channels);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Scales every sample by volume percent (0 to 100), clamping the argument.
    void applyVolume(int percent);

    // std::nullopt with the reason in *error when the bytes are not 16-bit PCM WAV.
    static std::optional<WavFile> parse(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    static std::optional<WavFile> read(const std::string& path, std::string* error = nullptr);
};

} // namespace desktop
