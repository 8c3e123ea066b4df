/*
 * Presses a button with made-up touches and checks what it sends and how it looks: events,
 * highlight, zoom, title, background and size. The fixture puts a 100 x 40 button in the base
 * fixture's scene and registers one action that appends event names to `events`, which the touch
 * tests then compare with an expected list. Touches go through the helpers down, move, up and
 * cancel, and frames lets time pass where a zoom has to run. The later tests build separate
 * buttons outside the scene and set their state directly.
 */
#include "WidgetFixture.h"

#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/NineSlice.h"
#include "stage/TextureCache.h"
#include "stage/Touch.h"

#include <string>
#include <vector>

namespace {

using stage::Button;
using stage::ControlEvent;
using stage::ControlState;
using stage::Point;
using stage::RefPtr;
using stage::Size;

// Turns an event into the short name the tables below use. An event without a case comes out as
// "other", so an unexpected one shows up in the comparison instead of being dropped.
const char* eventName(ControlEvent e)
{
    switch (e) {
    case ControlEvent::TouchDown: return "down";
    case ControlEvent::TouchDragInside: return "dragInside";
    case ControlEvent::TouchDragOutside: return "dragOutside";
    case ControlEvent::TouchDragEnter: return "dragEnter";
    case ControlEvent::TouchDragExit: return "dragExit";
    case ControlEvent::TouchUpInside: return "upInside";
    case ControlEvent::TouchUpOutside: return "upOutside";
    case ControlEvent::TouchCancel: return "cancel";
    default: return "other";
    }
}

// A fixed-size node stands for the background picture.
stage::Node* box(float w, float h)
{
    stage::Node* node = stage::Node::create();
    node->setContentSize({w, h});
    return node;
}

class ButtonTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, because the button is added to its scene below.
        WidgetTest::SetUp();
        // 100 x 40 centred at (240, 400): x 190..290, y 380..420.
        button = Button::create(box(100, 40));
        button->setPosition(240, 400);
        // Keeps the scale at 1 under a touch, so the bounds worked out above hold for the whole
        // press. The tests about zoom switch it on themselves.
        button->setZoomOnTouchDown(false);
        scene->addChild(button);
        // Registered with a null target and for all events.
        // ActionsCanBeRemovedAndMayRemoveTheButton relies on that pair to take this action off
        // again.
        button->addTargetWithActionForControlEvents(
            nullptr,
            [this](stage::Ref* sender, ControlEvent e) {
                EXPECT_EQ(sender, button.get());
                events.push_back(eventName(e));
            },
            ControlEvent::AllEvents);
    }
    void TearDown() override
    {
        // Lets go of the test's own reference before the base fixture takes its things down.
        button = nullptr;
        WidgetTest::TearDown();
    }

    RefPtr<Button> button;
    std::vector<std::string> events;
};

// Measured against x 190..290, y 380..420: the centre, a point 40 right and 15 up that is still
// inside, a point 80 below the lower edge, and one far off on both axes.
constexpr Point kInside{240, 400};
constexpr Point kInsideToo{280, 415};
constexpr Point kOutside{240, 300};
constexpr Point kFarOutside{20, 20};

struct Step {
    enum Kind { Down, Move, Up, Cancel } kind;
    Point at;
};

// One press from start to end. `highlights` needs one character per step: "H-H-" means lit on the
// press, dark when dragged out, lit again on return, dark after release.
struct PressCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;
    // Highlight after each step: H highlighted, - not.
    std::string highlights;
};

