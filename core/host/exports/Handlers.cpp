/*
 * Owns the process-wide handler table and callback listener that the entry points share, plus the
 * helpers Dispatch.h calls around a handler: reporting first, then logging a missing handler or an
 * escaped exception.
 */
#include "host/exports/Handlers.h"

#include "host/exports/Dispatch.h"
#include "stage/Log.h"

#include <mutex>
#include <set>
#include <string>

namespace exports {

namespace {
CallbackListener& listener()
{
    static CallbackListener installed;
    return installed;
}

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

Handlers& handlers()
{
    // Built on first use and alive until exit. Queued calls keep references to its members, so the
    // table is changed in place.
    static Handlers installed;
    return installed;
}

void resetHandlers() { handlers() = Handlers(); }

void setCallbackListener(CallbackListener l) { listener() = std::move(l); }

namespace detail {

void report(std::string_view classPath, std::string_view method, const std::vector<host::Value>& args)
{
    // Called through a copy, so a listener may replace itself while running.
    CallbackListener l = listener();
    if (l)
        l(classPath, method, args);
}

void logMissingOnce(std::string_view classPath, std::string_view method)
{
    static std::set<std::string, std::less<>> logged;
    std::string key = std::string(classPath) + "." + std::string(method);
    {
        std::lock_guard lock(logMutex());
        // A second insert of the same "class.method" key reports false, which ends the call
        // without logging.
        if (!logged.insert(key).second)
            return;
    }
    stage::log("host callback %s: no handler installed, answering the neutral value", key.c_str());
}

void logFailure(std::string_view classPath, std::string_view method, const char* what)
{
    stage::log("host callback %.*s.%.*s failed: %s", int(classPath.size()), classPath.data(), int(method.size()),
               method.data(), what ? what : "");
}

} // namespace detail
} // namespace exports
