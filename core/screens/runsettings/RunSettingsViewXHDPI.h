#pragma once

// RunSettingsViewXHDPI: the run settings laid out for its screen class.

#include "screens/runsettings/RunSettingsView.h"

class RunSettingsViewXHDPI : public RunSettingsView {
    STAGE_CREATABLE
public:
    static RunSettingsViewXHDPI* create() { return stage::create<RunSettingsViewXHDPI>(); }
    static const Layout& layout();

protected:
    RunSettingsViewXHDPI() = default;
    bool init() override { return RunSettingsView::init() && applyLayout(layout()); }
};
