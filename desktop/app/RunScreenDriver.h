#pragma once

// RunScreenDriver: velora run's person at the phone. It opens the real run screen
// (in the window when there is one), and at the workout times it was given
// presses the screen's buttons through the view's touch input, as a finger would:
// pause and resume, skip, go back, lock and slide to unlock, end and answer the
// finish question; a notice shown as the screen opens (GPS signal low) is read and
// closed with its Ok. With a shots folder it keeps a picture of the screen at the
// countdown, in each stage, locked, with the finish question and at the end.
//
//   RunScreenDriver driver;
//   driver.parse(options);            // throws std::invalid_argument on a bad flag
//   driver.open(480, 800, window);
//   while (!driver.resultsShown()) { mainLoop; driver.frame(); }

#include "data/SaveOutcome.h"
#include "screens/ScreenNavigator.h"
#include "stage/Geometry.h"
#include "stage/RefPtr.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace stage {
class Node;
class Window;
} // namespace stage

class TrainingView;

struct RunScreenActions {
    std::vector<std::string> pause; // "AT:SECONDS"
    std::vector<std::string> skip; // "AT"
    std::vector<std::string> back; // "AT"
    std::vector<std::string> lock; // "AT:SECONDS"
    std::vector<std::string> finish; // "AT"
    std::string shots; // folder; empty: no pictures
    std::string layoutCheck; // file for the layout findings at each picture's moment; empty: none
    std::string frame = "480x800";
};

class RunScreenDriver {
public:
    RunScreenDriver();
    ~RunScreenDriver();

    // Checks and reads the flags; throws std::invalid_argument with a clear message.
    void parse(const RunScreenActions& actions);
    std::pair<int, int> frameSize() const { return m_frameSize; }
    // Seconds the actions add to a workout (pauses and locks), for the time limit.
    double extraSeconds() const;

    // The director's view at the frame size, the screen class's pictures, and the
    // run screen sliding in over an empty scene. window may be null.
    void open(stage::Window* window);
    // After each main loop frame: due presses and pictures, and the window.
    // False once the window was closed.
    bool frame();
    // The run screen has handed over to the results.
    bool resultsShown() const { return m_resultsShown; }
    // What the store kept of the workout, as the run screen handed it to the results.
    const SaveOutcome& saveOutcome() const { return m_saved; }
    // A few seconds of the results screen, one main-loop frame at a time, with its
    // pictures ("achievement" while the medal is up, "results" at the end).
    void showResults(const std::function<void()>& mainLoopFrame);
    // Pictures written so far.
    const std::vector<std::string>& shots() const { return m_written; }

private:
    // The app's navigator, but the results also tell the driver.
    class ResultsWatcher : public ScreenNavigator {
    public:
        explicit ResultsWatcher(RunScreenDriver& driver)
            : m_driver(driver)
        {
        }
        stage::Scene* workoutResultsScene(long logId, const SaveOutcome& saved) override;

    private:
        RunScreenDriver& m_driver;
    };

    struct Action {
        enum Kind { Pause, Resume, Skip, Back, Lock, Unlock, Finish, Answer } kind;
        double at; // seconds of the workout, or of the clock for the follow-ups
        bool onClock = false;
        double hold = 0; // pause and lock: how long until the resume or unlock
    };

    TrainingView* view() const;
    double workoutSeconds() const;
    void tap(const stage::Node* node);
    void slide(const stage::Node* knob, float distance);
    void perform(Action::Kind kind);
    void shoot(const std::string& name);
    void shots();
    void answerNotice(double now);

    std::pair<int, int> m_frameSize{480, 800};
    std::string m_shotsDir;
    std::string m_checkFile;
    std::vector<std::string> m_findings;
    std::vector<Action> m_actions;
    stage::RefPtr<stage::View> m_view;
    stage::RefPtr<stage::Scene> m_scene;
    stage::Window* m_window = nullptr;
    std::unique_ptr<stage::Renderer> m_renderer;
    double m_lastPresent = -1;
    bool m_resultsShown = false;
    SaveOutcome m_saved;
    ResultsWatcher m_navigator{*this};
    std::optional<Navigator::Scope> m_navigatorScope;
    int m_touchId = 0;
    std::set<std::string> m_taken;
    std::vector<std::string> m_written;
    double m_lockedAt = -1;
    double m_finishedAt = -1;
    bool m_watchNotice = true;
    double m_noticeSeenAt = -1;
    bool m_askShot = false;
};
