#pragma once

// Shared by the callback and renderer entry points: report the call, then run the
// installed handler, logging once per callback when there is none and containing
// any exception a handler lets escape (nothing may unwind into the host). Calls
// from a thread other than the frame loop's go through FrameThread.

#include "host/exports/FrameThread.h"
#include "host/exports/Handlers.h"

#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace exports::detail {

void report(std::string_view classPath, std::string_view method, const std::vector<host::Value>& args);
void logMissingOnce(std::string_view classPath, std::string_view method);
void logFailure(std::string_view classPath, std::string_view method, const char* what);

template<class R, class... A, class... P>
R runNow(std::string_view classPath, std::string_view method, const std::function<R(A...)>& installed,
         const std::vector<host::Value>& reported, P&&... args)
{
    report(classPath, method, reported);
    // A copy, so a handler that replaces itself keeps running.
    std::function<R(A...)> handler = installed;
    if (!handler) {
        logMissingOnce(classPath, method);
        return R();
    }
    try {
        return handler(std::forward<P>(args)...);
    } catch (const std::exception& e) {
        logFailure(classPath, method, e.what());
    } catch (...) {
        logFailure(classPath, method, "unknown exception");
    }
    return R();
}

// On the frame thread a callback runs at once. From another thread one that only
// reports an event is queued for the next frame (reported to the listener when it
// runs, so the listener too stays on the frame thread), and one that answers a
// value runs at once holding the frame lock.
template<class R, class... A, class... P>
R dispatch(std::string_view classPath, std::string_view method, const std::function<R(A...)>& installed,
           std::vector<host::Value> reported, P&&... args)
{
    if (FrameThread::isCurrent())
        return runNow(classPath, method, installed, reported, std::forward<P>(args)...);
    if constexpr (std::is_void_v<R>) {
        // The names are literals and installed is a member of the process-wide
        // table, so the queued call may keep them; the arguments are copied.
        FrameThread::post([classPath, method, &installed, reported = std::move(reported),
                           ... copies = std::decay_t<P>(std::forward<P>(args))]() mutable {
            runNow(classPath, method, installed, reported, copies...);
        });
    } else {
        FrameThread::Lock frame = FrameThread::lock();
        return runNow(classPath, method, installed, reported, std::forward<P>(args)...);
    }
}

} // namespace exports::detail
