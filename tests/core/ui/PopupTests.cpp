/*
 * Plays finger touches against popups and checks which answer comes out, what the screen
 * underneath notices and where the buttons stand. A popup is laid over a Screen that counts the
 * touches and button presses reaching it, while Answers, set as the popup's delegate, writes down
 * what the popup reports. Counters at zero thus mean that the popup held the touches back. The
 * fixture's show method wires delegate, tag and parent and runs a frame, so that a test can tap
 * straight away. A parametrised fixture repeats the basic checks for both dialog kinds in three
 * frame sizes.
 */
#include "UiFixture.h"

#include "ui/PopupController.h"
#include "ui/PopupControllerEqualButtons.h"
#include "ui/PopupViewHDPI.h"
#include "ui/PopupViewHDPIEqualButtons.h"
#include "ui/PopupViewIPhone.h"
#include "ui/PopupViewIPhoneEqualButtons.h"
#include "ui/PopupViewXHDPI.h"
#include "ui/PopupViewXHDPIEqualButtons.h"

#include "stage/Button.h"
#include "stage/Layer.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Writes down every answer, with the tag of the popup that gave it.
class Answers : public PopupControllerDelegate {
public:
    void closeButtonPressed(PopupController* p) override { note("close", p); }
    void cancelButtonPressed(PopupController* p) override { note("cancel", p); }
    void okButtonPressed(PopupController* p) override { note("ok", p); }

    std::vector<std::string> heard;

private:
    // Builds entries such as cancel:7 from the answer and the popup's tag. A popup that had
    // already lost its parent would give cancel:7:gone, so a plain comparison with cancel:7 also
    // checks that the answer came before the removal.
    void note(const char* what, PopupController* popup)
    {
        // Still on screen while its delegate hears of it.
        heard.push_back(std::string(what) + ":" + std::to_string(popup->getTag())
                        + (popup->getParent() ? "" : ":gone"));
    }
};

// The screen under the popup: a full-window touch handler and a button of its own.
class Screen : public stage::Layer {
    STAGE_CREATABLE
public:
    static Screen* create() { return stage::create<Screen>(); }
    // Counts touches as they begin; returning true claims the touch for this layer.
    bool touchBegan(stage::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
    int buttonPresses = 0;
    stage::Button* button = nullptr;

protected:
    bool init() override
    {
        if (!Layer::init())
            return false;
        setTouchMode(TouchMode::OneByOne);
        setSwallowsTouches(false); // its button hears the same touches
        setTouchEnabled(true);
        button = stage::Button::create("Start", "fonts/Arial.ttf", 30);
        // In the 480 x 800 frame a one-button dialog has its button at this very point, while a
        // two-button dialog has its pair at x 160 and 340, to the left and right of it.
        button->setPosition(240, 330); // right under the popup's buttons
        button->addTargetWithActionForControlEvents(
            this, [this](stage::Ref*, stage::ControlEvent) { ++buttonPresses; }, stage::ControlEvent::TouchUpInside);
        addChild(button);
        return true;
    }
};

// The bounding box is in the parent's coordinates, so the result still has to be converted by the
// parent. Going through the box makes the centre independent of the node's anchor point.
stage::Point centre(const stage::Node* node)
{
    const stage::Rect box = node->boundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

class PopupTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        screen = Screen::create();
        scene->addChild(screen);
    }
    // The reference is given up before the base class takes the scene down, so the fixture does
    // not keep the layer alive past it.
    void TearDown() override
    {
        screen = nullptr;
        UiTest::TearDown();
    }

    // The z-order of 100 puts the popup above the screen's own button. The returned pointer does
    // not own the popup: a test that looks at it after an answer has removed it must hold a RefPtr
    // of its own.
    PopupController* show(PopupController* popup, int tag = 0)
    {
        popup->setDelegate(&answers);
        popup->setTag(tag);
        screen->addChild(popup, 100);
        frames(1);
        return popup;
    }
    PopupController* twoButtons(int tag = 0)
    {
        return show(PopupController::create("Not now", std::string("Sure"), "Rate the app",
                                            "If you like using the app please rate us"),
                    tag);
    }
    // Where a button of the popup is, in the screen's design points.
    static stage::Point at(const PopupController* popup, const stage::Node* button)
    {
        // Works for direct children of the popup's view, since centre gives a point in the view's
        // coordinates.
        return popup->getView()->convertToWorldSpace(centre(button));
    }

