/*
 * Turns host calls and scan results into a queue of track indexes and drives one output through
 * it. A setter stores a choice, buildQueue() resolves it against the library, and playCurrent()
 * hands the song at m_position to the output. The scan thread leaves its result in
 * m_scannedLibrary under the mutex; pump() copies that pointer to m_library, which the frame loop
 * then reads without a lock. m_playing says that music is wanted, even before a library exists,
 * while m_loaded says that the output holds the current song and can resume it.
 */
#include "desktop/host/SoundsAndroidMusic.h"

#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/HostLog.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace desktop {

namespace {

// One row of the playlist, artist and album lists; the id is what the matching setter takes back
// to find the entry.
host::Value entry(const std::string& id, const std::string& name)
{
    return host::Value(host::Value::Map{{"id", host::Value(id)}, {"name", host::Value(name)}});
}

// The three argument readers accept a short list: a missing argument reads as an empty string,
// false or 0 instead of indexing past the end.
std::string stringArg(const std::vector<host::Value>& args, size_t i)
{
    return i < args.size() ? args[i].asString() : std::string();
}

bool boolArg(const std::vector<host::Value>& args, size_t i) { return i < args.size() && args[i].asBool(); }

int intArg(const std::vector<host::Value>& args, size_t i) { return i < args.size() ? args[i].asInt() : 0; }

} // namespace

SoundsAndroidMusic& SoundsAndroidMusic::shared()
{
    static SoundsAndroidMusic music;
    return music;
}

// Destroying a std::thread that is still joinable ends the program, so a running scan is waited
// for here.
SoundsAndroidMusic::~SoundsAndroidMusic()
{
    if (m_scanThread.joinable())
        m_scanThread.join();
}

void SoundsAndroidMusic::reset()
{
    stopOutput();
    // Joined before the library and flags are cleared, because the scan's last act is to store its
    // library and set m_scanned, which would undo the reset.
    if (m_scanThread.joinable())
        m_scanThread.join();
    m_output.reset();
    m_openOutput = {};
    {
        std::lock_guard lock(m_libraryMutex);
        m_scannedLibrary.reset();
    }
    m_library.reset();
    m_scanning = false;
    m_scanned = false;
    m_songEnded = false;
    m_choice = {};
    m_choicePending = false;
    m_queue.clear();
    m_position = 0;
    m_playing = false;
    m_loaded = false;
    m_followClock = false;
    m_playedBefore = 0;
    m_playingSince = 0;
    m_ducked = false;
    m_duckUntil = {};
    m_hostLog = nullptr;
}

fs::path SoundsAndroidMusic::defaultMusicFolder()
{
    // A variable that is set but empty counts as unset, and the search goes on.
    if (const char* xdg = std::getenv("XDG_MUSIC_DIR"); xdg && *xdg)
        return xdg;
    const char* homeEnv = std::getenv("HOME");
    const fs::path home = homeEnv ? homeEnv : "";
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configEnv && *configEnv ? fs::path(configEnv) : home / ".config";
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The slash after $HOME is dropped because joining a path that starts with one would
        // discard home. For "$HOME/Musik" the character at 5 is the slash, so substr(6) gives
        // Musik and the result is home/Musik; a bare $HOME gives the home folder.
        if (value.rfind("$HOME", 0) == 0)
            return home / fs::path(value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5));
        // An empty value does not end the search: later lines are still read, and after the last
        // one the Music folder is used.
        if (!value.empty())
            return value;
    }
    return home / "Music";
}

