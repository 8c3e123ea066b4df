// Writes the four beeps as 16-bit mono 22050 Hz WAV files: short sine tones with
// soft edges, rising in pitch from beep1 to beep4.
//
//   velora_make_beeps OUTDIR   # OUTDIR/beep1.wav ... OUTDIR/beep4.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;

// Shifts put the low byte first, so the file is little-endian, as WAV requires, on any host.
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

// Builds the header and samples in memory and writes them at once; false means the file could not
// be opened, written or closed.
bool writeTone(const std::string& path, double frequency, double seconds)
{
    // The fraction is dropped: 0.15 s is 3307.5, so 3307 samples.
    const int count = static_cast<int>(seconds * SampleRate);
    const int fade = SampleRate / 100; // 10 ms edges, so the tone does not click
    std::vector<uint8_t> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 36 header bytes and two per sample, 6650 for 3307 samples.
    put32(wav, static_cast<uint32_t>(36 + count * 2));
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, SampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample.
    put32(wav, SampleRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, static_cast<uint32_t>(count * 2));
    for (int i = 0; i < count; ++i) {
        // The nearest edge decides: fade is 220, so sample 110 gets 0.5, and the first and last
        // get 0.
        double envelope = std::min({1.0, i / double(fade), (count - 1 - i) / double(fade)});
        double sample = 0.6 * envelope * std::sin(2.0 * 3.14159265358979323846 * frequency * i / SampleRate);
        put16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767.0))));
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
    // Closes even after a short write; buffered data may reach the disk only here, so its result
    // counts too.
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velora_make_beeps OUTDIR\n");
        return 2;
    }
    const double frequencies[4] = {660.0, 880.0, 990.0, 1320.0};
    const double lengths[4] = {0.15, 0.30, 0.15, 0.45};
    for (int i = 0; i < 4; ++i) {
        std::string path = std::string(argv[1]) + "/beep" + std::to_string(i + 1) + ".wav";
        if (!writeTone(path, frequencies[i], lengths[i])) {
            std::fprintf(stderr, "velora_make_beeps: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
