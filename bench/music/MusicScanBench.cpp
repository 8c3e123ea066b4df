// The desktop's music folder: a scan of 2,000 tagged songs in 40 artists, 200
// albums and 10 playlists, and the frames of the app (the music panel drawn over a
// screen, 1/60 s each) while that scan runs on the player's own thread. The scan
// must end within 2 s; no frame may take longer than 16 ms. The counters report the
// longest frame and how many frames the scan lasted.

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/MusicLibrary.h"
#include "desktop/host/SoundsAndroidMusic.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "screens/Screens.h"
#include "screens/music/MusikPlayerController.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "stage/View.h"

#include "BenchApp.h"

#include <benchmark/benchmark.h>
#include <fileref.h>
#include <tag.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr int Artists = 40;
constexpr int AlbumsPerArtist = 5;
constexpr int SongsPerAlbum = 10;

void writeSilentWav(const fs::path& file)
{
    // A twentieth of a second of 8 kHz mono silence: small, but a real song.
    const uint32_t samples = 400, dataBytes = samples * 2;
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, 8000);
    u32(out, 16000);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), dataBytes);
}

// Made once per run of the program.
const fs::path& library()
{
    static fs::path root = [] {
        fs::path dir = fs::temp_directory_path() / "velora-music-bench";
        if (fs::exists(dir / "done"))
            return dir;
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int a = 0; a < Artists; ++a) {
            const std::string artist = "Artist " + std::to_string(a);
            std::ofstream playlist;
            if (a % 4 == 0)
                playlist.open(dir / ("List " + std::to_string(a / 4) + ".m3u"));
            for (int b = 0; b < AlbumsPerArtist; ++b) {
                const std::string album = "Album " + std::to_string(b);
                const fs::path folder = dir / artist / album;
                fs::create_directories(folder);
                for (int s = 0; s < SongsPerAlbum; ++s) {
                    const fs::path song = folder / ("song" + std::to_string(s) + ".wav");
                    writeSilentWav(song);
                    TagLib::FileRef ref(song.c_str());
                    ref.tag()->setArtist(artist);
                    ref.tag()->setAlbum(album);
                    ref.tag()->setTitle("Song " + std::to_string(s));
                    ref.tag()->setTrack(s + 1);
                    ref.save();
                    if (playlist.is_open())
                        playlist << fs::relative(song, dir).string() << "\n";
                }
            }
        }
        std::ofstream(dir / "done") << "2000 songs\n";
        return dir;
    }();
    return root;
}

void BM_ScanLibrary(benchmark::State& state)
{
    const fs::path& folder = library();
    size_t songs = 0;
    for (auto _ : state) {
        desktop::MusicLibrary scanned = desktop::MusicLibrary::scan(folder);
        songs = scanned.tracks().size();
        benchmark::DoNotOptimize(scanned.artists().data());
    }
    state.counters["songs"] = static_cast<double>(songs);
}

struct Panel {
    BenchApp app;
    stage::RefPtr<stage::Scene> scene;
    stage::Renderer renderer;

    bool open()
    {
        if (!app.open("velora-music-bench-data"))
            return false;
        DAO::sharedObject()->updateCurrentMusicState(ShuffleAllMusic);
        scene = stage::Scene::create();
        auto* player = MusikPlayerController::create();
        if (!player)
            return false;
        scene->addChild(player);
        stage::Director::sharedDirector()->runWithScene(scene);
        stage::Director::sharedDirector()->mainLoop(1.0f / 60);
        return true;
    }

    // The player goes before the app's host and store do.
    ~Panel() { desktop::SoundsAndroidMusic::shared().reset(); }
};

void BM_FramesWhileScanning(benchmark::State& state)
{
    const fs::path& folder = library();
    Panel panel;
    if (!panel.open()) {
        state.SkipWithError("the music panel could not be opened");
        return;
    }
    auto& music = desktop::SoundsAndroidMusic::shared();
    auto* director = stage::Director::sharedDirector();
    double longest = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        music.reset();
        music.registerIn(*panel.app.registry, panel.app.config);
        state.ResumeTiming();
        music.startScan(folder);
        frames = 0;
        // The app's frame while the scan runs: a main-loop tick, the host's turn, a drawing.
        while (!music.isScanned()) {
            const auto start = std::chrono::steady_clock::now();
            director->mainLoop(1.0f / 60);
            music.pump();
            panel.renderer.renderRunningScene();
            const double ms
                = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            ++frames;
        }
        music.waitForScan(10);
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_scan"] = frames;
}

} // namespace

BENCHMARK(BM_ScanLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesWhileScanning)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