void SoundsAndroidMusic::startScan(fs::path folder)
{
    // The exchange tests and claims the flag in one step, so a second call leaves before it
    // touches the thread.
    if (m_scanning.exchange(true))
        return;
    // A thread whose work is done stays joinable until joined, and assigning a new std::thread
    // over a joinable one ends the program.
    if (m_scanThread.joinable())
        m_scanThread.join();
    m_scanned = false;
    // The lambda owns its copy of the folder, since startScan() returns while the thread may still
    // be reading it.
    auto scan = [this, folder = std::move(folder)] {
        auto library = std::make_shared<const MusicLibrary>(
            MusicLibrary::scan(folder, [](const std::string& line) { stage::log("%s", line.c_str()); }));
        stage::log("music: %zu songs, %zu artists, %zu playlists in %s", library->tracks().size(),
                   library->artists().size(), library->playlists().size(), folder.string().c_str());
        {
            // The flags change under the mutex so that waitForScan() cannot miss the wake-up
            // between testing its condition and going to sleep. m_scanned is set before m_scanning
            // is cleared, so scanStarted() finds one of them true at every moment of the handover.
            std::lock_guard lock(m_libraryMutex);
            m_scannedLibrary = std::move(library);
            m_scanned = true;
            m_scanning = false;
        }
        m_scanDone.notify_all();
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads: its folder is in memory, and read at once.
    scan();
#else
    m_scanThread = std::thread(std::move(scan));
#endif
}

void SoundsAndroidMusic::scanNow(const fs::path& folder)
{
    if (m_scanning)
        return;
    auto library = std::make_shared<const MusicLibrary>(
        MusicLibrary::scan(folder, [](const std::string& line) { stage::log("%s", line.c_str()); }));
    stage::log("music: %zu songs, %zu artists, %zu playlists in %s", library->tracks().size(),
               library->artists().size(), library->playlists().size(), folder.string().c_str());
    {
        std::lock_guard lock(m_libraryMutex);
        m_scannedLibrary = std::move(library);
        m_scanned = true;
    }
    // The old queue's places name the old library's songs: it is rebuilt on the
    // new one when pump() adopts it, and a song that played starts over.
    const bool rescan = m_library != nullptr;
    // pump() adopts a library only when m_library is null, so the old one has to be dropped for
    // the new one to be taken.
    if (rescan) {
        stopOutput();
        m_library.reset();
    }
    // Marking the stored choice as pending makes pump() rebuild the queue even if that choice was
    // already used. With no choice made yet the queue simply stays empty.
    m_choicePending = true;
    pump();
    // Only a replaced library is announced to the core; the first one changes no song it could be
    // showing.
    if (rescan)
        exports::SoundsAndroid::musicChanged();
}

bool SoundsAndroidMusic::waitForScan(double seconds)
{
    {
        std::unique_lock lock(m_libraryMutex);
        // The condition also holds when no scan is running, so a call without a scan returns at
        // once instead of using up the time.
        m_scanDone.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_scanned || !m_scanning; });
    }
    // After a timeout m_scanned is still false and the thread is left running; joining it then
    // would block beyond the limit.
    if (m_scanned && m_scanThread.joinable())
        m_scanThread.join();
    pump();
    return m_scanned;
}

bool SoundsAndroidMusic::scanStarted() const { return m_scanning || m_scanned; }

std::shared_ptr<const MusicLibrary> SoundsAndroidMusic::library() const { return m_library; }

void SoundsAndroidMusic::setOutput(std::unique_ptr<MusicOutput> output)
{
    // The old output is stopped while it is still owned. This also clears m_loaded, so the next
    // start plays the song on the new output instead of resuming one it never got.
    stopOutput();
    m_output = std::move(output);
    // The callback may come from another thread, so it only sets an atomic flag, and pump() does
    // the moving on.
    if (m_output)
        m_output->onFinished = [this] { songEnded(); };
}

void SoundsAndroidMusic::duckFor(double seconds)
{
    // The later end wins when cues overlap: 2 seconds asked at 0 and 0.5 seconds asked at 1 keep
    // the music low until 2, not 1.5. This runs on the steady clock, not the simulation clock.
    m_duckUntil = std::max(m_duckUntil, std::chrono::steady_clock::now()
                                            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(seconds)));
    if (!m_ducked && m_output)
        m_output->setVolume(DuckedVolume);
    // Remembered even without an output, so that playCurrent() can lower one it opens during the
    // cue.
    m_ducked = true;
}

