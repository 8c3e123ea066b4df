// The switch and the two-segment selector in every screen class, pressed through
// the view: what a touch changes, what code changes, and what the delegate hears.

#include "MenuFixture.h"

#include "app/ViewFactory.h"
#include "screens/controls/SelectControl.h"
#include "screens/controls/SwitchControl.h"
#include "stage/Director.h"
#include "stage/Layer.h"
#include "stage/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace menutest {
namespace {

// Listens to both kinds of control and keeps what each reported, in order. The two callbacks share
// shownOn, so a test that uses it should press one kind of control.
struct Heard : SwitchControlDelegate, SelectControlDelegate {
    std::vector<bool> switches, selects;
    // What the control showed when the delegate heard of it.
    std::vector<bool> shownOn;
    void switchControlStateChanged(bool on, SwitchControl* control) override
    {
        switches.push_back(on);
        // Asked of the control during the callback, which shows that its state is already the new
        // one when the delegate hears of it.
        shownOn.push_back(control->isOn());
    }
    void selectControlStateChanged(bool on, SelectControl* control) override
    {
        selects.push_back(on);
        shownOn.push_back(control->isOn());
    }
};

// Puts one switch and one selector in a running scene. The parameter is the screen class, 1 to 3.
class ControlsTest : public MenuFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        const int widths[] = {320, 480, 720};
        const int heights[] = {480, 800, 1280};
        // The class counts from 1 and the arrays from 0, so class 2 takes index 1 and gets a 480
        // by 800 frame. This comes before the views are created and the window size is read, as
        // both are to match the class.
        useFrame(widths[GetParam() - 1], heights[GetParam() - 1]);
        stage::RefPtr<stage::Scene> scene = stage::Scene::create();
        m_layer = stage::Layer::create();
        scene->addChild(m_layer);
        m_switch = ViewFactory::createViewAs<SwitchControl>(ViewFactory::SwitchControlId);
        m_select = ViewFactory::createViewAs<SelectControl>(ViewFactory::SelectControlId);
        // A failed ASSERT leaves SetUp at once, before the null control is used below.
        ASSERT_NE(m_switch, nullptr);
        ASSERT_NE(m_select, nullptr);
        const stage::Size win = stage::Director::sharedDirector()->getWinSize();
        m_switch->setPosition(win.width / 2, win.height * 0.75f);
        m_select->setAnchorPoint({0.5f, 0.5f});
        m_select->setPosition(win.width / 2, win.height * 0.4f);
        m_switch->setDelegate(&m_heard);
        m_select->setDelegate(&m_heard);
        m_select->setTextForOnButton("OUTDOOR");
        m_select->setTextForOffButton("INDOOR");
        m_layer->addChild(m_switch);
        m_layer->addChild(m_select);
        stage::Director::sharedDirector()->runWithScene(scene);
        // One frame, so that the scene is running and laid out before a test touches it.
        frames(1.0 / 60);
    }
    // Where the moving part of the switch stands. Tests compare it with its own earlier value, so
    // they hold for each screen class.
    float knobX() const { return m_switch->getMainSwitch()->getPosition().x; }

    // Declared before the controls that point to it, so it is destroyed after the fixture has let
    // go of them.
    Heard m_heard;
    stage::RefPtr<stage::Layer> m_layer;
    stage::RefPtr<SwitchControl> m_switch;
    stage::RefPtr<SelectControl> m_select;
};

TEST_P(ControlsTest, SwitchSetFromCodeTellsNobody)
{
    const float offX = knobX();
    // The switch starts off, so setting it off again must not move the knob, with or without
    // animation. The half second would let a wrongly started slide show.
    for (bool animated : {false, true}) {
        m_switch->setOn(false, animated);
        frames(0.5);
        EXPECT_FALSE(m_switch->isOn());
        EXPECT_FLOAT_EQ(knobX(), offX) << "the same state changes nothing";
    }
    // Without animation the labels and the knob must be right at once, so no frame runs before the
    // checks.
    m_switch->setOn(true, false);
    EXPECT_TRUE(m_switch->getOnLabel()->isVisible());
    EXPECT_FALSE(m_switch->getOffLabel()->isVisible());
    EXPECT_GT(knobX(), offX);
    EXPECT_TRUE(m_heard.switches.empty());
}

TEST_P(ControlsTest, SwitchTouchFlipsWithTheSlideEvenWhenTheFingerLeaves)
{
    const float offX = knobX();
    press(centreOf(m_switch));
    // The finger ends 300 points from where it pressed, well outside the switch, and the press
    // still counts.
    move(centreOf(m_switch) + stage::Point(0, 300));
    release(centreOf(m_switch) + stage::Point(0, 300));
    // Checked before any frame runs: the delegate hears of the change with the touch, not when the
    // slide ends.
    ASSERT_EQ(m_heard.switches, std::vector<bool>{true});
    EXPECT_EQ(m_heard.shownOn, std::vector<bool>{true});
    // A tenth of a second in, the knob has left its off position. After 0.3 seconds more the slide
    // is over and the labels have changed.
    frames(0.1);
    EXPECT_GT(knobX(), offX);
    frames(0.3);
    const float onX = knobX();
    EXPECT_TRUE(m_switch->getOnLabel()->isVisible());
    EXPECT_FALSE(m_switch->getOffLabel()->isVisible());
    // The second tap flips it back, and the knob must return exactly to where it began.
    tap(centreOf(m_switch));
    frames(0.4);
    EXPECT_EQ(m_heard.switches, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(knobX(), offX);
    EXPECT_GT(onX, offX);
}

TEST_P(ControlsTest, HiddenOrDisabledSwitchTakesNoTouch)
{
    m_switch->setVisible(false);
    tap(centreOf(m_switch));
    // Shown again before it is disabled, so each tap is refused for one reason alone.
    m_switch->setVisible(true);
    m_switch->setEnabled(false);
    tap(centreOf(m_switch));
    EXPECT_TRUE(m_heard.switches.empty());
    EXPECT_FALSE(m_switch->isOn());
}

TEST_P(ControlsTest, SelectorChoosesTheOtherSegmentOnly)
{
    // Set from code, so the delegate hears nothing. The chosen segment is disabled, which both
    // gives it the pressed look and makes it ignore taps.
    m_select->setOn(true);
    EXPECT_FALSE(m_select->getOnButton()->isEnabled()) << "the chosen segment shows pressed";
    EXPECT_TRUE(m_select->getOffButton()->isEnabled());
    // The chosen segment also sits at a greater y than the other; after the tap below, the two
    // have changed places.
    EXPECT_GT(m_select->getOnButton()->getPosition().y, m_select->getOffButton()->getPosition().y);
    tap(centreOf(m_select->getOnButton()));
    EXPECT_TRUE(m_heard.selects.empty()) << "pressing the chosen segment does nothing";
    // Only a tap on the segment not chosen reports. False stands for the off segment, matching
    // isOn.
    tap(centreOf(m_select->getOffButton()));
    EXPECT_EQ(m_heard.selects, std::vector<bool>{false});
    EXPECT_EQ(m_heard.shownOn, std::vector<bool>{false});
    EXPECT_FALSE(m_select->isOn());
    EXPECT_TRUE(m_select->getOnButton()->isEnabled());
    EXPECT_FALSE(m_select->getOffButton()->isEnabled());
    EXPECT_GT(m_select->getOffButton()->getPosition().y, m_select->getOnButton()->getPosition().y);
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, ControlsTest, ::testing::Values(1, 2, 3));

} // namespace
} // namespace menutest
