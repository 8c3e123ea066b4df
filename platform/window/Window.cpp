/*
 * Shows frames that cairo has drawn, plays queued sound and turns SDL events into touches and
 * keyboard input. open() builds the SDL window and renderer, or returns null so the app can run
 * headless; the audio device waits until sound is first asked for. In the main loop pollEvents
 * feeds the View and present shows the Renderer's frame, uploading only when that frame is new.
 * The texture keeps the last upload, which serves both repaints after an expose and readPixels.
 * Closing clears m_open, after which polling, waiting and presenting do nothing.
 */
#include "window/Window.h"

#include "window/AudioSystem.h"

#include "stage/IMEDispatcher.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Renderer.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdlib>

namespace stage {

// The SDL handles behind m_sdl. The texture size is remembered so that present can tell when the
// texture must be made again, and audioStarted records a successful AudioSystem::start() that the
// destructor has to pair with stop().
struct Window::SDLState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool audioStarted = false;
};

namespace {

// Passed to Window::touch as a plain int; kCancel is handled by the default case there.
enum TouchPhase { kBegin, kMove, kEnd, kCancel };

// Looks only at the environment, and a variable set to nothing counts as unset. Whether the
// display can be reached shows later, when SDL starts. With no variable set, open() returns before
// its first SDL call.
bool haveDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // An explicit driver (x11, dummy, offscreen...) is the caller's choice.
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Lets go of SDL's video after a failed start; the last user lets go of SDL
// completely, D-Bus connection too, as ~Window does.
void quitVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // A mask of 0 asks about every subsystem at once, so SDL stays up while audio started through
    // AudioSystem is still in use.
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

// Lets open() tell a requested offscreen or dummy driver, which is accepted, from one SDL fell
// back to.
bool explicitDriver()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

// The event wake() pushes; registered with SDL once.
uint32_t wakeEventType()
{
    // Static because each SDL_RegisterEvents call hands out a new number. A failure is kept as
    // well, as the unsigned -1 that wake() tests for.
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

// Looks for a DRM render node: renderD128 counts, card0 does not, since rfind with position 0
// matches only at the start of the name.
bool haveGpu()
{
    // With an error code, a missing /dev/dri gives an empty range instead of an exception, and the
    // answer is false.
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error))
        if (node.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

// OpenGL drawn by the CPU (Mesa's llvmpipe and kin): slower to start than SDL's
// own software renderer, and a pool of threads for a frame cairo drew already.
bool softwareGl(SDL_Renderer* renderer)
{
    // Comparing six characters accepts both "opengl" and "opengles2". Other renderers have no GL
    // driver name to ask for and are left alone.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, so the program needs no GL library of its own. glGetString needs a
    // current context, which is why this runs just after the renderer is created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name)
        return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(soft) != std::string::npos)
            return true;
    return false;
}

// The frame is drawn by cairo: the renderer only uploads and shows it. A GPU's
// renderer when there is one; SDL's software renderer otherwise. A driver the
// user named (SDL_RENDER_DRIVER) is taken as it is.
SDL_Renderer* createRenderer(SDL_Window* window)
{
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = named && *named;
    SDL_Renderer* renderer = nullptr;
    if (chosen || haveGpu()) {
        renderer = SDL_CreateRenderer(window, -1, 0);
        // Only a renderer picked here is dropped for being software GL. It is destroyed first
        // because a window can hold one renderer at a time.
        if (renderer && !chosen && softwareGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    // Reached when there is no GPU node, when the first attempt failed, or when it turned out to
    // be drawn by the CPU.
    if (!renderer) {
        // Else SDL shows the software renderer's surface through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

} // namespace

void Window::waitForEvent(double seconds)
{
    // The negated comparison also turns NaN away.
    if (!m_open || !(seconds > 0))
        return;
    // SDL waits in whole milliseconds; rounding up never wakes before what is due.
    const double ms = std::min(seconds * 1000.0, 60000.0);
    // A null event leaves what arrived in the queue for pollEvents. For 0.0101 seconds, 10.1 ms
    // becomes 11. The wait is capped at 60 seconds, which also keeps the value within an int, so a
    // caller with a longer wait has to call again.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(ms)));
}

// Ends a waitForEvent early. The event carries nothing but its type, and pollEvents drops it in
// its default case.
void Window::wake()
{
    const uint32_t type = wakeEventType();
    if (type == static_cast<uint32_t>(-1) || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

std::unique_ptr<Window> Window::open(const Options& options) { return open(options, nullptr); }

// Returns null whenever there is no window. The failure text is written only when SDL, the
// display, the window or the renderer fails; a bad size or a missing display leaves it untouched,
// so a caller can tell a headless run from a broken one.
std::unique_ptr<Window> Window::open(const Options& options, std::string* failure)
{
    auto fail = [failure](const std::string& why) {
        if (failure)
            *failure = why;
    };
    if (options.width <= 0 || options.height <= 0) {
        log("Window: bad frame size %dx%d", options.width, options.height);
        return nullptr;
    }
    if (!haveDisplay()) {
        log("Window: no display, running headless");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("Window: no display (%s), running headless", SDL_GetError());
        fail(SDL_GetError());
        return nullptr;
    }
    // A display that is named but cannot be reached makes SDL fall back to a
    // driver that shows nothing: the app would run on with no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_VIDEODRIVER=dummy passes this check, because the user asked for it; the same driver
    // reached by fallback does not.
    if (!explicitDriver() && (driver == "offscreen" || driver == "dummy")) {
        log("Window: the display cannot be opened (only SDL's %s driver started)", driver.c_str());
        fail("the display cannot be opened");
        quitVideo();
        return nullptr;
    }
    std::unique_ptr<Window> self(new Window());
    self->m_sdl = std::make_unique<SDLState>();
    self->m_width = options.width;
    self->m_height = options.height;

    // Shrink to the usable desktop, keeping the aspect.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1 keeps the window from being enlarged. An 800x1600 frame on a usable 1920x800
        // desktop gives min(1, 2.4, 0.5) = 0.5, hence a 400x800 window.
        float scale = std::min({1.f, float(usable.w) / float(options.width), float(usable.h) / float(options.height)});
        self->m_displayScale = scale;
    }
    // The cast drops the fraction, so a very narrow frame could come out as 0 without the lower
    // bound.
    int w = std::max(1, int(float(options.width) * self->m_displayScale));
    int h = std::max(1, int(float(options.height) * self->m_displayScale));
    auto& sdl = *self->m_sdl;
    sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (!sdl.window) {
        log("Window: cannot open a window (%s), running headless", SDL_GetError());
        fail(SDL_GetError());
        quitVideo();
        return nullptr;
    }
    sdl.renderer = createRenderer(sdl.window);
    if (!sdl.renderer) {
        log("Window: no renderer (%s), running headless", SDL_GetError());
        // The error text is read before the cleanup calls, which may replace it.
        fail(SDL_GetError());
        SDL_DestroyWindow(sdl.window);
        // Cleared because self is destroyed on return, and its destructor destroys a window that
        // is still set.
        sdl.window = nullptr;
        quitVideo();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first present.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Mouse positions come back in frame pixels, whatever the window's size.
    SDL_RenderSetLogicalSize(sdl.renderer, options.width, options.height);
    self->m_open = true;
    // By default, closing the window ends the director, if one exists.
    self->m_onClose = [] {
        if (auto* director = Director::getInstance())
            director->end();
    };
    // Only the wish is stored; openAudio acts on it at the first sound.
    self->m_wantAudio = options.audio;
    return self;
}

// Takes things down in reverse order of use: the device before the audio subsystem, then texture,
// renderer and window, and last the video subsystem they depend on.
Window::~Window()
{
    if (!m_sdl)
        return;
    if (m_audioDevice) {
        SDL_CloseAudioDevice(m_audioDevice);
        AudioSystem::deviceClosed();
        m_audioDevice = 0;
    }
    // Tied to audioStarted and not to the device, since start() can succeed and the device still
    // fail to open.
    if (m_sdl->audioStarted)
        AudioSystem::stop();
    if (m_sdl->texture)
        SDL_DestroyTexture(m_sdl->texture);
    if (m_sdl->renderer)
        SDL_DestroyRenderer(m_sdl->renderer);
    if (m_sdl->window)
        SDL_DestroyWindow(m_sdl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user lets SDL go completely (its D-Bus connection too).
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

std::string Window::rendererName() const
{
    SDL_RendererInfo info{};
    if (!m_sdl || !m_sdl->renderer || SDL_GetRendererInfo(m_sdl->renderer, &info) != 0 || !info.name)
        return {};
    return info.name;
}

uint32_t Window::getWindowId() const { return m_sdl && m_sdl->window ? SDL_GetWindowID(m_sdl->window) : 0; }

// Not a plain query: the first call may open the sound device.
bool Window::hasAudio()
{
    openAudio();
    return m_audioDevice != 0;
}

void Window::openAudio()
{
    if (!m_wantAudio || m_audioTried || !m_sdl)
        return;
    // Set before the attempt, so a machine without sound is tried once and not again for each cue.
    m_audioTried = true;
    if (!AudioSystem::start()) {
        log("Window: no sound");
        return;
    }
    m_sdl->audioStarted = true;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    // The rate of the recorded voice cues.
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // A null name means the default device. Allowing no changes makes SDL convert to the requested
    // format itself, so have comes back with the rate and channels asked for.
    m_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_audioDevice) {
        log("Window: no sound device (%s)", SDL_GetError());
        return;
    }
    // Counted so that fallBackToDummy refuses to restart SDL audio under this device.
    AudioSystem::deviceOpened();
    m_audioRate = have.freq;
    m_audioChannels = have.channels;
    // SDL opens devices paused; nothing queued would be heard without this.
    SDL_PauseAudioDevice(m_audioDevice, 0);
}

// Appends a whole clip to the device's queue. Samples are interleaved 16-bit, mono or stereo; a
// clip in the device's own format is queued as it is, and others go through a conversion stream
// first.
bool Window::queueAudio(const int16_t* samples, size_t frames, int sampleRate, int channels)
{
    openAudio();
    if (!m_audioDevice || !samples || frames == 0 || sampleRate <= 0 || channels < 1 || channels > 2)
        return false;
    // A frame is one sample per channel: 22050 stereo frames make 22050 * 2 * 2 = 88200 bytes.
    size_t bytes = frames * size_t(channels) * sizeof(int16_t);
    if (sampleRate == m_audioRate && channels == m_audioChannels)
        return SDL_QueueAudio(m_audioDevice, samples, Uint32(bytes)) == 0;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channels), sampleRate, AUDIO_S16SYS,
                                                 Uint8(m_audioChannels), m_audioRate);
    if (!stream)
        return false;
    // The flush makes the stream give up the tail it holds back for resampling; without it the end
    // of the clip would be missing from the available bytes.
    bool ok = SDL_AudioStreamPut(stream, samples, int(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    std::vector<uint8_t> converted(size_t(std::max(0, SDL_AudioStreamAvailable(stream))));
    // A clip too short to yield output queues nothing and still counts as success.
    if (ok && !converted.empty()) {
        int got = SDL_AudioStreamGet(stream, converted.data(), int(converted.size()));
        ok = got >= 0 && SDL_QueueAudio(m_audioDevice, converted.data(), Uint32(got)) == 0;
    }
    SDL_FreeAudioStream(stream);
    return ok;
}

double Window::queuedAudioSeconds() const
{
    if (!m_audioDevice || m_audioRate <= 0)
        return 0;
    // At 22050 Hz mono this is 44100 bytes per second, so 22050 queued bytes are half a second.
    // Sound already handed to the device is not in the figure.
    double bytesPerSecond = double(m_audioRate) * m_audioChannels * sizeof(int16_t);
    return double(SDL_GetQueuedAudioSize(m_audioDevice)) / bytesPerSecond;
}

void Window::clearAudio()
{
    if (m_audioDevice)
        SDL_ClearQueuedAudio(m_audioDevice);
}

void Window::present(const uint8_t* argb, int width, int height, int stride)
{
    if (!m_open || !argb || width <= 0 || height <= 0)
        return;
    auto& sdl = *m_sdl;
    // The texture is reused while the frame size stays the same, and made again when the size
    // changes or an earlier attempt left none.
    if (!sdl.texture || sdl.textureWidth != width || sdl.textureHeight != height) {
        if (sdl.texture)
            SDL_DestroyTexture(sdl.texture);
        // cairo's ARGB32 is a native-endian word per pixel, as is SDL's ARGB8888.
        sdl.texture
            = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        sdl.textureWidth = width;
        sdl.textureHeight = height;
        if (!sdl.texture) {
            log("Window: cannot make a texture (%s)", SDL_GetError());
            return;
        }
    }
    // The stride is in bytes per row and may exceed width * 4, as cairo can pad its rows.
    SDL_UpdateTexture(sdl.texture, nullptr, argb, stride);
    ++m_uploads;
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    // In logical coordinates, which SDL_RenderSetLogicalSize set to the frame size, so SDL does
    // the shrinking to the real window.
    SDL_Rect dest{0, 0, m_width, m_height};
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dest);
    SDL_RenderPresent(sdl.renderer);
    // Start-up benchmarks wait for this line.
    if (m_uploads == 1)
        log("Window: first frame shown");
}

void Window::present(const Renderer& renderer)
{
    // A frame the renderer did not draw again is on screen already: no upload.
    const bool shown = renderer.identity() == m_presentedRenderer && renderer.frameCount() == m_presentedFrame;
    // The renderer's identity is compared along with its frame count, because a different renderer
    // may have reached the same count.
    if (shown && !m_exposed)
        return;
    // The window was uncovered but the picture is unchanged, so the kept texture is drawn again
    // without an upload.
    if (shown && m_sdl->texture) {
        m_exposed = false;
        auto& sdl = *m_sdl;
        SDL_RenderClear(sdl.renderer);
        SDL_Rect dest{0, 0, m_width, m_height};
        SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dest);
        SDL_RenderPresent(sdl.renderer);
        return;
    }
    m_exposed = false;
    present(renderer.data(), renderer.width(), renderer.height(), renderer.stride());
    m_presentedRenderer = renderer.identity();
    m_presentedFrame = renderer.frameCount();
}

bool Window::readPixels(std::vector<uint32_t>& out, int& width, int& height)
{
    if (!m_open || !m_sdl->texture)
        return false;
    // Draw the last frame again, read it back before presenting.
    auto& sdl = *m_sdl;
    SDL_RenderClear(sdl.renderer);
    SDL_Rect dest{0, 0, m_width, m_height};
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dest);
    // The real output size, which differs from the frame when the window was shrunk: the 800x1600
    // frame above is read back as 400x800.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    out.assign(size_t(w) * size_t(h), 0);
    // Four bytes per pixel with no padding, which matches the vector of 32-bit words.
    bool ok = SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) == 0;
    SDL_RenderPresent(sdl.renderer);
    return ok;
}

void Window::touch(int phase, View* view, float x, float y)
{
    if (!view)
        return;
    // The mouse is the only pointer, so one fixed id serves, and the View matches moves and ends
    // to the begin by it.
    int id = 0;
    switch (phase) {
    case kBegin: view->handleTouchesBegin(1, &id, &x, &y); break;
    case kMove: view->handleTouchesMove(1, &id, &x, &y); break;
    case kEnd: view->handleTouchesEnd(1, &id, &x, &y); break;
    default: view->handleTouchesCancel(1, &id, &x, &y); break;
    }
}

// Drains SDL's queue and returns whether the window is still open. A null view is allowed: touches
// are dropped, while key and window events still count.
bool Window::pollEvents(View* view)
{
    if (!m_open)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: m_open = false; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                m_exposed = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                m_open = false;
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_mouseDown) {
                // The button may be released over another window, where no button-up arrives here.
                // Cancelling now frees the pressed touch, and clearing the flag makes a late
                // button-up do nothing.
                m_mouseDown = false;
                touch(kCancel, view, 0, 0);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Motion and release count only after a left press seen here, so the View gets begin,
            // moves and one end or cancel in that order.
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                m_mouseDown = true;
                touch(kBegin, view, float(event.button.x), float(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown)
                touch(kMove, view, float(event.motion.x), float(event.motion.y));
            break;
        case SDL_TEXTINPUT: IMEDispatcher::shared().insertText(event.text.text); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE)
                IMEDispatcher::shared().deleteBackward();
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE)
                IMEDispatcher::shared().closeKeyboard();
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(kEnd, view, float(event.button.x), float(event.button.y));
            }
            break;
        default: break;
        }
        // Events behind the close stay in the queue unread.
        if (!m_open)
            break;
    }
    // The handler runs once, after the loop: later calls return at the check at the top.
    if (!m_open && m_onClose)
        m_onClose();
    return m_open;
}

} // namespace stage
