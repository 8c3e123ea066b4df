// The save outcome travels from the finish to the results screen: a store that
// fails half way through the save is told to the runner there.

#include "RunScreenFixture.h"
#include "WorkoutTestBed.h"

#include "data/ExerciseTypes.h"
#include "engine/QEngine.h"
#include "screens/results/ResultsController.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingView.h"
#include "stage/Director.h"
#include "ui/KVLabelTTF.h"
#include "ui/PopupController.h"

#include <optional>
#include <string>

namespace runtest {
namespace {

class PartialSave : public RunScreenFixture {
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        // The stages are far longer than the few seconds the test runs, so none ends by the clock
        // and only the tap moves the workout on.
        makeDay({{ExerciseTypeWarmUp, 300}, {ExerciseTypeRun, 60}, {ExerciseTypeCoolDown, 300}});
    }
};

// Looks among the direct children of the running scene; null when there is no scene or another
// screen is shown.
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

// Accepts null, and also gives null when no popup carries the tag.
PopupController* partialSaveNotice(ResultsController* results)
{
    return results ? dynamic_cast<PopupController*>(results->getChildByTag(ResultsController::PartialSavePopupTag))
                   : nullptr;
}

TEST_F(PartialSave, ResultsTellWhenTheStoreKeptOnlyPartOfTheWorkout)
{
    struct Case {
        const char* name;
        // Run against the log before the finish; empty: a sound store.
        const char* breakStore;
        bool stored, complete;
    };
    // In the second case the first stage's insert sees 0 rows and passes, while the next sees 1
    // and aborts: the workout is stored but not complete. The third case stops the workout's own
    // row, so nothing is stored.
    const Case cases[] = {
        {"sound store", "", true, true},
        {"the second stage fails",
         "CREATE TRIGGER fail_half BEFORE INSERT ON exerciselog WHEN (SELECT count(*) FROM exerciselog) >= 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;",
         true, false},
        {"nothing stored",
         "CREATE TRIGGER fail_all BEFORE INSERT ON traininglog BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, and its own TearDown closes the last case.
        // Starting over here gives each case new database files, without the trigger of the case
        // before.
        TearDown();
        SetUp();
        std::optional<SaveOutcome> handed;
        // Set after SetUp, which clears the hook. It notes the outcome and still opens the real
        // results screen; the qualified call goes past the override, which would otherwise call
        // this hook again without end.
        m_navigator.onResults = [this, &handed](long logId, const SaveOutcome& saved) {
            handed = saved;
            return m_navigator.ScreenNavigator::workoutResultsScene(logId, saved);
        };
        openScreenAtOnce();
        startWorkout();
        frames(5);
        // Moves into the second stage, so that there is a second stage row for the trigger to
        // refuse.
        tap(centreOf(view()->getNextExerciseButton()));
        frames(5);
        // The trigger goes in only now, so opening and running the workout meet a sound store.
        if (*c.breakStore)
            testsupport::execSql(m_dir / "logdb.sqlite", c.breakStore);

        const SaveOutcome finished = engine()->finishWorkout();
        EXPECT_EQ(finished.workoutStored, c.stored);
        EXPECT_EQ(finished.complete(), c.complete);
        // The run screen leaves a second after the end and hands the same outcome on.
        frames(2);
        ASSERT_TRUE(handed.has_value());
        EXPECT_EQ(handed->complete(), c.complete);
        EXPECT_EQ(handed->stagesStored, finished.stagesStored);
        ResultsController* results = shownResults();
        ASSERT_NE(results, nullptr);
        PopupController* notice = partialSaveNotice(results);
        // The notice must be there exactly when the save was incomplete, so a needless one fails
        // as well.
        ASSERT_EQ(notice != nullptr, !c.complete);
        if (!notice)
            continue;
        EXPECT_EQ(notice->getView()->getHeaderLabel()->getString(), "Not saved in full");
        EXPECT_EQ(notice->getView()->getTextLabel()->getString(),
                  "This workout could not be stored in full. The results show what was kept.");
        tap(centreOf(notice->getView()->getCancelButton()));
        frames(0.5);
        EXPECT_EQ(partialSaveNotice(results), nullptr) << "Ok closes the notice";
    }
}

} // namespace
} // namespace runtest
