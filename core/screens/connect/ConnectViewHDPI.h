#pragma once

// ConnectViewHDPI: the connect screen laid out for its screen class.

#include "screens/connect/ConnectView.h"

class ConnectViewHDPI : public ConnectView {
    STAGE_CREATABLE
public:
    static ConnectViewHDPI* create() { return stage::create<ConnectViewHDPI>(); }
    static const Layout& layout();

protected:
    ConnectViewHDPI() = default;
    bool init() override { return ConnectView::init() && applyLayout(layout()); }
};
