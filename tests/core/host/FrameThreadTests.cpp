// Host callbacks from other threads: queued for the frame thread, or answered under
// the frame lock, never overlapping a frame. Plain (not atomic) fields below are
// what ThreadSanitizer watches.

#include "host/exports/Callbacks.h"
#include "host/exports/FrameThread.h"
#include "host/exports/Handlers.h"
#include "host/exports/StageRenderer.h"
#include "stage/Director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class FrameThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forgets which thread was the frame thread. Until a test makes its first nativeRender
        // call, callbacks run on the thread that makes them.
        exports::FrameThread::reset();
        exports::StageRenderer::setFixedFrameInterval(1.0 / 60);
        exports::handlers().renderFrame = [this](double) {
            inFrame = true;
            ++frames;
            inFrame = false;
        };
    }
    void TearDown() override
    {
        // The handlers and the listener capture locals of the test body, which are gone by now, so
        // both are dropped before the rest is reset.
        exports::resetHandlers();
        exports::setCallbackListener({});
        exports::StageRenderer::setFixedFrameInterval(0);
        exports::FrameThread::reset();
        stage::Director::sharedDirector()->reset();
    }
    // Frames on this thread until done turns true, then one more.
    void framesUntil(const std::atomic<bool>& done)
    {
        // The other thread may set done just after a frame has emptied the queue, with its last
        // events still waiting. The extra frame after the loop picks those up.
        while (!done.load())
            exports::StageRenderer::nativeRender();
        exports::StageRenderer::nativeRender();
    }

    // Plain on purpose: if a callback read it beside a running frame, ThreadSanitizer would report
    // the race as well as the test failing.
    bool inFrame = false;
    int frames = 0;
};

TEST_F(FrameThreadTest, EventsFromAnotherThreadRunOnTheFrameThreadInArrivalOrder)
{
    const auto frameThread = std::this_thread::get_id();
    std::vector<int> seen;
    bool offThread = false, duringFrame = false;
    std::vector<std::string> reported;
    exports::setCallbackListener(
        [&](std::string_view, std::string_view method, const auto&) { reported.emplace_back(method); });
    exports::handlers().notifySuccessShareTrainingLog = [&](int32_t id) {
        // Both flags gather over all events with |=, so one event on the wrong thread or inside a
        // frame is enough to fail the test.
        offThread |= std::this_thread::get_id() != frameThread;
        duringFrame |= inFrame;
        seen.push_back(id);
    };
    exports::StageRenderer::nativeRender(); // this thread is now the frame thread

    const int count = 2000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < count; ++i)
            exports::FacebookHelper::notifySuccessShareTrainingLog(i);
        done = true;
    });
    // Frames run while the host thread is still sending, so events arrive between and during
    // frames and not as one finished batch.
    framesUntil(done);
    host.join();

    ASSERT_EQ(seen.size(), static_cast<size_t>(count));
    // Ids were sent as 0, 1, 2 and so on, so the entry at index i must be i. A lost, doubled or
    // swapped event breaks this.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_FALSE(offThread);
    EXPECT_FALSE(duringFrame);
    EXPECT_EQ(reported.size(), static_cast<size_t>(count));
    EXPECT_EQ(exports::FrameThread::pendingCount(), 0u);
}

TEST_F(FrameThreadTest, GettersFromAnotherThreadAnswerAtOnceButNeverDuringAFrame)
{
    // Counted on the host thread without an atomic. The frame lock keeps it apart from the frames,
    // and the join orders the last write before the check.
    int answered = 0;
    bool duringFrame = false;
    exports::handlers().getCurrentTimeLeftChanged = [&] {
        duringFrame |= inFrame;
        ++answered;
        return std::string("01:15");
    };
    exports::StageRenderer::nativeRender();
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread host([&] {
        // A getter has to return its answer to the caller, so it can't be queued: it is answered
        // on the calling thread while this thread keeps drawing.
        for (int i = 0; i < 500; ++i)
            if (exports::PlatformUtils::getCurrentTimeLeftChanged() != "01:15")
                ++wrong;
        done = true;
    });
    framesUntil(done);
    host.join();
    EXPECT_EQ(answered, 500);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_FALSE(duringFrame);
}

// A paused renderer draws no frames (a phone in the background): the host's events
// run at once on its own thread, still never beside the frame thread's work.
TEST_F(FrameThreadTest, WhilePausedEventsRunAtOnceAndAfterTheResumeTheyQueueAgain)
{
    int steps = 0;
    exports::handlers().notifySmthChanged = [&] { ++steps; };
    exports::StageRenderer::nativeRender();
    exports::StageRenderer::nativeOnPause();
    // The join comes before the check, so steps is 1 with no frame drawn since the pause: the
    // event ran on the host's thread and didn't wait in the queue.
    std::thread([] { exports::PlatformUtils::notifySmthChanged(); }).join();
    EXPECT_EQ(steps, 1);

    exports::StageRenderer::nativeOnResume();
    // After the resume the same call leaves steps at 1 and one event pending. The next
    // nativeRender runs it and brings steps to 2.
    std::thread([] { exports::PlatformUtils::notifySmthChanged(); }).join();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(exports::FrameThread::pendingCount(), 1u);
    exports::StageRenderer::nativeRender();
    EXPECT_EQ(steps, 2);
}

// No nativeRender comes first here, so there is no frame thread to queue for and the handler must
// report the caller's own thread id.
TEST_F(FrameThreadTest, BeforeTheFirstFrameCallbacksRunWhereTheyAreMade)
{
    std::thread::id ranOn;
    exports::handlers().notifySmthChanged = [&] { ranOn = std::this_thread::get_id(); };
    std::thread::id caller;
    std::thread host([&] {
        caller = std::this_thread::get_id();
        exports::PlatformUtils::notifySmthChanged();
    });
    host.join();
    EXPECT_EQ(ranOn, caller);
}

TEST_F(FrameThreadTest, AQueuedHandlerThatThrowsIsContained)
{
    int after = 0;
    // Queued ahead of startTraining, so the exception is thrown while the queue is being emptied.
    // It must neither leave nativeRender nor cost the later event its turn in the same frame.
    exports::handlers().notifySmthChanged = [] { throw std::runtime_error("broken"); };
    exports::handlers().startTraining = [&] { ++after; };
    exports::StageRenderer::nativeRender();
    std::thread([] {
        exports::PlatformUtils::notifySmthChanged();
        exports::PlatformUtils::startTraining();
    }).join();
    exports::StageRenderer::nativeRender();
    EXPECT_EQ(after, 1);
}

} // namespace
