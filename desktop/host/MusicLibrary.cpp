/*
 * Builds an in-memory catalogue of a music folder and finds cover pictures for songs. A scan walks
 * the folder, turns readable songs into tracks, groups those into albums and artists, and then
 * matches playlist lines against the path keys stored while the songs were read, so playlists have
 * to come after songs. Albums, artists and playlists refer to a track by its index in m_tracks, so
 * that vector must not be reordered once grouping has begun. Covers are read from disk on request
 * and use nothing held by the library.
 */
#include "desktop/host/MusicLibrary.h"

#include "stage/Log.h"

#include <attachedpictureframe.h>
#include <fileref.h>
#include <flacfile.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <tag.h>
#include <vorbisfile.h>
#include <wavfile.h>
#include <xiphcomment.h>

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <tuple>

namespace fs = std::filesystem;

namespace desktop {

namespace {

// Playlists are a few kilobytes; anything this large is not one.
constexpr std::uintmax_t MaxPlaylistBytes = 4 * 1024 * 1024;

// Folds one byte at a time, so letters that UTF-8 spells with several bytes keep their case.
std::string lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string extensionOf(const fs::path& path) { return lower(path.extension().string()); }

// Gives the kind letter followed by 16 hex digits: 17 characters and the closing NUL fit the
// 24-byte buffer. The letter is not hashed; it keeps artist, album and playlist ids apart even for
// equal text. Changing the constants or the hashed text changes the ids and orphans any that were
// stored.
std::string hashId(char kind, const std::string& text)
{
    // FNV-1a: stable from run to run and from machine to machine.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char id[24];
    std::snprintf(id, sizeof id, "%c%016llx", kind, static_cast<unsigned long long>(hash));
    return id;
}

// Returns UTF-8 without surrounding blanks, so "  Abba " gives "Abba". Trimming the end first
// empties a text of blanks only, and the callers then see it as missing.
std::string text(const TagLib::String& s)
{
    std::string out = s.to8Bit(true);
    // Tags padded with spaces or holding only them count as missing.
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back())))
        out.pop_back();
    size_t start = 0;
    while (start < out.size() && std::isspace(static_cast<unsigned char>(out[start])))
        ++start;
    return out.substr(start);
}

// The one spelling under which a song is stored and looked up. Symbolic links and ".." are
// resolved, and weakly_canonical accepts a path whose last parts do not exist, so a stale playlist
// line still yields a key that simply matches nothing. Scan and readPlaylist must both go through
// here.
std::string canonicalKey(const fs::path& path)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return (ec ? fs::absolute(path, ec) : canonical).lexically_normal().string();
}

// Compares names without case, then exactly, then by id, so that equal names still have a fixed
// order: "ABBA", "abba", "Beatles". The lowered temporaries live until the end of the full
// expression, which is why the tuples of references are compared right here and not stored.
bool byNameThenId(const std::string& aName, const std::string& aId, const std::string& bName, const std::string& bId)
{
    return std::forward_as_tuple(lower(aName), aName, aId) < std::forward_as_tuple(lower(bName), bName, bId);
}

