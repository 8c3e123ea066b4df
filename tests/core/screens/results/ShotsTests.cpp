// Pictures of the results, achievement and history screens in every screen class
// and on tall frames, for review (under $VELORA_SHOTS_DIR/results, else the
// temporary directory), with the layout checked: every text on the screen, the
// table's texts apart, the map inside the frame under the header bar.

#include "ResultsFixture.h"
#include "SceneGeometry.h"

#include "desktop/host/GpsUtilsHost.h"
#include "screens/achievements/AchievmentPopup.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/results/ResultsController.h"
#include "data/LocalizedText.h"
#include "stage/LanguageType.h"
#include "stage/Director.h"
#include "stage/Renderer.h"

#include <cstdlib>
#include <filesystem>

namespace resultstest {
namespace {

namespace fs = std::filesystem;

// Width and height in pixels. The test parameter is an index into this table, so a size added here
// gets its own run of every Shots test.
const std::pair<int, int> kFrames[] = {{320, 480}, {480, 800}, {720, 1280}, {360, 640}, {1080, 1920}};

// The variable is read on each call, and its value gets a "results" folder below it. Nothing is
// created here; shoot() makes the folders.
fs::path shotsDir()
{
    if (const char* dir = std::getenv("VELORA_SHOTS_DIR"))
        return fs::path(dir) / "results";
    return fs::temp_directory_path() / "velora-shots" / "results";
}

class Shots : public ResultsFixture, public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp chooses a 480 by 800 frame, so the parameter's frame has to be set after it
    // or it would be overwritten.
    void SetUp() override
    {
        ResultsFixture::SetUp();
        const auto [w, h] = kFrames[GetParam()];
        useFrame(w, h);
        // The map is drawn by the host and is not a node of the scene; without this overlay the
        // pictures would show a gap in its place. The setting is static, so it outlasts the test
        // unless it is cleared.
        stage::Renderer::setFrameOverlay(
            [](cairo_t* cr, int width, int height) { desktop::GpsUtilsHost::shared().drawMap(cr, width, height); });
    }
    void TearDown() override
    {
        // Cleared before the base TearDown resets the map host that the overlay draws from, and so
        // that later tests do not render with it.
        stage::Renderer::setFrameOverlay(nullptr);
        ResultsFixture::TearDown();
    }
    // Renders the scene now running, so call it after the frames that bring the wanted state. The
    // frame size is part of the name, as in "achievement-480x800.png", which keeps the runs for
    // different frames from overwriting each other.
    void shoot(const std::string& name)
    {
        const auto [w, h] = kFrames[GetParam()];
        fs::create_directories(shotsDir());
        const fs::path file = shotsDir() / (name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        stage::Renderer renderer;
        renderer.renderRunningScene();
        EXPECT_TRUE(renderer.snapshot(file.string())) << file;
    }
    // Converts two opposite corners, so the scale and position of all parents are included and
    // boxes from different parents can be compared. It holds for nodes that are not rotated; a
    // turned node would need all four corners.
    static stage::Rect worldBox(const stage::Node* node)
    {
        const stage::Size size = node->getContentSize();
        const stage::Point a = node->convertToWorldSpace({0, 0}),
                           b = node->convertToWorldSpace({size.width, size.height});
        return {a, {b.x - a.x, b.y - a.y}};
    }
    // Measures against the visible area and not the whole design, because a frame of another shape
    // cuts part of the design away and the visible origin is then not zero. Half a point of slack
    // absorbs rounding.
    void expectOnScreen(const stage::Node* node, const char* what)
    {
        auto* director = stage::Director::sharedDirector();
        const stage::Point o = director->getVisibleOrigin();
        const stage::Size s = director->getVisibleSize();
        const stage::Rect box = worldBox(node);
        EXPECT_GE(box.getMinX(), o.x - 0.5f) << what;
        EXPECT_LE(box.getMaxX(), o.x + s.width + 0.5f) << what;
        EXPECT_GE(box.getMinY(), o.y - 0.5f) << what;
        EXPECT_LE(box.getMaxY(), o.y + s.height + 0.5f) << what;
    }
};

// Eight points, shared out as two, three and three over the outdoor stages, so the map gets a path
// through all of them.
const std::vector<std::pair<double, double>> kLoop = {
    {52.5200, 13.4000}, {52.5210, 13.4010}, {52.5225, 13.4030}, {52.5230, 13.4060},
    {52.5220, 13.4080}, {52.5205, 13.4070}, {52.5195, 13.4040}, {52.5200, 13.4005},
};

TEST_P(Shots, ResultsOutdoorAndIndoorAndTheMedal)
{
    const int outdoor = storeWorkout({{0, 300, 500, {kLoop[0], kLoop[1]}},
                                      {4, 600, 1500, {kLoop[2], kLoop[3], kLoop[4]}},
                                      {3, 300, 400, {kLoop[5], kLoop[6], kLoop[7]}}});
    ResultsController* results = openResults(outdoor, false);
    ASSERT_NE(results, nullptr);
    ResultsControllerView* view = results->getView();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            expectOnScreen(view->getValueLabel(row, column), "value");
            expectOnScreen(view->getTagLabel(row, column), "tag");
            // Compares each value with its left neighbour, so both adjacent pairs in a row are
            // checked once. Long figures in a narrow frame are the case that would run together.
            if (column > 0) {
                EXPECT_FALSE(worldBox(view->getValueLabel(row, column))
                                 .intersectsRect(worldBox(view->getValueLabel(row, column - 1))))
                    << row << "," << column;
            }
        }
    for (const stage::Node* node : {static_cast<const stage::Node*>(view->getHeaderLabel()),
                                    static_cast<const stage::Node*>(view->getCloseButton()),
                                    static_cast<const stage::Node*>(view->getShowAchButton()),
                                    static_cast<const stage::Node*>(view->getStatisticLabel())})
        expectOnScreen(node, "element");
    expectOnScreen(view->getShareButton(), "share button");
    // The section labels keep the design's margin, a sixteenth of its width, from the visible edge.
    const float margin = stage::Director::sharedDirector()->getWinSize().width / 16;
    for (const stage::Node* label : {view->getStatisticLabel(), view->getTotalLabel()})
        EXPECT_NEAR(worldBox(label).getMinX(), testsupport::leftEdgeWithDesignMargin(margin), 0.5f);
    // Bar buttons moved in from a cut edge take their width from the header.
    for (const stage::Node* edge : {static_cast<const stage::Node*>(view->getCloseButton()),
                                    static_cast<const stage::Node*>(view->getShowAchButton())})
        EXPECT_FALSE(worldBox(view->getHeaderLabel()).intersectsRect(worldBox(edge)));
    // The shown text must equal the full one: the header may shrink to make room for the bar
    // buttons, but not lose letters.
    EXPECT_EQ(view->getHeaderLabel()->getString(), view->getHeaderLabel()->getFullString());
    const auto& map = desktop::GpsUtilsHost::shared().map();
    const auto [w, h] = kFrames[GetParam()];
    // An ASSERT, since the insets checked below mean nothing without a map on show.
    ASSERT_TRUE(map.shown);
    EXPECT_GE(map.top, 0);
    EXPECT_GE(map.bottom, 0);
    // The map ends above the statistics label.
    const stage::Point statistics
        = m_view->convertDesignPointToFrame({0, worldBox(view->getStatisticLabel()).getMaxY()});
    // map.bottom is an inset from the frame's lower edge, so h - map.bottom is where the map ends,
    // counted from the top: an inset of 300 in a frame 800 high gives 500. The label's top edge is
    // converted to the same frame pixels before the two are compared, with one pixel allowed.
    EXPECT_LE(h - map.bottom, statistics.y + 1);
    EXPECT_LE(map.left + map.right, w);
    shoot("results-outdoor");

