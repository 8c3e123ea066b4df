#pragma once

// ConnectViewXHDPI: the connect screen laid out for its screen class.

#include "screens/connect/ConnectView.h"

class ConnectViewXHDPI : public ConnectView {
    STAGE_CREATABLE
public:
    static ConnectViewXHDPI* create() { return stage::create<ConnectViewXHDPI>(); }
    static const Layout& layout();

protected:
    ConnectViewXHDPI() = default;
    bool init() override { return ConnectView::init() && applyLayout(layout()); }
};
