/*
 * Measures the text that a song's ID3v2 and APEv2 tags claim to hold and gives a reason when a
 * single field or the sum goes over its limit. Both parsers fetch bytes through a reader taking an
 * offset and a length, so the same walk serves a file on disk and a buffer in memory. A reader may
 * return fewer bytes than asked, so the parsers check the size of what they get before using it.
 * An empty result means no excess was found, which includes songs without such tags and files that
 * cannot be opened.
 */
#include "desktop/host/MusicTagCheck.h"

#include <filesystem>
#include <fstream>

namespace desktop {

namespace {

// The caller must have checked that at + bytes lies inside b. More than 4 bytes would push the
// first ones out of the 32-bit value.
uint32_t bigEndian(std::string_view b, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Takes 7 bits from each of four bytes: 00 00 02 01 gives 2 * 128 + 1 = 257, where bigEndian would
// give 513.
uint32_t syncSafe(std::string_view b, size_t at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | (static_cast<unsigned char>(b[at + i]) & 0x7f);
    return value;
}

uint32_t littleEndian(std::string_view b, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Frames that hold text a tag reader copies out; pictures, objects and the like
// are passed over by it.
bool isTextFrame(std::string_view id)
{
    return id[0] == 'T' || id == "COMM" || id == "COM" || id == "USLT" || id == "ULT" || id == "WXXX" || id == "WXX";
}

// A size equal to the limit passes. The result is a phrase for a message about the song, empty
// when there is nothing to report.
std::optional<std::string> tooLong(const std::string& where, uint64_t size, uint64_t most)
{
    if (size <= most)
        return std::nullopt;
    return "its " + where + " is " + std::to_string(size) + " bytes long (at most " + std::to_string(most)
           + " are played)";
}

// Steps from frame header to frame header by the claimed lengths, without reading the contents.
// Positions and sums are 64-bit, so 32-bit lengths do not wrap them, and a step of at least one
// frame header makes the loop end.
std::optional<std::string> checkId3v2(const MusicTagCheck::Reader& read, uint64_t size)
{
    const std::string header = read(0, 10);
    if (header.size() < 10 || header.compare(0, 3, "ID3") != 0)
        return std::nullopt;
    const int version = static_cast<unsigned char>(header[3]);
    if (version < 2 || version > 4)
        return std::nullopt;
    // The stored size leaves out the 10-byte header, so a size of 257 ends the tag at 267, or at
    // the end of the file if that comes first.
    const uint64_t tagEnd = std::min<uint64_t>(10 + syncSafe(header, 6), size);
    // Version 2 has 3-byte ids and lengths in a 6-byte header; versions 3 and 4 have 4-byte ones
    // in 10 bytes.
    const size_t idBytes = version == 2 ? 3 : 4;
    const size_t frameHeader = version == 2 ? 6 : 10;
    uint64_t at = 10;
    uint64_t text = 0;
    // An extended header comes first; its size says how far to skip.
    if (version > 2 && (static_cast<unsigned char>(header[5]) & 0x40)) {
        const std::string extended = read(at, 4);
        if (extended.size() < 4)
            return std::nullopt;
        // The version 4 size counts its own 4 bytes and the version 3 size does not: a stored 6
        // moves to 16 in version 4 and to 20 in version 3.
        at += version == 4 ? syncSafe(extended, 0) : bigEndian(extended, 0, 4) + 4;
    }
    while (at + frameHeader <= tagEnd) {
        const std::string frame = read(at, frameHeader);
        if (frame.size() < frameHeader || frame[0] == '\0')
            break; // padding
        const std::string_view id(frame.data(), idBytes);
        const uint64_t length = version == 2   ? bigEndian(frame, 3, 3)
                                : version == 4 ? syncSafe(frame, 4)
                                               : bigEndian(frame, 4, 4);
        // A frame running past the tag is cut at its end by a reader that checks,
        // and read whole by one that does not: counted as claimed.
        if (isTextFrame(id)) {
            if (auto why = tooLong("ID3 " + std::string(id) + " field", length, MusicTagCheck::kMostFieldBytes))
                return why;
            if (auto why = tooLong("ID3 text", text += length, MusicTagCheck::kMostTextBytes))
                return why;
        }
        at += frameHeader + length;
    }
    return std::nullopt;
}

// APEv2 at the end of the file (or before a 128-byte ID3v1 tag).
std::optional<std::string> checkApe(const MusicTagCheck::Reader& read, uint64_t size)
{
    for (uint64_t tail : {uint64_t{0}, uint64_t{128}}) {
        if (size < 32 + tail)
            continue;
        const uint64_t footerAt = size - tail - 32;
        const std::string footer = read(footerAt, 32);
        if (footer.size() < 32 || footer.compare(0, 8, "APETAGEX") != 0)
            continue;
        const uint32_t tagSize = littleEndian(footer, 12); // items and footer
        const uint32_t items = littleEndian(footer, 16);
        // Keeps the subtraction below from wrapping under zero. In a 1000-byte file with no ID3v1
        // tag the footer is at 968, and a tagSize of 200 puts the first item at 800.
        if (tagSize < 32 || tagSize > footerAt + 32)
            return std::nullopt;
        uint64_t at = footerAt + 32 - tagSize;
        uint64_t text = 0;
        for (uint32_t i = 0; i < items && at + 8 < footerAt; ++i) {
            const std::string item = read(at, 8);
            if (item.size() < 8)
                break;
            const uint32_t length = littleEndian(item, 0);
            // Bits 1 and 2 of the flags give the kind of item. Flags of 2 shift to 1, which is
            // binary and not counted; 0 and 4 are counted as text.
            const bool binary = (littleEndian(item, 4) >> 1 & 3) == 1;
            if (!binary) {
                if (auto why = tooLong("APE field", length, MusicTagCheck::kMostFieldBytes))
                    return why;
                if (auto why = tooLong("APE text", text += length, MusicTagCheck::kMostTextBytes))
                    return why;
            }
            // The key runs to a NUL, at most 255 bytes.
            const std::string key = read(at + 8, 256);
            const size_t end = key.find('\0');
            if (end == std::string::npos)
                break;
            // Passes the 8-byte item header, the key, its NUL and the value: a key "Title" with a
            // 20-byte value advances 34 bytes.
            at += 8 + end + 1 + length;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// The ID3v2 tag is checked first, and its reason is the one given if both tags go over.
std::optional<std::string> MusicTagCheck::problemIn(const Reader& read, uint64_t size)
{
    if (auto why = checkId3v2(read, size))
        return why;
    return checkApe(read, size);
}

std::optional<std::string> MusicTagCheck::problemInBytes(std::string_view bytes)
{
    auto read = [bytes](uint64_t offset, size_t length) {
        // substr throws for an offset past the end, and a claimed length can lead there, so such a
        // read returns nothing instead.
        if (offset >= bytes.size())
            return std::string();
        return std::string(bytes.substr(static_cast<size_t>(offset), length));
    };
    return problemIn(read, bytes.size());
}

std::optional<std::string> MusicTagCheck::problem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (!in || ec)
        return std::nullopt;
    auto read = [&in, size](uint64_t offset, size_t length) {
        std::string bytes;
        if (offset >= size)
            return bytes;
        // A read that came up short leaves the stream in a failed state, in which seekg would do
        // nothing.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        bytes.resize(static_cast<size_t>(std::min<uint64_t>(length, size - offset)));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Trims to what was really read, in case the file became shorter after its size was taken.
        bytes.resize(static_cast<size_t>(in.gcount()));
        return bytes;
    };
    return problemIn(read, size);
}

} // namespace desktop
