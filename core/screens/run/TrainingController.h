#pragma once

// TrainingController: the screen shown during a workout. It owns the run screen's
// view, starts the host's countdown once the screen is fully shown, turns the
// engine's state into the view's texts, icons and buttons ten times a second, asks
// before ending a workout, and leaves for the results when the workout is over.
//
//   QEngine::sharedObject()->initializeWorkout(dayId);   // the run settings screen
//   SceneFlow::replaceScene(TrainingController::scene());
//
// The screens it opens (the results, the run settings and music panels) come from
// the navigator; without them the results are an empty scene and the panels do
// not open.

#include "data/SaveOutcome.h"
#include "engine/WorkoutState.h"
#include "screens/run/TrainingView.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
#include "ui/KeptPicture.h"
#include "ui/PopupControllerDelegate.h"

#include <optional>
#include <string>
#include <utility>

class PopupController;
class QTrainingExercise;

class TrainingController : public stage::Layer, public PopupControllerDelegate {
    STAGE_CREATABLE
public:
    static constexpr int FinishQuestionTag = 15;
    static constexpr float RefreshInterval = 0.1f;
    static constexpr float ResultsDelay = 1.0f;
    static constexpr float PanelSlideDuration = 0.2f;

    static TrainingController* create() { return stage::create<TrainingController>(); }
    // A new scene holding a new controller.
    static stage::Scene* scene();

    // Week and day of the engine's plan day (0 without one).
    static int getTrainingWeek();
    static int getTrainingDay();
    // The centre button: start, pause or resume.
    static void startPauseWorkoutPressed();

    virtual void updateViewData(stage::Ref* object);
    virtual void updateExerciseProgress(stage::Ref* object);
    // Host clock seconds when the screen finished appearing; 0 until then.
    virtual double getEnteringTime() const { return m_enteringTime; }
    virtual void setEnteringTime(double time) { m_enteringTime = time; }
    virtual TrainingView* getView() const { return m_view; }
    virtual void setView(TrainingView* view) { m_view = view; }
    // The finish question's answers: "Yes" is its cancel button, "No" its OK button.
    void cancelButtonPressed(PopupController* popup) override;
    void okButtonPressed(PopupController* popup) override;
    virtual void viewUpdating(float dt);

    // What the view asks of the workout (its delegate's side).
    std::pair<int, int> weekAndDay() const { return {getTrainingWeek(), getTrainingDay()}; }
    stage::Array<QTrainingExercise>* plannedStages() const;
    int plannedSeconds() const;
    int currentStageIndex() const;
    void startPauseButtonPressed() { startPauseWorkoutPressed(); }
    void nextStageButtonPressed();
    void previousStageButtonPressed();

    // The end button (and the natural end, a second after it): asks, or leaves.
    void finishPressed(float dt);
    void showSettingsButtonPressed();
    void showPlayerButtonPressed();

    // The results of the workout just finished, or an empty scene without them.
    static stage::Scene* resultsScene(int trainingLogId, const SaveOutcome& saved);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    TrainingController() = default;
    bool init() override;

private:
    // What one refresh reads of the engine.
    struct Refresh {
        WorkoutState state = WorkoutNotStarted;
        QTrainingExercise* exercise = nullptr;
        int stageCount = 0, index = 0, done = 0, planned = 0, left = 0;
    };
    // The refresh's steps, in order.
    void showElementsOfState(const Refresh& now);
    void leaveAtTheNaturalEnd(const Refresh& now);
    void enableShownStageButtons();
    void showDialAndStageName(const Refresh& now);
    void showDistanceAndPace();
    void showGpsElements(bool tracking);
    void countdown();
    void openPanel(stage::Node* panel);
    void goToResults();

    // A label's text made from a value, made again only when the value moves.
    template<typename T> struct Shown {
        std::optional<T> value;
        std::string text;
    };
    template<typename T, typename Make> static void show(KVLabelTTF* label, Shown<T>& shown, const T& value, Make make);

    double m_enteringTime = 0;
    stage::RefPtr<TrainingView> m_view;
    // The distance the label shows, in the unit shown.
    std::optional<double> m_shownDistance;
    // What the refresh shows ten times a second, mostly unchanged.
    Shown<int> m_shownTime;
    Shown<int> m_shownMinutes;
    Shown<int> m_shownStage;
    Shown<std::pair<double, bool>> m_shownPace;
    Shown<std::pair<bool, unsigned long>> m_shownUnit;
    KeptPicture m_statePicture;
};