// Picks the TagLib class by file extension and returns the first picture that has data, whatever
// kind of picture it is marked as. The false passed to the constructors skips reading audio
// properties, which are not needed here.
std::optional<std::vector<uint8_t>> embeddedPicture(const std::string& path)
{
    // Copies the bytes, because the picture belongs to a TagLib file object that is destroyed when
    // the function returns.
    auto bytesOf = [](const TagLib::ByteVector& data) {
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(data.data()),
                                    reinterpret_cast<const uint8_t*>(data.data()) + data.size());
    };
    auto fromId3 = [&](TagLib::ID3v2::Tag* tag) -> std::optional<std::vector<uint8_t>> {
        if (!tag)
            return std::nullopt;
        // The frame list holds base pointers, and a frame named APIC need not be of the picture
        // class, hence the checked cast.
        for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC"))
            if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
                if (!picture->picture().isEmpty())
                    return bytesOf(picture->picture());
        return std::nullopt;
    };
    auto fromPictures
        = [&](const TagLib::List<TagLib::FLAC::Picture*>& pictures) -> std::optional<std::vector<uint8_t>> {
        for (TagLib::FLAC::Picture* picture : pictures)
            if (picture && !picture->data().isEmpty())
                return bytesOf(picture->data());
        return std::nullopt;
    };

    const std::string ext = extensionOf(path);
    if (ext == ".mp3") {
        TagLib::MPEG::File file(path.c_str(), false);
        return file.isValid() ? fromId3(file.ID3v2Tag()) : std::nullopt;
    }
    if (ext == ".flac") {
        TagLib::FLAC::File file(path.c_str(), false);
        return file.isValid() ? fromPictures(file.pictureList()) : std::nullopt;
    }
    if (ext == ".ogg" || ext == ".oga") {
        TagLib::Ogg::Vorbis::File file(path.c_str(), false);
        return file.isValid() && file.tag() ? fromPictures(file.tag()->pictureList()) : std::nullopt;
    }
    if (ext == ".wav") {
        TagLib::RIFF::WAV::File file(path.c_str(), false);
        return file.isValid() && file.hasID3v2Tag() ? fromId3(file.ID3v2Tag()) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> pictureBeside(const std::string& path)
{
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // With ec set by a folder that cannot be opened, the iterator equals the end and the loop does
    // not run. If both names exist, the one the directory lists first is used.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = lower(entry.path().filename().string());
        if (name != "cover.jpg" && name != "folder.jpg")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty or unreadable file does not end the search; the other name may still supply a
        // picture.
        if (!bytes.empty())
            return bytes;
    }
    return std::nullopt;
}

// Decodes to four channels whatever the source has, crops, then scales. Width and height must be
// positive, since both are divided by below; coverRGBA checks that.
std::optional<std::vector<uint8_t>> decodeScaled(const std::vector<uint8_t>& encoded, int width, int height)
{
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels || w <= 0 || h <= 0)
        return std::nullopt;
    // The middle of the picture in the shape asked for, so a wide cover is not squashed.
    int cropW = w, cropH = h;
    // Cross-multiplying compares the two shapes without rounding, in 64 bits so the products do
    // not overflow. A 1200 x 800 picture for a 350 x 350 box gives 420000 > 280000, so it is too
    // wide: cropW becomes 800 and x0 200. The floor of 1 serves extreme shapes, such as 5000 x 1
    // for 100 x 200, where the division gives 0.
    if (static_cast<int64_t>(w) * height > static_cast<int64_t>(h) * width)
        cropW = std::max(1, static_cast<int>(static_cast<int64_t>(h) * width / height));
    else
        cropH = std::max(1, static_cast<int>(static_cast<int64_t>(w) * height / width));
    const int x0 = (w - cropW) / 2, y0 = (h - cropH) / 2;
    const unsigned char* start = pixels.get() + (static_cast<size_t>(y0) * w + x0) * 4;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    // The crop is not copied out: the source stride stays that of the full picture, w * 4 bytes,
    // so the resizer steps over the pixels cut off at the sides.
    if (!stbir_resize_uint8(start, cropW, cropH, w * 4, out.data(), width, height, width * 4, 4))
        return std::nullopt;
    return out;
}

} // namespace

bool MusicLibrary::isAudioFile(const fs::path& path)
{
    const std::string ext = extensionOf(path);
    return ext == ".mp3" || ext == ".ogg" || ext == ".oga" || ext == ".flac" || ext == ".wav";
}

bool MusicLibrary::isPlaylistFile(const fs::path& path)
{
    const std::string ext = extensionOf(path);
    return ext == ".m3u" || ext == ".m3u8";
}

