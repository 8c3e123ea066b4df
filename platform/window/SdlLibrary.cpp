// The SDL2 functions the window and the audio call, each opening SDL2 at its
// first use (see LazyLibrary.h): a headless run never opens it. A failure answers
// what SDL itself answers when it fails.

#include "window/LazyLibrary.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

// The one library object shared by the stubs below, so SDL2 is opened once however many functions
// are looked up, and a failed opening is remembered for them all. A function-local static is built
// on first use, which keeps it ready even for a call made while other globals are being
// constructed.
stage::LazyLibrary& sdl()
{
    // Building the object only stores the name; dlopen runs at the first find(). This is the
    // versioned runtime name, which is present without SDL's development files.
    static stage::LazyLibrary library("libSDL2-2.0.so.0");
    return library;
}

} // namespace

// The arguments are the library, the failure value, the return type, the name, the parameters and
// the arguments passed on; a void function leaves the failure value blank. Each stub looks its
// function up once and keeps the pointer, null included, in a static. If SDL2 cannot be opened,
// SDL_InitSubSystem returns -1, so AudioSystem::start() logs SDL_GetError(), which then gives the
// loader's reason, and returns false. When adding a stub, choose the value its callers test for:
// Window::wake() compares the result of SDL_RegisterEvents with the unsigned form of -1.
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_InitSubSystem, (Uint32 flags), (flags))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_AudioInit, (const char* driver), (driver))
STAGE_LAZY_FUNCTION(sdl(), 0, int, SDL_AudioStreamAvailable, (SDL_AudioStream * stream), (stream))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_AudioStreamFlush, (SDL_AudioStream * stream), (stream))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_AudioStreamGet, (SDL_AudioStream * stream, void* buf, int len),
                    (stream, buf, len))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_AudioStreamPut, (SDL_AudioStream * stream, const void* buf, int len),
                    (stream, buf, len))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_ClearQueuedAudio, (SDL_AudioDeviceID dev), (dev))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
STAGE_LAZY_FUNCTION(sdl(), nullptr, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
                    (window, index, flags))
STAGE_LAZY_FUNCTION(sdl(), nullptr, SDL_Texture*, SDL_CreateTexture,
                    (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
                    (renderer, format, access, w, h))
STAGE_LAZY_FUNCTION(sdl(), nullptr, SDL_Window*, SDL_CreateWindow,
                    (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_DestroyWindow, (SDL_Window * window), (window))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_FreeAudioStream, (SDL_AudioStream * stream), (stream))
STAGE_LAZY_FUNCTION(sdl(), nullptr, void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
STAGE_LAZY_FUNCTION(sdl(), nullptr, const char*, SDL_GetCurrentAudioDriver, (void), ())
STAGE_LAZY_FUNCTION(sdl(), nullptr, const char*, SDL_GetCurrentVideoDriver, (void), ())
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect),
                    (displayIndex, rect))
STAGE_LAZY_FUNCTION(sdl(), nullptr, const char*, SDL_GetHint, (const char* name), (name))
STAGE_LAZY_FUNCTION(sdl(), 0, Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info),
                    (renderer, info))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h),
                    (renderer, w, h))
STAGE_LAZY_FUNCTION(sdl(), nullptr, SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
STAGE_LAZY_FUNCTION(sdl(), 0, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
STAGE_LAZY_FUNCTION(sdl(), nullptr, SDL_AudioStream*, SDL_NewAudioStream,
                    (const SDL_AudioFormat srcFormat, const Uint8 srcChannels, const int srcRate,
                     const SDL_AudioFormat dstFormat, const Uint8 dstChannels, const int dstRate),
                    (srcFormat, srcChannels, srcRate, dstFormat, dstChannels, dstRate))
STAGE_LAZY_FUNCTION(sdl(), 0, SDL_AudioDeviceID, SDL_OpenAudioDevice,
                    (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                     int allowedChanges),
                    (device, iscapture, desired, obtained, allowedChanges))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pauseOn), (dev, pauseOn))
