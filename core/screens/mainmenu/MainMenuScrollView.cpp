/*
 * Gives the carousel its own movable bounds and timed moves. The bounds start at the content's
 * edges and stay until the menu replaces them, and a timed move runs on the container, bracketed
 * by beginAnimatedScroll and endAnimatedScroll.
 */
#include "screens/mainmenu/MainMenuScrollView.h"

#include "app/KVMoveTo.h"
#include "stage/CallFunc.h"
#include "stage/Sequence.h"

bool MainMenuScrollView::init(stage::Size viewSize, stage::Node* container)
{
    if (!stage::ScrollView::init(viewSize, container))
        return false;
    setDirection(Direction::Horizontal);
    resetOffsets();
    return true;
}

// With a view 640 wide and content 1440 wide at scale 1, x may run from -800 to 0.
void MainMenuScrollView::resetOffsets()
{
    m_maxPoint = {0, 0};
    const stage::Size view = getViewSize();
    const stage::Size content = getContainer() ? getContainer()->getContentSize() : stage::Size();
    const float scale = getZoomScale();
    m_minPoint = {view.width - content.width * scale, view.height - content.height * scale};
}

void MainMenuScrollView::setContentOffsetInDuration(stage::Point offset, float seconds)
{
    stopScrolling();
    if (!getContainer())
        return;
    if (seconds <= 0) {
        moveContainer(offset);
        return;
    }
    auto* sequence = stage::Sequence::create(
        {KVMoveTo::create(seconds, offset), stage::CallFunc::create([this] { endAnimatedScroll(); })});
    sequence->setTag(kAnimatedScrollTag);
    getContainer()->runAction(sequence);
    beginAnimatedScroll();
}
