#pragma once

// MusicLibrary: the songs of a music folder as the desktop's music player sees them:
// every MP3, Ogg Vorbis, FLAC and WAV file below the folder with its tags (TagLib),
// grouped into artists and albums, and the .m3u/.m3u8 playlists found there. Ids are
// hashes of names and paths, so a stored choice still names the same artist,
// album or playlist after the next scan. Files TagLib cannot read are left out with
// one log line; a missing or empty folder is an empty library.
//
//   auto library = desktop::MusicLibrary::scan("/home/me/Music", [](const std::string& line) { ... });
//   for (const auto& artist : library.artists()) ...
//   auto rgba = desktop::MusicLibrary::coverRGBA(library.tracks()[0].path, 350, 350);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

struct MusicTrack {
    std::string path;
    std::string title; // the file name without extension when untagged
    std::string artist; // "Unknown artist" when untagged
    std::string album; // "Unknown album" when untagged
    unsigned number = 0;
    double seconds = 0; // its length, as its file says
    std::string artistId;
    std::string albumId;
};

struct MusicAlbum {
    std::string id;
    std::string name;
    std::string artistId;
    std::vector<size_t> tracks; // by track number, then title
};

struct MusicArtist {
    std::string id;
    std::string name;
    std::vector<std::string> albums; // ids, by name
    std::vector<size_t> tracks; // album by album
};

struct MusicPlaylist {
    std::string id;
    std::string name;
    std::vector<size_t> tracks; // in the file's order
};

class MusicLibrary {
public:
    using Log = std::function<void(const std::string& line)>;

    static MusicLibrary scan(const std::filesystem::path& folder, const Log& log = {});
    static bool isAudioFile(const std::filesystem::path& path);
    static bool isPlaylistFile(const std::filesystem::path& path);

    const std::vector<MusicTrack>& tracks() const { return m_tracks; }
    // Sorted by name, ignoring case.
    const std::vector<MusicArtist>& artists() const { return m_artists; }
    const std::vector<MusicPlaylist>& playlists() const { return m_playlists; }
    const MusicArtist* artist(const std::string& id) const;
    const MusicAlbum* album(const std::string& id) const;
    const MusicPlaylist* playlist(const std::string& id) const;
    // Every track, artist by artist.
    std::vector<size_t> allTracks() const;
    bool empty() const { return m_tracks.empty(); }

    // The cover of a song as straight RGBA, exactly width x height (cut to that
    // shape from the middle, then scaled): its embedded picture, else cover.jpg or
    // folder.jpg beside it. None when there is no picture that decodes.
    static std::optional<std::vector<uint8_t>> coverRGBA(const std::string& path, int width, int height);

private:
    void addTrack(MusicTrack track);
    void group();
    void readPlaylist(const std::filesystem::path& file, const std::filesystem::path& root, const Log& log);

    std::vector<MusicTrack> m_tracks;
    std::vector<MusicArtist> m_artists;
    std::vector<MusicPlaylist> m_playlists;
    std::unordered_map<std::string, MusicAlbum> m_albums;
    std::unordered_map<std::string, size_t> m_byPath; // canonical path -> track
};

} // namespace desktop