void SoundsAndroidMusic::pump()
{
    // The scan stores its library before it sets m_scanned, so the pointer copied under the lock
    // is the finished one.
    if (!m_library && m_scanned) {
        {
            std::lock_guard lock(m_libraryMutex);
            m_library = m_scannedLibrary;
        }
        if (m_choicePending) {
            m_choicePending = false;
            buildQueue();
        }
        // Play was pressed while the scan ran.
        if (m_playing && m_queue.empty())
            m_playing = false;
        else if (m_playing)
            playCurrent();
    }
    // Reading the report also clears it, so one ending moves the queue once. It is cleared when
    // following the clock too, where the next lines replace its value.
    bool ended = m_songEnded.exchange(false);
    if (m_followClock) {
        const MusicTrack* track = m_playing ? current() : nullptr;
        // A track with a length of 0 has no known end and never finishes by the clock.
        ended = track && track->seconds > 0 && playedSeconds() >= track->seconds;
    }
    // A report that comes in while the player is paused is dropped, as m_playing is false by then.
    if (ended && m_playing && !m_queue.empty()) {
        // Logged before the position moves, while songName() still names the song that ended.
        event("ended", {songName()});
        m_position = (m_position + 1) % m_queue.size();
        playCurrent();
        exports::SoundsAndroid::musicChanged();
    }
    if (m_ducked && std::chrono::steady_clock::now() >= m_duckUntil) {
        m_ducked = false;
        if (m_output)
            m_output->setVolume(1);
    }
}

void SoundsAndroidMusic::event(const std::string& what, const std::vector<host::Value>& args) const
{
    // Until registerIn() has supplied a log, events are dropped.
    if (m_hostLog)
        m_hostLog->write("player", HostClass, what, args);
}

// Time before the last pause plus the running stretch. A 200 second song paused at 120 and resumed
// at clock time 500 reaches its end at 580: 120 + 80.
double SoundsAndroidMusic::playedSeconds() const
{
    const double now = stage::SimulationClock::shared().now();
    return m_playedBefore + (m_playing ? now - m_playingSince : 0);
}

// Queue entries are indexes into the library's tracks, so a queue is valid only with the library
// it was built from. An empty queue gives nullptr, since position 0 is already past its end.
const MusicTrack* SoundsAndroidMusic::current() const
{
    if (!m_library || m_position >= m_queue.size())
        return nullptr;
    return &m_library->tracks()[m_queue[m_position]];
}

void SoundsAndroidMusic::stopOutput()
{
    if (m_output && m_loaded)
        m_output->stop();
    // With this cleared the next start goes through playCurrent() and begins the song anew instead
    // of resuming it.
    m_loaded = false;
}

// Starts the song at m_position from its beginning, or the next one that plays. It does not set
// m_playing itself: callers have done so, and it is only cleared here when nothing can be played.
void SoundsAndroidMusic::playCurrent()
{
    if (!m_output && m_openOutput) {
        // The opener is taken out before it is called, so a device that fails to open is not tried
        // again with each song.
        OutputOpener open = std::move(m_openOutput);
        m_openOutput = {};
        setOutput(open());
        // An output opened in the middle of a cue has not heard of the lowering yet.
        if (m_output && m_ducked)
            m_output->setVolume(DuckedVolume);
    }
    // A song that cannot be played is passed over; when none can, the player stops.
    for (size_t tries = 0; tries < m_queue.size(); ++tries) {
        const MusicTrack* track = current();
        if (!track)
            break;
        std::string error;
        // With no output the song still counts as playing, and its time runs on the simulation
        // clock.
        if (!m_output || m_output->play(track->path, error)) {
            m_loaded = m_output != nullptr;
            m_playedBefore = 0;
            m_playingSince = stage::SimulationClock::shared().now();
            event("playing", {track->artist, track->title, track->path});
            return;
        }
        stage::log("music: cannot play %s: %s", track->path.c_str(), error.c_str());
        // The loop tries each queue entry at most once and wraps: from position 2 of 3 it tries 2,
        // 0 and 1.
        m_position = (m_position + 1) % m_queue.size();
    }
    stopOutput();
    m_playing = false;
    event("stopped", {});
}

