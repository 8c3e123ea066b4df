// The run screen's music button: the player panel drops over the screen, which
// answers no touch until the panel is closed again.

#include "RunScreenFixture.h"

#include "data/ExerciseTypes.h"
#include "engine/QEngine.h"
#include "screens/music/MusikPlayerController.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingView.h"

namespace runtest {
namespace {

class RunScreenMusic : public RunScreenFixture { };

MusikPlayerController* playerOf(TrainingController* controller)
{
    for (auto& child : controller->getChildren())
        if (auto* player = dynamic_cast<MusikPlayerController*>(child.get()))
            return player;
    return nullptr;
}

TEST_F(RunScreenMusic, TheMusicButtonDropsThePlayerOverTheScreenUntilItCloses)
{
    makeDay({{ExerciseTypeWarmUp, 300}, {ExerciseTypeRun, 60}});
    openScreenAtOnce();
    frames(0.3);
    tap(centreOf(view()->getMusikButton()));
    frames(0.3);
    stage::RefPtr<MusikPlayerController> player = playerOf(controller());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getPosition(), stage::Point(0, 0));
    EXPECT_FALSE(view()->getStartButton()->isTouchEnabled());
    auto events = m_registry->callsTo("com/korvane/utils/TrackingSystems", "logEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args[0].asString(), "SET_MUSIC_FROM_RUN_SCREEN_EVENT");

    // Taps on the run screen's buttons meet the panel, not the screen.
    startWorkout();
    frames(0.2);
    tap(centreOf(view()->getStartButton()));
    EXPECT_EQ(engine()->getWorkoutState(), WorkoutRunning) << "not paused through the panel";
    EXPECT_EQ(playerOf(controller()), player.get());

    tap(centreOf(player->getView()->getCloseButton()));
    frames(0.3);
    EXPECT_EQ(playerOf(controller()), nullptr);
    EXPECT_EQ(player->getParent(), nullptr);
    EXPECT_TRUE(view()->getStartButton()->isTouchEnabled());
    EXPECT_TRUE(view()->getMusikButton()->isTouchEnabled());
}

} // namespace
} // namespace runtest
