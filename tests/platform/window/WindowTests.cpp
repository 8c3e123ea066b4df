/*
 * Opens a real SDL window and checks it from both ends: what readPixels gives back after a
 * rendered frame is presented, and what reaches a recording delegate after SDL events are pushed.
 * Mouse events go into SDL's queue, pollEvents hands them to the view as touches, and the view
 * passes them on to the dispatcher in design points. Other tests cover closing, queued audio,
 * waking from another thread, the choice of renderer and opening without a display. Tests that
 * need a video or audio device skip themselves where there is none.
 */
#include "window/Window.h"

#include "stage/AutoreleasePool.h"
#include "stage/LayerColor.h"
#include "stage/Log.h"
#include "stage/Renderer.h"
#include "stage/TargetedTouchDelegate.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using stage::Window;

// Keeps where touches landed, in design points.
struct Recorder : stage::TargetedTouchDelegate {
    // Both vectors grow together: entry i of each belongs to the same callback.
    std::vector<std::string> events;
    std::vector<stage::Point> points;
    bool touchBegan(stage::Touch* t) override { return record("began", t); }
    void touchMoved(stage::Touch* t) override { record("moved", t); }
    void touchEnded(stage::Touch* t) override { record("ended", t); }
    void touchCancelled(stage::Touch* t) override { record("cancelled", t); }
    bool record(const char* what, stage::Touch* t)
    {
        events.emplace_back(what);
        points.push_back(t->getLocation());
        // touchBegan passes this on, which claims the touch; otherwise its moves and its end would
        // not come here.
        return true;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::open({"window test", 480, 800, true});
        if (!window)
            GTEST_SKIP() << "no video driver in this run";
        view = stage::View::create();
        view->setFrameSize(480, 800);
        // Design and frame are the same size, so the scale is 1 and design y is 800 minus frame y.
        view->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::ShowAll);
        dispatcher = stage::TouchDispatcher::create();
        dispatcher->addTargetedDelegate(&recorder, 0, true);
        view->setTouchDispatcher(dispatcher);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped, and then dispatcher is still null.
        if (dispatcher)
            dispatcher->removeDelegate(&recorder);
        window.reset();
        view = nullptr;
        dispatcher = nullptr;
        stage::AutoreleasePool::shared().drain();
    }

    // A mouse event at a frame pixel, given in window coordinates as SDL sees them.
    void mouse(Uint32 type, float frameX, float frameY)
    {
        SDL_Event e{};
        float s = window->getDisplayScale();
        // Rounding to whole window pixels can shift the point by half a window pixel; at a display
        // scale of 0.5 that is one frame pixel.
        int x = int(std::lround(frameX * s));
        int y = int(std::lround(frameY * s));
        e.type = type;
        // SDL_Event is a union, so only the member that matches the type is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.windowID = window->getWindowId();
        } else {
            e.button.windowID = window->getWindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        // This only queues the event; the view hears of it at the next pollEvents.
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window;
    stage::RefPtr<stage::View> view;
    stage::RefPtr<stage::TouchDispatcher> dispatcher;
    Recorder recorder;
};

TEST_F(WindowTest, ShowsTheRenderedFrameScaledToFitTheDesktop)
{
    EXPECT_EQ(window->getFrameSize(), stage::Size(480, 800));
    EXPECT_GT(window->getDisplayScale(), 0);
    EXPECT_LE(window->getDisplayScale(), 1);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        EXPECT_LE(800 * window->getDisplayScale(), usable.h + 1);
    }

    stage::RefPtr<stage::Node> scene = stage::Node::create();
    scene->addChild(stage::LayerColor::create({0, 200, 0, 255}, 480, 800));
    // Added second, so it is drawn over the green layer; being 400 high, it covers just the lower
    // half.
    scene->addChild(stage::LayerColor::create({200, 0, 0, 255}, 480, 400));
    stage::Renderer renderer;
    renderer.render(scene, *view);
    window->present(renderer);
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(window->readPixels(shown, w, h));
    ASSERT_EQ(shown.size(), size_t(w) * size_t(h));
    EXPECT_NEAR(w, 480 * window->getDisplayScale(), 1);
    // Top half green (design y up), bottom half red.
    size_t width = size_t(w);
    size_t height = size_t(h);
    // Samples the middle column at a quarter and three quarters of the height, far from the colour
    // border; with 800 rows that is rows 200 and 600.
    uint32_t top = shown[(height / 4) * width + width / 2];
    uint32_t bottom = shown[(3 * height / 4) * width + width / 2];
    // A pixel holds red in bits 16 to 23 and green in bits 8 to 15.
    EXPECT_NEAR(int((top >> 8) & 0xff), 200, 3);
    EXPECT_NEAR(int((top >> 16) & 0xff), 0, 3);
    EXPECT_NEAR(int((bottom >> 16) & 0xff), 200, 3);
    EXPECT_NEAR(int((bottom >> 8) & 0xff), 0, 3);
}

