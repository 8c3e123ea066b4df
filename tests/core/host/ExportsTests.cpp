/*
 * Checks the entry points the host calls into: the callback classes and the renderer. A callback
 * first tells the listener, then runs the handler installed in the shared handlers() table; with
 * none installed, or when the handler throws, it logs and returns a neutral value. The renderer
 * passes frames and touches to handlers in the same way, but without them it drives the stage
 * itself: the simulation clock, the director with its view, and the application. Handlers,
 * listener, frame interval and director are shared state, so the fixture resets them after each
 * test.
 */
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "host/exports/StageRenderer.h"
#include "stage/Application.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>

namespace {

class Exports : public ::testing::Test {
protected:
    void TearDown() override
    {
        stage::Director::sharedDirector()->reset();
        exports::resetHandlers();
        exports::setCallbackListener({});
        // The steady clock test relies on no fixed interval being left over from another test.
        exports::StageRenderer::setFixedFrameInterval(0);
    }
};

// The neutral value follows the return type: false, an empty string, 0.0. startTraining is called
// twice but may log one line, so a callback the host repeats does not flood the log.
TEST_F(Exports, WithoutHandlersCallbacksAnswerNeutralValuesAndLogOnce)
{
    stage::Log::Capture capture;
    EXPECT_FALSE(exports::PlatformUtils::isTrainingStarted());
    EXPECT_EQ(exports::PlatformUtils::getCurrentTimeLeftChanged(), "");
    EXPECT_EQ(exports::FacebookHelper::fbLoggedIn("1", std::nullopt, "a@b", std::nullopt), 0.0);
    exports::PlatformUtils::startTraining();
    exports::PlatformUtils::startTraining();
    exports::RunkeeperHelper::notifyRKTrainingPosted(int64_t{1} << 40);
    size_t lines = 0;
    // Counts the lines that name startTraining, because the other callbacks called above may log
    // lines of their own.
    for (auto& line : capture.lines())
        if (line.find("PlatformUtils.startTraining") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(Exports, CallbacksRunTheInstalledHandlerWithTheirArguments)
{
    // A reference to the shared table, so a handler assigned through it is in place for the next
    // callback.
    auto& h = exports::handlers();
    int started = 0;
    h.startTraining = [&] { ++started; };
    h.isTrainingStarted = [] { return true; };
    h.getCurrentDistanceChanged = [] { return std::string("1.25 KM"); };
    std::vector<exports::Text> profile;
    h.fbLoggedIn = [&](const exports::Text& id, const exports::Text& name, const exports::Text& email,
                       const exports::Text& birthday) {
        profile = {id, name, email, birthday};
        return 1.4;
    };
    int64_t posted = 0;
    h.notifyMMRTrainingPosted = [&](int64_t id) { posted = id; };

    exports::PlatformUtils::startTraining();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(exports::PlatformUtils::isTrainingStarted());
    EXPECT_EQ(exports::PlatformUtils::getCurrentDistanceChanged(), "1.25 KM");
    EXPECT_EQ(exports::FacebookHelper::fbLoggedIn("42", "Ann", std::nullopt, "01/02/1990"), 1.4);
    EXPECT_EQ(profile, (std::vector<exports::Text>{"42", "Ann", std::nullopt, "01/02/1990"}));
    // Above the 32-bit range: cut to 32 bits, 5000000000 would arrive as 705032704.
    exports::MMRHelper::notifyMMRTrainingPosted(int64_t{5000000000});
    EXPECT_EQ(posted, int64_t{5000000000});
}

// An entry is the class path, the method and the argument count. The listener's entry for the
// share callback comes before "handler", and locationChanged is reported although it has no
// handler.
TEST_F(Exports, TheListenerSeesEachCallbackBeforeItsHandler)
{
    std::vector<std::string> order;
    exports::setCallbackListener([&](std::string_view cls, std::string_view method, const auto& args) {
        order.push_back(std::string(cls) + "." + std::string(method) + "/" + std::to_string(args.size()));
    });
    exports::handlers().notifySuccessShareTrainingLog = [&](int32_t) { order.push_back("handler"); };
    exports::FacebookHelper::notifySuccessShareTrainingLog(7);
    exports::GpsUtils::locationChanged();
    EXPECT_EQ(order, (std::vector<std::string>{"com/korvane/utils/FacebookHelper.notifySuccessShareTrainingLog/1",
                                               "handler", "com/korvane/utils/GpsUtils.locationChanged/0"}));
}

// The exception must not reach the host that made the call: its text goes to the log and the
// caller gets the neutral empty string.
TEST_F(Exports, AHandlerThatThrowsIsContained)
{
    exports::handlers().getEarnURL = []() -> std::string { throw std::runtime_error("no settings"); };
    stage::Log::Capture capture;
    EXPECT_EQ(exports::FacebookHelper::getEarnURL(), "");
    EXPECT_TRUE(capture.contains("no settings"));
}

// With 0.25 set, both frames report exactly that, however little real time lies between the two
// calls.
TEST_F(Exports, RendererFramesUseAFixedIntervalWhenAsked)
{
    std::vector<double> frames;
    exports::handlers().renderFrame = [&](double dt) { frames.push_back(dt); };
    exports::StageRenderer::nativeInit(480, 800);
    exports::StageRenderer::setFixedFrameInterval(0.25);
    exports::StageRenderer::nativeRender();
    exports::StageRenderer::nativeRender();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], 0.25);
    EXPECT_EQ(frames[1], 0.25);
    EXPECT_EQ(exports::StageRenderer::frameWidth(), 480);
    EXPECT_EQ(exports::StageRenderer::frameHeight(), 800);
}

// A frame's length is the time since the previous one. The first frame after start or resume has
// no usable predecessor and counts as 1/60 s, which keeps the length of a pause out of dt.
TEST_F(Exports, RendererFramesFollowTheSteadyClockAndSkipPausedTime)
{
    std::vector<double> frames;
    exports::handlers().renderFrame = [&](double dt) { frames.push_back(dt); };
    exports::StageRenderer::nativeInit(320, 480);
    exports::StageRenderer::nativeRender();
    exports::StageRenderer::nativeRender();
    exports::StageRenderer::nativeOnPause();
    exports::StageRenderer::nativeOnResume();
    exports::StageRenderer::nativeRender();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_DOUBLE_EQ(frames[0], 1.0 / 60) << "the first frame after start counts as one interval";
    EXPECT_GE(frames[1], 0.0);
    // The second frame is measured in real time, so the test can give it bounds but no exact
    // value.
    EXPECT_LT(frames[1], 1.0);
    EXPECT_DOUBLE_EQ(frames[2], 1.0 / 60) << "the first frame after a resume too";
}

TEST_F(Exports, WithoutAFrameHandlerFramesAdvanceTheSimulationClock)
{
    auto& clock = stage::SimulationClock::shared();
    // The clock is shared and may already have advanced, so the test compares the difference.
    double before = clock.elapsed();
    exports::StageRenderer::nativeInit(480, 800);
    exports::StageRenderer::setFixedFrameInterval(0.5);
    exports::StageRenderer::nativeRender();
    EXPECT_DOUBLE_EQ(clock.elapsed() - before, 0.5);
}

TEST_F(Exports, TouchesReachTheirHandlersInFramePixels)
{
    std::vector<std::string> touches;
    auto record = [&](const char* phase) {
        // phase is captured by value because it is a parameter of the outer lambda, gone by the
        // time the handler runs; touches lives as long as the test and can be a reference.
        return [&touches, phase](int id, float x, float y) {
            touches.push_back(std::string(phase) + " " + std::to_string(id) + " " + std::to_string(int(x)) + ","
                              + std::to_string(int(y)));
        };
    };
    auto& h = exports::handlers();
    h.touchesBegin = record("begin");
    h.touchesMove = record("move");
    h.touchesEnd = record("end");
    h.touchesCancel = record("cancel");
    exports::StageRenderer::nativeTouchesBegin(0, 10, 20);
    exports::StageRenderer::nativeTouchesMove(0, 15, 25);
    exports::StageRenderer::nativeTouchesEnd(0, 15, 25);
    exports::StageRenderer::nativeTouchesCancel(1, 1, 2);
    EXPECT_EQ(touches, (std::vector<std::string>{"begin 0 10,20", "move 0 15,25", "end 0 15,25", "cancel 1 1,2"}));
}

// Counts the lifecycle calls it receives. The test creates it before nativeInit and does not pass
// it anywhere; the renderer reaches it through the base class.
class LaunchCounter : public stage::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int launches = 0, backgrounds = 0, foregrounds = 0;
};

