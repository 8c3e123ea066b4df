/*
 * Builds the run screen's nodes, places them from a table of positions and fonts, and turns taps
 * into delegate calls. init creates the nodes, applyLayout must then place them and set the ends
 * of the progress bar, and onEnter fills in what depends on the workout, including the stage marks
 * on the bar. From then on the controller writes the changing texts, while this class draws the
 * finished stages and the dial. Locking covers the screen through one blocking node and moves a
 * few elements; unLocked undoes those steps, so the two methods must be changed together.
 */
#include "screens/run/TrainingView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "data/QTrainingExercise.h"
#include "data/TextFormat.h"
#include "engine/Analytics.h"
#include "engine/PlatformUtils.h"
#include "screens/run/SlideUnlockView.h"
#include "screens/run/TrainingController.h"
#include "stage/NineSlice.h"
#include "stage/TextureCache.h"
#include "screens/run/QImageManipulation.h"

#include <algorithm>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";
// Points of clear space between the time left and its title.
constexpr float MinimumInkGap = 2;

KVLabelTTF* makeLabel(const char* text, const char* font, float size) { return KVLabelTTF::create(text, font, size); }

} // namespace

TrainingView::~TrainingView() = default;

// Jog and run share the red ring. An unknown kind gives null, which makes setRoundProgress leave
// the dial and the mode icon as they are.
const char* TrainingView::ringPictureForKind(int kind)
{
    switch (kind) {
    case ExerciseTypeWarmUp: return "center-yellow.png";
    case ExerciseTypeJog: return "center-red.png";
    case ExerciseTypeWalk: return "center-green.png";
    case ExerciseTypeCoolDown: return "center-blue.png";
    case ExerciseTypeRun: return "center-red.png";
    default: return nullptr;
    }
}

const char* TrainingView::iconPictureForKind(int kind)
{
    switch (kind) {
    case ExerciseTypeWarmUp: return "main-run/fast-walk-icon.png";
    case ExerciseTypeJog: return "main-run/jog-icon.png";
    case ExerciseTypeWalk: return "main-run/walk-icon.png";
    case ExerciseTypeCoolDown: return "main-run/fast-walk-icon.png";
    case ExerciseTypeRun: return "main-run/runner-icon.png";
    default: return nullptr;
    }
}

// The picture depends on the kind of stage alone, not on its place in the bar. For an unknown kind
// updateCurrentProgress draws no segment.
const char* TrainingView::segmentPictureForKind(int kind)
{
    switch (kind) {
    case ExerciseTypeWarmUp: return "main-run/progress-yellow-begin.png";
    case ExerciseTypeJog:
    case ExerciseTypeRun: return "main-run/progress-red-mid.png";
    case ExerciseTypeWalk: return "main-run/progress-green-mid.png";
    case ExerciseTypeCoolDown: return "main-run/progress-blue-end.png";
    default: return nullptr;
    }
}

const char* TrainingView::gpsPictureForAccuracy(int accuracy)
{
    switch (accuracy) {
    case LocationAccuracyExcellent: return "main-run/gps_exellent.png";
    case LocationAccuracyGood: return "main-run/gps_good.png";
    case LocationAccuracyLow: return "main-run/gps_low.png";
    case LocationAccuracyNone: return "main-run/gps_none.png";
    default: return nullptr;
    }
}

