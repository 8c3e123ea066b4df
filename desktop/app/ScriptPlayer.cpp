/*
 * Carries out the steps of a script on the running app. Gestures become touches on the director's
 * view with main loop frames in between, so the app handles each phase as it would a finger's.
 * Every step that takes time goes through frame(), which also paces a windowed run and notes when
 * the app has closed. A step that cannot be done or does not hold throws ScriptFailure, which the
 * caller reports with the line number.
 */
#include "ScriptPlayer.h"

#include "ScriptSteps.h"

#include "desktop/host/WebViewOverlay.h"
#include "host/exports/Callbacks.h"
#include "host/exports/StageRenderer.h"
#include "screens/mainmenu/MainMenu.h"
#include "stage/Director.h"
#include "stage/Label.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "stage/View.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

enum Phase { Begin, Move, End };

// Visits a node before its children and skips the whole branch under an invisible one, so a label
// in a hidden panel does not count as shown.
void walk(stage::Node* node, const std::function<void(stage::Node*)>& visit)
{
    if (!node || !node->isVisible())
        return;
    visit(node);
    for (auto& child : node->getChildren())
        walk(child, visit);
}

// Rounds to the nearest whole frame and never goes below 0. At an interval of 1/60 s, 0.5 s makes
// 30 frames.
int framesFor(double seconds)
{
    return std::max(0, static_cast<int>(std::lround(seconds / DesktopLoop::FrameInterval)));
}

} // namespace

// The real and the simulated start are taken together; frame() measures both clocks from this
// pair.
ScriptPlayer::ScriptPlayer(stage::Window* window, std::string shotsDir)
    : m_window(window)
    , m_shotsDir(std::move(shotsDir))
    , m_loop(window)
    , m_realStart(std::chrono::steady_clock::now())
    , m_simStart(stage::SimulationClock::shared().elapsed())
{
}

void ScriptPlayer::frame()
{
    // Once the app has closed this is a no-op, so a gesture already under way runs out without
    // touching the loop.
    if (!m_alive)
        return;
    m_alive = m_loop.frame();
    if (m_window || DesktopLoop::realTime()) {
        // A window shows the app at the speed of a phone.
        const double simulated = stage::SimulationClock::shared().elapsed() - m_simStart;
        // The target is counted from the start, not from the last frame: 2.5 simulated seconds in,
        // it sleeps until 2.5 real seconds after the start. A late frame is thus caught up, as a
        // time already past does not wait.
        std::this_thread::sleep_until(m_realStart
                                      + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(simulated)));
    }
}

void ScriptPlayer::touch(int phase, stage::Point at)
{
    stage::View* view = stage::Director::sharedDirector()->getOpenGLView();
    if (!view)
        throw ScriptFailure("the app has no screen to touch");
    stage::Point p = view->convertDesignPointToFrame(at);
    // Only a begin takes a new id; the moves and the end that follow reuse it, which ties them to
    // the same finger.
    if (phase == Begin)
        ++m_touchId;
    int id = m_touchId;
    switch (phase) {
    case Begin: view->handleTouchesBegin(1, &id, &p.x, &p.y); break;
    case Move: view->handleTouchesMove(1, &id, &p.x, &p.y); break;
    default: view->handleTouchesEnd(1, &id, &p.x, &p.y); break;
    }
}

void ScriptPlayer::tap(stage::Point at)
{
    touch(Begin, at);
    // The frame between lets the app react to the press before the finger is lifted.
    frame();
    touch(End, at);
    frame();
}

// Leaves the finger down; a later lift() ends it under the same id, provided no other touch begins
// in between.
void ScriptPlayer::press(stage::Point at)
{
    touch(Begin, at);
    frame();
}

void ScriptPlayer::lift(stage::Point at)
{
    touch(End, at);
    frame();
}

