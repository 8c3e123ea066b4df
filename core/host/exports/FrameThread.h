#pragma once

// FrameThread: where the host's callbacks run. A phone's host calls back on
// threads of its own (location and UI callbacks on the UI thread, frames on the
// renderer's), while scenes, timers and the store belong to the frame loop's
// thread alone. The renderer's entry points make their thread the frame thread
// and run each frame holding the frame lock; a callback from another thread is
// queued under a lock and run by the frame thread at the start of its next frame.
// A callback that must answer at once (a getter) runs on its own thread holding
// the frame lock, so it never overlaps a frame. While the renderer is paused (the
// app in the background, where a phone draws no frames) queued work would wait
// until the app comes back: it runs at once under the frame lock instead.
//
//   exports::FrameThread::post([] { engine->smthChanged(); });   // any thread
//   auto frame = exports::FrameThread::enterFrame();            // renderer thread
//
// Before the renderer's first call no frame thread is known, and everything runs
// where it is called, as a single-threaded host expects.

#include <functional>
#include <mutex>

namespace exports::FrameThread {

// Holds the frame lock for as long as it lives.
using Lock = std::unique_lock<std::recursive_mutex>;

// Makes the calling thread the frame thread, takes the frame lock and runs what
// other threads queued. The renderer's entry points call it first.
Lock enterFrame();
// True on the frame thread, and on every thread while none is known.
bool isCurrent();
// Runs fn now on the frame thread (or while none is known); from any other thread
// queues it for the next frame, or runs it under the frame lock while paused.
void post(std::function<void()> fn);
// Called on the posting thread after work was queued for the next frame, so that
// a frame loop sleeping until its next timer wakes for it. Empty: nothing.
void setWakeHandler(std::function<void()> wake);
// The frame lock, for work from another thread that cannot wait for a frame.
Lock lock();
// Whether the renderer is paused (between nativeOnPause and nativeOnResume).
void setPaused(bool paused);
// Queued work not run yet.
size_t pendingCount();
// Forgets the frame thread and drops queued work (tests).
void reset();

} // namespace exports::FrameThread