bool TrainingView::init()
{
    if (!stage::Layer::init())
        return false;
    m_isLocked = false;
    m_isFinishScheduled = false;

    m_background = stage::Sprite::create("main-run-back.jpg");
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition(0, 0);
    addChild(m_background, -1);

    // Makes a button, ties its release inside the button to one of the view's methods and adds it
    // as a child. The order of these calls is also the drawing order, which the blocking node
    // below relies on.
    auto addButton = [this](stage::RefPtr<stage::Button>& slot, void (TrainingView::*action)()) {
        slot = stage::Button::create();
        if (!slot)
            return false;
        slot->addTargetWithActionForControlEvents(
            this, [this, action](stage::Ref*, stage::ControlEvent) { (this->*action)(); },
            stage::ControlEvent::TouchUpInside);
        addChild(slot);
        return true;
    };

    m_headerLabel = makeLabel("", BoldFont, 20);
    addChild(m_headerLabel);
    if (!addButton(m_musikButton, &TrainingView::musikButtonPressed)
        || !addButton(m_settingsButton, &TrainingView::settingsButtonPressed)
        || !addButton(m_nextExerciseButton, &TrainingView::nextExerciseButtonPressed)
        || !addButton(m_previousExerciseButton, &TrainingView::previousExerciseButtonPressed)
        || !addButton(m_endButton, &TrainingView::endButtonPressed)
        || !addButton(m_lockButton, &TrainingView::lockButtonPressed))
        return false;
    // Holds the stage marks and the coloured segments. It is added before the blocking node, so
    // locking dims the bar too.
    m_progressNode = stage::Node::create();
    addChild(m_progressNode);
    // When locked it dims what was added before it; the dial, the start button and
    // the texts added after it stay readable on top.
    m_blockingNode = stage::Node::create();
    addChild(m_blockingNode);
    m_centerView = stage::Sprite::create();
    addChild(m_centerView);
    if (!addButton(m_startButton, &TrainingView::startButtonPressed))
        return false;
    m_currentModeIcon = stage::Sprite::create("main-run/runner-icon.png");
    m_workoutStateIcon = stage::Sprite::create("main-run/play-musik-but.png");
    m_gpsLevelIcon = stage::Sprite::create("main-run/gps_none.png");
    m_currentDistanceIcon = stage::Sprite::create("main-run/distance-icon.png");
    m_currentSpeedIcon = stage::Sprite::create("main-run/speed-icon.png");
    m_timeLeftIcon = stage::Sprite::create("main-run/time-left-icon.png");
    for (stage::Sprite* sprite : {m_currentModeIcon.get(), m_workoutStateIcon.get(), m_gpsLevelIcon.get(),
                                  m_currentDistanceIcon.get(), m_currentSpeedIcon.get(), m_timeLeftIcon.get()})
        addChild(sprite);

    const std::string gps = LocalizedText::get("GPS", "GPS");
    const std::string of = LocalizedText::get("RUN_SCREEN_OF_LABEL", "of");
    const std::string left = LocalizedText::get("TIME_LEFT", "Left");
    m_gpsTagLabel = makeLabel(gps.c_str(), BoldFont, 18);
    m_timeLeftLabel = makeLabel("", BoldFont, 18);
    // Matches the first number of the controller's countdown, which takes over this label.
    m_timeLabel = makeLabel("3", BoldFont, 45);
    m_currentActionLabel = makeLabel("", PlainFont, 23);
    m_totalDistanceLabel = makeLabel("", BoldFont, 18);
    m_totalDistanceTagLabel = makeLabel("", PlainFont, 12);
    m_ofLabel = makeLabel(of.c_str(), PlainFont, 20);
    m_curExerciseLabel = makeLabel("", BoldFont, 20);
    m_totalExerciseLabel = makeLabel("", BoldFont, 20);
    m_currentPaceLabel = makeLabel("", BoldFont, 18);
    m_currentPaceTagLabel = makeLabel("", PlainFont, 12);
    m_timeLeftTitle = makeLabel(left.c_str(), PlainFont, 24);
    for (KVLabelTTF* label :
         {m_gpsTagLabel.get(), m_timeLeftLabel.get(), m_timeLabel.get(), m_currentActionLabel.get(),
          m_totalDistanceLabel.get(), m_totalDistanceTagLabel.get(), m_ofLabel.get(), m_curExerciseLabel.get(),
          m_totalExerciseLabel.get(), m_currentPaceLabel.get(), m_currentPaceTagLabel.get(), m_timeLeftTitle.get()}) {
        if (!label)
            return false;
        addChild(label);
    }
    return m_headerLabel != nullptr;
}

void TrainingView::setButtonPictures(stage::Button* button, const char* normal, const char* pressed)
{
    button->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::Sprite::create(pressed), stage::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->setZoomOnTouchDown(false);
}

// Runs at each entry, so header, stage count and marks follow the plan the delegate has by then.
// Without a delegate the header gets week 0 and day 0, and the count shows 0.
void TrainingView::onEnter()
{
    stage::Layer::onEnter();
    const auto [week, day] = m_delegate ? m_delegate->weekAndDay() : std::pair(0, 0);
    m_headerLabel->setString(TextFormat::runHeader(week, day).c_str());
    auto* stages = m_delegate ? m_delegate->plannedStages() : nullptr;
    m_totalExerciseLabel->setString(std::to_string(stages ? static_cast<int>(stages->count()) : 0).c_str());
    addBoundaryMarks();
}

