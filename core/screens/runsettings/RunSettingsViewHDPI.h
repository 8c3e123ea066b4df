#pragma once

// RunSettingsViewHDPI: the run settings laid out for its screen class.

#include "screens/runsettings/RunSettingsView.h"

class RunSettingsViewHDPI : public RunSettingsView {
    STAGE_CREATABLE
public:
    static RunSettingsViewHDPI* create() { return stage::create<RunSettingsViewHDPI>(); }
    static const Layout& layout();

protected:
    RunSettingsViewHDPI() = default;
    bool init() override { return RunSettingsView::init() && applyLayout(layout()); }
};
