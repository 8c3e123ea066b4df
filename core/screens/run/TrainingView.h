#pragma once

// TrainingView: what the runner sees during a workout: the plan day's title, the
// dial of the current stage with its icon, the big time left in the stage, the stage
// name and numbers, distance and pace with the GPS signal, the minutes left, the
// progress bar of coloured stage segments, and the buttons (start and pause, next
// and previous stage, end, music, settings, lock). Locking covers the screen with a
// slide-to-unlock slider. The view holds no workout logic: its controller fills it
// from the engine ten times a second; the view forwards presses and draws progress.
// Whatever the view needs of the workout (week and day, the planned stages, the
// stage reached) it asks its delegate; without one it shows no workout.
//
// The variants (TrainingViewIPhone, TrainingViewHDPI, TrainingViewXHDPI, made by
// the view factory as view id 1) place the elements for their screen class.
//
//   auto* view = ViewFactory::createViewAs<TrainingView>(ViewFactory::TrainingViewId);
//   view->setDelegate(controller);
//   view->setRoundProgress(ExerciseTypeRun, 0.25f);   // a quarter of the ring

#include "data/ExerciseTypes.h"
#include "engine/LocationAccuracyTypes.h"
#include "screens/run/SlideUnlockDelegate.h"
#include "stage/Array.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"
#include "ui/KeptPicture.h"

#include <initializer_list>
#include <memory>
#include <string>

class SlideUnlockView;
class TrainingController;

class TrainingView : public stage::Layer, public SlideUnlockDelegate {
public:
    ~TrainingView() override;

    // Where a screen class puts everything, in its design units. Points marked
    // tall move up on a 1136-pixel-high frame (UIUtils::getIphone5Point) when the
    // class asks for it: only the small class is drawn on such a frame with room
    // above; a large class's 640 x 1136 frame fits its design already.
    struct Layout {
        bool raiseOnTallFrame = false;
        stage::Point firstProgress, lastProgress;
        stage::Point musicButton, settingsButton; // tall
        stage::Point header; // tall
        float headerFont;
        stage::Size headerMax;
        stage::Point timeLeftIcon;
        stage::Point timeLeftTitle, timeLeftValue; // tall
        float timeLeftTitleFont, timeLeftValueFont;
        stage::Point gpsTag; // tall
        float gpsTagFont;
        stage::Point gpsIcon;
        stage::Point distanceIcon, distanceValue, distanceTag;
        stage::Point speedIcon, paceValue, paceTag;
        float valueFont, tagFont;
        stage::Point stageName;
        float stageNameFont;
        stage::Size stageNameMax;
        stage::Point time;
        float timeFont;
        stage::Point dial, startButton;
        stage::Point modeIcon, stateIcon;
        stage::Point previousButton, nextButton;
        stage::Point of;
        float ofFont;
        // The stage numbers sit this far left and right of the "of" text.
        float numberGapLeft, numberGapRight;
        stage::Point lockButton, endButton;
        // Locked: the start button moves up this far; the slider sits at this y.
        float startButtonLift, sliderY;
    };

    // Each screen class shows the same ring, icons and signal pictures.
    virtual void setLocationAccuracy(LocationAccuracyTypes accuracy);
    // fraction 0..1 of the kind's ring is shown.
    virtual void setRoundProgress(ExerciseTypes kind, float fraction);
    // The stage icon alone in the middle of the dial (locked, finished), and back
    // beside the state icon.
    virtual void centralizeCurrentModeIcon();
    virtual void deCentralizeCurrentModeIcon();

    void unLocked() override;

