#pragma once

// SoundsAndroidMusic: the desktop's music player, the music half of host class
// com/korvane/utils/SoundsAndroid. A music folder is scanned once, on a thread of
// its own, into a MusicLibrary; until the scan is done the lists are empty and a
// choice handed over waits. The player keeps a queue (a playlist, an artist, an
// album or everything, shuffled when asked) and a place in it; next wraps from the
// last song to the first, previous stays on the first; a song that ends by itself
// moves on (to the first after the last, so the music lasts the workout) and tells
// the core through musicChanged. The desktop has a single player, so the core's
// "external" flag changes nothing except that playing an empty queue plays the
// whole library. While a cue speaks the music is lowered.
//
// Everything but the scan and the output's end-of-song report runs on the frame
// loop, which calls pump() every frame. Following the simulation clock, a song
// ends when its length has passed on that clock (played time, pauses left out),
// so a run faster than real time, or headless, hears its songs end; the output's
// own report is then not used.
//
//   auto& music = desktop::SoundsAndroidMusic::shared();
//   music.registerIn(*registry, config);
//   music.setOutput(std::move(sdlOutput));
//   music.startScan(desktop::SoundsAndroidMusic::defaultMusicFolder());
//   ... every frame: music.pump();

#include "desktop/host/MusicLibrary.h"
#include "desktop/host/MusicOutput.h"
#include "host/Value.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace host {
class Registry;
}

namespace desktop {

class HostLog;
struct DesktopHostConfig;

class SoundsAndroidMusic {
public:
    static constexpr const char* HostClass = "com/korvane/utils/SoundsAndroid";
    // How loud the music stays under a cue.
    static constexpr float DuckedVolume = 0.25f;

    static SoundsAndroidMusic& shared();
    ~SoundsAndroidMusic();

    void registerIn(host::Registry& registry, const DesktopHostConfig& config);
    // Stops playing, waits for a running scan, forgets library, queue and output.
    void reset();

    // $XDG_MUSIC_DIR, else XDG_MUSIC_DIR of ~/.config/user-dirs.dirs, else ~/Music.
    static std::filesystem::path defaultMusicFolder();
    // Scans in the background; a second call while one runs is ignored.
    void startScan(std::filesystem::path folder);
    // Scans on the calling thread, the frame loop's (a page has no other), and
    // takes the library at once; again later, after songs were added, it replaces
    // the library and rebuilds the queue of the stored choice from its start.
    // Ignored while a background scan runs.
    void scanNow(const std::filesystem::path& folder);
    // Blocks until the scan ends, at most this long (start-up of a scripted run).
    bool waitForScan(double seconds);
    bool isScanned() const { return m_scanned.load(); }
    std::shared_ptr<const MusicLibrary> library() const;

    void setOutput(std::unique_ptr<MusicOutput> output);
    // Opens the output when a song first plays, once: a start that plays no music
    // opens no audio device (nor waits for one to drain at exit). nullptr from
    // the opener leaves the player without one, as setOutput(nullptr) does.
    using OutputOpener = std::function<std::unique_ptr<MusicOutput>()>;
    void setOutputOpener(OutputOpener opener) { m_openOutput = std::move(opener); }
    void setShuffleSeed(unsigned seed) { m_random.seed(seed); }
    // Songs end by the simulation clock the run uses rather than by the output.
    void followSimulationClock(bool follow) { m_followClock = follow; }
    // The music is lowered for this long from now (a cue of that length plays).
    void duckFor(double seconds);

    // The frame loop's turn: adopts a finished scan and a pending choice, moves on
    // after a song that ended, brings the volume back after a cue.
    void pump();

    // The host methods.
    bool isPlaying() const { return m_playing; }
    void startPause(bool external);
    void next();
    void previous();
    std::string artistName() const;
    std::string songName() const;
    host::Value albumImage(int width, int height) const;
    host::Value playlists() const;
    host::Value artists() const;
    host::Value albumsForArtist(const std::string& artistId) const;
    void setPlaylist(const std::string& id, bool shuffle);
    void setArtist(const std::string& id, bool shuffle);
    void setAlbum(const std::string& id, bool shuffle);
    void setShuffleAll();

    // What the player holds (tests, status).
    const std::vector<size_t>& queue() const { return m_queue; }
    size_t position() const { return m_position; }
    const MusicTrack* current() const;
    // The output's report that the song ended; any thread.
    void songEnded() { m_songEnded = true; }
    // Seconds of the current song played so far on the simulation clock.
    double playedSeconds() const;

private:
    enum class Source { None, Playlist, Artist, Album, All };
    struct Choice {
        Source source = Source::None;
        std::string id;
        bool shuffle = false;
    };

    SoundsAndroidMusic() = default;
    bool scanStarted() const;
    void choose(Choice choice);
    void buildQueue();
    void playCurrent();
    void stopOutput();
    void event(const std::string& what, const std::vector<host::Value>& args) const;

    mutable std::mutex m_libraryMutex;
    std::shared_ptr<const MusicLibrary> m_scannedLibrary; // under the mutex
    std::shared_ptr<const MusicLibrary> m_library; // the frame loop's copy
    std::condition_variable m_scanDone;
    std::thread m_scanThread;
    std::atomic<bool> m_scanning{false};
    std::atomic<bool> m_scanned{false};
    std::atomic<bool> m_songEnded{false};

    std::unique_ptr<MusicOutput> m_output;
    OutputOpener m_openOutput;
    HostLog* m_hostLog = nullptr;
    std::mt19937 m_random{std::random_device{}()};
    Choice m_choice;
    bool m_choicePending = false;
    std::vector<size_t> m_queue;
    size_t m_position = 0;
    bool m_playing = false;
    bool m_loaded = false; // the output holds the current song (paused or playing)
    bool m_followClock = false;
    double m_playedBefore = 0; // of the current song, up to its last pause
    double m_playingSince = 0; // simulation time of its last start or resume
    std::chrono::steady_clock::time_point m_duckUntil{};
    bool m_ducked = false;
};

} // namespace desktop
