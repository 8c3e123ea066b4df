/*
 * Ties the shared settings view to the IPhone table and picker; the base init must succeed before
 * applyLayout runs, because the layout step uses the created controls.
 */
#pragma once

// GeneralSettingsViewIPhone: the settings screen laid out for its screen class.

#include "screens/settings/GeneralSettingsView.h"

class GeneralSettingsViewIPhone : public GeneralSettingsView {
    STAGE_CREATABLE
public:
    static GeneralSettingsViewIPhone* create() { return stage::create<GeneralSettingsViewIPhone>(); }

    static const Layout& layout();

protected:
    GeneralSettingsViewIPhone() = default;
    bool init() override { return GeneralSettingsView::init() && applyLayout(layout()); }
    QVolumePickController* createVolumePicker() override;
};