// The first move across the border is reported as dragExit or dragEnter, and further moves on the
// same side as dragOutside or dragInside. A press that begins outside sends nothing, even if it
// slides in and ends over the button. The edge case presses at one corner and lets go at the
// opposite one, so the bounds include their own edges.
TEST_F(ButtonTest, PressSequencesSendTheirEventsAndFollowWithTheHighlight)
{
    const std::vector<PressCase> cases = {
        {"tap", {{Step::Down, kInside}, {Step::Up, kInside}}, {"down", "upInside"}, "H-"},
        {"wiggle inside",
         {{Step::Down, kInside}, {Step::Move, kInsideToo}, {Step::Move, kInside}, {Step::Up, kInside}},
         {"down", "dragInside", "dragInside", "upInside"},
         "HHH-"},
        {"drag out and let go outside",
         {{Step::Down, kInside}, {Step::Move, kOutside}, {Step::Move, kFarOutside}, {Step::Up, kFarOutside}},
         {"down", "dragExit", "dragOutside", "upOutside"},
         "H---"},
        {"drag out and back in",
         {{Step::Down, kInside}, {Step::Move, kOutside}, {Step::Move, kInsideToo}, {Step::Up, kInsideToo}},
         {"down", "dragExit", "dragEnter", "upInside"},
         "H-H-"},
        {"cancelled",
         {{Step::Down, kInside}, {Step::Move, kInsideToo}, {Step::Cancel, kInsideToo}},
         {"down", "dragInside", "cancel"},
         "HH-"},
        {"cancelled outside",
         {{Step::Down, kInside}, {Step::Move, kOutside}, {Step::Cancel, kOutside}},
         {"down", "dragExit", "cancel"},
         "H--"},
        {"begins outside", {{Step::Down, kOutside}, {Step::Move, kInside}, {Step::Up, kInside}}, {}, "---"},
        {"on the edge", {{Step::Down, {190, 380}}, {Step::Up, {290, 420}}}, {"down", "upInside"}, "H-"},
    };
    // Runs on across the cases, so no two presses of the table share a touch id.
    int id = 0;
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        std::string highlights;
        // Set by the Down step and used by the others, so a case has to begin with Down.
        stage::Touch* touch = nullptr;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Down: touch = down(step.at, id++); break;
            case Step::Move: move(touch, step.at); break;
            case Step::Up:
                // Places the touch without reporting a move. The edge case goes from (190, 380) to
                // (290, 420) this way and expects just "down" and "upInside", with no drag event
                // between.
                touch->moveTo(step.at);
                up(touch);
                break;
            case Step::Cancel: cancel(touch); break;
            }
            // Read after the step was handled, so the character shows the state that step left
            // behind.
            highlights += button->isHighlighted() ? 'H' : '-';
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(highlights, c.highlights);
        // However the press ended, nothing of it may stick to the button, or the next case would
        // start from the wrong state.
        EXPECT_FALSE(button->isPushed());
        EXPECT_EQ(button->getState(), ControlState::Normal);
    }
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsTakeNoTouches)
{
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    stage::Touch* t = down(kInside);
    up(t);
    EXPECT_TRUE(events.empty());

    button->setEnabled(true);
    // The button itself stays visible and enabled here; hiding its parent has to be enough.
    scene->setVisible(false);
    up(down(kInside, 1));
    EXPECT_TRUE(events.empty()) << "a hidden parent hides the button from touches";

    scene->setVisible(true);
    up(down(kInside, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

// Disabling ends the press silently: neither the move nor the release is reported, and no cancel
// is sent in their place. The highlight has to go too, since no later event would clear it.
TEST_F(ButtonTest, ButtonDisabledWhileHeldSendsNothingOnRelease)
{
    stage::Touch* t = down(kInside);
    button->setEnabled(false);
    move(t, kInsideToo);
    up(t);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    EXPECT_FALSE(button->isHighlighted());
}

// The pressed scale is a tenth above the button's own, 0.5 * 1.1 = 0.55, and not a fixed value.
// The grown scale is compared with a float tolerance, but the way back is compared exactly,
// because a small error left after each press would add up.
TEST_F(ButtonTest, ZoomOnTouchGrowsWhilePressedAndLandsBackExactly)
{
    button->setScale(0.5f);
    button->setZoomOnTouchDown(true);
    stage::Touch* t = down(kInside);
    frames(10);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.55f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.55f);
    move(t, kOutside);
    frames(10);
    EXPECT_EQ(button->getScale(), 0.5f) << "dragging out shrinks it back";
    move(t, kInside);
    // One frame is too short for the growth to finish, so the release catches the button between
    // two scales. It must still return to 0.5 and not take the halfway value for its resting
    // scale.
    frames(1);
    up(t);
    frames(10);
    EXPECT_EQ(button->getScale(), 0.5f);

    button->setZoomOnTouchDown(false);
    up(down(kInside, 1));
    frames(10);
    EXPECT_EQ(button->getScale(), 0.5f);
}

// The touch is never released, so the removal itself has to end the press. No frame runs before
// the checks: the flags and the scale must be back at once, not through an action. The fixture's
// reference keeps the button alive after its parent lets go.
TEST_F(ButtonTest, LeavingTheSceneWhilePressedRestoresTheButton)
{
    button->setZoomOnTouchDown(true);
    down(kInside);
    frames(1);
    button->removeFromParent();
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonTest, TitlesColoursLabelsAndBackgroundsFollowTheState)
{
    stage::Label* normalLabel = stage::Label::create("", "fonts/Arial.ttf", 20);
    stage::Label* pressedLabel = stage::Label::create("", "fonts/Arial.ttf", 20);
    // An unusual anchor, to show further down that the button keeps it when it places the label.
    pressedLabel->setAnchorPoint({0.5f, 0.6f});
    stage::Node* normalBack = box(100, 40);
    stage::Node* pressedBack = box(100, 40);
    RefPtr<Button> b = Button::create(normalLabel, normalBack);
    b->setTitleLabelForState(pressedLabel, ControlState::Highlighted);
    b->setBackgroundSpriteForState(pressedBack, ControlState::Highlighted);
    b->setTitleForState("Cancel", ControlState::Normal);
    b->setTitleForState("Off", ControlState::Disabled);
    b->setTitleColorForState({201, 239, 238}, ControlState::Highlighted);
    // With resizing off the background stays 100 x 40, which puts the title at (50, 20) below.
    b->setAdjustBackgroundImage(false);

    EXPECT_EQ(b->getTitleLabel(), normalLabel);
    EXPECT_EQ(normalLabel->getString(), "Cancel");
    EXPECT_EQ(normalLabel->getColor(), stage::Color3B::white());
    EXPECT_TRUE(normalLabel->isVisible());
    EXPECT_FALSE(pressedLabel->isVisible());
    EXPECT_TRUE(normalBack->isVisible());
    EXPECT_FALSE(pressedBack->isVisible());

    // Highlighted has its own label, colour and background but no title text, so the text alone
    // falls back to the normal state's.
    b->setHighlighted(true);
    EXPECT_EQ(b->getTitleLabel(), pressedLabel);
    EXPECT_EQ(pressedLabel->getString(), "Cancel") << "a state without a title shows the normal one";
    EXPECT_EQ(pressedLabel->getColor(), stage::Color3B(201, 239, 238));
    EXPECT_EQ(pressedLabel->getAnchorPoint(), Point(0.5f, 0.6f));
    EXPECT_EQ(pressedLabel->getPosition(), Point(50, 20));
    EXPECT_FALSE(normalLabel->isVisible());
    EXPECT_TRUE(pressedLabel->isVisible());
    EXPECT_EQ(b->getBackgroundSprite(), pressedBack);
    EXPECT_FALSE(normalBack->isVisible());
    EXPECT_TRUE(pressedBack->isVisible());

    // Disabled is the opposite mix: it has its own text but no label or background, so "Off" is
    // shown by the normal label over the normal picture.
    b->setHighlighted(false);
    b->setEnabled(false);
    EXPECT_EQ(b->getTitleLabel(), normalLabel);
    EXPECT_EQ(normalLabel->getString(), "Off");
    EXPECT_EQ(b->getBackgroundSprite(), normalBack) << "no disabled picture: the normal one";
    EXPECT_EQ(b->getCurrentTitle(), "Off");
}

TEST_F(ButtonTest, BackgroundFollowsTheTitleOrThePreferredSize)
{
    stage::NineSlice* back = stage::NineSlice::create();
    back->setPreferredSize({30, 30});
    RefPtr<Button> b = Button::create(stage::Label::create("Start", "fonts/Arial.ttf", 20), back);
    // A copy, so it still holds the width of "Start" after the title changes below.
    Size title = b->getTitleLabel()->getContentSize();
    ASSERT_GT(title.width, 0);
    // The background takes the title's size plus 48 across and 24 down. The 30 x 30 set above is
    // overwritten.
    EXPECT_EQ(back->getPreferredSize(), Size(title.width + 48, title.height + 24));
    EXPECT_EQ(b->getContentSize(), back->getPreferredSize());
    EXPECT_EQ(b->getTitleLabel()->getPosition(), Point(b->getContentSize().width / 2, b->getContentSize().height / 2));

    b->setTitleForState("A much longer title", ControlState::Normal);
    EXPECT_GT(back->getPreferredSize().width, title.width + 48);

    // Asking for a size also turns off following the title, so the shorter "Go" leaves 200 x 60 as
    // it is.
    b->setPreferredSize({200, 60});
    EXPECT_FALSE(b->doesAdjustBackgroundImage());
    EXPECT_EQ(back->getPreferredSize(), Size(200, 60));
    b->setTitleForState("Go", ControlState::Normal);
    EXPECT_EQ(b->getContentSize(), Size(200, 60));

    // A picture not resized keeps (or gets back) its own size.
    std::vector<uint8_t> pixels(80 * 60 * 4, 255);
    stage::Texture2D* texture = stage::TextureCache::getInstance()->addRGBA("button-test", pixels.data(), 80, 60);
    stage::NineSlice* picture = stage::NineSlice::createWithTexture(texture);
    RefPtr<Button> fixed = Button::create(stage::Label::create("Ok", "fonts/Arial.ttf", 20), picture);
    EXPECT_NE(fixed->getContentSize(), Size(80, 60)) << "first sized to the title";
    // Here no preferred size was given, so the picture goes back to the size of its texture.
    fixed->setAdjustBackgroundImage(false);
    EXPECT_EQ(picture->getPreferredSize(), Size(80, 60));
    EXPECT_EQ(fixed->getContentSize(), Size(80, 60));
    // The texture cache is shared, so the entry made for this test is taken out again.
    stage::TextureCache::getInstance()->removeTexture(texture);

    stage::NineSlice* icon = stage::NineSlice::create();
    icon->setPreferredSize({64, 64});
    RefPtr<Button> untitled = Button::create(icon);
    EXPECT_EQ(untitled->getContentSize(), Size(64, 64)) << "an untitled button keeps its picture's size";
}

TEST_F(ButtonTest, ActionsCanBeRemovedAndMayRemoveTheButton)
{
    // Serves just as the key under which the action is registered and later removed.
    stage::Ref* owner = stage::Node::create();
    int calls = 0;
    button->addTargetWithActionForControlEvents(
        owner, [&](stage::Ref*, ControlEvent) { ++calls; }, ControlEvent::TouchUpInside | ControlEvent::TouchDown);
    // The fixture's catch-all action counts here too, hence 2.
    EXPECT_EQ(button->actionCount(ControlEvent::TouchUpInside), 2u);
    up(down(kInside));
    EXPECT_EQ(calls, 2);
    button->removeTargetWithActionForControlEvents(owner, ControlEvent::TouchUpInside);
    up(down(kInside, 1));
    // The earlier 2 plus one for the press; the release no longer reaches this action.
    EXPECT_EQ(calls, 3) << "touch-down only";

    // A popup's button removes the whole dialog, itself included, from its action.
    button->removeTargetWithActionForControlEvents(nullptr, ControlEvent::AllEvents);
    // Drops the parent's reference and the test's own while the button is still sending the event.
    // The button must stay alive until its remaining actions have run.
    button->addTargetWithActionForControlEvents(
        nullptr,
        [this](stage::Ref*, ControlEvent) {
            button->removeFromParent();
            button = nullptr;
        },
        ControlEvent::TouchUpInside);
    // Registered after the removing action, so it shows that sending goes on once the button has
    // left its parent.
    bool later = false;
    button->addTargetWithActionForControlEvents(
        nullptr, [&](stage::Ref*, ControlEvent) { later = true; }, ControlEvent::TouchUpInside);
    up(down(kInside, 2));
    EXPECT_EQ(button, nullptr);
    EXPECT_TRUE(later) << "the rest of the event's actions still run";
}

// Without a background the button is exactly as large as its label, with none of the 48 by 24
// margin. The remaining lines pin the defaults of a fresh button.
TEST_F(ButtonTest, CreatedFromATitleAndFont)
{
    RefPtr<Button> b = Button::create("Close", "fonts/Arial.ttf", 18);
    ASSERT_NE(b->getTitleLabel(), nullptr);
    EXPECT_EQ(b->getTitleLabel()->getString(), "Close");
    EXPECT_EQ(b->getTitleLabel()->getFontSize(), 18);
    EXPECT_EQ(b->getContentSize(), b->getTitleLabel()->getContentSize());
    EXPECT_TRUE(b->getZoomOnTouchDown());
    EXPECT_TRUE(b->doesAdjustBackgroundImage());
    EXPECT_EQ(b->getAnchorPoint(), Point(0.5f, 0.5f));
}

} // namespace