// One call toggles between playing and paused. A second press while the scan is still running
// takes the pause branch and withdraws the wish to play.
void SoundsAndroidMusic::startPause(bool external)
{
    if (m_playing) {
        // Taken before m_playing is cleared, because playedSeconds() adds the running stretch only
        // while playing.
        m_playedBefore = playedSeconds();
        m_playing = false;
        if (m_output && m_loaded)
            m_output->pause();
        event("paused", {songName()});
        return;
    }
    if (!m_library) {
        // Played as soon as the scan is done; with no folder at all there is nothing.
        m_playing = scanStarted();
        return;
    }
    // m_playing is still false here, so choose() only fills the queue and the start happens below.
    if (m_queue.empty() && external)
        choose({Source::All, "", false});
    if (m_queue.empty())
        return;
    m_playing = true;
    m_playingSince = stage::SimulationClock::shared().now();
    // A song held by the output goes on where it paused; after a skip or a new choice nothing is
    // loaded and the current song starts from its beginning.
    if (m_loaded && m_output) {
        m_output->resume();
        event("resumed", {songName()});
    } else {
        playCurrent();
    }
}

void SoundsAndroidMusic::next()
{
    if (m_queue.empty())
        return;
    m_position = (m_position + 1) % m_queue.size();
    // A paused player stays paused after a skip, but the held song is let go so that the next
    // start plays the new one.
    if (m_playing)
        playCurrent();
    else
        stopOutput();
}

void SoundsAndroidMusic::previous()
{
    if (m_queue.empty())
        return;
    // On the first song the position stays, so a playing song starts over.
    if (m_position > 0)
        --m_position;
    if (m_playing)
        playCurrent();
    else
        stopOutput();
}

std::string SoundsAndroidMusic::artistName() const
{
    const MusicTrack* track = current();
    return track ? track->artist : std::string();
}

std::string SoundsAndroidMusic::songName() const
{
    const MusicTrack* track = current();
    return track ? track->title : std::string();
}

// Gives an empty host value when there is no current song or no cover for it.
host::Value SoundsAndroidMusic::albumImage(int width, int height) const
{
    const MusicTrack* track = current();
    if (!track)
        return host::Value();
    auto rgba = MusicLibrary::coverRGBA(track->path, width, height);
    return rgba ? host::Value(std::move(*rgba)) : host::Value();
}

host::Value SoundsAndroidMusic::playlists() const
{
    host::Value::List list;
    if (m_library)
        for (const MusicPlaylist& playlist : m_library->playlists())
            list.push_back(entry(playlist.id, playlist.name));
    return host::Value(std::move(list));
}

host::Value SoundsAndroidMusic::artists() const
{
    host::Value::List list;
    if (m_library)
        for (const MusicArtist& artist : m_library->artists())
            list.push_back(entry(artist.id, artist.name));
    return host::Value(std::move(list));
}

host::Value SoundsAndroidMusic::albumsForArtist(const std::string& artistId) const
{
    host::Value::List list;
    const MusicArtist* artist = m_library ? m_library->artist(artistId) : nullptr;
    // An unknown artist, or no library yet, gives an empty list. Each id in artist->albums must
    // name an album of the library, because the result of album() is dereferenced directly.
    if (artist)
        for (const std::string& id : artist->albums)
            list.push_back(entry(id, m_library->album(id)->name));
    return host::Value(std::move(list));
}

void SoundsAndroidMusic::setPlaylist(const std::string& id, bool shuffle) { choose({Source::Playlist, id, shuffle}); }

void SoundsAndroidMusic::setArtist(const std::string& id, bool shuffle) { choose({Source::Artist, id, shuffle}); }

void SoundsAndroidMusic::setAlbum(const std::string& id, bool shuffle) { choose({Source::Album, id, shuffle}); }

void SoundsAndroidMusic::setShuffleAll() { choose({Source::All, "", true}); }

// Replaces the queue but keeps the playing state: a playing player goes straight on with the new
// queue, a paused one waits at its start.
void SoundsAndroidMusic::choose(Choice choice)
{
    m_choice = std::move(choice);
    stopOutput();
    if (!m_library) {
        // While a scan runs, pump() resolves the choice later. With no scan started it is only
        // stored, and scanNow() can still pick it up.
        m_choicePending = scanStarted();
        return;
    }
    buildQueue();
    if (m_playing)
        playCurrent();
}

