/*
 * Presses back on the results screen of a finished workout, runs frames while social work is
 * pending, then prints the outbox entries that this added.
 */
#include "ResultsExit.h"

#include "desktop/host/HostTimeline.h"
#include "desktop/host/SocialServices.h"
#include "screens/results/ResultsController.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Scene.h"

#include <cstdio>

namespace {

// The hosts answer after half a second; the notifications follow a few frames later.
constexpr int MaxFrames = 5 * 60;

// Searches only the running scene's direct children; no scene or no match gives null.
ResultsController* shownResults()
{
    stage::Scene* scene = stage::Director::sharedDirector()->getRunningScene();
    if (!scene)
        return nullptr;
    for (auto& child : scene->getChildren())
        if (auto* results = dynamic_cast<ResultsController*>(child.get()))
            return results;
    return nullptr;
}

} // namespace

void leaveResults(int logId, const std::function<void()>& frame)
{
    auto& social = desktop::SocialServices::shared();
    // Taken before the press: with 2 entries already there, printing starts at index 2.
    const size_t before = social.written().size();
    ResultsController* results = shownResults();
    // Another workout's results stay open, so nothing is posted for the wrong log.
    if (results && results->getTrainingId() == logId)
        results->backPressed();
    else
        stage::log("leaveResults: the results of workout %d are not on screen; nothing is posted", logId);
    // Stops after 300 frames even if an answer never comes.
    for (int i = 0; i < MaxFrames && desktop::HostTimeline::shared().hasPending("social"); ++i)
        frame();
    for (int i = 0; i < 6; ++i)
        frame();
    for (size_t i = before; i < social.written().size(); ++i)
        std::printf("Posted: %s\n", social.written()[i].c_str());
}
