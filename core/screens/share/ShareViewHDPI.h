#pragma once

// ShareViewHDPI: the share screen laid out for its screen class.

#include "screens/share/ShareView.h"

class ShareViewHDPI : public ShareView {
    STAGE_CREATABLE
public:
    static ShareViewHDPI* create() { return stage::create<ShareViewHDPI>(); }
    static const Layout& layout();

protected:
    ShareViewHDPI() = default;
    bool init() override { return ShareView::init() && applyLayout(layout()); }
};
