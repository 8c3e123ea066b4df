#pragma once

// RunSettingsViewIPhone: the run settings laid out for its screen class.

#include "screens/runsettings/RunSettingsView.h"

class RunSettingsViewIPhone : public RunSettingsView {
    STAGE_CREATABLE
public:
    static RunSettingsViewIPhone* create() { return stage::create<RunSettingsViewIPhone>(); }
    static const Layout& layout();

protected:
    RunSettingsViewIPhone() = default;
    bool init() override { return RunSettingsView::init() && applyLayout(layout()); }
};