TEST_F(Exports, WithoutHandlersTheRendererDrivesTheDirectorAndItsView)
{
    auto* director = stage::Director::sharedDirector();
    // Starts without a view, so the one found after nativeInit was made by it.
    director->reset();
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    registry->setRecording(true);
    host::setBackend(registry);

    exports::StageRenderer::nativeInit(480, 800);
    stage::View* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize().width, 480);
    EXPECT_EQ(view->getFrameSize().height, 800);
    // The registry has no such method, but recording still shows that init asked the host for its
    // internal path once.
    EXPECT_EQ(registry->callsTo("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath").size(), 1u);

    exports::StageRenderer::nativeTouchesBegin(3, 240, 400);
    // A touch counts as active from its begin to the end with the same id, here 3.
    EXPECT_EQ(view->activeTouchCount(), 1u);
    exports::StageRenderer::nativeTouchesEnd(3, 240, 400);
    EXPECT_EQ(view->activeTouchCount(), 0u);

    exports::StageRenderer::nativeOnPause();
    EXPECT_FALSE(director->isAnimating());
    exports::StageRenderer::nativeOnResume();
    EXPECT_TRUE(director->isAnimating());

    // A re-created context keeps the view and its scenes.
    exports::StageRenderer::nativeInit(480, 800);
    EXPECT_EQ(director->getOpenGLView(), view);
    // The fixture's TearDown does not touch the backend, so the test removes its own.
    host::setBackend(nullptr);
}

// The second nativeInit stands for a re-created context and must not launch the application again.
// One pause and one resume then give one background and one foreground call.
TEST_F(Exports, WithoutHandlersTheApplicationLaunchesOnceAndHearsPauseAndResume)
{
    stage::Director::sharedDirector()->reset();
    LaunchCounter app;
    exports::StageRenderer::nativeInit(320, 480);
    exports::StageRenderer::nativeInit(320, 480);
    EXPECT_EQ(app.launches, 1);
    exports::StageRenderer::nativeOnPause();
    exports::StageRenderer::nativeOnResume();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

} // namespace