// Puts a mark where each stage but the last ends, in proportion to planned time. With the bar from
// x 20 to 300 and stages of 300, 600 and 300 seconds, the sums 300 and 900 of 1200 give marks at
// 90 and 230. Fewer than two stages, no planned time or unset bar ends give no marks.
void TrainingView::addBoundaryMarks()
{
    // Entering again (back from a panel) must not stack a second set of marks.
    while (stage::Node* old = m_progressNode->getChildByTag(BoundaryTag))
        old->removeFromParent();
    auto* stages = m_delegate ? m_delegate->plannedStages() : nullptr;
    const int total = m_delegate ? m_delegate->plannedSeconds() : 0;
    if (!stages || stages->count() < 2 || total <= 0 || !m_firstProgressPoint || !m_lastProgressPoint)
        return;
    const stage::Point first = *m_firstProgressPoint;
    const int span = static_cast<int>(m_lastProgressPoint->x - first.x);
    int sum = 0;
    // Stops one stage short, because the last stage ends where the bar does and needs no mark.
    for (size_t i = 0; i + 1 < stages->count(); ++i) {
        sum += stages->at(i)->getDuration();
        auto* mark = stage::Sprite::create(BoundaryPicture);
        mark->setAnchorPoint({0.5f, 0.5f});
        mark->setPosition(static_cast<float>(static_cast<int>(first.x + static_cast<double>(sum) / total * span)),
                          first.y);
        // Under the segments: a finished stage's colour covers its marks.
        m_progressNode->addChild(mark, BoundaryZOrder, BoundaryTag);
    }
}

// Removes the old segments and draws one for each finished stage. Each starts where the one before
// ended, and the ends come from the running sum, so rounding does not add up. With the bar from x
// 20 to 300 the width is 281: after 300 of 1200 seconds the first segment ends at 90, and after
// 900 the second runs from 90 to 230.
void TrainingView::updateCurrentProgress()
{
    if (!m_statusSprites)
        m_statusSprites = stage::Array<stage::Node>::create();
    for (auto& sprite : *m_statusSprites)
        sprite->removeFromParent();
    m_statusSprites->clear();
    if (!m_firstProgressPoint || !m_lastProgressPoint)
        return;

    // Four kinds cover the five, since run uses the same picture as jog. This follows the removal
    // of the old segments; the new ones below ask for their pictures again.
    auto* textures = stage::TextureCache::getInstance();
    for (int kind : {ExerciseTypeWarmUp, ExerciseTypeJog, ExerciseTypeWalk, ExerciseTypeCoolDown})
        textures->removeTextureForKey(segmentPictureForKind(kind));

    auto* stages = m_delegate ? m_delegate->plannedStages() : nullptr;
    const int total = m_delegate ? m_delegate->plannedSeconds() : 0;
    if (!stages || total <= 0)
        return;
    const stage::Point first = *m_firstProgressPoint;
    const int width = static_cast<int>(m_lastProgressPoint->x - first.x + 1);
    int x = static_cast<int>(first.x);
    int sum = 0;
    // The index can equal the stage count once the last stage is over, and the limit keeps the
    // loop inside the array. The current stage itself is not drawn, as the loop stops before it.
    const int done = std::min(m_delegate->currentStageIndex(), static_cast<int>(stages->count()));
    for (int i = 0; i < done; ++i) {
        QTrainingExercise* stageDone = stages->at(static_cast<size_t>(i));
        sum += stageDone->getDuration();
        const int next = static_cast<int>(first.x + static_cast<double>(width) * sum / total);
        const char* picture = segmentPictureForKind(stageDone->getExerciseType());
        auto* segment = picture ? stage::NineSlice::create(picture) : nullptr;
        if (segment) {
            segment->setPreferredSize({static_cast<float>(next - x), segment->getOriginalSize().height});
            segment->setAnchorPoint({0, 0.5f});
            segment->setPosition(static_cast<float>(x), first.y);
            m_progressNode->addChild(segment, SegmentZOrder);
            m_statusSprites->add(segment);
        }
        // Moves on even when no segment was drawn, so a stage without a picture leaves a gap of
        // its own length and the later ones keep their places.
        x = next;
    }
}