// Runs in a fixed order: collect paths, read songs, group, then read playlists. A failure on one
// song or playlist costs only that file and a log line.
MusicLibrary MusicLibrary::scan(const fs::path& folder, const Log& log)
{
    MusicLibrary library;
    // Names and playlist lines are the files' own bytes: logged escaped, never raw.
    const Log escaped = [&log](const std::string& line) {
        if (log)
            log(stage::printable(line));
    };
    auto say = [&escaped](const std::string& line) { escaped(line); };
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        say("music: no folder " + folder.string() + ": the library is empty");
        return library;
    }
    std::vector<fs::path> songs, playlists;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error while advancing ends the walk but keeps what was found so far. The separate
    // typeError lets a single entry whose type cannot be read be passed over without ending it.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        if (isAudioFile(it->path()))
            songs.push_back(it->path());
        else if (isPlaylistFile(it->path()))
            playlists.push_back(it->path());
    }
    if (ec)
        say("music: stopped reading " + folder.string() + ": " + ec.message());
    // Directory order is unspecified, so sorting makes track indices and log order repeatable for
    // an unchanged folder.
    std::sort(songs.begin(), songs.end());
    std::sort(playlists.begin(), playlists.end());

    for (const fs::path& song : songs) {
        TagLib::FileRef file(song.c_str(), true, TagLib::AudioProperties::Fast);
        // TagLib opens nearly anything named .mp3; a song has a sample rate and a length.
        const TagLib::AudioProperties* audio = file.isNull() ? nullptr : file.audioProperties();
        if (!audio || audio->sampleRate() <= 0 || audio->lengthInMilliseconds() <= 0) {
            say("music: skipped " + song.string() + ": not a readable audio file");
            continue;
        }
        MusicTrack track;
        track.path = song.string();
        track.seconds = audio->lengthInMilliseconds() / 1000.0;
        if (TagLib::Tag* tag = file.tag()) {
            track.title = text(tag->title());
            track.artist = text(tag->artist());
            track.album = text(tag->album());
            track.number = tag->track();
        }
        // The fallbacks have to be in place before the ids are hashed, so that untagged songs
        // share one artist id.
        if (track.title.empty())
            track.title = song.stem().string();
        if (track.artist.empty())
            track.artist = "Unknown artist";
        if (track.album.empty())
            track.album = "Unknown album";
        track.artistId = hashId('a', track.artist);
        // The artist is part of the album's identity, so two artists' albums called "Greatest
        // Hits" stay apart. The line break between the parts keeps "AB" + "C" from hashing like
        // "A" + "BC".
        track.albumId = hashId('b', track.artist + '\n' + track.album);
        // The current size is the index the track is about to get, so this must come before
        // addTrack. If two paths lead to the same file, both become tracks but emplace keeps the
        // first one's index for playlists.
        library.m_byPath.emplace(canonicalKey(song), library.m_tracks.size());
        library.addTrack(std::move(track));
    }
    library.group();
    for (const fs::path& playlist : playlists)
        library.readPlaylist(playlist, folder, escaped);
    std::sort(library.m_playlists.begin(), library.m_playlists.end(),
              [](const MusicPlaylist& a, const MusicPlaylist& b) { return byNameThenId(a.name, a.id, b.name, b.id); });
    return library;
}

void MusicLibrary::addTrack(MusicTrack track) { m_tracks.push_back(std::move(track)); }

// Fills albums and artists from m_tracks. It appends to what is there, so it is meant to run once,
// after the last track was added.
void MusicLibrary::group()
{
    std::unordered_map<std::string, size_t> artistIndex;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const MusicTrack& track = m_tracks[i];
        auto [album, newAlbum] = m_albums.try_emplace(track.albumId);
        if (newAlbum) {
            album->second.id = track.albumId;
            album->second.name = track.album;
            album->second.artistId = track.artistId;
        }
        album->second.tracks.push_back(i);
        // Remembers where an artist sits in m_artists. These positions hold only until the sort at
        // the end, which is why that sort comes last.
        auto [slot, newArtist] = artistIndex.try_emplace(track.artistId, m_artists.size());
        if (newArtist)
            m_artists.push_back(MusicArtist{track.artistId, track.artist, {}, {}});
        std::vector<std::string>& albums = m_artists[slot->second].albums;
        if (newAlbum)
            albums.push_back(track.albumId);
    }
    // A song without a track number has 0 and comes before number 1; title and path settle ties.
    // This has to precede the artist loop, which copies the album order into the artist's own
    // list.
    for (auto& [id, album] : m_albums)
        std::stable_sort(album.tracks.begin(), album.tracks.end(), [this](size_t a, size_t b) {
            const MusicTrack& x = m_tracks[a];
            const MusicTrack& y = m_tracks[b];
            return std::forward_as_tuple(x.number, x.title, x.path) < std::forward_as_tuple(y.number, y.title, y.path);
        });
    for (MusicArtist& artist : m_artists) {
        std::sort(artist.albums.begin(), artist.albums.end(), [this](const std::string& a, const std::string& b) {
            return byNameThenId(m_albums.at(a).name, a, m_albums.at(b).name, b);
        });
        for (const std::string& id : artist.albums) {
            const auto& tracks = m_albums.at(id).tracks;
            artist.tracks.insert(artist.tracks.end(), tracks.begin(), tracks.end());
        }
    }
    std::sort(m_artists.begin(), m_artists.end(),
              [](const MusicArtist& a, const MusicArtist& b) { return byNameThenId(a.name, a.id, b.name, b.id); });
}

