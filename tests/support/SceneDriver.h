#pragma once

// What scene tests drive a screen with: the director's view at a frame size (the
// width picks the screen class, with its design, scale and pictures), time in
// director frames of 1/60 s, and a finger on the view given in design points.
//
//   stage::RefPtr<stage::View> view = testsupport::useFrame(480, 800);
//   testsupport::Finger finger(view);
//   finger.press({240, 300});
//   testsupport::runFrames(0.5);
//   finger.release({240, 300});

#include "stage/Geometry.h"
#include "stage/RefPtr.h"
#include "stage/View.h"

#include <filesystem>

namespace testsupport {

// A new view of the frame, made the director's, with the screen class's search
// paths over the build's resources.
stage::RefPtr<stage::View> useFrame(int width, int height);
// Director frames of 1/60 s for about this long (one at the least).
void runFrames(double seconds);

// A screen fixture's TearDown, in two halves around what only it knows: first the
// director emptied and the pool drained, so no scene outlives the test; last the
// store closed, the host backend gone and the test's folder removed.
void closeScenes();
void closeStoreAndHost(const std::filesystem::path& dir);

// One finger at a time; each press is a new touch id.
class Finger {
public:
    explicit Finger(stage::View* view = nullptr)
        : m_view(view)
    {
    }
    void setView(stage::View* view) { m_view = view; }
    void press(stage::Point at);
    void move(stage::Point to);
    void release(stage::Point at);
    // A press and a release at one place, with no frame between them.
    void tap(stage::Point at);

private:
    stage::View* m_view; // not retained: the fixture holds it
    int m_id = 0;
};

} // namespace testsupport
