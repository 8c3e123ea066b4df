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
// Without installed handlers the entry points still work: nativeInit records the
// frame size and logs where packaged files and the host's writable folder are;
// nativeRender advances stage::SimulationClock by dt, as the director's loop would.
//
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