    // Opened from the history, the screen does not show the medal by itself, so it is asked for.
    // After 1.3 s the card is in and has not yet begun to leave, which is the moment for the
    // picture.
    results->showAchPressed();
    frames(1.3);
    ASSERT_NE(results->getAchPopup(), nullptr);
    expectOnScreen(results->getAchPopup()->getAchBackSprite(), "medal card");
    shoot("achievement");

    const int indoor = storeWorkout({{0, 300, 0}, {4, 600, 0}, {3, 300, 0}});
    // From here on results is the new screen; view still points into the outdoor one and must not
    // be used again.
    results = openResults(indoor, false);
    EXPECT_TRUE(results->getView()->getNoMapLabel()->isVisible());
    expectOnScreen(results->getView()->getNoMapLabel(), "no-map label");
    // The picture is drawn before its label, not over it.
    EXPECT_LT(results->getView()->getNoMapSprite()->getZOrder(), results->getView()->getNoMapLabel()->getZOrder());
    shoot("results-indoor");
}

// Takes the list through three states in one run. The history is opened a second time after the
// workouts are stored, so the filled list is read by a new screen and not by the one that opened
// empty.
TEST_P(Shots, HistoryEmptyFilledAndEditing)
{
    TrainingLogsController* history = openHistory();
    ASSERT_NE(history, nullptr);
    shoot("history-empty");
    // The workouts differ in every figure and lie a day apart: 1200, 1500 and 1800 s, with 2500,
    // 3200 and 3900 m.
    for (int i = 0; i < 3; ++i)
        storeWorkout({{4, 1200 + 300 * i, 2500 + 700 * i}}, 100, 1700000000 + i * 86400);
    history = openHistory();
    TrainingLogsView* view = history->getView();
    for (const stage::Node* node : {static_cast<const stage::Node*>(view->getTotalDistanceLabel()),
                                    static_cast<const stage::Node*>(view->getTotalDurationLabel()),
                                    static_cast<const stage::Node*>(view->getEditButton()),
                                    static_cast<const stage::Node*>(view->getHeaderLabel())})
        expectOnScreen(node, "element");
    // (On a frame that cuts the rows the list is scaled to the visible width.)
    EXPECT_LE(view->getTableView()->getPositionY()
                  + view->getTableView()->getViewSize().height * view->getTableView()->getScaleY(),
              worldBox(view->getTotalDistanceTagLabel()).getMinY() + 1);
    shoot("history-3");
    tap(centreOf(view->getEditButton()));
    // Fetched after the tap on the edit button, so that it is the cell in use while editing; the
    // null check covers a row the table has not built.
    auto* first = dynamic_cast<QTrainingLogCell*>(view->getTableView()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    // Editing moves the rows right: the round delete buttons and the pace stay shown.
    frames(0.5);
    expectOnScreen(first->getRoundDeleteButton(), "round delete button");
    expectOnScreen(first->getSpeedLabel(), "pace");
    expectOnScreen(first->getDateLabel(), "date");
    // The button has moved with its row, so its centre is worked out now, after the half second,
    // and not before the edit tap.
    tap(centreOf(first->getRoundDeleteButton()));
    frames(0.5);
    shoot("history-edit");
}

// "Schließen" is the longest translation of the close button's title.
TEST_P(Shots, TheGermanCloseTitleFitsItsRoundButton)
{
    LocalizedText::setLanguage(stage::LanguageType::German);
    // The language is a global setting. Restoring it in a destructor covers the ASSERTs below as
    // well, which leave the test early and would otherwise leave German on for later tests.
    struct BackToEnglish {
        ~BackToEnglish() { LocalizedText::setLanguage(stage::LanguageType::English); }
    } backToEnglish;
    struct Screen {
        const char* name;
        stage::Button* close;
    };
    TrainingLogsController* history = openHistory();
    ASSERT_NE(history, nullptr);
    // Held: the history screen goes when the results open.
    const stage::RefPtr<stage::Button> historyClose = history->getView()->getCloseButton();
    // Screen holds a plain pointer; historyClose keeps the button alive until the loop has used
    // it.
    const Screen historyScreen{"history", historyClose};
    ResultsController* results = openResults(storeWorkout({{0, 300, 0}, {4, 600, 0}, {3, 300, 0}}), false);
    ASSERT_NE(results, nullptr);
    for (const Screen& screen : {historyScreen, Screen{"results", results->getView()->getCloseButton()}}) {
        const stage::Label* title = screen.close->getTitleLabelForState(stage::ControlState::Normal);
        ASSERT_NE(title, nullptr) << screen.name;
        EXPECT_EQ(title->getString(), "Schließen") << screen.name;
        // Both boxes go through the same button, so their relation holds even for the history
        // button, whose screen is no longer running. The limits are the picture's left and right
        // edges, since a long word overflows sideways.
        const stage::Rect titleBox = worldBox(title);
        const stage::Rect picture = worldBox(screen.close->getBackgroundSpriteForState(stage::ControlState::Normal));
        EXPECT_GE(titleBox.getMinX(), picture.getMinX()) << screen.name;
        EXPECT_LE(titleBox.getMaxX(), picture.getMaxX()) << screen.name;
    }
    shoot("results-german");
}

// Range leaves out its end, so the indices run from 0 to 4 for the five frames. The names come
// from the size, such as "320x480", because gtest accepts just letters, digits and underscores
// there and a failure then tells its frame.
INSTANTIATE_TEST_SUITE_P(Frames, Shots, ::testing::Range(0, int(std::size(kFrames))), [](const auto& testInfo) {
    return std::to_string(kFrames[testInfo.param].first) + "x" + std::to_string(kFrames[testInfo.param].second);
});

} // namespace
} // namespace resultstest