void ScriptPlayer::drag(stage::Point from, stage::Point to, double seconds)
{
    touch(Begin, from);
    // At least one move, even for 0 seconds, so the end point is always reached by a move before
    // the lift.
    const int steps = std::max(1, framesFor(seconds));
    for (int i = 1; i <= steps; ++i) {
        frame();
        // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touch(Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    frame();
    touch(End, to);
    frame();
}

void ScriptPlayer::wait(double seconds)
{
    for (int i = framesFor(seconds); i > 0 && m_alive; --i)
        frame();
}

void ScriptPlayer::shot(const std::string& name)
{
    if (m_shotsDir.empty())
        throw ScriptFailure("shot " + name + ": give a folder for the pictures with --shots DIR");
    // Keeps the picture inside the shots folder; any ".." is refused, even within a name.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw ScriptFailure("shot " + name + ": a picture name is a plain file name, without folders");
    std::error_code ec;
    // An error here is not reported on its own: without the folder the snapshot fails and gives
    // the message.
    std::filesystem::create_directories(m_shotsDir, ec);
    const std::string file = (std::filesystem::path(m_shotsDir) / (name + ".png")).string();
    stage::Renderer renderer;
    // With the web view over the scene, as the window shows it.
    if (!desktop::WebViewOverlay::renderRunningScene(renderer) || !renderer.snapshot(file))
        throw ScriptFailure("shot " + name + ": cannot write " + file);
}

// Looks for a label whose whole text equals the one given, case and spaces included. Other labels
// on the screen are gathered, up to 12 different ones, just for the failure message.
void ScriptPlayer::expect(const std::string& text)
{
    auto* director = stage::Director::sharedDirector();
    const stage::Size screen = director->getWinSize();
    bool shown = false;
    std::vector<std::string> seen;
    walk(director->getRunningScene(), [&](stage::Node* node) {
        auto* label = dynamic_cast<stage::Label*>(node);
        if (!label || label->getString().empty() || label->getOpacity() == 0)
            return;
        // On the screen, not scrolled or slid away.
        const stage::Size size = label->getContentSize();
        // The centre decides: a label half over the edge still counts while its middle is on the
        // screen.
        const stage::Point centre = label->convertToWorldSpace({size.width / 2, size.height / 2});
        if (centre.x < 0 || centre.y < 0 || centre.x > screen.width || centre.y > screen.height)
            return;
        if (label->getString() == text)
            shown = true;
        else if (seen.size() < 12 && std::find(seen.begin(), seen.end(), label->getString()) == seen.end())
            seen.push_back(label->getString());
    });
    if (shown)
        return;
    std::string list;
    for (const std::string& s : seen)
        list += (list.empty() ? "\"" : ", \"") + s + "\"";
    throw ScriptFailure("expect " + text + ": no visible label shows it (shown: " + (list.empty() ? "none" : list)
                        + ")");
}

// Frames go on during the wait, between the host's pause and resume calls. The last frame lets the
// app act on its return before the next step.
void ScriptPlayer::background(double seconds)
{
    exports::StageRenderer::nativeOnPause();
    wait(seconds);
    exports::StageRenderer::nativeOnResume();
    // A phone's host reports every return to the front, as at a start.
    exports::PlatformUtils::applicationBecameActive();
    frame();
}

// Looks after each frame for the menu among the running scene's direct children. False when the
// time is up or the app closed.
bool ScriptPlayer::waitForMainMenu(double seconds)
{
    for (int i = framesFor(seconds); i > 0 && m_alive; --i) {
        frame();
        stage::Scene* scene = stage::Director::sharedDirector()->getRunningScene();
        if (!scene)
            continue;
        for (auto& child : scene->getChildren())
            if (dynamic_cast<MainMenu*>(child.get()))
                return true;
    }
    return false;
}

void ScriptPlayer::confirm(bool yes)
{
    // Without an answerer the answer would go nowhere, so the step fails instead of passing
    // unnoticed.
    if (!m_answerer)
        throw ScriptFailure("nothing answers the host's questions here");
    m_answerer(yes);
}
