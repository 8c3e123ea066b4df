// Leaving the results of a workout through the results screen's close: Facebook
// auto-posting and the connected services; an earned achievement's story posted
// from the results screen's popup.

#include "SharingFixture.h"

#include "WorkoutTestBed.h"

#include "data/DAO.h"
#include "screens/results/ResultsController.h"
#include "stage/Director.h"
#include "stage/Scene.h"

#include <gtest/gtest.h>

namespace sharetest {
namespace {

// Opens the results screen of a stored workout, leaves it, and reads from the registry's call log
// which host helpers were called and with what. Nothing real is posted: a recorded call is the
// evidence, so a test that runs several cases clears the log between them. The stored workouts,
// the sharing marks and the settings live in the shared DAO and carry over from one case to the
// next within a test.
class AutoPostingTests : public SharingFixture {
protected:
    size_t facebookPosts() const { return callsOf("com/korvane/utils/FacebookHelper", "postTrainingLog").size(); }
    // Returns the workout ids in call order, so comparing the whole list checks the number of
    // posts as well as the ids.
    std::vector<int> runkeeperPosts() const
    {
        std::vector<int> ids;
        for (const auto& call : callsOf("com/korvane/utils/RunkeeperHelper", "publishTrainingToRK"))
            ids.push_back(call.args.at(0)["logId"].asInt());
        return ids;
    }

    // The results screen of a workout, pushed over a base screen as the run and
    // the history screens leave it, fully shown.
    ResultsController* openResults(int id, bool fromWorkout)
    {
        auto* director = stage::Director::sharedDirector();
        // The base scene has to run first, so that the pushed results screen has a scene beneath
        // it when it is closed.
        director->runWithScene(stage::Scene::create());
        frames(1.0 / 60);
        m_scene = ResultsController::scene(id, fromWorkout);
        director->pushScene(m_scene);
        frames(0.1);
        // The controller is taken as the scene's first child; a child of another type gives null,
        // which closeResults checks before use.
        return dynamic_cast<ResultsController*>(m_scene->getChildren().front().get());
    }
    void closeResults(int id, bool fromWorkout)
    {
        ResultsController* results = openResults(id, fromWorkout);
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_NE(results, nullptr);
        results->backPressed();
        frames(0.5);
    }

    stage::RefPtr<stage::Scene> m_scene;
};

TEST_F(AutoPostingTests, OnlyAJustRunWorkoutNotYetSharedIsPostedToFacebook)
{
    DAO* dao = DAO::sharedObject();
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    // The first row is the one case that posts; the other rows each change one condition from it
    // and expect no post.
    const struct {
        bool autopost, alreadyShared, fromWorkout;
        size_t posts;
    } cases[] = {{true, false, true, 1}, {false, false, true, 0}, {true, true, true, 0}, {true, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autopost << c.alreadyShared << c.fromWorkout);
        m_registry->clearCalls();
        dao->setFacebookAutopost(c.autopost);
        if (c.alreadyShared)
            dao->setLogSocialShared(id, SocialNetworkFacebook);
        // The sharing mark belongs to one workout, so the already-shared row closes the marked
        // one, while other rows store a fresh one that no earlier row has touched.
        const int workout = c.alreadyShared ? id : storeWorkout(1000, 600, 1700000000, {{}});
        closeResults(workout, c.fromWorkout);
        EXPECT_EQ(facebookPosts(), c.posts);
    }
    const auto posts = callsOf("com/korvane/utils/FacebookHelper", "postTrainingLog");
    EXPECT_TRUE(posts.empty() || posts[0].args.at(1).isNull()) << "auto-posting sends no message";
}

TEST_F(AutoPostingTests, ConnectedServicesGetTheWorkoutOnceAndNeverADeletedOne)
{
    DAO* dao = DAO::sharedObject();
    dao->setSocialNetworkAuthorized(SocialNetworkRunkeeper);
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    closeResults(id, true);
    EXPECT_EQ(runkeeperPosts(), std::vector<int>{id});
    EXPECT_TRUE(callsOf("com/korvane/utils/FitbitHelper", "publishTrainingToFitbit").empty()) << "not connected";

    // The mark is set by hand here, in place of a service's answer, so the second close of the
    // same workout must add no post.
    dao->setLogSocialShared(id, SocialNetworkRunkeeper);
    const int deleted = storeWorkout(1000, 600, 1700000000, {{}});
    closeResults(id, true);
    dao->deleteTrainingLogWithId(deleted);
    closeResults(deleted, true);
    // The call log was not cleared, so after three closes it must still hold the single id from
    // the first.
    EXPECT_EQ(runkeeperPosts(), std::vector<int>{id});
}

TEST_F(AutoPostingTests, AnAchievementStoryNamesItsPictureByKind)
{
    // Without a WHERE clause every plan day gets achievement 3, which is where the 3 in 3.jpg and
    // 3p.jpg comes from.
    testsupport::execSql(m_dir / "qtraining.sqlite", "UPDATE workingdays SET achieve_id=3;");
    DAO* dao = DAO::sharedObject();
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    const struct {
        AchievmentTypes kind;
        std::vector<host::Value> story;
    } cases[] = {
        {GoldAchievment, {"3.jpg", "Gold Achievment!", "For completing WEEK 3 DAY 4 workout"}},
        {SilverAchievment, {"3p.jpg", "Silver Achievment!", "For completing WEEK 3 DAY 4 workout"}},
    };
    dao->addAchievment(1, GoldAchievment);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        m_registry->clearCalls();
        // The achievement is added once before the loop and then changed in place, so both kinds
        // are tested on the same row.
        dao->updateAchievment(1, c.kind);
        ResultsController* results = openResults(id, false);
        results->showAchPressed();
        results->shareAchievmentPressed();
        const auto posts = callsOf("com/korvane/utils/FacebookHelper", "postAchievment");
        ASSERT_EQ(posts.size(), 1u);
        // Comparing the whole argument list fixes the order picture, title, description and fails
        // on an extra argument.
        EXPECT_EQ(posts[0].args, c.story);
    }
}

} // namespace
} // namespace sharetest