    Answers answers;
    stage::RefPtr<Screen> screen;
};

TEST_F(PopupTest, EachButtonGivesItsAnswerAndTheDialogGoes)
{
    struct Case {
        const char* button;
        const char* heard;
    };
    for (const Case& c : {Case{"cancel", "cancel:7"}, Case{"ok", "ok:7"}}) {
        // Without this the second round would find two entries and fail the size check.
        answers.heard.clear();
        PopupController* popup = twoButtons(7);
        // Keeps the popup alive after the tap has removed it, so that its parent and its place in
        // the touch dispatcher can still be looked up.
        stage::RefPtr<PopupController> kept = popup;
        PopupView* popupView = popup->getView();
        stage::Button* button = std::string(c.button) == "ok" ? popupView->getOkButton() : popupView->getCancelButton();
        tap(at(popup, button));
        ASSERT_EQ(answers.heard.size(), 1u) << c.button;
        EXPECT_EQ(answers.heard[0], c.heard) << "told before it is removed";
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(screen->touches, 0);
        EXPECT_FALSE(director()->getTouchDispatcher()->hasDelegate(popup));
    }
}

TEST_F(PopupTest, TitlesTextsAndTheOneButtonDialog)
{
    PopupController* popup = twoButtons();
    PopupView* popupView = popup->getView();
    // Button presses go from the view to the controller, which passes them on to its own delegate.
    EXPECT_EQ(popupView->getDelegate(), popup);
    EXPECT_EQ(popupView->getCancelButton()->getTitleForState(stage::ControlState::Normal), "Not now");
    EXPECT_EQ(popupView->getOkButton()->getTitleForState(stage::ControlState::Normal), "Sure");
    EXPECT_EQ(popupView->getHeaderLabel()->getString(), "Rate the app");
    EXPECT_EQ(popupView->getTextLabel()->getString(), "If you like using the app please rate us");

    PopupController* single = show(PopupController::create("Ok", std::nullopt, "GPS signal is low", "Try again"));
    EXPECT_EQ(single->getView()->getOkButton(), nullptr);
    int buttons = 0;
    for (const auto& child : single->getView()->getChildren())
        buttons += dynamic_cast<stage::Button*>(child.get()) != nullptr;
    EXPECT_EQ(buttons, 2) << "cancel and the hidden close button";
    EXPECT_EQ(single->getView()->getCancelButton()->getPosition(), stage::Point(240, 330)) << "in the middle";
    tap(at(single, single->getView()->getCancelButton()));
    EXPECT_EQ(answers.heard, std::vector<std::string>{"cancel:0"});
}

TEST_F(PopupTest, TouchesBelowAreBlockedWhileShownAndWorkAgainAfter)
{
    PopupController* popup = twoButtons();
    // Outside the buttons, on the screen's own button, on the dimmed edge.
    for (stage::Point p : {stage::Point(240, 200), stage::Point(20, 700), stage::Point(240, 440)}) {
        // A whole gesture is played, so moving and lifting are covered as well as the first
        // contact.
        down(p);
        move(p + stage::Point(30, 0));
        up(p + stage::Point(30, 0));
    }
    EXPECT_EQ(screen->touches, 0);
    EXPECT_EQ(screen->buttonPresses, 0);
    EXPECT_TRUE(answers.heard.empty()) << "touches outside the buttons do nothing";
    EXPECT_EQ(popup->getParent(), screen.get());

    tap(at(popup, popup->getView()->getCancelButton()));
    frames(1);
    tap({240, 200});
    // Checked before the button is tapped, because the layer does not swallow touches and may
    // count that one as well.
    EXPECT_EQ(screen->touches, 1);
    tap(screen->button->getPosition());
    EXPECT_EQ(screen->buttonPresses, 1);
}

TEST_F(PopupTest, ABlockedButtonUnderTheDialogIsNotPressedEvenThroughAButtonOfIt)
{
    // The cancel button of a one-button dialog lies on the screen's button.
    PopupController* popup = show(PopupController::create("Ok", std::nullopt, "Head", "Text"));
    // This tap also takes the dialog away, so the zero counts below show that the same touch does
    // not fall through to the screen once the dialog is gone.
    tap(at(popup, popup->getView()->getCancelButton()));
    EXPECT_EQ(screen->buttonPresses, 0);
    EXPECT_EQ(screen->touches, 0);
    EXPECT_EQ(answers.heard.size(), 1u);
}

