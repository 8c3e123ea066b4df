/*
 * Scans a small made-up music folder and checks what the library makes of it: the order of
 * artists, albums and songs, playlists, ids, covers and the lines logged for what was skipped. The
 * fixture scans once for the whole suite and its tests only read that result, so they can run in
 * any order. Albums, artists and playlists hold indexes into the library's track list, which the
 * tests turn into titles to compare. Tests of empty folders and of log escaping scan folders of
 * their own.
 */
#include "MusicTestLibrary.h"
#include "WorkoutTestBed.h"

#include "desktop/host/MusicLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using desktop::MusicLibrary;

// Everything here is static because gtest builds a new fixture object for each test, while the
// folder and its scan are to be made once.
class MusicLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = testsupport::makeTempFolder("velora-music-library");
        made = musictest::makeLibrary(dir);
        // The log lines of this one scan are kept for the tests that count them. Another scan
        // writing to logLines would spoil those counts.
        library = MusicLibrary::scan(made.root, [](const std::string& line) { logLines.push_back(line); });
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static std::vector<std::string> titles(const std::vector<size_t>& tracks)
    {
        std::vector<std::string> out;
        for (size_t i : tracks)
            out.push_back(library.tracks()[i].title);
        return out;
    }
    // With no such artist the test is marked as failed and the first artist is returned, so that
    // the caller still has a valid reference. The library must therefore have at least one artist.
    static const desktop::MusicArtist& artistNamed(const std::string& name)
    {
        for (const auto& artist : library.artists())
            if (artist.name == name)
                return artist;
        ADD_FAILURE() << "no artist " << name;
        return library.artists().front();
    }
    static size_t linesMentioning(const std::string& text)
    {
        return std::count_if(logLines.begin(), logLines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    static inline fs::path dir;
    static inline musictest::TestLibrary made;
    static inline MusicLibrary library;
    static inline std::vector<std::string> logLines;
};

TEST_F(MusicLibraryTest, ArtistsAlbumsAndSongsComeInNameAndTrackOrder)
{
    std::vector<std::string> artists;
    for (const auto& artist : library.artists())
        artists.push_back(artist.name);
    // Case does not decide the order; an untagged song has an artist of its own.
    EXPECT_EQ(artists, (std::vector<std::string>{"Ann", "bob", "Unknown artist"}));

    const auto& ann = artistNamed("Ann");
    // An assertion that stops the test, as the lines below index both albums.
    ASSERT_EQ(ann.albums.size(), 2u);
    EXPECT_EQ(library.album(ann.albums[0])->name, "First");
    EXPECT_EQ(library.album(ann.albums[1])->name, "Second");
    EXPECT_EQ(titles(library.album(ann.albums[0])->tracks), (std::vector<std::string>{"Morning", "Noon"}));
    // An artist's songs run album by album: First with its two songs, then Second.
    EXPECT_EQ(titles(ann.tracks), (std::vector<std::string>{"Morning", "Noon", "Evening"}));
    EXPECT_EQ(titles(library.allTracks()),
              (std::vector<std::string>{"Morning", "Noon", "Evening", "Alone", "untagged"}));
    EXPECT_EQ(library.album(ann.albums[0])->artistId, ann.id);
}

TEST_F(MusicLibraryTest, DamagedFilesAreLeftOutWithOneLogLineEach)
{
    // Three songs by Ann, then Alone and the untagged one; the broken files add nothing.
    EXPECT_EQ(library.tracks().size(), 5u);
    for (const auto& track : library.tracks())
        EXPECT_EQ(track.path.find("broken"), std::string::npos) << track.path;
    EXPECT_EQ(linesMentioning("broken.mp3"), 1u);
    EXPECT_EQ(linesMentioning("broken.flac"), 1u);
}

TEST_F(MusicLibraryTest, PlaylistsKeepOnlySongsOfTheFolderInTheirFileOrder)
{
    ASSERT_EQ(library.playlists().size(), 2u);
    const auto& mix = library.playlists()[0];
    const auto& evening = library.playlists()[1];
    EXPECT_EQ(mix.name, "Mix");
    // The bytes c3 89 are the letter É in UTF-8. The name comes after Mix although E stands before
    // M in the alphabet.
    EXPECT_EQ(evening.name, "\xc3\x89vening");
    // Missing, stream and outside-the-folder entries are skipped, each with a line.
    EXPECT_EQ(titles(mix.tracks), (std::vector<std::string>{"Noon", "Alone"}));
    EXPECT_EQ(linesMentioning("missing.wav"), 1u);
    EXPECT_EQ(linesMentioning("radio.example"), 1u);
    EXPECT_EQ(linesMentioning("outside.wav"), 1u);
    // A byte-order mark, CRLF line ends, backslashes and an absolute path.
    EXPECT_EQ(titles(evening.tracks), (std::vector<std::string>{"Evening", "untagged"}));
}

TEST_F(MusicLibraryTest, IdsStayTheSameFromScanToScan)
{
    // Scanned without a log callback, which leaves logLines as the first scan filled it.
    MusicLibrary again = MusicLibrary::scan(made.root);
    ASSERT_EQ(again.artists().size(), library.artists().size());
    for (size_t i = 0; i < again.artists().size(); ++i)
        EXPECT_EQ(again.artists()[i].id, library.artists()[i].id);
    EXPECT_EQ(again.playlists()[0].id, library.playlists()[0].id);
    // Guards against ids that are stable merely because they are all the same.
    EXPECT_NE(library.playlists()[0].id, library.playlists()[1].id);
}

TEST_F(MusicLibraryTest, CoversComeFromTheFileOrThePictureBesideItAtExactlyTheSizeAsked)
{
    // One picture request: the song, the size asked for, whether a cover is expected and the
    // colour its middle should have. The colour is not looked at when no cover is expected.
    struct Case {
        const char* song;
        int width, height;
        bool cover;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {"Ann/First/01.flac", 8, 8, true, 255, 0, 0}, // embedded, cut square from a wide picture
        {"Ann/First/01.flac", 3, 5, true, 255, 0, 0}, // any shape
        {"Ann/Second/song.ogg", 6, 6, true, 0, 0, 255}, // cover.jpg beside it
        {"bob/solo.flac", 6, 6, false, 0, 0, 0},        {"Ann/First/01.flac", 0, 6, false, 0, 0, 0},
        {"Ann/First/01.flac", -4, 6, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.song) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        auto rgba = MusicLibrary::coverRGBA((made.root / c.song).string(), c.width, c.height);
        ASSERT_EQ(rgba.has_value(), c.cover);
        if (!rgba)
            continue;
        // Four bytes a pixel, so 8 by 8 gives 256 bytes and 3 by 5 gives 60.
        ASSERT_EQ(rgba->size(), size_t(c.width) * c.height * 4);
        // Byte offset of the middle pixel, row first: for 3 by 5 it is row 2, column 1, so (2 * 3
        // + 1) * 4 = 28.
        const size_t middle = (size_t(c.height / 2) * c.width + c.width / 2) * 4;
        // Colours may be off by 8, since JPEG does not keep them exactly; the alpha must be fully
        // opaque.
        EXPECT_NEAR((*rgba)[middle + 0], c.r, 8);
        EXPECT_NEAR((*rgba)[middle + 1], c.g, 8);
        EXPECT_NEAR((*rgba)[middle + 2], c.b, 8);
        EXPECT_EQ((*rgba)[middle + 3], 255);
    }
}

TEST(MusicLibraryFolders, AMissingOrEmptyFolderIsAnEmptyLibrary)
{
    fs::path dir = testsupport::makeTempFolder("velora-music-empty");
    // The first folder does not exist, the second exists and holds nothing.
    for (const fs::path& folder : {dir / "none", dir}) {
        std::vector<std::string> lines;
        MusicLibrary library = MusicLibrary::scan(folder, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_TRUE(library.empty());
        EXPECT_TRUE(library.artists().empty());
        EXPECT_TRUE(library.playlists().empty());
        EXPECT_TRUE(library.allTracks().empty());
        EXPECT_EQ(library.artist("a0"), nullptr);
    }
    fs::remove_all(dir);
}

// A playlist's lines and the folder's names are the files' own bytes: logged with
// every control byte escaped, so nothing a file holds reaches the terminal raw.
TEST(MusicLibraryFolders, PlaylistLinesAreLoggedEscaped)
{
    fs::path dir = testsupport::makeTempFolder("velora-music-escape");
    // Four playlist entries, none of which is a file in the folder, so each is skipped with one
    // line. They hold an escape sequence ended by a bell, two colour and screen sequences, a
    // stream address, and a name in which é is followed by c2 9b, the UTF-8 form of a C1 control.
    std::ofstream(dir / "evil.m3u", std::ios::binary) << "\x1b]0;owned\x07\n\x1b[2J\x1b[31mred.mp3\nhttp://x/\x1b[0m\n"
                                                         "caf\xc3\xa9\xc2\x9b.mp3\n";
    std::vector<std::string> lines;
    MusicLibrary::scan(dir, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The byte is taken as unsigned, because where char is signed the bytes of é would be
        // negative and fail the comparison.
        for (unsigned char c : line)
            EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "a raw control byte";
        // Bytes from 0x80 up pass the loop above, as UTF-8 text needs them, so the two-byte
        // control is looked for separately.
        EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << "a raw C1 control";
    }
    EXPECT_NE(lines[0].find("\\x1b]0;owned\\x07"), std::string::npos) << lines[0];
    // Here the backslash is text: é must come through as its own two bytes, with the c2 after it
    // spelled out.
    EXPECT_NE(lines[3].find("caf\xc3\xa9\\xc2"), std::string::npos) << "UTF-8 stays readable: " << lines[3];
    fs::remove_all(dir);
}

} // namespace
