// The layout check on small trees made for each fault: what it reports, and what
// it leaves alone because a reader sees nothing wrong.

#include "LayoutCheck.h"
#include "SceneDriver.h"

#include "ui/KVLabelTTF.h"

#include "stage/AutoreleasePool.h"
#include "stage/Button.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/Node.h"
#include "stage/ScrollView.h"
#include "stage/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Builds a small node tree for each case, runs the layout check over it and compares the findings
// with what the case expects. A case either expects silence or exactly one finding that names the
// screen and contains a given text. Many cases come in near pairs, where a small change in
// position, drawing order or visibility decides between a fault and nothing to report. The tree is
// complete before the check looks at it, and each case has its own root and its own check.
const char* const Font = "fonts/Arial Bold.ttf";
const char* const Picture = "nav-bar-button-round.png"; // 84 x 54, drawn to its edges but for a soft rim
const stage::Rect Visible{0, 0, 480, 762};

// The label is already in the tree when it is returned, so a case can still set its size limits,
// anchor or visibility; the check runs only after the build function is done.
KVLabelTTF* label(stage::Node* parent, const std::string& text, float size, stage::Point at)
{
    KVLabelTTF* made = KVLabelTTF::create(text, Font, size);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

stage::Sprite* picture(stage::Node* parent, stage::Point at)
{
    stage::Sprite* made = stage::Sprite::create(Picture);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

// The name labels a failure, and the finding is only a part of the expected message, so the
// wording around it may change.
struct Case {
    const char* name;
    std::function<void(stage::Node* root)> build;
    const char* finding; // nullptr: nothing to report
};

class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override { m_view = testsupport::useFrame(480, 800); }
    // The director is reset while the view is still held, then this reference goes, and the pool
    // is drained last so that autoreleased objects do not outlive the fixture.
    void TearDown() override
    {
        stage::Director::sharedDirector()->reset();
        m_view = nullptr;
        stage::AutoreleasePool::shared().drain();
    }

    stage::RefPtr<stage::View> m_view;
};

TEST_F(LayoutCheckTest, ReportsWhatAReaderWouldSeeAndNothingElse)
{
    const Case cases[] = {
        {"a text at its size",
         [](stage::Node* root) {
             label(root, "Close", 18, {240, 400});
         },
         nullptr},
        {"a text shrunk past reading",
         [](stage::Node* root) {
             // No minimum size is set here, so the text is shrunk to fit the 60 by 40 box. The
             // next case has the same text and box but a minimum.
             label(root, "Reconnect now", 30, {240, 400})->setMaxSize({60, 40});
         },
         "text fitted to"},
        {"a text shortened",
         [](stage::Node* root) {
             KVLabelTTF* shortened = label(root, "Reconnect now", 30, {240, 400});
             // From 30 the text may shrink only to 28, which is not enough for the box, so it
             // loses characters instead.
             shortened->setMinFontSize(28);
             shortened->setMaxSize({60, 40});
         },
         "text shortened from \"Reconnect now\""},
        {"a text cut by its box",
         [](stage::Node* root) {
             // Three lines at size 20 need about 60 in height and the box has 30.
             stage::Label* cut = stage::Label::create("one\ntwo\nthree", Font, 20, {200, 30});
             cut->setPosition(240, 400);
             root->addChild(cut);
         },
         "text cut off by its box"},
        {"a title wider than its button",
         [](stage::Node* root) {
             stage::Button* button = stage::Button::create(stage::Label::create("Schließen und weiter", Font, 18),
                                                           stage::Sprite::create(Picture));
             // With the adjustment off, the 20 characters of the title stand against a picture
             // only 84 wide.
             button->setAdjustBackgroundImage(false);
             button->setPosition(240, 400);
             root->addChild(button);
         },
         "text outside its button"},
        {"a text over the edge of the frame",
         [](stage::Node* root) {
             label(root, "Share Map", 20, {10, 400});
         },
         "outside the visible frame"},
        {"a panel wholly off the frame",
         [](stage::Node* root) {
             // At x 10 the edge cuts through this text and it is reported; at -300 all of it is
             // outside and it is left alone.
             label(root, "Share Map", 20, {-300, 400});
         },
         nullptr},
        {"a list row under the list's edge",
         [](stage::Node* root) {
             stage::ScrollView* list = stage::ScrollView::create({480, 300});
             root->addChild(list);
             // The text runs past the left edge here as well, but inside a scroll view that is how
             // a list clips its rows.
             label(list->getContainer(), "Track", 20, {5, 150});
         },
         nullptr},
        {"a picture over part of a text",
         [](stage::Node* root) {
             label(root, "Mit Facebook anmelden", 20, {240, 400});
             // Added after the label, so it is drawn over it: 84 wide around x 140, it covers 98
             // to 182. The next case adds the picture first and is no fault.
             picture(root, {140, 400});
         },
         "over picture nav-bar-button-round.png"},
        {"a text on its background",
         [](stage::Node* root) {
             picture(root, {240, 400});
             label(root, "OK", 14, {240, 400});
         },
         nullptr},
        {"texts side by side",
         [](stage::Node* root) {
             label(root, "25 min", 20, {240, 410});
             label(root, "Left", 20, {240, 380});
         },
         nullptr},
        {"texts run into each other",
         [](stage::Node* root) {
             // The rows are 10 apart at size 20; the case before has them 30 apart.
             label(root, "25 min", 20, {240, 410});
             label(root, "Left", 20, {240, 400});
         },
         "over label"},
        {"texts touching on one row",
         [](stage::Node* root) {
             KVLabelTTF* name = label(root, "Walking", 20, {100, 400});
             // The right edge of this text and the left edge of the next both lie at x 100, so no
             // gap is left between them.
             name->setAnchorPoint({1, 0.5f});
             label(root, "1.60", 20, {100, 400})->setAnchorPoint({0, 0.5f});
         },
         "touches label \"1.60\""},
        {"a hidden text",
         [](stage::Node* root) {
             label(root, "Share Map", 20, {10, 400})->setVisible(false);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage::RefPtr<stage::Node> root = stage::Node::create();
        c.build(root.get());
        LayoutCheck check;
        check.scene("screen", root.get(), Visible);
        if (!c.finding) {
            EXPECT_TRUE(check.findings().empty()) << check.findings().front();
            // A null finding must not reach the find() below, which needs a real string.
            continue;
        }
        // This has to be fatal, since the lines after it read front(), which an empty list does
        // not have. It also ends the test, so later cases are not tried.
        ASSERT_EQ(check.findings().size(), 1u) << (check.findings().empty() ? "none" : check.findings().back());
        // rfind() from position 0 can match only at the start, which makes this a prefix test for
        // the name passed to scene().
        EXPECT_EQ(check.findings().front().rfind("screen: ", 0), 0u) << check.findings().front();
        EXPECT_NE(check.findings().front().find(c.finding), std::string::npos) << check.findings().front();
    }
}

} // namespace
