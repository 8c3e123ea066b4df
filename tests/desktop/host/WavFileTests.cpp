/*
 * Tests the WAV reader on files built in memory, with a header that can be made wrong one field at
 * a time. Valid input must give back its samples, and refused input a reason for the caller to
 * show. Volume scaling and, where they have been built, the real cue recordings are checked too.
 */
#include "desktop/host/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// The header and the samples are set separately: bits and dataSize are written as given, even if
// they don't match the samples. Numbers are copied in the machine's byte order, so this needs a
// little-endian one, as WAV is.
std::vector<uint8_t> wavBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<int16_t>& samples, uint32_t dataSize)
{
    std::vector<uint8_t> out;
    auto put = [&](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            out.push_back(static_cast<const uint8_t*>(p)[i]);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    u32(0xFFFFFFFF);
    put("WAVE", 4);
    put("LIST", 4); // a chunk to skip
    u32(3);
    // The chunk gives its size as 3 but takes 4 bytes. A reader that skipped just 3 would miss the
    // start of "fmt ".
    put("abc\0", 4); // padded to even
    put("fmt ", 4);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(bits);
    put("data", 4);
    u32(dataSize);
    put(samples.data(), samples.size() * 2);
    return out;
}

TEST(WavFile, ReadsPcmSkippingOtherChunksAndStreamingSizes)
{
    std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768};
    // Once with the true size, 10 bytes for five samples, and once with the largest value, where
    // the reader must stop at the end of the bytes instead.
    for (uint32_t dataSize : {uint32_t(samples.size() * 2), 0xFFFFFFFFu}) {
        auto wav = desktop::WavFile::parse(wavBytes(1, 1, 22050, 16, samples, dataSize));
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->sampleRate, 22050);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->samples, samples);
    }
}

TEST(WavFile, RefusesWhatIsNotSixteenBitPcmWithAReason)
{
    struct Case {
        std::vector<uint8_t> bytes;
        // Each built file departs from a valid one in a single header field, so the reason can be
        // tied to that field.
        const char* reason;
    } cases[] = {
        {{}, "not a RIFF WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
        {wavBytes(3, 1, 22050, 16, {1}, 2), "not PCM"},
        {wavBytes(1, 1, 22050, 8, {1}, 2), "not 16-bit samples"},
        {wavBytes(1, 0, 22050, 16, {1}, 2), "implausible channel count or sample rate"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(desktop::WavFile::parse(c.bytes, &error));
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    EXPECT_FALSE(desktop::WavFile::read("/nonexistent/cue.wav", &error));
    EXPECT_EQ(error, "cannot open the file");
}

TEST(WavFile, VolumeScalesSamples)
{
    auto wav = desktop::WavFile::parse(wavBytes(1, 1, 22050, 16, {1000, -2000}, 4));
    ASSERT_TRUE(wav);
    wav->applyVolume(50);
    EXPECT_EQ(wav->samples, (std::vector<int16_t>{500, -1000}));
    // A negative volume counts as zero and silences the samples. Scaling works in place, so this
    // call starts from the halved values.
    wav->applyVolume(-5);
    EXPECT_EQ(wav->samples, (std::vector<int16_t>{0, 0}));
}

TEST(WavFile, ReadsTheBuiltCueRecordings)
{
    std::filesystem::path sounds = std::filesystem::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora" / "sounds";
    // The recordings come from a separate build step, so their absence skips the test instead of
    // failing it.
    if (!std::filesystem::exists(sounds / "beep1.wav"))
        GTEST_SKIP() << "cue recordings not built";
    for (auto name : {"beep1.wav", "en/1.wav"}) {
        std::string error;
        auto wav = desktop::WavFile::read((sounds / name).string(), &error);
        ASSERT_TRUE(wav) << name << ": " << error;
        EXPECT_GT(wav->frames(), 100u) << name;
    }
}

} // namespace
