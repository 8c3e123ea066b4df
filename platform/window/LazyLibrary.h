#pragma once

// LazyLibrary: a shared library opened when one of its functions is first called,
// not when the program starts. A start maps and relocates every library the
// program is linked with and everything they pull in; a headless run never calls
// the window's SDL2 (sound servers, Wayland, X11 behind it) or libgps (D-Bus and
// systemd), yet loading them was a tenth of a simulated workout's time. Stubs
// with the library's own names and declarations call through one of these, and
// give the library's failure value when it cannot be opened (logged once).
//
//   stage::LazyLibrary& sdl() { static stage::LazyLibrary library("libSDL2-2.0.so.0"); return library; }
//   STAGE_LAZY_FUNCTION(sdl(), -1, int, SDL_InitSubSystem, (Uint32 flags), (flags))

#include <atomic>
#include <mutex>
#include <string>

namespace stage {

class LazyLibrary {
public:
    explicit LazyLibrary(std::string soname)
        : m_soname(std::move(soname))
    {
    }
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The named function, opening the library on the first call; nullptr, with a
    // log line, when the library or the function is missing.
    void* find(const char* name);
    // Why the library could not be opened, once a find failed; empty otherwise.
    const std::string& error() const { return m_error; }
    // Whether it has been opened (a call that only asks or ends need not open it).
    bool isOpen() const { return m_handle.load(std::memory_order_acquire) != nullptr; }

private:
    void open();

    std::string m_soname;
    std::once_flag m_opened;
    std::atomic<void*> m_handle{nullptr};
    // Written once, inside the call_once.
    std::string m_error;
};

} // namespace stage

// Defines the C function `name` to call the one of that name in `library`, or to
// answer `fallback` (nothing for a void function) when it is missing. The
// declaration comes from the library's own header, so a stub that does not match
// it does not compile.
#define STAGE_LAZY_FUNCTION(library, fallback, ret, name, params, args)                                                \
    extern "C" ret name params                                                                                         \
    {                                                                                                                  \
        using Real = decltype(&name);                                                                                  \
        static const Real real = reinterpret_cast<Real>((library).find(#name));                                        \
        if (!real)                                                                                                     \
            return fallback;                                                                                           \
        return real args;                                                                                              \
    }
