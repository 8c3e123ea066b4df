/*
 * Ties the shared settings view to the HDPI table and picker: init lets the base create the
 * controls, then places them, and stops if the creation fails.
 */
#pragma once

// GeneralSettingsViewHDPI: the settings screen laid out for its screen class.

#include "screens/settings/GeneralSettingsView.h"

class GeneralSettingsViewHDPI : public GeneralSettingsView {
    STAGE_CREATABLE
public:
    static GeneralSettingsViewHDPI* create() { return stage::create<GeneralSettingsViewHDPI>(); }

    static const Layout& layout();

protected:
    GeneralSettingsViewHDPI() = default;
    bool init() override { return GeneralSettingsView::init() && applyLayout(layout()); }
    QVolumePickController* createVolumePicker() override;
};
