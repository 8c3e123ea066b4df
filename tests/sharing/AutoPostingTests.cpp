// Leaving the results of a workout: Facebook auto-posting and the connected
// services; an earned achievement's story.

#include "SharingFixture.h"

#include "data/DAO.h"
#include "engine/AutoPosting.h"

#include <gtest/gtest.h>

namespace sharetest {
namespace {

// Both helpers read the recorded host calls, so a count covers what has happened since the calls
// were last cleared.
class AutoPostingTests : public SharingFixture {
protected:
    size_t facebookPosts() const { return callsOf("com/korvane/utils/FacebookHelper", "postTrainingLog").size(); }
    // Lists the log ids in call order, taken from the record passed as the first argument, so a
    // repeated post would show up as a second entry.
    std::vector<int> runkeeperPosts() const
    {
        std::vector<int> ids;
        for (const auto& call : callsOf("com/korvane/utils/RunkeeperHelper", "publishTrainingToRK"))
            ids.push_back(call.args.at(0)["logId"].asInt());
        return ids;
    }
};

TEST_F(AutoPostingTests, OnlyAJustRunWorkoutNotYetSharedIsPostedToFacebook)
{
    DAO* dao = DAO::sharedObject();
    const int id = storeWorkout(1000, 600, 1700000000, {{}});
    // The first row meets all three conditions and posts once. Each other row changes one of them:
    // auto-posting off, already shared, or not coming from a workout.
    const struct {
        bool autopost, alreadyShared, fromWorkout;
        size_t posts;
    } cases[] = {{true, false, true, 1}, {false, false, true, 0}, {true, true, true, 0}, {true, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autopost << c.alreadyShared << c.fromWorkout);
        // Without clearing, the post of the first case would be counted in the later ones.
        m_registry->clearCalls();
        dao->setFacebookAutopost(c.autopost);
        if (c.alreadyShared)
            dao->setLogSocialShared(id, SocialNetworkFacebook);
        // The already shared case must close the very log that was marked. The others store a
        // fresh one, so no earlier mark can hold back the post.
        const int workout = c.alreadyShared ? id : storeWorkout(1000, 600, 1700000000, {{}});
        AutoPosting::resultsClosed(workout, c.fromWorkout);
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
    AutoPosting::resultsClosed(id, true);
    EXPECT_EQ(runkeeperPosts(), std::vector<int>{id});
    EXPECT_TRUE(callsOf("com/korvane/utils/FitbitHelper", "publishTrainingToFitbit").empty()) << "not connected";

    // The mark is set by hand, so closing the same log again must add nothing. The deleted log was
    // never marked, so it is the deletion that has to keep it out.
    dao->setLogSocialShared(id, SocialNetworkRunkeeper);
    const int deleted = storeWorkout(1000, 600, 1700000000, {{}});
    dao->deleteTrainingLogWithId(deleted);
    AutoPosting::resultsClosed(id, true);
    AutoPosting::resultsClosed(deleted, true);
    EXPECT_EQ(runkeeperPosts(), std::vector<int>{id});
}

// The flag picks picture and metal: true gives 3.jpg and Gold, false gives 3p.jpg and Silver. The
// last two numbers become the week and day of the text.
TEST_F(AutoPostingTests, AnAchievementStoryNamesItsPictureByKind)
{
    AutoPosting::achievementEarned(true, 3, 1, 2);
    AutoPosting::achievementEarned(false, 3, 1, 2);
    const auto posts = callsOf("com/korvane/utils/FacebookHelper", "postAchievment");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].args, (std::vector<host::Value>{"3.jpg", "Gold Achievment!", "For completing WEEK 1 DAY 2 workout"}));
    EXPECT_EQ(posts[1].args, (std::vector<host::Value>{"3p.jpg", "Silver Achievment!", "For completing WEEK 1 DAY 2 workout"}));
}

} // namespace
} // namespace sharetest
