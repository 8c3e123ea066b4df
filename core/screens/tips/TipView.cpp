/*
 * Passes the header's close press to the delegate and works out where the host's web view may lie.
 */
#include "screens/tips/TipView.h"

#include "screens/tips/TipViewController.h"
#include "stage/Director.h"
#include "stage/View.h"

#include <algorithm>

bool TipView::initWithBar(const Bar& bar)
{
    return TipsScreenView::initWithBar(bar, [this] {
        if (m_delegate)
            m_delegate->closeButtonPressed();
    });
}

PlatformUtils::WebViewArea TipView::webViewArea() const
{
    stage::View* view = stage::Director::sharedDirector()->getOpenGLView();
    if (!view)
        return {};
    const stage::Rect port = view->getViewPortRect();
    const double frameHeight = view->getFrameSize().height;
    // The design's top edge sits this far below (or, cut off, above) the frame's top.
    const double topMargin = frameHeight - (port.origin.y + port.size.height);
    // The bar's height is in design points, so it is scaled to pixels before the margin is added.
    // A viewport starting left of the frame gives a side margin of 0.
    return {topMargin + getBar().height * view->getScaleY(), 0, std::max(0.0, double(port.origin.x))};
}
