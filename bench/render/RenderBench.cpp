// Frame cost of a screen-like tree on a 480 x 800 frame (design 480 x 762, shown
// whole): a JPEG background, 40 sprites with alpha (some rotated or scaled), 10
// nine-slice buttons and 25 labels (some with shadows, one in Chinese).
//
//   render_bench                       # the numbers
//   render_bench --screen=/tmp/s.png   # also writes one frame as PNG

#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/Label.h"
#include "stage/LayerColor.h"
#include "stage/NineSlice.h"
#include "stage/Renderer.h"
#include "stage/Sprite.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace stage;

namespace {

// Puts generated PNGs and two system fonts into a temporary folder, from which screen() builds one
// node tree on first use. The three benchmarks and the --screen option in main share that tree,
// each with a Renderer of its own, so a change one of them makes, such as new clock text, is still
// there for the next. Label::measureCount is a running total, so the benchmarks that report it
// take a difference around their loop. main removes the folder when the runs are over.
const char* kFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const char* kBoldFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// A new ARGB32 surface is fully transparent, so pixels that paint leaves alone keep alpha 0. That
// gives the icon and the button their see-through corners.
void savePng(const fs::path& path, int w, int h, void (*paint)(cairo_t*, int, int))
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    paint(cr, w, h);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

// The background goes through PNG here; JPEG decoding is covered by the tests.
void paintBackground(cairo_t* cr, int w, int h)
{
    // The gradient's y runs downwards from 0 to h, so the lighter colour is at the top. The
    // context takes its own reference to the pattern, so destroying it below drops only this
    // function's.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.45, 0.60);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.15, 0.25);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void paintIcon(cairo_t* cr, int w, int h)
{
    // For the 64 pixel icon the radius is 30, and the 3 pixel outline reaches 31.5 from the centre
    // at 32, so it is not cut off. The fill must preserve the path, or the stroke would have
    // nothing to draw.
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1.0, 0.8, 0.2, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
}

void paintButton(cairo_t* cr, int w, int h)
{
    double r = 14;
    // Cairo joins each arc to the end of the one before with a straight line, so four corner arcs
    // give three edges as well; closing the path adds the top one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.85, 0.2, 0.2, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// clock is a second reference to one of the scene's own labels, so its text can be changed without
// a search of the tree.
struct Screen {
    fs::path root;
    RefPtr<View> view;
    RefPtr<Node> scene;
    RefPtr<Label> clock;
};

Screen& screen()
{
    static Screen shared = [] {
        Screen s;
        // The process id keeps two runs at the same time out of each other's files.
        s.root = fs::temp_directory_path() / ("velora-render-bench-" + std::to_string(::getpid()));
        fs::create_directories(s.root / "Velora/hdpi");
        fs::create_directories(s.root / "fonts");
        // The labels ask for Arial by file name and get Liberation Sans under that name. copy_file
        // throws if the source font is not installed, and nothing here catches it.
        fs::copy_file(kFont, s.root / "fonts/Arial.ttf", fs::copy_options::overwrite_existing);
        fs::copy_file(kBoldFont, s.root / "fonts/Arial Bold.ttf", fs::copy_options::overwrite_existing);
        savePng(s.root / "Velora/hdpi/back.png", 480, 762, paintBackground);
        savePng(s.root / "Velora/hdpi/icon.png", 64, 64, paintIcon);
        savePng(s.root / "Velora/hdpi/button.png", 60, 44, paintButton);
        // The root and search paths must be set before the first sprite or label is created, since
        // these name their files relative to them.
        auto& files = FileUtils::shared();
        files.setResourceRoot(s.root.string());
        files.setSearchPaths({"Velora", "Velora/hdpi"});

        s.view = View::create();
        s.view->setFrameSize(480, 800);
        // The scale is the smaller of 480/480 and 800/762, that is 1, so 38 of the 800 rows lie
        // outside the design.
        s.view->setDesignResolutionSize(480, 762, ResolutionPolicy::ShowAll);
        s.scene = Node::create();
        s.scene->setContentSize({480, 762});
        auto* back = Sprite::create("back.png");
        back->setAnchorPoint({0, 0});
        s.scene->addChild(back, -1);
        // Eight columns by five rows, x from 40 to 439 and y from 120 to 560. 13 icons are rotated
        // and 10 scaled; 10, 22 and 34 are both.
        for (int i = 0; i < 40; ++i) {
            auto* icon = Sprite::create("icon.png");
            icon->setPosition(float(40 + (i % 8) * 57), float(120 + (i / 8) * 110));
            if (i % 3 == 1)
                icon->setRotation(float(i * 9));
            if (i % 4 == 2)
                icon->setScale(0.75f);
            s.scene->addChild(icon);
        }
        for (int i = 0; i < 10; ++i) {
            // Read as x, y, width and height, the centre leaves 20 pixels on every side of the 60
            // x 44 image (20 + 20 + 20 and 20 + 4 + 20), which keeps the 14 pixel corners out of
            // the stretched part.
            auto* button = NineSlice::create("button.png", {20, 20, 20, 4});
            button->setPreferredSize({float(120 + (i % 3) * 40), 50});
            button->setPosition(float(i % 2 ? 360 : 120), float(60 + (i / 2) * 130));
            s.scene->addChild(button);
        }
        const char* texts[] = {"WEEK 1 DAY 1", "Left",   "GPS", "12:34",           "of",
                               "Warm up",      "MIN/KM", "KM",  "slide to unlock", "\xe7\x83\xad\xe8\xba\xab"};
        // Face and size follow from i % 10 just as the text does, so a text that comes up again
        // has the same face and size: text 3 is always regular at 32.
        for (int i = 0; i < 25; ++i) {
            bool bold = i % 2 == 0;
            auto* label = Label::create(texts[i % 10], bold ? "fonts/Arial Bold.ttf" : "fonts/Arial.ttf",
                                        float(14 + (i % 5) * 6));
            label->setPosition(float(60 + (i % 5) * 90), float(40 + (i / 5) * 150));
            if (i % 3 == 0)
                label->enableShadow({0, -1}, Color3B::black(), 90);
            // This is the label with "12:34". As 3 % 3 is 0 it also has a shadow, so the ticking
            // benchmark redraws that too.
            if (i == 3)
                s.clock = label;
            s.scene->addChild(label, 2);
        }
        auto* title = Label::create("Week 1 Day 1: warm up, then run and walk in turns until the cool-down",
                                    "fonts/Arial Bold.ttf", 22, {300, 0});
        title->setColor({255, 255, 255});
        title->setPosition(240, 720);
        s.scene->addChild(title, 3);
        s.scene->addChild(LayerColor::create({0, 0, 0, 90}, 480, 40), 1);
        // Comes last, when the scene or a RefPtr holds each object that must outlive the pool's
        // references.
        AutoreleasePool::shared().drain();
        return s;
    }();
    return shared;
}

void BM_RenderScreen(benchmark::State& state)
{
    Screen& s = screen();
    Renderer renderer;
    renderer.setFilter(static_cast<Canvas::Filter>(state.range(0)));
    // One frame before the count is read keeps first-time work, such as loading textures, out of
    // the figures.
    renderer.render(s.scene, *s.view);
    uint64_t measured = Label::measureCount();
    for (auto _ : state)
        renderer.render(s.scene, *s.view);
    state.counters["measures_per_frame"]
        = benchmark::Counter(double(Label::measureCount() - measured) / double(state.iterations()));
    state.counters["textures"] = renderer.lastStats().textures;
    state.counters["glyph_runs"] = renderer.lastStats().glyphRuns;
}
BENCHMARK(BM_RenderScreen)
    ->ArgName("filter")
    ->Arg(int(Canvas::Filter::Bilinear))
    ->Arg(int(Canvas::Filter::Good))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The run screen's clock changes every refresh: one label measured a frame.
void BM_RenderScreenWithTickingClock(benchmark::State& state)
{
    Screen& s = screen();
    Renderer renderer;
    int seconds = 0;
    // No frame is drawn ahead here, so the first frame's measuring is part of the average and
    // weighs less the more iterations run.
    uint64_t measured = Label::measureCount();
    for (auto _ : state) {
        ++seconds;
        char text[16];
        // 75 seconds give "01:15", and 3600 wrap to "00:00", so the text stays five characters
        // long and differs from the frame before.
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
        s.clock->setString(text);
        renderer.render(s.scene, *s.view);
    }
    state.counters["measures_per_frame"]
        = benchmark::Counter(double(Label::measureCount() - measured) / double(state.iterations()));
}
BENCHMARK(BM_RenderScreenWithTickingClock)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Snapshot(benchmark::State& state)
{
    Screen& s = screen();
    Renderer renderer;
    // The snapshots need a drawn frame. It is drawn once, outside the loop, so the time is that of
    // writing the PNG alone.
    renderer.render(s.scene, *s.view);
    fs::path png = s.root / "shot.png";
    for (auto _ : state)
        renderer.snapshot(png.string());
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // 9 is the length of "--screen=", so argv[i] + 9 is the path. The frame is taken before the
    // benchmarks run and so still shows "12:34". The option stays in argv, which does no harm as
    // unrecognized arguments are not reported.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screen=", 9) == 0) {
            Renderer renderer;
            renderer.render(screen().scene, *screen().view);
            renderer.snapshot(argv[i] + 9);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must follow the runs, as BM_Snapshot writes into this folder. If no benchmark used the
    // screen, this call builds it first.
    fs::remove_all(screen().root);
    return 0;
}
