#pragma once

// TipView: the screen a day's tips are shown on. It draws only the header bar;
// the texts are in the host's web view, laid over the screen below the bar. The
// variants (TipViewIPhone, TipViewHDPI, TipViewXHDPI, view id 11) place the bar.

#include "engine/PlatformUtils.h"
#include "screens/tips/TipsScreenView.h"

class TipViewController;

class TipView : public TipsScreenView {
public:
    // Not retained: the controller owns the view.
    TipViewController* getDelegate() const { return m_delegate; }
    void setDelegate(TipViewController* delegate) { m_delegate = delegate; }

    // Below the header bar, in the frame's pixels, inside the letterbox margins.
    PlatformUtils::WebViewArea webViewArea() const;

protected:
    TipView() = default;
    bool initWithBar(const Bar& bar);

private:
    TipViewController* m_delegate = nullptr;
};
