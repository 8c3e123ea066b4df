#pragma once

// Stored workouts in fresh database files, a registry host that records every call
// (with the desktop host's map), a view of a chosen frame size and time in frames
// of 1/60 s. Touches go in through the view, in design points.

#include "host/Registry.h"
#include "stage/Geometry.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ResultsController;
class TrainingLogsController;

namespace resultstest {

// A stored stage: kind, seconds, metres and its points as (latitude, longitude).
struct StageSpec {
    int kind;
    int seconds;
    int metres;
    std::vector<std::pair<double, double>> points = {};
};

class ResultsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void useFrame(int width, int height);
    // A stored workout of plan day 1; returns its log id.
    int storeWorkout(const std::vector<StageSpec>& stages, double percent = 100, double timeStamp = 1700000000);
    // The results screen of a stored workout, fully shown (transition ended).
    ResultsController* openResults(int logId, bool fromWorkout);
    TrainingLogsController* openHistory();
    void frames(double seconds);
    void tap(stage::Point at);
    static stage::Point centreOf(const stage::Node* node);
    int callCount(const std::string& cls, const std::string& method) const;
    int rowCount(const std::string& table) const;

    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    stage::RefPtr<stage::Scene> m_scene;
    std::filesystem::path m_dir;
    int m_touchId = 0;
};

} // namespace resultstest
