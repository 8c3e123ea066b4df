// The run screen as it is drawn: frames drawn only on change against frames drawn
// every time, the progress bar's layers, the texts of every language and the
// frames of every shape with nothing outside them.

#include "RunScreenFixture.h"
#include "SceneGeometry.h"

#include "data/ExerciseTypes.h"
#include "data/LocalizedText.h"
#include "engine/QEngine.h"
#include "screens/run/SlideUnlockView.h"
#include "screens/run/TrainingController.h"
#include "screens/run/TrainingView.h"
#include "stage/Director.h"
#include "stage/NineSlice.h"
#include "stage/Renderer.h"

#include <functional>
#include <string_view>
#include <string>
#include <vector>

namespace runtest {
namespace {

size_t pixelHash(const stage::Renderer& renderer)
{
    const std::string_view pixels(reinterpret_cast<const char*>(renderer.data()),
                                  static_cast<size_t>(renderer.stride()) * renderer.height());
    return std::hash<std::string_view>{}(pixels);
}

class RunScreenDrawing : public RunScreenFixture {
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        makeDay({{ExerciseTypeWarmUp, 4}, {ExerciseTypeRun, 3}, {ExerciseTypeWalk, 3}, {ExerciseTypeCoolDown, 3}});
    }
    // One scripted workout, every frame shown by the renderer: the move-in, the
    // countdown, stages on the clock, a skip, the lock with its sweeping band and
    // the natural end. The picture of every frame, as a hash.
    std::vector<size_t> script(stage::Renderer& renderer)
    {
        std::vector<size_t> pictures;
        auto show = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
                frames(1.0 / 60);
                renderer.renderRunningScene();
                pictures.push_back(pixelHash(renderer));
            }
        };
        openScreen();
        show(1.5);
        startWorkout();
        show(5);
        tap(centreOf(view()->getNextExerciseButton()));
        show(1);
        tap(centreOf(view()->getLockButton()));
        show(9);
        return pictures;
    }
};

TEST_F(RunScreenDrawing, FramesDrawnOnChangeMatchFramesDrawnEveryTimePixelForPixel)
{
    stage::Renderer always;
    always.setDrawEveryFrame(true);
    const std::vector<size_t> expected = script(always);
    ASSERT_TRUE(view()->getIsLocked());
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);

    // The same workout again from the start, drawn only on change.
    TearDown();
    SetUp();
    stage::Renderer onChange;
    const std::vector<size_t> seen = script(onChange);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], expected[i]) << "frame " << i << " differs";
    EXPECT_EQ(always.frameCount(), expected.size());
    // The locked seconds animate every frame; the rest changes a few times a second.
    EXPECT_LT(onChange.frameCount(), always.frameCount() * 3 / 4) << "unchanged frames were drawn";
}

TEST_F(RunScreenDrawing, AnUnchangedScreenDrawsNothingUntilToldOtherwise)
{
    stage::Renderer renderer;
    openScreen();
    frames(1);
    startWorkout();
    tap(centreOf(view()->getStartButton())); // paused: nothing moves on screen
    frames(0.5);
    renderer.renderRunningScene();
    const uint64_t drawn = renderer.frameCount();
    for (int i = 0; i < 60; ++i) {
        frames(1.0 / 60);
        renderer.renderRunningScene();
    }
    EXPECT_EQ(renderer.frameCount(), drawn);

    // A host overlay (the map) says so from outside the tree.
    stage::Director::setNeedsRedraw();
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), drawn + 1);
    // A changed node, a touch, a different view size: each is one more frame.
    view()->getTimeLabel()->setString("12:34");
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), drawn + 2);
    press({5, 5});
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), drawn + 3);
    release({5, 5});
    frames(1.0 / 60);
    renderer.renderRunningScene();
    const uint64_t settled = renderer.frameCount();
    m_view->setFrameSize(480, 854);
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), settled + 1);
    EXPECT_EQ(renderer.height(), 854);
}

class RunScreenLayout : public RunScreenFixture {
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        makeDay(
            {{ExerciseTypeWarmUp, 300}, {ExerciseTypeRun, 60}, {ExerciseTypeWalk, 300}, {ExerciseTypeCoolDown, 300}});
    }
    void TearDown() override
    {
        LocalizedText::setLanguage(stage::LanguageType::English);
        RunScreenFixture::TearDown();
    }
};

TEST_F(RunScreenLayout, StageMarksLieUnderTheColouredSegments)
{
    openScreenAtOnce();
    startWorkout();
    tap(centreOf(view()->getNextExerciseButton()));
    frames(0.2);
    tap(centreOf(view()->getNextExerciseButton()));
    ASSERT_EQ(view()->getStatusSprites()->count(), 2u);
    stage::Node* progress = view()->getProgressNode();
    for (auto& child : progress->getChildren())
        EXPECT_EQ(child->getZOrder(), child->getTag() == TrainingView::BoundaryTag ? TrainingView::BoundaryZOrder
                                                                                   : TrainingView::SegmentZOrder);

    // Where two finished stages meet, the picture is the same with or without the
    // mark between them.
    stage::Renderer with, without;
    with.renderRunningScene();
    stage::Node* firstMark = nullptr;
    for (auto& child : progress->getChildren())
        if (child->getTag() == TrainingView::BoundaryTag) {
            firstMark = child;
            break;
        }
    ASSERT_NE(firstMark, nullptr);
    const stage::Point at = firstMark->convertToWorldSpace(
        {firstMark->getContentSize().width / 2, firstMark->getContentSize().height / 2});
    firstMark->setVisible(false);
    without.renderRunningScene();
    const float scale = m_view->getScaleX();
    const int x = static_cast<int>(at.x * scale), y = without.height() - static_cast<int>(at.y * scale);
    for (int dx = -3; dx <= 3; ++dx)
        EXPECT_EQ(with.pixelAt(x + dx, y), without.pixelAt(x + dx, y)) << "the mark shows at " << dx;
}

