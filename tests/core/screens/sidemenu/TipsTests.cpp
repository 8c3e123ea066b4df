/*
 * Checks the list of training tips and the page that a tapped row opens, using the plan and tips
 * databases from the build. Completed days are written to the log before the list is opened; a
 * test then taps a row, runs half a second of frames, finds the new page in the running scene and
 * compares it with the host calls the registry recorded. Two parameterised groups cover which days
 * a given log opens and what is shown when a translation lacks a tip.
 */
#include "SideScreensFixture.h"

#include "WorkoutTestBed.h"

#include "data/DAO.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "stage/Array.h"
#include "data/LocalizedText.h"
#include "data/QTip.h"
#include "engine/SharingSettings.h"
#include "engine/TrackingSystems.h"
#include "screens/tips/TipViewController.h"
#include "screens/tips/TipsListController.h"
#include "stage/Application.h"
#include "ui/PopupController.h"

#include <sqlite3.h>

namespace sidetest {
namespace {

const char* const Platform = "com/korvane/utils/PlatformUtils";

class TipsTest : public SideScreensFixture {
protected:
    TipsListController* openList()
    {
        runScene(TipsListController::scene());
        return runningLayer<TipsListController>();
    }
    QTipsCell* row(TipsListController* list, unsigned idx)
    {
        // The cast also gives null when there is no cell, which is why tests scroll to a far row
        // before asking for it.
        return dynamic_cast<QTipsCell*>(list->getView()->getTableView()->cellAtIndex(idx));
    }
    // The filter travels inside the table argument and limits the count to plan type 1, the type
    // that completeDays logs.
    int planDays() { return testsupport::rowCount(m_dir / "qtraining.sqlite", "workingdays WHERE trainingtype=1"); }
};

struct UnlockCase {
    // Becomes part of the test's name, so GoogleTest accepts only letters, digits and underscores
    // here, and each name must be unique.
    const char* name;
    int completed;
    // The last completed workout is deleted again.
    bool deleteLast;
    // Counts plan days only. The list also holds the privacy page, so 2 open days mean 3 available
    // entries.
    int openDays;
};

class TipsUnlockTest : public TipsTest, public ::testing::WithParamInterface<UnlockCase> { };

TEST_P(TipsUnlockTest, OpensTheDaysUpToTheOneAfterTheFurthestCompleted)
{
    const UnlockCase& c = GetParam();
    completeDays(c.completed);
    // The row stays in the log and is only marked. With 3 completed, sequence 2 is marked,
    // sequences 0 and 1 still count, and the day after them is the third, so 3 days are open.
    if (c.deleteLast)
        testsupport::execSql(m_dir / "logdb.sqlite",
                             "UPDATE traininglog SET deleted=1 WHERE sequenceNum=" + std::to_string(c.completed - 1));
    TipsListController* list = openList();
    ASSERT_NE(list, nullptr);
    // The privacy page comes first, above the open days.
    ASSERT_EQ(list->getTips()->count(), size_t(c.openDays + 1));
    EXPECT_EQ(list->getTips()->at(0)->getId(), QTip::PrivacyPolicyId);
    // Open and locked days together must make up the whole plan, so a day that is dropped or
    // listed twice shows up here.
    EXPECT_EQ(list->getUnAvailableTipsTips()->count(), size_t(planDays() - c.openDays));
    // Days in plan order: the last open one, then the first locked one.
    QTip* lastOpen = list->getTips()->at(c.openDays);
    // Weeks and days count from 1, with three days to a week. Week 1, day 2 gives (1 - 1) * 3 + 2
    // - 1 = 1, the sequence number of the second day, which is the last open one when openDays is
    // 2.
    EXPECT_EQ((lastOpen->getWeek() - 1) * 3 + lastOpen->getDay() - 1, c.openDays - 1);
    EXPECT_TRUE(lastOpen->getHeader().has_value());

    EXPECT_EQ(row(list, 0)->getMainLabel()->getString(), "PRIVACY POLICY");
    EXPECT_FALSE(row(list, 0)->getSubLabel()->isVisible());
    // The first day's tip is the plan's description.
    EXPECT_EQ(row(list, 1)->getState(), TipStateOpen);
    EXPECT_EQ(row(list, 1)->getMainLabel()->getString(), "PROGRAM DETAILS");
    // Row 0 is the privacy page and rows 1 to openDays are the open days, so with 2 open days the
    // first locked row is 3.
    const unsigned firstLocked = static_cast<unsigned>(c.openDays + 1);
    // With the whole plan open there is no locked day to look at, yet the table still has a cell
    // at that index. It must exist and stay hidden.
    if (c.openDays == planDays()) {
        list->getView()->getTableView()->scrollToCell(firstLocked, false);
        ASSERT_NE(row(list, firstLocked), nullptr);
        EXPECT_FALSE(row(list, firstLocked)->isVisible()) << "only the spacer follows";
        return;
    }
    list->getView()->getTableView()->scrollToCell(firstLocked, false);
    ASSERT_NE(row(list, firstLocked), nullptr);
    EXPECT_EQ(row(list, firstLocked)->getState(), TipStateLocked);
    EXPECT_EQ(row(list, firstLocked)->getMainLabel()->getOpacity(), QTipsCell::LockedOpacity);
}

// An empty log still opens the first day, and one completed day opens the second. After 27 the
// count stays at 27 instead of going to 28, because the plan has no further day.
INSTANTIATE_TEST_SUITE_P(Days, TipsUnlockTest,
                         ::testing::Values(UnlockCase{"none", 0, false, 1}, UnlockCase{"one", 1, false, 2},
                                           UnlockCase{"allTwentySeven", 27, false, 27},
                                           UnlockCase{"thirdDeleted", 3, true, 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TipsTest, ALockedRowExplainsTheRuleAndOpensNothing)
{
    TipsListController* list = openList();
    ASSERT_NE(list, nullptr);
    // The log is empty, so only the day in row 1 is open and row 3 is a locked one.
    list->getView()->getTableView()->scrollToCell(3, false);
    tap(centreOf(row(list, 3)));
    frames(0.5);
    ASSERT_EQ(runningLayer<TipsListController>(), list);
    PopupController* popup = nullptr;
    // The popup is a child of the list and not of the scene, so runningLayer, which looks only at
    // the scene's direct children, would not find it.
    for (auto& child : list->getChildren())
        if (auto* found = dynamic_cast<PopupController*>(child.get()))
            popup = found;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(callCount(Platform, "showWebView"), 0);
}

TEST_F(TipsTest, AnOpenRowShowsItsTipsInTheWebViewAndClosingRemovesIt)
{
    // Completing the first day opens the second, which is row 2 below the privacy page and the
    // first day.
    completeDays(1);
    TipsListController* list = openList();
    tap(centreOf(row(list, 2)));
    frames(0.5);
    auto* tip = runningLayer<TipViewController>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getView()->getHeaderLabel()->getString(), "WEEK 1, DAY 2");
    ASSERT_EQ(callCount(Platform, "showWebView"), 1);
    const auto call = lastCall(Platform, "showWebView");
    // The flag is at 0, three pairs of header and text fill 1 to 6, and the quote is at 7. The
    // header of tip i is therefore at 1 + 2 * i: 1, 3 and 5.
    ASSERT_EQ(call.args.size(), 11u);
    EXPECT_FALSE(call.args[0].asBool());
    ASSERT_GE(tip->getTipArray()->count(), 1u);
    EXPECT_EQ(call.args[1].asString(), *tip->getTipArray()->at(0)->getHeader());
    EXPECT_EQ(call.args[2].asString(), *tip->getTipArray()->at(0)->getText());
    // A day with fewer than three tips sends nothing for the rest.
    for (size_t i = tip->getTipArray()->count(); i < 3; ++i)
        EXPECT_TRUE(call.args[1 + 2 * i].isNull());
    EXPECT_FALSE(call.args[7].asString().empty()) << "the quote";
    // 480 x 800 shows 480 x 762 with 19 pixels above and below; the bar is 68 high.
    EXPECT_DOUBLE_EQ(call.args[8].asDouble(), 19 + 68);
    EXPECT_DOUBLE_EQ(call.args[10].asDouble(), 0);

    tap(centreOf(tip->getView()->getCloseButton()));
    frames(0.5);
    EXPECT_EQ(callCount(Platform, "removeTipWebView"), 1);
    // The pointer is compared, so the list must have been kept while the page was open and not
    // built again.
    EXPECT_EQ(runningLayer<TipsListController>(), list);
}

TEST_F(TipsTest, TheProgramDescriptionIsTitledAndFlaggedForTheHost)
{
    TipsListController* list = openList();
    // Row 1 is the first day, which is open even with an empty log, so no day has to be completed
    // here.
    tap(centreOf(row(list, 1)));
    frames(0.5);
    auto* tip = runningLayer<TipViewController>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getView()->getHeaderLabel()->getString(), "PROGRAM DETAILS");
    ASSERT_EQ(callCount(Platform, "showWebView"), 1);
    // The same argument is false for an ordinary day, as the test above checks.
    EXPECT_TRUE(lastCall(Platform, "showWebView").args.at(0).asBool());
}

TEST_F(TipsTest, ThePrivacyRowOpensThePolicyPageAndClosingRemovesTheWebView)
{
    TipsListController* list = openList();
    tap(centreOf(row(list, 0)));
    frames(0.5);
    auto* tip = runningLayer<TipViewController>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getView()->getHeaderLabel()->getString(), "PRIVACY POLICY");
    // The policy is loaded by its address through another host method, but closing the page goes
    // through the same removeTipWebView as for a tip.
    EXPECT_EQ(callCount(Platform, "showWebView"), 0);
    ASSERT_EQ(callCount(Platform, "loadWebViewWithUrl"), 1);
    EXPECT_NE(lastCall(Platform, "loadWebViewWithUrl").args[0].asString().find("/privacy-policy"), std::string::npos);
    tap(centreOf(tip->getView()->getCloseButton()));
    // No further frames are run, so the call has to come within the single frame that tap runs
    // itself.
    EXPECT_EQ(callCount(Platform, "removeTipWebView"), 1);
}

// The rewards programme's calls, in order, without the analytics events.
std::vector<std::string> rewardsCalls(const host::Registry& registry)
{
    // The order of the calls is kept, since the test below compares the whole list and the
    // question has to come before the presentation.
    std::vector<std::string> methods;
    for (const auto& call : registry.calls())
        if (call.classPath == TrackingSystems::HostClass && call.method != "logEvent")
            methods.push_back(call.method);
    return methods;
}

TEST_F(TipsTest, ClosingATipAsksTheRewardsProgrammeAndPresentsOnlyAPendingReward)
{
    const struct {
        bool pending;
        std::vector<std::string> calls;
    } cases[] = {
        {false, {"hasAchievmentsToPresent"}},
        {true, {"hasAchievmentsToPresent", "presentAchievment"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        // These are JVM method signatures: ()Z takes nothing and returns a boolean, ()V takes
        // nothing and returns nothing. The answer is registered in each round because it differs
        // between the cases.
        m_registry->addValue(TrackingSystems::HostClass, "hasAchievmentsToPresent", "()Z", c.pending);
        m_registry->addValue(TrackingSystems::HostClass, "presentAchievment", "()V", host::Value());
        TipsListController* list = openList();
        tap(centreOf(row(list, 1)));
        frames(0.5);
        auto* tip = runningLayer<TipViewController>();
        ASSERT_NE(tip, nullptr);
        // Drops what was recorded while the list and the page were opening, so that only the calls
        // caused by closing are compared.
        m_registry->clearCalls();
        tap(centreOf(tip->getView()->getCloseButton()));
        frames(0.5);
        EXPECT_EQ(rewardsCalls(*m_registry), c.calls);
    }
}

TEST_F(TipsTest, ThePrivacyPageIsOnTheOneSiteAddress)
{
    TipsListController* list = openList();
    tap(centreOf(row(list, 0)));
    frames(0.5);
    ASSERT_EQ(callCount(Platform, "loadWebViewWithUrl"), 1);
    // The expected address is built from siteAddress and not written out, so the page has to
    // follow that one setting.
    EXPECT_EQ(lastCall(Platform, "loadWebViewWithUrl").args[0].asString(),
              SharingSettings::siteAddress() + "/privacy-policy");
}

struct LanguageCase {
    const char* name;
    stage::LanguageType language;
    // The table in tips.sqlite with this language's texts. It is pasted into the SQL as it stands,
    // and it is not always the usual language code: Japanese uses "jp".
    const char* table;
};

// The application object is a member, so it exists from before SetUp until after TearDown, and the
// store can ask it for the language at any point in the test.
class TipLanguageTest : public TipsTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The store asks the application object for the device language.
    struct LanguageOnly : stage::Application {
        bool applicationDidFinishLaunching() override { return true; }
    } m_application;
};

// A translation that lacks a tip shows the English one rather than a blank page.
TEST_P(TipLanguageTest, ATipMissingFromTheLanguageFallsBackToEnglish)
{
    const LanguageCase& c = GetParam();
    stage::Application::setCurrentLanguage(c.language);
    DAO* dao = DAO::sharedObject();
    auto* day = dao->getTipsForWorkout(dao->getTraining(1, 0)->getId());
    // The first tip keeps its translation and the second loses it, so the day needs at least two.
    ASSERT_GE(day->count(), 2u);
    const int kept = day->at(0)->getId();
    const int missing = day->at(1)->getId();
    const std::string translated = *day->at(1)->getText();
    // The store is dropped before the file is changed, so that nothing it has already read can
    // hide the deleted row.
    DAO::resetForTests();
    testsupport::execSql(m_dir / "tips.sqlite",
                         std::string("DELETE FROM ") + c.table + " WHERE tip_id=" + std::to_string(missing));
    stage::Application::setCurrentLanguage(stage::LanguageType::English);
    // Both reads use the same store with only the language changed in between, so the test also
    // requires the store to follow such a change.
    auto* english = DAO::sharedObject()->getTipsForWorkout(DAO::sharedObject()->getTraining(1, 0)->getId());
    stage::Application::setCurrentLanguage(c.language);
    auto* shown = DAO::sharedObject()->getTipsForWorkout(DAO::sharedObject()->getTraining(1, 0)->getId());
    // The missing tip has to be replaced and not left out, so the day keeps its number of tips.
    ASSERT_EQ(shown->count(), day->count());
    EXPECT_EQ(shown->at(0)->getId(), kept);
    EXPECT_EQ(*shown->at(0)->getText(), *day->at(0)->getText()) << "the tip the language has stays translated";
    // Shows that the two languages really differ here. If their texts were equal, the comparisons
    // with the English tips would prove nothing.
    EXPECT_NE(*shown->at(0)->getText(), *english->at(0)->getText());
    EXPECT_EQ(*shown->at(1)->getText(), *english->at(1)->getText());
    EXPECT_NE(*shown->at(1)->getText(), translated);
}

INSTANTIATE_TEST_SUITE_P(Languages, TipLanguageTest,
                         ::testing::Values(LanguageCase{"russian", stage::LanguageType::Russian, "ru"},
                                           LanguageCase{"japanese", stage::LanguageType::Japanese, "jp"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace sidetest
