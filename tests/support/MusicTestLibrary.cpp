/*
 * Builds a small music folder on disk for tests, with tones, tags, covers, playlists and damaged
 * files, and provides a music output that only notes what it is asked to play. Audio files are
 * written first and then tagged, since tagging changes a file that already exists.
 */
#include "MusicTestLibrary.h"

#include <fileref.h>
#include <flacfile.h>
#include <flacpicture.h>
#include <tag.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace musictest {

namespace {

// Does nothing when TagLib cannot open the file, for instance because the tone was never written.
// The texts are marked as UTF-8, as TagLib would otherwise read them as Latin-1.
void tag(const fs::path& file, const char* title, const char* artist, const char* album, unsigned number)
{
    TagLib::FileRef ref(file.c_str());
    if (ref.isNull() || !ref.tag())
        return;
    ref.tag()->setTitle(TagLib::String(title, TagLib::String::UTF8));
    ref.tag()->setArtist(TagLib::String(artist, TagLib::String::UTF8));
    ref.tag()->setAlbum(TagLib::String(album, TagLib::String::UTF8));
    ref.tag()->setTrack(number);
    ref.save();
}

void embedCover(const fs::path& file, const std::vector<uint8_t>& png)
{
    TagLib::FLAC::File flac(file.c_str());
    // Not deleted here: addPicture() hands the picture over to the FLAC file object.
    auto* picture = new TagLib::FLAC::Picture;
    picture->setType(TagLib::FLAC::Picture::FrontCover);
    picture->setMimeType("image/png");
    picture->setData(TagLib::ByteVector(reinterpret_cast<const char*>(png.data()), static_cast<unsigned>(png.size())));
    flac.addPicture(picture);
    flac.save();
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

} // namespace

// Gives false when sox cannot be run or fails, so a caller can tell that there is no tone to work
// with.
bool writeTone(const fs::path& file, double seconds, int frequency)
{
    fs::create_directories(file.parent_path());
    // With -n sox reads no input and makes the sound itself. The output format follows from the
    // file's extension, which is how one function writes flac, wav and ogg.
    const std::string command = "sox -q -n -r 22050 -c 1 '" + file.string() + "' synth " + std::to_string(seconds)
                                + " sine " + std::to_string(frequency) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 && fs::exists(file);
}

bool writeSilentMp3(const fs::path& file, int frames, const char* title, const char* artist)
{
    fs::create_directories(file.parent_path());
    {
        // The inner block closes the stream, so the frames are on disk before tag() opens the same
        // file.
        std::ofstream out(file, std::ios::binary);
        // 144 * 128000 / 44100 = 417 bytes a frame without padding; all-zero side
        // information decodes as silence.
        std::string frame(417, '\0');
        // The header has to agree with the 417 bytes: a reader works out where the next frame
        // starts from the bit rate, sampling rate and padding flag in it.
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        frame[3] = '\x44';
        // A frame holds 1152 samples, about 26 ms at 44100 Hz, so 100 frames last about 2.6
        // seconds.
        for (int i = 0; i < frames; ++i)
            out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    }
    tag(file, title, artist, "Singles", 1);
    return fs::exists(file);
}

// Four bytes a pixel with full alpha, so a 4 by 2 picture is 32 bytes in rows of 16.
std::vector<uint8_t> pngBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The callback is a plain function pointer and cannot capture, so the target vector
            // comes in as the context. Appending keeps the result right even if the data arrives
            // in several pieces.
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

TestLibrary makeLibrary(const fs::path& dir)
{
    // The outside file lies next to the root, not in it, so only the "../outside.wav" line of a
    // playlist leads there.
    TestLibrary library{dir / "Music", dir / "outside.wav"};
    const fs::path& root = library.root;
    writeTone(root / "Ann/First/01.flac", 0.2, 440);
    writeTone(root / "Ann/First/02.wav", 0.2, 494);
    writeTone(root / "Ann/Second/song.ogg", 0.2, 523);
    writeTone(root / "bob/solo.flac", 0.2, 587);
    writeTone(root / "untagged.wav", 0.2, 659);
    writeTone(library.outside, 0.2, 698);
    tag(root / "Ann/First/01.flac", "Morning", "Ann", "First", 1);
    tag(root / "Ann/First/02.wav", "Noon", "Ann", "First", 2);
    tag(root / "Ann/Second/song.ogg", "Evening", "Ann", "Second", 1);
    tag(root / "bob/solo.flac", "Alone", "bob", "Solo", 1);
    // Wider than tall, so a square request has to cut it.
    embedCover(root / "Ann/First/01.flac", pngBytes(4, 2, 255, 0, 0));
    {
        // A JPEG has no alpha, hence three bytes a pixel. This cover is a file of its own beside
        // the song, while the first FLAC carries its cover inside.
        std::vector<uint8_t> blue;
        for (int i = 0; i < 16 * 16; ++i)
            blue.insert(blue.end(), {0, 0, 255});
        stbi_write_jpg((root / "Ann/Second/cover.jpg").c_str(), 16, 16, 3, blue.data(), 95);
    }
    writeText(root / "broken.mp3", "this is not a song\n");
    // Starts with the FLAC marker, so a look at the first bytes accepts it, but no valid stream
    // follows.
    writeText(root / "broken.flac", std::string("fLaC") + std::string(64, '\x7f'));
    // Mixes two entries that exist with a comment, a missing file, a stream address and a path
    // that leaves the root.
    writeText(root / "Mix.m3u", "#EXTM3U\n# a comment\nAnn/First/02.wav\nmissing.wav\nhttp://radio.example/stream\n"
                                "../outside.wav\nbob/solo.flac\n");
    // The literal is split after the byte order mark because the A of "Ann" is a hex digit and
    // would be read as part of the \xBF escape. The list also has backslashes, CRLF line ends and
    // an absolute path.
    writeText(root / "\xc3\x89vening.m3u8", "\xEF\xBB\xBF"
                                            "Ann\\Second\\song.ogg\r\n"
                                                + (root / "untagged.wav").string() + "\r\n");
    return library;
}

// A refused file sets the error and changes nothing else, so the list of played files and both
// flags still describe the last successful call.
bool FakeMusicOutput::play(const std::string& file, std::string& error)
{
    if (refuse.count(file)) {
        error = "cannot decode";
        return false;
    }
    played.push_back(file);
    paused = false;
    stopped = false;
    return true;
}

} // namespace musictest