STAGE_LAZY_FUNCTION(sdl(), 0, int, SDL_PollEvent, (SDL_Event * event), (event))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_PushEvent, (SDL_Event * event), (event))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len),
                    (dev, data, len))
STAGE_LAZY_FUNCTION(sdl(), static_cast<Uint32>(-1), Uint32, SDL_RegisterEvents, (int numevents), (numevents))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_RenderCopy,
                    (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
                    (renderer, texture, srcrect, dstrect))
STAGE_LAZY_FUNCTION(sdl(), , void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_RenderReadPixels,
                    (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
                    (renderer, rect, format, pixels, pitch))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_RenderSetLogicalSize, (SDL_Renderer * renderer, int w, int h), (renderer, w, h))
STAGE_LAZY_FUNCTION(sdl(), SDL_FALSE, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_SetRenderDrawColor,
                    (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_ShowMessageBox, (const SDL_MessageBoxData* data, int* buttonid),
                    (data, buttonid))
STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_UpdateTexture,
                    (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
                    (texture, rect, pixels, pitch))
STAGE_LAZY_FUNCTION(sdl(), 0, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))

// Asking what is running, or ending it, opens nothing.
extern "C" Uint32 SDL_WasInit(Uint32 flags)
{
    using Real = decltype(&SDL_WasInit);
    // The check has to come before the static below: find() opens the library, so reaching it in a
    // headless run would load SDL2 merely to learn that nothing is running. Zero means that no
    // subsystem is initialised.
    if (!sdl().isOpen())
        return 0;
    // Initialised on the first call that finds the library open, not on the first call of the
    // stub, so an early call that returned above does not fix a null pointer here.
    static const Real real = reinterpret_cast<Real>(sdl().find("SDL_WasInit"));
    return real ? real(flags) : 0;
}

// Written by hand because the macro would open the library. AudioSystem::stop() and the window's
// teardown come through here, and with SDL2 not open there is no subsystem to release.
extern "C" void SDL_QuitSubSystem(Uint32 flags)
{
    using Real = decltype(&SDL_QuitSubSystem);
    if (!sdl().isOpen())
        return;
    // find() does not open anything at this point, since isOpen() was true; it only looks the name
    // up.
    static const Real real = reinterpret_cast<Real>(sdl().find("SDL_QuitSubSystem"));
    if (real)
        real(flags);
}

// Follows the same pattern as SDL_QuitSubSystem. The window calls it once SDL_WasInit(0) reports
// that no subsystem is left, audio included.
extern "C" void SDL_Quit(void)
{
    using Real = decltype(&SDL_Quit);
    if (!sdl().isOpen())
        return;
    static const Real real = reinterpret_cast<Real>(sdl().find("SDL_Quit"));
    if (real)
        real();
}

// Must work when SDL2 itself could not be loaded, because callers log this text right after a stub
// has returned its failure value.
extern "C" const char* SDL_GetError(void)
{
    using Real = decltype(&SDL_GetError);
    // The pointer stays usable after the return: the text belongs to the static library object and
    // is written at most once, during the opening attempt.
    if (!sdl().isOpen()) {
        // Nothing has failed inside SDL yet; a library that would not open has.
        return sdl().error().c_str();
    }
    static const Real real = reinterpret_cast<Real>(sdl().find("SDL_GetError"));
    // Callers hand the result to a %s format or build a string from it, so it must not be null
    // even if the lookup fails.
    return real ? real() : "";
}

// The C library's own: nothing to open for these.
extern "C" char* SDL_getenv(const char* name) { return std::getenv(name); }
// Calls setenv directly, so changing a variable before the window or audio starts does not load
// SDL2.
extern "C" int SDL_setenv(const char* name, const char* value, int overwrite) { return setenv(name, value, overwrite); }
// AudioSystem uses this to compare the current driver's name with "dummy".
extern "C" int SDL_strcmp(const char* a, const char* b) { return std::strcmp(a, b); }
// The window's renderer check uses this to match the "opengl" prefix.
extern "C" int SDL_strncmp(const char* a, const char* b, size_t length) { return std::strncmp(a, b, length); }
