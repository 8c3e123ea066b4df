#include "ResultsExit.h"

#include "desktop/host/HostTimeline.h"
#include "desktop/host/SocialServices.h"
#include "engine/AutoPosting.h"

#include <cstdio>

namespace {

// The hosts answer after half a second; the notifications follow a few frames later.
constexpr int MaxFrames = 5 * 60;

} // namespace

void leaveResults(int logId, const std::function<void()>& frame)
{
    auto& social = desktop::SocialServices::shared();
    const size_t before = social.written().size();
    AutoPosting::resultsClosed(logId, true);
    for (int i = 0; i < MaxFrames && desktop::HostTimeline::shared().hasPending("social"); ++i)
        frame();
    for (int i = 0; i < 6; ++i)
        frame();
    for (size_t i = before; i < social.written().size(); ++i)
        std::printf("Posted: %s\n", social.written()[i].c_str());
}
