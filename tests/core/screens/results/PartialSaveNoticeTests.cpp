// The results of a workout whose save kept only part of it say so before anything
// else; the day's medal waits until the notice is read.

#include "ResultsFixture.h"

#include "screens/achievements/AchievmentPopup.h"
#include "screens/results/ResultsController.h"
#include "ui/PopupController.h"
#include "ui/PopupView.h"

#include <optional>

namespace resultstest {
namespace {

using ResultsNotice = ResultsFixture;

// Looks the notice up by its tag among the screen's direct children. The result is null both when
// nothing carries the tag and when the child is not a PopupController, so the test reads the
// pointer as "told or not".
PopupController* notice(ResultsController* results)
{
    return dynamic_cast<PopupController*>(results->getChildByTag(ResultsController::PartialSavePopupTag));
}

// One stage of three kept: stagesStored below stages is what makes this save partial although
// workoutStored is true.
SaveOutcome keptInPart()
{
    SaveOutcome saved;
    saved.workoutStored = true;
    saved.stages = 3;
    saved.stagesStored = 1;
    return saved;
}

SaveOutcome keptWhole()
{
    SaveOutcome saved;
    saved.workoutStored = true;
    saved.stages = saved.stagesStored = 1;
    return saved;
}

TEST_F(ResultsNotice, APartialSaveIsToldFirstAndTheMedalWaitsForIt)
{
    struct Case {
        const char* name;
        bool fromWorkout;
        std::optional<SaveOutcome> saved;
        bool told, medalAtOnce;
    };
    const Case cases[] = {
        {"after a workout stored whole", true, keptWhole(), false, true},
        {"after a workout stored in part", true, keptInPart(), true, false},
        {"after a workout not stored", true, SaveOutcome(), true, false},
        {"from the history", false, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp for the first row and will run TearDown after the last, so
        // this pair in the middle keeps the calls balanced and gives every row new databases.
        TearDown();
        SetUp();
        // A workout the store refused has no log to show.
        const bool stored = !c.saved || c.saved->workoutStored;
        const int id = stored ? storeWorkout({{4, 60, 100}}, 100) : -1;
        ResultsController* results = openResults(id, c.fromWorkout, c.saved);
        ASSERT_NE(results, nullptr);
        PopupController* shown = notice(results);
        ASSERT_EQ(shown != nullptr, c.told);
        EXPECT_EQ(results->getAchPopup() != nullptr, c.medalAtOnce);
        if (!shown)
            continue;
        EXPECT_EQ(shown->getView()->getOkButton(), nullptr) << "one button";
        tap(centreOf(shown->getView()->getCancelButton()));
        frames(0.2);
        EXPECT_EQ(notice(results), nullptr);
        // A refused workout has no log, so closing its notice must bring no medal; the one stored
        // in part gets its medal at this point.
        EXPECT_EQ(results->getAchPopup() != nullptr, stored) << "the medal of what was kept follows";
    }
}

} // namespace
} // namespace resultstest