// Turns the fraction into whole degrees of ring: 0.25 gives 90 and 1 gives 360. If no masked
// picture comes back, the dial keeps its last one while the icon is still updated.
void TrainingView::setRoundProgress(ExerciseTypes kind, float fraction)
{
    const char* ring = ringPictureForKind(kind);
    const char* icon = iconPictureForKind(kind);
    if (!ring || !icon)
        return;
    const int angle = static_cast<int>(fraction * 360);
    if (stage::Texture2D* arc = QImageManipulation::getMaskedRoundedImage(ring, angle))
        m_centerView->setTexture(arc);
    m_modePicture.show(m_currentModeIcon, icon);
}

void TrainingView::setLocationAccuracy(LocationAccuracyTypes accuracy)
{
    if (const char* picture = gpsPictureForAccuracy(accuracy))
        m_gpsPicture.show(m_gpsLevelIcon, picture);
}

void TrainingView::startButtonPressed()
{
    if (m_delegate)
        m_delegate->startPauseButtonPressed();
}

// The flag is set before the delegate is called, so a second tap cannot raise a second question.
// The controller clears it when the answer is "No" or the question could not be made; until then
// the end button does nothing.
void TrainingView::endButtonPressed()
{
    if (m_isFinishScheduled)
        return;
    m_isFinishScheduled = true;
    if (m_delegate)
        m_delegate->finishPressed(0);
}

void TrainingView::musikButtonPressed()
{
    if (m_delegate)
        m_delegate->showPlayerButtonPressed();
}

void TrainingView::settingsButtonPressed()
{
    if (m_delegate)
        m_delegate->showSettingsButtonPressed();
}

// The button goes off until the controller's next refresh, so a quick double tap does not skip two
// stages. The bar is redrawn after the delegate call, because it reads the new stage index from
// there.
void TrainingView::nextExerciseButtonPressed()
{
    m_nextExerciseButton->setEnabled(false);
    if (m_delegate)
        m_delegate->nextStageButtonPressed();
    updateCurrentProgress();
}

void TrainingView::previousExerciseButtonPressed()
{
    m_previousExerciseButton->setEnabled(false);
    if (m_delegate)
        m_delegate->previousStageButtonPressed();
    updateCurrentProgress();
}

// Touches go off for the whole view before the slider is added, which leaves the slider as the way
// back. The mode icon takes the middle of the dial as the state icon disappears. The cover
// pictures and the slider become children of the blocking node, so unLocked can drop them
// together.
void TrainingView::lockButtonPressed()
{
    m_isLocked = true;
    centralizeCurrentModeIcon();
    m_workoutStateIcon->setVisible(false);
    UIUtils::setTouchesEnabledForNodeAndChilds(this, false);
    Analytics::logEvent("LOCKED_BUTTON_PRESSED_EVENT");
    PlatformUtils::preventAutolock(true);
    // FIXME: hide the advert banner here once the advert facade exists.

    auto* back = stage::Sprite::create(BlockedBackPicture);
    m_blockingNode->setContentSize(back->getContentSize());
    back->setAnchorPoint({0, 0});
    back->setPosition(0, 0);
    m_blockingNode->addChild(back);
    auto* underground = stage::Sprite::create(BlockedUndergroundPicture);
    // The blocking node sits at the origin with its anchor at the corner, so the dial's own
    // position can be used here unchanged.
    underground->setAnchorPoint(m_centerView->getAnchorPoint());
    underground->setPosition(m_centerView->getPosition());
    m_blockingNode->addChild(underground);

    // The disabled state needs the picture too: the controller disables this button when the
    // workout finishes, which can happen while the screen is locked.
    for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Disabled})
        m_startButton->setBackgroundSpriteForState(stage::Sprite::create(CenterCircleBlockedPicture), state);
    m_startButton->moveBy({0, m_layout.startButtonLift});

    // Added after touches went off, so the slider alone takes them.
    if (SlideUnlockView* slider = createSlideUnlockView()) {
        slider->setAnchorPoint({0, 0});
        slider->setPosition(0, m_layout.sliderY);
        // A frame that cuts more of the sides shows the slider smaller, as the class's
        // own frame shows it: its arrows and the knob's right limit stay in.
        if (UIUtils::cutBeyondDesignFrame() > 0) {
            // Anchoring at the middle of the bottom edge makes the slider shrink evenly from both
            // sides. Half its width as x keeps the left edge at 0 before shrinking: a slider 320
            // wide is placed at 160.
            slider->setAnchorPoint({0.5f, 0});
            slider->setPosition(slider->getContentSize().width / 2, m_layout.sliderY);
            UIUtils::fitInsideVisibleWidth(slider, 0, UIUtils::widthShownByDesignFrame());
        }
        slider->setDelegate(this);
        m_blockingNode->addChild(slider, 1);
    }
}

