#pragma once

// The engine's native entry points as plain functions: what the host's renderer
// (com.korvane.gamekit.StageRenderer) calls to run the app as a phone would.
// Each dispatches to its member of exports::handlers(); the app layer installs its
// launch on rendererInit and the director's main loop on renderFrame.
//
// Frame time: nativeRender measures dt on the steady clock since the previous frame;
// the first frame after nativeInit or nativeOnResume counts as one 1/60 s interval,
// so time spent paused is never replayed. A fixed interval (setFixedFrameInterval,
// or the VELORA_FRAME_DT environment variable in seconds, read at nativeInit) makes
// every frame advance by exactly that much, which tests and scripted hosts use.
//
// Without installed handlers each entry point does the engine's part itself (the
// default* functions, which handlers may call to chain): the first nativeInit gives
// the director a view of the frame size and runs the application delegate when one
// exists, and logs where packaged files and the host's writable folder are; frames
// run the director's main loop (which advances the simulation clock); pause and
// resume send the application to the background and back (or stop and start the
// animation without one); touches go to the director's view, in frame pixels with
// the origin at the top left.
//
//   exports::handlers().rendererInit = [](int w, int h) {
//       static AppDelegate app;               // before the first launch
//       exports::StageRenderer::defaultInit(w, h);
//   };
//   exports::StageRenderer::nativeInit(480, 800);
//   exports::StageRenderer::nativeRender();

namespace exports::StageRenderer {

void nativeInit(int width, int height);
void nativeRender();
void nativeOnPause();
void nativeOnResume();
void nativeTouchesBegin(int id, float x, float y);
void nativeTouchesMove(int id, float x, float y);
void nativeTouchesEnd(int id, float x, float y);
void nativeTouchesCancel(int id, float x, float y);

void defaultInit(int width, int height);
void defaultRender(double dt);
void defaultPause();
void defaultResume();
void defaultTouchesBegin(int id, float x, float y);
void defaultTouchesMove(int id, float x, float y);
void defaultTouchesEnd(int id, float x, float y);
void defaultTouchesCancel(int id, float x, float y);

// Frame size of the last nativeInit, in pixels; 0 x 0 before the first.
int frameWidth();
int frameHeight();
// How many times nativeInit ran (the second and later are context re-creations).
int initCount();

// 0 returns to the steady clock.
void setFixedFrameInterval(double seconds);
double fixedFrameInterval();
// The dt handed to the last frame.
double lastFrameInterval();

} // namespace exports::StageRenderer
