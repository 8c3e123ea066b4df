#pragma once

// ConnectViewIPhone: the connect screen laid out for its screen class.

#include "screens/connect/ConnectView.h"

class ConnectViewIPhone : public ConnectView {
    STAGE_CREATABLE
public:
    static ConnectViewIPhone* create() { return stage::create<ConnectViewIPhone>(); }
    static const Layout& layout();

protected:
    ConnectViewIPhone() = default;
    bool init() override { return ConnectView::init() && applyLayout(layout()); }
};
