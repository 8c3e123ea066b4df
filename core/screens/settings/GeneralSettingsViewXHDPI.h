/*
 * Ties the shared settings view to the XHDPI table and picker; init creates the controls through
 * the base, then positions them, in that order.
 */
#pragma once

// GeneralSettingsViewXHDPI: the settings screen laid out for its screen class.

#include "screens/settings/GeneralSettingsView.h"

class GeneralSettingsViewXHDPI : public GeneralSettingsView {
    STAGE_CREATABLE
public:
    static GeneralSettingsViewXHDPI* create() { return stage::create<GeneralSettingsViewXHDPI>(); }

    static const Layout& layout();

protected:
    GeneralSettingsViewXHDPI() = default;
    bool init() override { return GeneralSettingsView::init() && applyLayout(layout()); }
    QVolumePickController* createVolumePicker() override;
};