// Undoes lockButtonPressed: pictures, lift, icons, cover and touches. The lift is taken back by
// the same amount, so m_layout must not change while locked. If the workout ended meanwhile, the
// controller's next refresh hides the state icon and centres the mode icon again, and then
// schedules the results.
void TrainingView::unLocked()
{
    for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Disabled})
        m_startButton->setBackgroundSpriteForState(stage::Sprite::create(CenterCirclePicture), state);
    m_startButton->moveBy({0, -m_layout.startButtonLift});

    deCentralizeCurrentModeIcon();
    m_workoutStateIcon->setVisible(true);
    m_blockingNode->removeAllChildren();
    UIUtils::setTouchesEnabledForNodeAndChilds(this, true);
    Analytics::logEvent("UNLOCK_SLIDER_DONE_EVENT");
    PlatformUtils::preventAutolock(false);
    m_isLocked = false;
    // FIXME: show the advert banner again here once the advert facade exists.
}

// The icon is anchored at its right edge, so half its width is added to centre it: with the dial
// at x 160 and an icon 40 wide, the right edge goes to 180 and the icon spans 140 to 180. It sets
// a fixed place and does not shift the icon, so the controller may call it at each refresh.
void TrainingView::centralizeCurrentModeIcon()
{
    m_currentModeIcon->setPositionX(m_layout.dial.x + m_currentModeIcon->getContentSize().width / 2);
}

void TrainingView::deCentralizeCurrentModeIcon() { m_currentModeIcon->setPositionX(m_layout.modeIcon.x); }

namespace {

// A frame that cuts more of the sides than the class's own frame moves the rows
// at either edge in by that much; the middle keeps its places.
TrainingView::Layout insetForCutFrame(TrainingView::Layout in)
{
    const float cut = UIUtils::cutBeyondDesignFrame();
    if (cut <= 0)
        return in;
    // Elements at the left edge move right and those in the list below move left. With a cut of
    // 12, a left button at 30 goes to 42 and a right one at 290 goes to 278. A new element near an
    // edge has to join one of the lists.
    for (stage::Point* p : {&in.firstProgress, &in.musicButton, &in.timeLeftIcon, &in.timeLeftTitle, &in.timeLeftValue,
                            &in.distanceIcon, &in.distanceValue, &in.distanceTag, &in.previousButton, &in.lockButton})
        p->x += cut;
    for (stage::Point* p : {&in.lastProgress, &in.settingsButton, &in.gpsTag, &in.gpsIcon, &in.speedIcon, &in.paceValue,
                            &in.paceTag, &in.nextButton, &in.endButton})
        p->x -= cut;
    return in;
}

} // namespace

