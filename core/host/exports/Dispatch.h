#pragma once

// Shared by the callback and renderer entry points: report the call, then run the
// installed handler, logging once per callback when there is none and containing
// any exception a handler lets escape (nothing may unwind into the host).

#include "host/exports/Handlers.h"

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

namespace exports::detail {

void report(std::string_view classPath, std::string_view method, const std::vector<host::Value>& args);
void logMissingOnce(std::string_view classPath, std::string_view method);
void logFailure(std::string_view classPath, std::string_view method, const char* what);

template <class R, class... A, class... P>
R dispatch(std::string_view classPath, std::string_view method, const std::function<R(A...)>& installed,
           std::vector<host::Value> reported, P&&... args)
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

} // namespace exports::detail
