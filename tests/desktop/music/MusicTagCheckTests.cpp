// Songs with crafted tags never reach SDL2_mixer's tag reader, which crashes on a
// text field of some hundred kilobytes; sane tags, big covers included, play.

#include "MusicTestLibrary.h"
#include "desktop/host/MusicTagCheck.h"
#include "desktop/host/SdlMusicOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using desktop::MusicTagCheck;

namespace {

// Packs the low 28 bits of n into four bytes, seven to a byte and highest first, so no byte has
// its top bit set. 1000 is 7 * 128 + 104 and becomes 00 00 07 68. Bits above the 28th are dropped,
// so n must stay below 256 MB.
std::string syncSafe(uint32_t n)
{
    return {static_cast<char>(n >> 21 & 0x7f), static_cast<char>(n >> 14 & 0x7f), static_cast<char>(n >> 7 & 0x7f),
            static_cast<char>(n & 0x7f)};
}

std::string bigEndian(uint32_t n)
{
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

// An ID3v2.4 (or .3) tag of one frame holding `size` bytes.
std::string id3(int version, const char* id, uint32_t size)
{
    // The frame header takes 10 bytes: a four-letter id, the size and two zero flag bytes. Version
    // 4 writes the frame size sync-safe, version 3 as a plain big-endian number.
    std::string frame = std::string(id) + (version == 4 ? syncSafe(size) : bigEndian(size)) + std::string(2, '\0')
                        + std::string(size, 'a');
    // The tag's own size is sync-safe in both versions and leaves out this 10-byte header. The
    // zeros are added as single chars because a string literal would end at them.
    return std::string("ID3") + static_cast<char>(version) + '\0' + '\0' + syncSafe(static_cast<uint32_t>(frame.size()))
           + frame;
}

std::string littleEndian(uint32_t n)
{
    return {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
}

// Joins two one-frame tags under one header, so each field can stay below the limit while their
// sum exceeds it.
std::string twoFrames(uint32_t first, uint32_t second)
{
    std::string tag = id3(4, "TIT2", first);
    std::string other = id3(4, "TPE1", second).substr(10);
    std::string frames = tag.substr(10) + other;
    // The first six bytes are kept and the size is written anew: two 1000-byte fields give 2 *
    // 1010 = 2020.
    return tag.substr(0, 6) + syncSafe(static_cast<uint32_t>(frames.size())) + frames;
}

// Audio bytes, then an APEv2 tag of one text item of `size` bytes.
std::string withApe(uint32_t size)
{
    std::string item = littleEndian(size) + littleEndian(0) + "Title" + '\0' + std::string(size, 'b');
    // The size in the 32-byte footer counts the items and the footer itself: 1014 + 32 = 1046 for
    // a 1000-byte title.
    std::string footer = "APETAGEX" + littleEndian(2000) + littleEndian(static_cast<uint32_t>(item.size() + 32))
                         + littleEndian(1) + littleEndian(0) + std::string(8, '\0');
    return std::string(1000, '\xff') + item + footer;
}

} // namespace

// In the case claiming 100 MB, offset 14 is the frame's size field, after the 10-byte tag header
// and the 4-byte id; the tag's own size stays small.
TEST(MusicTagCheck, RefusesTextFieldsPastTheLimitOnly)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"no tag", std::string(4000, '\xff'), false},
        {"a 1000-byte title", id3(4, "TIT2", 1000), false},
        {"a 1600-byte title (read past the mixer's buffer)", id3(4, "TIT2", 1600), true},
        {"a 7 KB title (crashes now and then)", id3(4, "TIT2", 7 * 1024), true},
        {"title and artist of 1000 bytes each", twoFrames(1000, 1000), false},
        {"a 100 KB title", id3(4, "TIT2", 100 * 1024), true},
        {"a 1 MB artist", id3(3, "TPE1", 1024 * 1024), true},
        {"a 100 KB comment", id3(3, "COMM", 100 * 1024), true},
        {"a 1 MB cover", id3(4, "APIC", 1024 * 1024), false},
        {"a title claiming 100 MB in a short file", id3(4, "TIT2", 16).replace(14, 4, syncSafe(100 << 20)), true},
        {"a tag cut short", id3(4, "TIT2", 100).substr(0, 12), false},
        {"a 1000-byte APE title", withApe(1000), false},
        {"a 2 KB APE title", withApe(2 * 1024), true},
        {"a 100 KB APE title", withApe(100 * 1024), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto why = MusicTagCheck::problemInBytes(c.bytes);
        EXPECT_EQ(why.has_value(), c.refused) << why.value_or("");
    }
}

// Through the real player: the crafted file is refused with a reason, the process
// lives, and a file with sane tags still plays.
TEST(MusicTagCheck, PlayerRefusesACraftedMp3AndPlaysASaneOne)
{
    const fs::path folder = fs::temp_directory_path() / ("velora-tags-" + std::to_string(::getpid()));
    const std::string huge(100 * 1024, 'T');
    ASSERT_TRUE(musictest::writeSilentMp3(folder / "huge.mp3", 8, huge.c_str(), "Cleo"));
    // Title and artist both come close to the limit at once.
    const std::string longest(MusicTagCheck::kMostFieldBytes - 16, 't');
    ASSERT_TRUE(musictest::writeSilentMp3(folder / "fine.mp3", 8, longest.c_str(), longest.c_str()));
    std::string error;
    auto sdl = desktop::SdlMusicOutput::open(false, error);
    ASSERT_TRUE(sdl) << error;
    EXPECT_FALSE(sdl->play((folder / "huge.mp3").string(), error));
    EXPECT_NE(error.find("not played"), std::string::npos) << error;
    // The same output plays this file, so a refusal must leave it usable.
    EXPECT_TRUE(sdl->play((folder / "fine.mp3").string(), error)) << error;
    sdl->stop();
    fs::remove_all(folder);
}