// Resolves the stored choice into track indexes, starting at position 0. An id the library lacks
// is logged and leaves the queue empty.
void SoundsAndroidMusic::buildQueue()
{
    m_queue.clear();
    m_position = 0;
    // This only marks the song as not held; a caller replacing a loaded song must call
    // stopOutput() first, as choose() and scanNow() do.
    m_loaded = false;
    if (!m_library)
        return;
    const char* missing = nullptr;
    switch (m_choice.source) {
    case Source::Playlist:
        if (const MusicPlaylist* playlist = m_library->playlist(m_choice.id))
            m_queue = playlist->tracks;
        else
            missing = "playlist";
        break;
    case Source::Artist:
        if (const MusicArtist* artist = m_library->artist(m_choice.id))
            m_queue = artist->tracks;
        else
            missing = "artist";
        break;
    case Source::Album:
        if (const MusicAlbum* album = m_library->album(m_choice.id))
            m_queue = album->tracks;
        else
            missing = "album";
        break;
    case Source::All: m_queue = m_library->allTracks(); break;
    case Source::None: break;
    }
    if (missing)
        stage::log("music: the library has no %s %s", missing, m_choice.id.c_str());
    // Each shuffle draws further from m_random, so choosing the same album twice can give two
    // orders.
    if (m_choice.shuffle)
        std::shuffle(m_queue.begin(), m_queue.end(), m_random);
    // With nothing to play the wish to play is withdrawn, so isPlaying() does not report music
    // over an empty queue.
    if (m_queue.empty() && m_playing) {
        m_playing = false;
        event("stopped", {});
    }
}

void SoundsAndroidMusic::registerIn(host::Registry& registry, const DesktopHostConfig& config)
{
    // The log is kept as a plain pointer, so it must outlive its use here or be dropped by
    // reset().
    m_hostLog = config.hostLog;
    using Args = const std::vector<host::Value>&;
    const char* const list = "()[Ljava/util/HashMap;";
    const char* const withId = "(Ljava/lang/String;Z)V";
    registry.add(HostClass, "isMusicPlaying", "()Z", [this](Args) { return host::Value(isPlaying()); });
    registry.add(HostClass, "startPauseMusic", "(Z)V", [this](Args args) {
        startPause(boolArg(args, 0));
        return host::Value();
    });
    registry.add(HostClass, "toNextSong", "()V", [this](Args) {
        next();
        return host::Value();
    });
    registry.add(HostClass, "toPreviousSong", "()V", [this](Args) {
        previous();
        return host::Value();
    });
    registry.add(HostClass, "getArtistName", "(Z)Ljava/lang/String;",
                 [this](Args) { return host::Value(artistName()); });
    registry.add(HostClass, "getSongName", "(Z)Ljava/lang/String;", [this](Args) { return host::Value(songName()); });
    // The first argument is the flag, which is not used, so width and height are read from places
    // 1 and 2.
    registry.add(HostClass, "getAlbumImage", "(ZII)[B",
                 [this](Args args) { return albumImage(intArg(args, 1), intArg(args, 2)); });
    registry.add(HostClass, "getPlaylists", list, [this](Args) { return playlists(); });
    registry.add(HostClass, "getArtists", list, [this](Args) { return artists(); });
    registry.add(HostClass, "getAlbumsForArtist", "(Ljava/lang/String;)[Ljava/util/HashMap;",
                 [this](Args args) { return albumsForArtist(stringArg(args, 0)); });
    registry.add(HostClass, "setPlaylist", withId, [this](Args args) {
        setPlaylist(stringArg(args, 0), boolArg(args, 1));
        return host::Value();
    });
    registry.add(HostClass, "setArtist", withId, [this](Args args) {
        setArtist(stringArg(args, 0), boolArg(args, 1));
        return host::Value();
    });
    registry.add(HostClass, "setAlbum", withId, [this](Args args) {
        setAlbum(stringArg(args, 0), boolArg(args, 1));
        return host::Value();
    });
    registry.add(HostClass, "setShuffleAll", "()V", [this](Args) {
        setShuffleAll();
        return host::Value();
    });
}

} // namespace desktop
