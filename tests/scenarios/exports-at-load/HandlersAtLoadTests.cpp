// The host may call any exported callback as soon as the library is loaded, before
// the first renderer initialisation and before any screen was shown: each one must
// already have its handler then.

#include "app/AppStart.h"
#include "host/exports/Handlers.h"
#include "screens/Screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Pairs a callback's name, for the failure message, with a probe that tells whether its handler is
// set.
struct Member {
    const char* name;
    // Takes the handler table as an argument, so the probe sees the state at the time of the call
    // and not at the time the list was built.
    std::function<bool(const exports::Handlers&)> installed;
};

// Builds both fields from one token: #m gives the name and h.m the tested member. The two cannot
// drift apart, and a member that is renamed or removed in Handlers stops the build here.
#define VELORA_MEMBER(m)                                                                                               \
    Member                                                                                                             \
    {                                                                                                                  \
#m, [](const exports::Handlers& h) { return static_cast<bool>(h.m); }                                          \
    }

// The forty callbacks of the host classes. The renderer's own entry points other
// than its initialisation keep the engine's default handling when empty.
const std::vector<Member>& callbacks()
{
    // Built on the first call and then shared. The list is kept by hand, so a callback added to
    // Handlers is not checked until it is added here. The last entry, rendererInit, comes on top
    // of the forty.
    static const std::vector<Member> members = {
        VELORA_MEMBER(applicationBecameActive),
        VELORA_MEMBER(startTraining),
        VELORA_MEMBER(isTrainingStarted),
        VELORA_MEMBER(notifySmthChanged),
        VELORA_MEMBER(getCurrentStageChanged),
        VELORA_MEMBER(getCurrentDistanceChanged),
        VELORA_MEMBER(getCurrentTimeLeftChanged),
        VELORA_MEMBER(deleteAllLogs),
        VELORA_MEMBER(locationChanged),
        VELORA_MEMBER(musicChanged),
        VELORA_MEMBER(fbLoggedIn),
        VELORA_MEMBER(fbLoggedInEvent),
        VELORA_MEMBER(notifyFBUpdated),
        VELORA_MEMBER(notifySuccessShareAchieve),
        VELORA_MEMBER(notifyFailedToShareAchieve),
        VELORA_MEMBER(notifySuccessShareTrainingLog),
        VELORA_MEMBER(notifyFailedToShareTrainingLog),
        VELORA_MEMBER(getFBIdentifyer),
        VELORA_MEMBER(getFBPostAction),
        VELORA_MEMBER(getEarnAction),
        VELORA_MEMBER(getEarnURL),
        VELORA_MEMBER(notifyTwitterLoggedIn),
        VELORA_MEMBER(notifyTwitterFailedLoggedIn),
        VELORA_MEMBER(notifyTwitterPostSuccess),
        VELORA_MEMBER(notifyTwitterPostFailed),
        VELORA_MEMBER(notifyRKLoggedIn),
        VELORA_MEMBER(notifyRKFailedLoggedIn),
        VELORA_MEMBER(notifyRKTrainingPosted),
        VELORA_MEMBER(notifyRKTrainingPostFailed),
        VELORA_MEMBER(notifyFitbitLoggedIn),
        VELORA_MEMBER(notifyFitbitFailedLoggedIn),
        VELORA_MEMBER(notifyFitbitTrainingPosted),
        VELORA_MEMBER(notifyFitbitTrainingPostFailed),
        VELORA_MEMBER(notifyMMRLoggedIn),
        VELORA_MEMBER(notifyMMRFailedLoggedIn),
        VELORA_MEMBER(notifyMMRTrainingPosted),
        VELORA_MEMBER(notifyMMRTrainingPostFailed),
        VELORA_MEMBER(achievmentDismissed),
        VELORA_MEMBER(appboyDismissed),
        VELORA_MEMBER(fullScreenDissmised),
        VELORA_MEMBER(rendererInit),
    };
    return members;
}

#undef VELORA_MEMBER

TEST(HandlersAtLoad, EveryExportedCallbackHasItsHandlerBeforeTheFirstCall)
{
    // The reset must come before the two calls below, because the test asks what those two alone
    // put in place. No callback is invoked in between, which matches a host that has just loaded
    // the library.
    exports::resetHandlers();
    Screens::registerAll();
    AppStart::install();
    // Names are gathered first, so one failure lists every missing handler instead of the first.
    std::vector<std::string> missing;
    for (const Member& member : callbacks())
        if (!member.installed(exports::handlers()))
            missing.push_back(member.name);
    // The lambda is called on the spot, but the streamed message is evaluated only when the
    // expectation fails.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string names;
        for (const std::string& name : missing)
            names += " " + name;
        return "no handler at load:" + names;
    }();
}

} // namespace
