// The navigator a screen asks: the newest scope's, else the installed one, else
// a base that answers "not there".

#include "app/Navigator.h"

#include "stage/AutoreleasePool.h"
#include "stage/Scene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Answers the history with a scene it counts.
struct Counting : Navigator {
    // Grows by one for each request, which shows whether current() led to this object.
    int asked = 0;
    stage::Scene* historyScene() override
    {
        ++asked;
        return stage::Scene::create();
    }
};

class NavigatorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The installed navigator is a local of the test body, so its pointer must not remain for
        // the next test. The drain then frees the scenes that the requests created.
        Navigator::install(nullptr);
        stage::AutoreleasePool::shared().drain();
    }
};

TEST_F(NavigatorTest, TheBaseAnswersNotThereToEveryRequest)
{
    // With nothing installed and no scope open, current() falls back to the base.
    Navigator& nothing = Navigator::current();
    EXPECT_EQ(nothing.historyScene(), nullptr);
    EXPECT_EQ(nothing.workoutResultsScene(1, SaveOutcome()), nullptr);
    EXPECT_EQ(nothing.runSettingsPanel(), nullptr);
    EXPECT_EQ(nothing.mainMenu(), nullptr);
    EXPECT_FALSE(nothing.facebookAuthorised());
    EXPECT_EQ(nothing.facebookAvatar(), std::nullopt);
    stage::Scene* menu = nothing.mainMenuScene();
    ASSERT_NE(menu, nullptr) << "without a main menu its place is an empty scene";
    EXPECT_EQ(menu->getChildrenCount(), 0u);
}

TEST_F(NavigatorTest, ScopesStandInFrontOfTheInstalledOneAndNest)
{
    Counting app, outer, inner;
    Navigator::install(&app);
    struct Step {
        const char* name;
        Counting* expected;
    };
    // Compares the count before and after a single request, so earlier steps do not matter: `app`
    // goes from 0 to 1 in the first step and from 1 to 2 in the last.
    auto ask = [](const Step& step) {
        SCOPED_TRACE(step.name);
        const int before = step.expected->asked;
        Navigator::current().historyScene();
        EXPECT_EQ(step.expected->asked, before + 1);
    };
    ask({"installed", &app});
    {
        // A scope is in force until its block ends, so the braces set the order in which the
        // navigators take over and step back.
        Navigator::Scope first(outer);
        ask({"outer scope", &outer});
        {
            Navigator::Scope second(inner);
            ask({"inner scope", &inner});
            // Installing again (a second registerAll) leaves the scope in front.
            Navigator::install(&app);
            ask({"inner scope after install", &inner});
        }
        // Leaving the inner block uncovers the outer scope, not `app`, although `app` was
        // installed most recently.
        ask({"outer scope again", &outer});
    }
    ask({"installed again", &app});
}

} // namespace