// Adds one playlist, possibly with no tracks if no line matches. A song listed twice is kept
// twice.
void MusicLibrary::readPlaylist(const fs::path& file, const fs::path& root, const Log& log)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || size > MaxPlaylistBytes || !in) {
        if (log)
            log("music: skipped playlist " + file.string() + ": cannot be read");
        return;
    }
    MusicPlaylist playlist;
    std::error_code relError;
    // Hashing the path relative to the music folder keeps the id when the whole folder moves;
    // renaming the playlist or moving it within the folder changes it.
    playlist.id = hashId('p', fs::relative(file, root, relError).generic_string());
    playlist.name = file.stem().string();
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // A UTF-8 byte order mark can only stand at the start of the file; left in place it would
        // hide a leading '#' or spoil the first path.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        first = false;
        // getline removes the line feed only, so files with CRLF endings leave a '\r' that would
        // break the path lookup.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // Streams are not songs of this folder.
        if (line.find("://") != std::string::npos) {
            if (log)
                log("music: playlist " + file.string() + ": skipped " + line);
            continue;
        }
        // Accepts Windows separators: "Rock\one.mp3" in a playlist under /music/lists becomes
        // /music/lists/Rock/one.mp3.
        std::replace(line.begin(), line.end(), '\\', '/');
        fs::path entry(line);
        if (entry.is_relative())
            entry = file.parent_path() / entry;
        // Only songs the scan read: an entry cannot make the player open any other file.
        auto found = m_byPath.find(canonicalKey(entry));
        if (found == m_byPath.end()) {
            if (log)
                log("music: playlist " + file.string() + ": skipped " + line + ": not a readable song of the folder");
            continue;
        }
        playlist.tracks.push_back(found->second);
    }
    m_playlists.push_back(std::move(playlist));
}

// Null for an unknown id. The pointer leads into the library's own vector, so it must not outlive
// the library.
const MusicArtist* MusicLibrary::artist(const std::string& id) const
{
    for (const MusicArtist& artist : m_artists)
        if (artist.id == id)
            return &artist;
    return nullptr;
}

const MusicAlbum* MusicLibrary::album(const std::string& id) const
{
    auto it = m_albums.find(id);
    return it == m_albums.end() ? nullptr : &it->second;
}

const MusicPlaylist* MusicLibrary::playlist(const std::string& id) const
{
    for (const MusicPlaylist& playlist : m_playlists)
        if (playlist.id == id)
            return &playlist;
    return nullptr;
}

// Follows the sorted artists and, within them, their sorted albums, so the result differs from the
// path order of m_tracks.
std::vector<size_t> MusicLibrary::allTracks() const
{
    std::vector<size_t> all;
    all.reserve(m_tracks.size());
    for (const MusicArtist& artist : m_artists)
        all.insert(all.end(), artist.tracks.begin(), artist.tracks.end());
    return all;
}

std::optional<std::vector<uint8_t>> MusicLibrary::coverRGBA(const std::string& path, int width, int height)
{
    // Large enough for any screen, small enough that a bad request cannot exhaust memory.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return std::nullopt;
    // An embedded picture that does not decode falls through to the one beside the song.
    if (auto embedded = embeddedPicture(path))
        if (auto scaled = decodeScaled(*embedded, width, height))
            return scaled;
    if (auto beside = pictureBeside(path))
        return decodeScaled(*beside, width, height);
    return std::nullopt;
}

} // namespace desktop