TEST_F(PopupTest, AFingerThatSlidesOffAButtonAnswersNothing)
{
    PopupController* popup = twoButtons();
    const stage::Point ok = at(popup, popup->getView()->getOkButton());
    down(ok);
    EXPECT_TRUE(popup->getView()->getOkButton()->isHighlighted());
    // The OK button stands at y 330, so the finger ends near 480, well off the button. Lifting it
    // there must neither answer nor remove the dialog.
    move(ok + stage::Point(0, 150));
    EXPECT_FALSE(popup->getView()->getOkButton()->isHighlighted());
    up(ok + stage::Point(0, 150));
    EXPECT_TRUE(answers.heard.empty());
    EXPECT_EQ(popup->getParent(), screen.get());
}

TEST_F(PopupTest, WithoutADelegateAButtonStillRemovesTheDialog)
{
    // Added by hand instead of through show, which would set a delegate.
    PopupController* popup = PopupController::create("Ok", std::nullopt, "Head", "Text");
    stage::RefPtr<PopupController> kept = popup;
    screen->addChild(popup);
    frames(1);
    tap(at(popup, popup->getView()->getCancelButton()));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, TheCloseButtonReactsOnlyOnceShown)
{
    PopupController* popup = twoButtons(3);
    stage::Button* close = popup->getView()->getCloseButton();
    EXPECT_FALSE(close->isVisible());
    EXPECT_FALSE(close->isEnabled());
    // Taken while the button is hidden and used again once it is shown: the first tap must be held
    // back without an answer, the second must answer.
    const stage::Point p = at(popup, close);
    tap(p);
    EXPECT_TRUE(answers.heard.empty());
    EXPECT_EQ(screen->touches, 0);

    popup->showCloseButton();
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(close->isEnabled());
    tap(p);
    EXPECT_EQ(answers.heard, std::vector<std::string>{"close:3"});
}

TEST_F(PopupTest, OnlyTheNewestOfStackedDialogsAnswers)
{
    // The end-of-plan congratulation goes on top of the rate question.
    PopupController* rate = twoButtons(12);
    // The tags 12 and 17 tell the two dialogs apart in the list of answers.
    PopupController* congrats
        = show(PopupController::create("Ok", std::nullopt, "Congratulations!", "Great work!"), 17);
    EXPECT_TRUE(rate->isCovered());
    EXPECT_FALSE(congrats->isCovered());

    // The rate dialog's OK button lies outside the congratulation's only button.
    const stage::Point rateOk = at(rate, rate->getView()->getOkButton());
    // This point is near x 340, while the upper dialog's button is centred on x 240. The tap meets
    // the upper dialog outside its button, and the covered one must not react.
    tap(rateOk);
    EXPECT_TRUE(answers.heard.empty());
    tap(at(congrats, congrats->getView()->getCancelButton()));
    EXPECT_EQ(answers.heard, std::vector<std::string>{"cancel:17"});
    frames(1);

    EXPECT_FALSE(rate->isCovered());
    tap(rateOk);
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"cancel:17", "ok:12"}));
    EXPECT_EQ(screen->touches, 0);
}

TEST_F(PopupTest, ALongButtonTitleIsFittedToItsButton)
{
    PopupController* popup
        = show(PopupControllerEqualButtons::create("Yes, finish the workout and save it", std::string("No"),
                                                   "Finish the workout?", "Are you sure you want to quit?"));
    stage::Button* cancel = popup->getView()->getCancelButton();
    auto* title = dynamic_cast<KVLabelTTF*>(cancel->getTitleLabel());
    ASSERT_NE(title, nullptr);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(title->getMaxSize().has_value());
    EXPECT_LE(title->getContentSize().height, title->getMaxSize()->height);
    EXPECT_LT(title->getFontSize(), 25);
    EXPECT_EQ(cancel->getContentSize(), stage::Size(170, 86)) << "the picture is not resized to the title";
}

// The six variants, each in its screen class, with their button places.
struct VariantCase {
    float width, height;
    bool equal;
    // Objects given by typeid last for the whole program, so the table can hold a reference.
    const std::type_info& type;
    // The first two are the places in a two-button dialog; the third is where the cancel button
    // goes when there is no OK button.
    stage::Point cancel, ok, single;
};