TEST_F(RunScreenLayout, TheOfTextSpeaksEveryLanguage)
{
    struct Case {
        const char* code;
        const char* of;
    };
    for (const Case& c : {Case{"en", "of"}, Case{"de", "von"}, Case{"fr", "sur"}, Case{"it", "di"}, Case{"es", "de"},
                          Case{"pt", "de"}, Case{"ru", "из"}, Case{"ja", "/"}, Case{"zh", "/"}, Case{"ko", "/"}}) {
        auto language = stage::parseLanguageCode(c.code);
        ASSERT_TRUE(language) << c.code;
        LocalizedText::setLanguage(*language);
        EXPECT_EQ(LocalizedText::get("RUN_SCREEN_OF_LABEL", "?"), c.of) << c.code;
    }
    LocalizedText::setLanguage(stage::LanguageType::French);
    openScreenAtOnce();
    startWorkout();
    frames(0.2);
    EXPECT_EQ(view()->getOfLabel()->getString(), "sur");
}

TEST_F(RunScreenLayout, EveryFrameShapeShowsEverythingInside)
{
    struct Case {
        int width, height;
        float headerY; // the class's row, raised by 88 only for the small class's 1136-pixel frame
        // The small class fills the frame and crops what overflows (its policy), so
        // its sides are not checked on its own frame; a frame that cuts more moves the
        // edge rows in, and they may hang out only as far as on the class's frame.
        bool checkInside = true;
        float sideSlack = 0;
    };
    for (const Case& c : {Case{320, 480, 443, false}, Case{360, 640, 443, true, 6}, Case{320, 1136, 443 + 88, false},
                          Case{480, 800, 728}, Case{640, 1136, 1175}, Case{720, 1280, 1175}, Case{1080, 1920, 1175}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        stage::Director::sharedDirector()->reset();
        useFrame(c.width, c.height);
        openScreenAtOnce();
        startWorkout();
        frames(0.2);
        TrainingView* v = view();
        ASSERT_NE(v, nullptr);
        const stage::Point origin = stage::Director::sharedDirector()->getVisibleOrigin();
        const stage::Size visible = stage::Director::sharedDirector()->getVisibleSize();
        auto expectInside = [&](const stage::Node* node) {
            if (!c.checkInside)
                return;
            const stage::Size size = node->getContentSize();
            const stage::Point low = node->convertToWorldSpace({0, 0});
            const stage::Point high = node->convertToWorldSpace({size.width, size.height});
            EXPECT_GE(low.x, origin.x - 1 - c.sideSlack) << node->getTag();
            EXPECT_GE(low.y, origin.y - 1);
            EXPECT_LE(high.x, origin.x + visible.width + 1 + c.sideSlack);
            EXPECT_LE(high.y, origin.y + visible.height + 1) << "off the top";
        };
        for (stage::Node* node : std::initializer_list<stage::Node*>{
                 v->getHeaderLabel(), v->getMusikButton(), v->getSettingsButton(), v->getTimeLeftLabel(),
                 v->getGpsTagLabel(), v->getGpsLevelIcon(), v->getTotalDistanceLabel(), v->getCurrentPaceLabel(),
                 v->getCenterView(), v->getTimeLabel(), v->getCurrentActionLabel(), v->getOfLabel(), v->getLockButton(),
                 v->getEndButton(), v->getNextExerciseButton(), v->getPreviousExerciseButton()})
            expectInside(node);
        EXPECT_EQ(v->getHeaderLabel()->getPositionY(), c.headerY);
        for (const stage::Node* button : {static_cast<const stage::Node*>(v->getMusikButton()),
                                          static_cast<const stage::Node*>(v->getSettingsButton())})
            EXPECT_FALSE(
                testsupport::overlap(testsupport::worldBox(v->getHeaderLabel()), testsupport::worldBox(button)));

        if (!c.checkInside) {
            m_scene = nullptr;
            continue;
        }
        // Locked: the slider's ends and its knob at the right limit are shown, and a
        // slide across the shown track unlocks.
        tap(centreOf(v->getLockButton()));
        ASSERT_TRUE(v->getIsLocked());
        auto* slider = dynamic_cast<SlideUnlockView*>(v->getBlockingNode()->getChildren().back().get());
        ASSERT_NE(slider, nullptr);
        SlideUnlockButton* knob = slider->getSlideButton();
        knob->setPositionX(knob->maximumX());
        expectInside(slider->getBackGround());
        expectInside(knob->getButImage());
        knob->setPositionX(knob->minimumX());
        const stage::Point grip = centreOf(knob);
        drag(grip, {grip.x + (knob->maximumX() - knob->minimumX()) * slider->getScale() + 10, grip.y});
        EXPECT_FALSE(v->getIsLocked());
        m_scene = nullptr;
    }
}

} // namespace
} // namespace runtest