    // Not retained: the controller owns the view.
    virtual TrainingController* getDelegate() const { return m_delegate; }
    virtual void setDelegate(TrainingController* delegate) { m_delegate = delegate; }
    virtual KVLabelTTF* getTimeLabel() const { return m_timeLabel; }
    virtual void setTimeLabel(KVLabelTTF* label) { m_timeLabel = label; }
    virtual KVLabelTTF* getCurrentActionLabel() const { return m_currentActionLabel; }
    virtual void setCurrentActionLabel(KVLabelTTF* label) { m_currentActionLabel = label; }
    virtual KVLabelTTF* getGpsTagLabel() const { return m_gpsTagLabel; }
    virtual void setGpsTagLabel(KVLabelTTF* label) { m_gpsTagLabel = label; }
    virtual KVLabelTTF* getTotalDistanceLabel() const { return m_totalDistanceLabel; }
    virtual void setTotalDistanceLabel(KVLabelTTF* label) { m_totalDistanceLabel = label; }
    virtual KVLabelTTF* getTotalDistanceTagLabel() const { return m_totalDistanceTagLabel; }
    virtual void setTotalDistanceTagLabel(KVLabelTTF* label) { m_totalDistanceTagLabel = label; }
    virtual KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    virtual void setHeaderLabel(KVLabelTTF* label) { m_headerLabel = label; }
    virtual KVLabelTTF* getTimeLeftLabel() const { return m_timeLeftLabel; }
    virtual void setTimeLeftLabel(KVLabelTTF* label) { m_timeLeftLabel = label; }
    virtual KVLabelTTF* getOfLabel() const { return m_ofLabel; }
    virtual void setOfLabel(KVLabelTTF* label) { m_ofLabel = label; }
    virtual KVLabelTTF* getCurExerciseLabel() const { return m_curExerciseLabel; }
    virtual void setCurExerciseLabel(KVLabelTTF* label) { m_curExerciseLabel = label; }
    virtual KVLabelTTF* getTotalExerciseLabel() const { return m_totalExerciseLabel; }
    virtual void setTotalExerciseLabel(KVLabelTTF* label) { m_totalExerciseLabel = label; }
    virtual bool getIsLocked() const { return m_isLocked; }
    virtual void setIsLocked(bool locked) { m_isLocked = locked; }
    virtual bool getIsFinishScheduled() const { return m_isFinishScheduled; }
    virtual void setIsFinishScheduled(bool scheduled) { m_isFinishScheduled = scheduled; }
    virtual stage::Node* getProgressNode() const { return m_progressNode; }
    virtual void setProgressNode(stage::Node* node) { m_progressNode = node; }
    virtual stage::Node* getBlockingNode() const { return m_blockingNode; }
    virtual void setBlockingNode(stage::Node* node) { m_blockingNode = node; }
    virtual KVLabelTTF* getCurrentPaceLabel() const { return m_currentPaceLabel; }
    virtual void setCurrentPaceLabel(KVLabelTTF* label) { m_currentPaceLabel = label; }
    virtual KVLabelTTF* getCurrentPaceTagLabel() const { return m_currentPaceTagLabel; }
    virtual void setCurrentPaceTagLabel(KVLabelTTF* label) { m_currentPaceTagLabel = label; }
    virtual stage::Sprite* getCenterView() const { return m_centerView; }
    virtual void setCenterView(stage::Sprite* sprite) { m_centerView = sprite; }
    virtual stage::Sprite* getWorkoutStateIcon() const { return m_workoutStateIcon; }
    virtual void setWorkoutStateIcon(stage::Sprite* sprite) { m_workoutStateIcon = sprite; }
    virtual stage::Button* getStartButton() const { return m_startButton; }
    virtual void setStartButton(stage::Button* button) { m_startButton = button; }
    virtual stage::Button* getEndButton() const { return m_endButton; }
    virtual void setEndButton(stage::Button* button) { m_endButton = button; }
    virtual stage::Button* getLockButton() const { return m_lockButton; }
    virtual void setLockButton(stage::Button* button) { m_lockButton = button; }
    virtual stage::Button* getMusikButton() const { return m_musikButton; }
    virtual void setMusikButton(stage::Button* button) { m_musikButton = button; }
    virtual stage::Button* getSettingsButton() const { return m_settingsButton; }
    virtual void setSettingsButton(stage::Button* button) { m_settingsButton = button; }
    virtual stage::Sprite* getCurrentModeIcon() const { return m_currentModeIcon; }
    virtual void setCurrentModeIcon(stage::Sprite* sprite) { m_currentModeIcon = sprite; }
    virtual stage::Sprite* getGpsLevelIcon() const { return m_gpsLevelIcon; }
    virtual void setGpsLevelIcon(stage::Sprite* sprite) { m_gpsLevelIcon = sprite; }
    virtual stage::Sprite* getCurrentDistanceIcon() const { return m_currentDistanceIcon; }
    virtual void setCurrentDistanceIcon(stage::Sprite* sprite) { m_currentDistanceIcon = sprite; }
    virtual stage::Sprite* getCurrentSpeedIcon() const { return m_currentSpeedIcon; }
    virtual void setCurrentSpeedIcon(stage::Sprite* sprite) { m_currentSpeedIcon = sprite; }
    virtual stage::Button* getNextExerciseButton() const { return m_nextExerciseButton; }
    virtual void setNextExerciseButton(stage::Button* button) { m_nextExerciseButton = button; }
    virtual stage::Button* getPreviousExerciseButton() const { return m_previousExerciseButton; }
    virtual void setPreviousExerciseButton(stage::Button* button) { m_previousExerciseButton = button; }
    // The two ends of the progress bar; nullptr until the variant sets them.
    virtual const stage::Point* getFirstProgressPoint() const { return m_firstProgressPoint.get(); }
    virtual void setFirstProgressPoint(stage::Point point)
    {
        m_firstProgressPoint = std::make_unique<stage::Point>(point);
    }
    virtual const stage::Point* getLastProgressPoint() const { return m_lastProgressPoint.get(); }
    virtual void setLastProgressPoint(stage::Point point)
    {
        m_lastProgressPoint = std::make_unique<stage::Point>(point);
    }
    virtual stage::Array<stage::Node>* getStatusSprites() const { return m_statusSprites; }
    virtual void setStatusSprites(stage::Array<stage::Node>* sprites) { m_statusSprites = sprites; }

