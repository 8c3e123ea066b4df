#pragma once

// The run screen on a fixture: a plan day of chosen stages in fresh database files,
// a registry host that records every call (the desktop host's arc cutter and
// autolock answer; the countdown only records), a view of a chosen frame size, and
// time in frames of 1/60 s. Touches go in through the view, in design points.

#include "SceneGeometry.h"
#include "SceneDriver.h"

#include "host/Registry.h"
#include "screens/ScreenNavigator.h"
#include "stage/Geometry.h"
#include "stage/Node.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QEngine;
class TrainingController;
class TrainingView;

namespace runtest {

using testsupport::centreOf;

// The app's navigator; a test that watches the results hooks in their place.
struct RunNavigator : ScreenNavigator {
    std::function<stage::Scene*(long logId, const SaveOutcome& saved)> onResults;

    stage::Scene* workoutResultsScene(long logId, const SaveOutcome& saved) override
    {
        return onResults ? onResults(logId, saved) : ScreenNavigator::workoutResultsScene(logId, saved);
    }
};

class RunScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stages as (kind, seconds); the plan day is week 2, day 3.
    void makeDay(const std::vector<std::pair<int, int>>& stages);
    // The frame decides the screen class (480 wide: HDPI).
    void useFrame(int width, int height);
    // initializeWorkout and the screen opened as the run settings screen opens it:
    // replacing the running scene with the 0.2 s move-in.
    void openScreen();
    // The same with no transition (the screen is at once fully shown).
    void openScreenAtOnce();
    // Runs director frames of 1/60 s for about this long.
    void frames(double seconds);
    // The host's countdown ends: the workout starts.
    void startWorkout();

    // A tap, and a drag, at design points (through the view, in frame pixels).
    void tap(stage::Point at);
    void drag(stage::Point from, stage::Point to, int steps = 8);
    void press(stage::Point at);
    void move(stage::Point to);
    void release(stage::Point at);

    QEngine* engine();
    TrainingController* controller() const;
    TrainingView* view() const;
    int callCount(const std::string& cls, const std::string& method) const;
    int rowCount(const std::string& table) const;

    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    // The run screen's scene, also while it is still inside its transition.
    stage::RefPtr<stage::Scene> m_scene;
    std::filesystem::path m_dir;
    std::optional<float> m_accuracy;
    bool m_outdoor = true;
    bool m_metric = true;
    testsupport::Finger m_finger;
    RunNavigator m_navigator;
    std::optional<Navigator::Scope> m_navigatorScope;
};

} // namespace runtest
