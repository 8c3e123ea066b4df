// GpxTrack::load of generated files of 1 Hz fixes: time per file and the peak heap
// the load holds, against the file's size (counter peak_per_file_byte; it must stay
// at most 2). Every allocation of the program goes through the counting operators
// below.

#include "desktop/host/GpxTrack.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

namespace {
std::atomic<size_t> g_live{0}, g_peak{0};

void* counted(size_t size)
{
    // The size sits in front of the block, so delete knows what it frees.
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (!block)
        throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    size_t now = g_live += size;
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) { }
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* p)
{
    if (!p)
        return;
    void* block = static_cast<char*>(p) - sizeof(std::max_align_t);
    g_live -= *static_cast<size_t*>(block);
    std::free(block);
}
} // namespace

void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

namespace {

std::string writeTrack(size_t fixes)
{
    std::string path = (std::filesystem::temp_directory_path()
                        / ("velora-bench-" + std::to_string(getpid()) + "-" + std::to_string(fixes) + ".gpx"))
                           .string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return {};
    std::fputs(
        "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n", out);
    // All within one day: 1 Hz up to a day's worth, closer together beyond.
    const double step = fixes > 86400 ? 86400.0 / static_cast<double>(fixes) : 1.0;
    for (size_t i = 0; i < fixes; ++i) {
        long ms = static_cast<long>(static_cast<double>(i) * step * 1000);
        std::fprintf(
            out,
            "<trkpt lat=\"%.8f\" lon=\"%.8f\"><ele>%.1f</ele><time>2020-10-26T%02ld:%02ld:%02ld.%03ldZ</time></trkpt>\n",
            53.1 + static_cast<double>(i % 1000) * 1e-5, 8.8 + static_cast<double>(i % 777) * 1e-5,
            -2.0 + static_cast<double>(i % 7), ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    }
    std::fputs("</trkseg></trk></gpx>\n", out);
    std::fclose(out);
    return path;
}

void BM_LoadGpx(benchmark::State& state)
{
    const size_t fixes = static_cast<size_t>(state.range(0));
    std::string path = writeTrack(fixes);
    if (path.empty()) {
        state.SkipWithError("cannot write the track");
        return;
    }
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    double peak = 0;
    for (auto _ : state) {
        size_t before = g_live.load();
        g_peak = before;
        std::string error;
        auto track = desktop::GpxTrack::load(path, error);
        if (!track) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(track->fixes().data());
        peak = static_cast<double>(g_peak.load() - before);
    }
    std::filesystem::remove(path);
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_heap_MB"] = peak / 1e6;
    state.counters["peak_per_file_byte"] = peak / fileBytes;
    state.counters["fixes_per_s"]
        = benchmark::Counter(static_cast<double>(fixes), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// 86,400 is a day of 1 Hz fixes (about 10 MB); 2,000,000 is a file of about 200 MB.
BENCHMARK(BM_LoadGpx)->Arg(86400)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
