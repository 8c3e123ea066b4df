/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. Reading loads the whole file and
 * hands it to the parser, which walks the chunks, takes the layout from the format chunk and
 * returns at the first data chunk. Every refusal goes through one helper, which fills in the
 * reason and yields the empty result. Volume is applied afterwards, in place.
 */
#include "desktop/host/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace desktop {

namespace {
// Little-endian, so 44 AC 00 00 (hex) gives 44100. The top byte is made unsigned before the shift,
// because its high bit would land in the sign bit of an int.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The error pointer is optional; callers that pass null only learn that it failed.
std::optional<WavFile> fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}
} // namespace

void WavFile::applyVolume(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == 100)
        return;
    // The product is an int, so even -32768 * 100 fits; the division rounds toward zero, so -5 at
    // 50 percent becomes -2.
    for (auto& s : samples)
        s = static_cast<int16_t>(s * percent / 100);
}

std::optional<WavFile> WavFile::parse(const std::vector<uint8_t>& bytes, std::string* error)
{
    // The size is tested first so that both comparisons stay inside the buffer. The RIFF size
    // field at offset 4 is not looked at.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");

    WavFile wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = le32(chunk + 4);
        size_t body = at + 8;
        // espeak-ng writes a streaming header whose data size is 0xFFFFFFFF: take what is there.
        size_t available = bytes.size() - body;
        // Every read of a chunk's body is bounded by length, not by the size the header claims.
        size_t length = std::min<size_t>(size, available);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                return fail(error, "format chunk too short");
            const uint8_t* f = bytes.data() + body;
            if (le16(f) != 1)
                return fail(error, "not PCM");
            wav.channels = le16(f + 2);
            wav.sampleRate = static_cast<int>(le32(f + 4));
            if (le16(f + 14) != 16)
                return fail(error, "not 16-bit samples");
            // A rate too large for an int turns negative in the cast and is refused by the lower
            // bound.
            if (wav.channels < 1 || wav.channels > 8 || wav.sampleRate < 1000 || wav.sampleRate > 192000)
                return fail(error, "implausible channel count or sample rate");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return fail(error, "data before format");
            // An odd last byte is dropped: 7 bytes give 3 samples.
            wav.samples.resize(length / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(le16(bytes.data() + body + 2 * i));
            return wav;
        }
        // A chunk that claims more than is left must be the last one, so there is no next header
        // to look for.
        if (size > available)
            break;
        // Chunks are padded to an even length: a body of 5 bytes takes 6.
        at = body + size + (size & 1);
    }
    return fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::optional<WavFile> WavFile::read(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(error, "cannot open the file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes, error);
}

} // namespace desktop
