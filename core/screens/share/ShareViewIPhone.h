#pragma once

// ShareViewIPhone: the share screen laid out for its screen class.

#include "screens/share/ShareView.h"

class ShareViewIPhone : public ShareView {
    STAGE_CREATABLE
public:
    static ShareViewIPhone* create() { return stage::create<ShareViewIPhone>(); }
    static const Layout& layout();

protected:
    ShareViewIPhone() = default;
    bool init() override { return ShareView::init() && applyLayout(layout()); }
};