TEST_F(WindowTest, AFrameAlreadyShownIsNotUploadedAgain)
{
    stage::RefPtr<stage::Node> scene = stage::Node::create();
    stage::LayerColor* layer = stage::LayerColor::create({0, 0, 200, 255}, 480, 800);
    scene->addChild(layer);
    stage::Renderer renderer;
    renderer.render(scene, *view);
    window->present(renderer);
    window->present(renderer);
    window->present(renderer);
    EXPECT_EQ(window->framesUploaded(), 1u);

    layer->setColor({200, 0, 0});
    renderer.render(scene, *view);
    window->present(renderer);
    EXPECT_EQ(window->framesUploaded(), 2u);
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(window->readPixels(shown, w, h));
    EXPECT_NEAR(int((shown[shown.size() / 2] >> 16) & 0xff), 200, 3) << "the new frame is the one on screen";

    // Another renderer's frame, even with the same count, is another picture.
    stage::Renderer other;
    // The first renderer has rendered twice by now, so this one does too: only the renderer tells
    // the two frames apart.
    other.render(scene, *view);
    other.render(scene, *view);
    window->present(other);
    EXPECT_EQ(window->framesUploaded(), 3u);
}

TEST_F(WindowTest, MousePressDragAndReleaseAreOneTouchInDesignPoints)
{
    mouse(SDL_MOUSEMOTION, 10, 10); // not pressed: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
    mouse(SDL_MOUSEMOTION, 120, 650);
    mouse(SDL_MOUSEBUTTONUP, 130, 600);
    EXPECT_TRUE(window->pollEvents(view));
    ASSERT_EQ(recorder.events, (std::vector<std::string>{"began", "moved", "ended"}));
    // Frame y grows down, design y up; one design point a pixel here.
    float tolerance = 2 / window->getDisplayScale();
    // Row 700 from the top is 800 - 700 = 100 from the bottom, and row 650 gives 150.
    EXPECT_NEAR(recorder.points[0].x, 100, tolerance);
    EXPECT_NEAR(recorder.points[0].y, 100, tolerance);
    EXPECT_NEAR(recorder.points[1].y, 150, tolerance);
    EXPECT_NEAR(recorder.points[2].x, 130, tolerance);
    EXPECT_EQ(view->activeTouchCount(), 0u);
}

TEST_F(WindowTest, ClosingTheWindowRunsTheCloseHandlerOnce)
{
    int closed = 0;
    window->setCloseHandler([&] { ++closed; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pollEvents(view));
    // A second poll after closing reports the same and must not call the handler again.
    EXPECT_FALSE(window->pollEvents(view));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window->isOpen());
}

TEST_F(WindowTest, QueuesSoundAtAnyRate)
{
    if (!window->hasAudio())
        GTEST_SKIP() << "no audio device";
    // One second of sound: 22050 samples at 22050 Hz.
    std::vector<int16_t> mono(22050, 1000);
    EXPECT_TRUE(window->queueAudio(mono.data(), mono.size(), 22050, 1));
    std::vector<int16_t> stereo(2 * 44100, -1000);
    // The size counts frames, not values: 88200 values in 2 channels are 44100 frames, again one
    // second.
    EXPECT_TRUE(window->queueAudio(stereo.data(), 44100, 44100, 2));
    // About two seconds were queued; the low bound leaves room for what has been played already.
    EXPECT_GT(window->queuedAudioSeconds(), 0.5);
    EXPECT_FALSE(window->queueAudio(nullptr, 10, 22050, 1));
    EXPECT_FALSE(window->queueAudio(mono.data(), 10, 22050, 7));
    window->clearAudio();
    EXPECT_LT(window->queuedAudioSeconds(), 0.5);
}

// Work queued from another thread wakes a sleeping frame loop: the wake leaves an
// event that the next poll takes without it touching anything.
TEST_F(WindowTest, AWakeFromAnotherThreadEndsTheWaitAndChangesNothing)
{
    // Empties the queue of what opening the window raised, so the event found below comes from the
    // wake.
    window->pollEvents(view);
    std::thread([] { Window::wake(); }).join();
    // The thread has been joined, so the wake is complete; SDL_HasEvents looks without taking the
    // event out.
    EXPECT_TRUE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
    window->waitForEvent(60);
    EXPECT_TRUE(window->pollEvents(view));
    EXPECT_TRUE(window->isOpen());
    EXPECT_TRUE(recorder.events.empty());
}

// Without a GPU the frame is shown by SDL's software renderer, not by OpenGL that
// the CPU draws.
TEST_F(WindowTest, WithoutAGpuTheSoftwareRendererShowsTheFrame)
{
    std::error_code error;
    // With an error code, a missing directory gives an empty loop instead of an exception. rfind
    // at position 0 tests the prefix: renderD128 matches, card0 does not.
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error))
        if (node.path().filename().string().rfind("renderD", 0) == 0)
            GTEST_SKIP() << "this machine has a GPU";
    // An empty value counts as not set.
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    if (named && *named)
        GTEST_SKIP() << "the renderer was chosen by SDL_RENDER_DRIVER";
    EXPECT_EQ(window->rendererName(), "software");
}

TEST(WindowHeadless, NoDisplayMeansNoWindowAndNoCrash)
{
    // Whatever this run has, take every display away.
    std::string saved[3];
    const char* names[3] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        // Copied before unsetenv, which may invalidate the pointer from getenv. An unset variable
        // is stored as an empty string, and the last loop leaves it unset.
        saved[i] = v ? v : "";
        ::unsetenv(names[i]);
    }
    stage::Log::Capture capture;
    auto window = Window::open({"headless", 480, 800, true});
    // EXPECT rather than ASSERT: an early return would skip the loop that restores the environment
    // for later tests.
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(capture.contains("headless"));
    EXPECT_EQ(Window::open({"bad", 0, 800, true}), nullptr);
    for (int i = 0; i < 3; ++i)
        if (!saved[i].empty())
            ::setenv(names[i], saved[i].c_str(), 1);
}

} // namespace
