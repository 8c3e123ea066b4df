#pragma once

// ShareViewXHDPI: the share screen laid out for its screen class.

#include "screens/share/ShareView.h"

class ShareViewXHDPI : public ShareView {
    STAGE_CREATABLE
public:
    static ShareViewXHDPI* create() { return stage::create<ShareViewXHDPI>(); }
    static const Layout& layout();

protected:
    ShareViewXHDPI() = default;
    bool init() override { return ShareView::init() && applyLayout(layout()); }
};