// Needs the nodes made by init and has to run before the view enters, because addBoundaryMarks
// reads the bar's ends set here. Fonts and anchors are set before anything is measured, since the
// measured sizes and edges depend on them.
bool TrainingView::applyLayout(const Layout& designLayout)
{
    const Layout layout = insetForCutFrame(designLayout);
    // The moved places are kept, not the ones passed in, so locking and placeStageNumbers work
    // from where things really are.
    m_layout = layout;
    // Raises a point only if the layout asks for it, and only where a place below is wrapped in
    // this call; the others are used as given.
    auto tall = [&layout](stage::Point p) {
        return layout.raiseOnTallFrame ? UIUtils::getIphone5PointInSmallClass(p.x, p.y) : p;
    };
    auto place = [](stage::Node* node, stage::Point anchor, stage::Point position) {
        node->setAnchorPoint(anchor);
        node->setPosition(position);
    };
    const stage::Point centre{0.5f, 0.5f};
    const stage::Color3B black{0, 0, 0};
    const stage::Color3B blue{18, 91, 119};

    const stage::Size area = m_background->getContentSize();
    // Both nodes share the layer's origin, so their children can use the same coordinates as the
    // layer's own.
    for (stage::Node* cover : {m_progressNode.get(), m_blockingNode.get()}) {
        cover->setContentSize(area);
        place(cover, {0, 0}, {0, 0});
    }
    setFirstProgressPoint(layout.firstProgress);
    setLastProgressPoint(layout.lastProgress);

    setButtonPictures(m_musikButton, "main-run/music-but.png", "main-run/music-but-pressed.png");
    place(m_musikButton, centre, tall(layout.musicButton));
    setButtonPictures(m_settingsButton, "main-run/set-but.png", "main-run/set-but-pressed.png");
    place(m_settingsButton, centre, tall(layout.settingsButton));
    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setMaxSize(layout.headerMax);
    place(m_headerLabel, centre, tall(layout.header));
    m_headerLabel->addShadow(black, 90, 0, -1);
    // Moved in, the bar's buttons take width from the header.
    const float headerRoom = std::min(UIUtils::widthClearOf(m_headerLabel->getPositionX(), m_musikButton),
                                      UIUtils::widthClearOf(m_headerLabel->getPositionX(), m_settingsButton));
    // The limit is only ever made narrower than the layout's. The room is measured to both buttons
    // and the smaller one counts, because the centred header grows to both sides; the buttons must
    // be placed before this.
    if (headerRoom < layout.headerMax.width)
        m_headerLabel->setMaxSize({headerRoom, layout.headerMax.height});

    place(m_timeLeftIcon, centre, layout.timeLeftIcon);
    m_timeLeftTitle->setFontSize(layout.timeLeftTitleFont);
    m_timeLeftTitle->setHorizontalAlignment(stage::TextHAlignment::Left);
    place(m_timeLeftTitle, {0, 1}, tall(layout.timeLeftTitle));
    m_timeLeftLabel->setFontSize(layout.timeLeftValueFont);
    place(m_timeLeftLabel, {0, 0}, tall(layout.timeLeftValue));
    // Ideographs fill their line to the top: such a title moves down off the value
    // (measured on a sample value, as the real one comes later).
    if (auto* sample
        = KVLabelTTF::create(TextFormat::fillNumbers(LocalizedText::get("TIME_LEFT_VALUE", "%d min"), {88}), BoldFont,
                             layout.timeLeftValueFont)) {
        // The value is anchored at its bottom, so its position plus the sample's lowest ink gives
        // the lower edge of the digits. The title's box and ink give its upper edge. If these are
        // at 30 and 29.5, the gap is 0.5 and the title moves down by 1.5 to reach the minimum of
        // 2.
        const float valueInkBottom = m_timeLeftLabel->getPositionY() + sample->getInkRect().getMinY();
        const float titleInkTop = m_timeLeftTitle->boundingBox().getMinY() + m_timeLeftTitle->getInkRect().getMaxY();
        if (valueInkBottom - titleInkTop < MinimumInkGap)
            m_timeLeftTitle->setPositionY(m_timeLeftTitle->getPositionY()
                                          - (MinimumInkGap - (valueInkBottom - titleInkTop)));
    }

    m_gpsTagLabel->setFontSize(layout.gpsTagFont);
    m_gpsTagLabel->setHorizontalAlignment(stage::TextHAlignment::Right);
    place(m_gpsTagLabel, {1, 0.5f}, tall(layout.gpsTag));
    place(m_gpsLevelIcon, centre, layout.gpsIcon);

    place(m_currentDistanceIcon, centre, layout.distanceIcon);
    place(m_currentSpeedIcon, centre, layout.speedIcon);
    // Anchor and alignment go together: distance texts keep their left edge and pace texts their
    // right edge, so longer values grow towards the middle of the screen.
    struct Row {
        KVLabelTTF* label;
        float font;
        stage::TextHAlignment alignment;
        stage::Point anchor, position;
    };
    for (const Row& row :
         {Row{m_totalDistanceLabel, layout.valueFont, stage::TextHAlignment::Left, {0, 0}, layout.distanceValue},
          Row{m_totalDistanceTagLabel, layout.tagFont, stage::TextHAlignment::Left, {0, 0}, layout.distanceTag},
          Row{m_currentPaceLabel, layout.valueFont, stage::TextHAlignment::Right, {1, 0}, layout.paceValue},
          Row{m_currentPaceTagLabel, layout.tagFont, stage::TextHAlignment::Right, {1, 0}, layout.paceTag}}) {
        row.label->setFontSize(row.font);
        row.label->setHorizontalAlignment(row.alignment);
        place(row.label, row.anchor, row.position);
        row.label->addShadow(black, 255, 0, -1);
    }

    m_currentActionLabel->setFontSize(layout.stageNameFont);
    m_currentActionLabel->setMaxSize(layout.stageNameMax);
    place(m_currentActionLabel, centre, layout.stageName);
    m_timeLabel->setFontSize(layout.timeFont);
    place(m_timeLabel, centre, layout.time);
    for (KVLabelTTF* label : {m_currentActionLabel.get(), m_timeLabel.get()})
        label->addShadow(blue, 123, 0, -1);

    place(m_centerView, centre, layout.dial);
    // Gives the dial a picture until setRoundProgress replaces it for the current stage.
    if (stage::Texture2D* ring = QImageManipulation::getMaskedRoundedImage("center-red.png", 359))
        m_centerView->setTexture(ring);
    setButtonPictures(m_startButton, CenterCirclePicture, CenterCirclePressedPicture);
    place(m_startButton, centre, layout.startButton);
    // The mode icon is held by its right edge and the state icon by its left, so pictures of
    // different widths keep the inner edges in place. centralizeCurrentModeIcon counts on this
    // right anchor.
    place(m_currentModeIcon, {1, 0.5f}, layout.modeIcon);
    place(m_workoutStateIcon, {0, 0.5f}, layout.stateIcon);

    setButtonPictures(m_previousExerciseButton, "main-run/prev-but.png", "main-run/prev-but-pressed.png");
    place(m_previousExerciseButton, {0, 0.5f}, layout.previousButton);
    setButtonPictures(m_nextExerciseButton, "main-run/next-but.png", "main-run/next-but-pressed.png");
    place(m_nextExerciseButton, {1, 0.5f}, layout.nextButton);

    m_ofLabel->setFontSize(layout.ofFont);
    place(m_ofLabel, {0.5f, 0}, layout.of);
    m_curExerciseLabel->setFontSize(layout.ofFont);
    m_curExerciseLabel->setHorizontalAlignment(stage::TextHAlignment::Right);
    m_totalExerciseLabel->setFontSize(layout.ofFont);
    m_totalExerciseLabel->setHorizontalAlignment(stage::TextHAlignment::Left);
    // Comes after the font is set on the middle label, whose width it measures.
    placeStageNumbers();
    for (KVLabelTTF* label : {m_ofLabel.get(), m_curExerciseLabel.get(), m_totalExerciseLabel.get()})
        label->addShadow(blue, 123, 0, -1);

    setButtonPictures(m_lockButton, "main-run/lock-screen-button.png", "main-run/lock-screen-button-pressed.png");
    place(m_lockButton, centre, layout.lockButton);
    setButtonPictures(m_endButton, "main-run/end-but.png", "main-run/end-but-pressed.png");
    place(m_endButton, centre, layout.endButton);
    return true;
}

// Sets the two numbers on either side of the middle word, whatever its width in the current
// language. With the word centred at 160, 20 wide and gaps of 5, the current number ends at 145
// and the total starts at 175. Their anchors face the word, so a number going from 9 to 10 grows
// away from it.
void TrainingView::placeStageNumbers()
{
    const float half = m_ofLabel->getContentSize().width / 2;
    m_curExerciseLabel->setAnchorPoint({1, 0});
    m_curExerciseLabel->setPosition(m_layout.of.x - m_layout.numberGapLeft - half, m_layout.of.y);
    m_totalExerciseLabel->setAnchorPoint({0, 0});
    m_totalExerciseLabel->setPosition(m_layout.of.x + m_layout.numberGapRight + half, m_layout.of.y);
}
