#pragma once

// Stored workouts in fresh database files, a registry host that records every call
// (with the desktop host's map), a view of a chosen frame size and time in frames
// of 1/60 s. Touches go in through the view, in design points.

#include "SceneDriver.h"
#include "SceneGeometry.h"
#include "data/SaveOutcome.h"
#include "host/Registry.h"
#include "screens/ScreenNavigator.h"
#include "stage/Geometry.h"
#include "stage/Node.h"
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

class ResultsController;
class TrainingLogsController;

namespace resultstest {

using testsupport::centreOf;

// A stored stage: kind, seconds, metres and its points as (latitude, longitude).
struct StageSpec {
    int kind;
    int seconds;
    int metres;
    std::vector<std::pair<double, double>> points = {};
};

// The app's navigator; a test that watches the posting hooks in its place.
struct ResultsNavigator : ScreenNavigator {
    std::function<void(QTrainingLog*)> onPostTrainingEnd;
    std::function<void(SocialNetworksTypes, QTrainingLog*)> onPublish;
    std::function<void(const std::string&, const std::string&, const std::string&)> onPostAchievment;

    void postTrainingEnd(QTrainingLog* log) override
    {
        onPostTrainingEnd ? onPostTrainingEnd(log) : ScreenNavigator::postTrainingEnd(log);
    }
    void publishPreauthorized(SocialNetworksTypes service, QTrainingLog* log) override
    {
        onPublish ? onPublish(service, log) : ScreenNavigator::publishPreauthorized(service, log);
    }
    void postAchievment(const std::string& picture, const std::string& title, const std::string& text) override
    {
        onPostAchievment ? onPostAchievment(picture, title, text)
                         : ScreenNavigator::postAchievment(picture, title, text);
    }
};

class ResultsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void useFrame(int width, int height);
    // A stored workout of plan day 1; returns its log id.
    int storeWorkout(const std::vector<StageSpec>& stages, double percent = 100, double timeStamp = 1700000000);
    // The results screen of a stored workout, fully shown (transition ended);
    // saved: what the store kept of a workout just finished.
    ResultsController* openResults(int logId, bool fromWorkout, std::optional<SaveOutcome> saved = std::nullopt);
    TrainingLogsController* openHistory();
    void frames(double seconds);
    void tap(stage::Point at);
    int callCount(const std::string& cls, const std::string& method) const;
    int rowCount(const std::string& table) const;

    stage::RefPtr<host::Registry> m_registry;
    stage::RefPtr<stage::View> m_view;
    stage::RefPtr<stage::Scene> m_scene;
    std::filesystem::path m_dir;
    testsupport::Finger m_finger;
    ResultsNavigator m_navigator;
    std::optional<Navigator::Scope> m_navigatorScope;
};

} // namespace resultstest