class PopupVariants : public PopupTest, public ::testing::WithParamInterface<int> { };

// A single button stands at half the frame's width: 160 of 320, 240 of 480, 360 of 720. The pairs
// need not be symmetric about it, as 103 and 224 show.
const VariantCase kVariants[] = {
    {320, 480, false, typeid(PopupViewIPhone), {103, 175}, {224, 175}, {160, 175}},
    {320, 480, true, typeid(PopupViewIPhoneEqualButtons), {98, 175}, {222, 175}, {160, 175}},
    {480, 800, false, typeid(PopupViewHDPI), {160, 330}, {340, 330}, {240, 330}},
    {480, 800, true, typeid(PopupViewHDPIEqualButtons), {150, 330}, {330, 330}, {240, 330}},
    {720, 1280, false, typeid(PopupViewXHDPI), {255, 500}, {490, 500}, {360, 500}},
    {720, 1280, true, typeid(PopupViewXHDPIEqualButtons), {240, 500}, {480, 500}, {360, 500}},
};

PopupController* makePopup(bool equal, bool withOk)
{
    const std::optional<std::string> ok = withOk ? std::optional<std::string>("No") : std::nullopt;
    return equal ? PopupControllerEqualButtons::create("Yes", ok, "Finish the workout?", "Are you sure?")
                 : PopupController::create("Yes", ok, "Finish the workout?", "Are you sure?");
}

TEST_P(PopupVariants, ArePickedPerScreenClassAndPlaceTheirButtons)
{
    const VariantCase& c = kVariants[GetParam()];
    useFrame(c.width, c.height);
    // SetUp made its Screen for the default frame, so a new one is made for this frame; the
    // assignment also lets go of the old one.
    screen = Screen::create();
    scene->addChild(screen);

    PopupController* two = show(makePopup(c.equal, true));
    // Compares the exact dynamic type, so a class derived from the expected one would not pass.
    EXPECT_EQ(typeid(*two->getView()), c.type);
    EXPECT_EQ(two->getView()->getCancelButton()->getPosition(), c.cancel);
    EXPECT_EQ(two->getView()->getOkButton()->getPosition(), c.ok);
    // Used only in the failure message; what is checked is that the button's background has a
    // width.
    const char* cancelPicture = c.equal ? PopupView::EqualPicture : PopupView::CancelPicture;
    auto* background = two->getView()->getCancelButton()->getBackgroundSpriteForState(stage::ControlState::Normal);
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->getContentSize().width, 0) << cancelPicture << " is found";

    // The answer removes the first dialog, so the one-button dialog below is shown without it.
    tap(at(two, two->getView()->getOkButton()));
    EXPECT_EQ(answers.heard, std::vector<std::string>{"ok:0"});

    PopupController* one = show(makePopup(c.equal, false));
    EXPECT_EQ(one->getView()->getCancelButton()->getPosition(), c.single);
    tap(at(one, one->getView()->getCancelButton()));
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"ok:0", "cancel:0"}));
    EXPECT_EQ(screen->touches, 0);
}

// The end is exclusive, giving indexes 0 to 5. A row added to kVariants is run only when this
// bound is raised too.
INSTANTIATE_TEST_SUITE_P(AllSix, PopupVariants, ::testing::Range(0, 6));

TEST_F(PopupTest, TheIPhoneDialogMovesUpOnATallScreen)
{
    // The width of 320 keeps the small screen class; the height is what differs from its 320 x 480
    // row.
    useFrame(320, 1136);
    screen = Screen::create();
    scene->addChild(screen);
    PopupController* popup = show(makePopup(true, true));
    // The frame also cuts the design's sides, so the pair closes up towards the middle.
    EXPECT_EQ(popup->getView()->getCancelButton()->getPosition().y, 219);
    EXPECT_EQ(popup->getView()->getOkButton()->getPosition().y, 219);
    EXPECT_LT(popup->getView()->getCancelButton()->getPosition().x, 160);
    EXPECT_GT(popup->getView()->getOkButton()->getPosition().x, 160);
    // The header rises by the same 44 points as the buttons, which go from 175 to 219.
    EXPECT_EQ(popup->getView()->getHeaderLabel()->getPosition().y, 315 + 44);
}

} // namespace
