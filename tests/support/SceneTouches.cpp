/*
 * Sends touches to a view and steps the director. The caller chooses the touch ids, so several
 * fingers can be down at once, each keeping its id from begin to end.
 */
#include "SceneTouches.h"

#include "stage/Director.h"
#include "stage/Node.h"
#include "stage/View.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

void runFrames(double seconds)
{
    // 0.1 seconds makes 6 frames, and zero still makes one.
    const int count = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 0; i < count; ++i)
        stage::Director::sharedDirector()->mainLoop(1.0f / 60);
}

void touchBegin(stage::View* view, int id, stage::Point at)
{
    stage::Point p = view->convertDesignPointToFrame(at);
    view->handleTouchesBegin(1, &id, &p.x, &p.y);
}

void touchMove(stage::View* view, int id, stage::Point to)
{
    stage::Point p = view->convertDesignPointToFrame(to);
    view->handleTouchesMove(1, &id, &p.x, &p.y);
}

void touchEnd(stage::View* view, int id, stage::Point at)
{
    stage::Point p = view->convertDesignPointToFrame(at);
    view->handleTouchesEnd(1, &id, &p.x, &p.y);
}

stage::Point centreOf(const stage::Node* node)
{
    // The content size is in the node's own coordinates, so its middle goes through the node's own
    // conversion, not its parent's.
    const stage::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

} // namespace testsupport