    // Covers the screen with the slider; only the slider takes touches until unlocked.
    virtual void lockButtonPressed();

    // Redraws the segments of the completed stages.
    void updateCurrentProgress();

    // Button actions.
    void startButtonPressed();
    void endButtonPressed();
    void musikButtonPressed();
    void settingsButtonPressed();
    void nextExerciseButtonPressed();
    void previousExerciseButtonPressed();

    void onEnter() override;

    // The ring picture and the icon of a stage kind; nullptr for an unknown kind.
    static const char* ringPictureForKind(int kind);
    static const char* iconPictureForKind(int kind);
    static const char* segmentPictureForKind(int kind);
    static const char* gpsPictureForAccuracy(int accuracy);

    static constexpr const char* StatePlayPicture = "main-run/play.png";
    static constexpr const char* StatePausePicture = "main-run/pause.png";
    static constexpr const char* BoundaryPicture = "main-run/prog-delim.png";
    static constexpr const char* CenterCirclePicture = "main-run/center-circle.png";
    static constexpr const char* CenterCirclePressedPicture = "main-run/center-circle-pressed.png";
    static constexpr const char* CenterCircleBlockedPicture = "main-run/center-circle-blocked.png";
    static constexpr const char* BlockedBackPicture = "main-run/player-back.png";
    static constexpr const char* BlockedUndergroundPicture = "main-run/center-underground-blocked.png";
    static constexpr int BoundaryTag = 0x0b0d;
    // In the progress node: the stage marks lie under the coloured segments.
    static constexpr int BoundaryZOrder = 0;
    static constexpr int SegmentZOrder = 1;

protected:
    TrainingView() = default;
    // Creates every element; the variant's init places them.
    bool init() override;

    // The variant's init calls it after init(): places everything for its class.
    bool applyLayout(const Layout& layout);
    // The lock's slider of the screen class.
    virtual SlideUnlockView* createSlideUnlockView() = 0;
    const Layout& getLayout() const { return m_layout; }

private:
    static void setButtonPictures(stage::Button* button, const char* normal, const char* pressed);
    void addBoundaryMarks();
    void placeStageNumbers();

    Layout m_layout{};
    // Elements every class has that no property names.
    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<stage::Sprite> m_timeLeftIcon;
    stage::RefPtr<KVLabelTTF> m_timeLeftTitle;

    TrainingController* m_delegate = nullptr;
    stage::RefPtr<KVLabelTTF> m_timeLabel;
    stage::RefPtr<KVLabelTTF> m_currentActionLabel;
    stage::RefPtr<KVLabelTTF> m_gpsTagLabel;
    stage::RefPtr<KVLabelTTF> m_totalDistanceLabel;
    stage::RefPtr<KVLabelTTF> m_totalDistanceTagLabel;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<KVLabelTTF> m_timeLeftLabel;
    stage::RefPtr<KVLabelTTF> m_ofLabel;
    stage::RefPtr<KVLabelTTF> m_curExerciseLabel;
    stage::RefPtr<KVLabelTTF> m_totalExerciseLabel;
    bool m_isLocked = false;
    bool m_isFinishScheduled = false;
    stage::RefPtr<stage::Node> m_progressNode;
    stage::RefPtr<stage::Node> m_blockingNode;
    stage::RefPtr<KVLabelTTF> m_currentPaceLabel;
    stage::RefPtr<KVLabelTTF> m_currentPaceTagLabel;
    stage::RefPtr<stage::Sprite> m_centerView;
    stage::RefPtr<stage::Sprite> m_workoutStateIcon;
    stage::RefPtr<stage::Button> m_startButton;
    stage::RefPtr<stage::Button> m_endButton;
    stage::RefPtr<stage::Button> m_lockButton;
    stage::RefPtr<stage::Button> m_musikButton;
    stage::RefPtr<stage::Button> m_settingsButton;
    stage::RefPtr<stage::Sprite> m_currentModeIcon;
    stage::RefPtr<stage::Sprite> m_gpsLevelIcon;
    stage::RefPtr<stage::Sprite> m_currentDistanceIcon;
    stage::RefPtr<stage::Sprite> m_currentSpeedIcon;
    stage::RefPtr<stage::Button> m_nextExerciseButton;
    stage::RefPtr<stage::Button> m_previousExerciseButton;
    std::unique_ptr<stage::Point> m_firstProgressPoint;
    std::unique_ptr<stage::Point> m_lastProgressPoint;
    stage::RefPtr<stage::Array<stage::Node>> m_statusSprites;
    // The icons the refresh sets ten times a second, by file name.
    KeptPicture m_modePicture;
    KeptPicture m_gpsPicture;
};
