#pragma once

// QVolumePickControllerIPhone: the volume track of its screen class.

#include "screens/settings/QVolumePickController.h"

class QVolumePickControllerIPhone : public QVolumePickController {
    STAGE_CREATABLE
public:
    static QVolumePickControllerIPhone* create() { return stage::create<QVolumePickControllerIPhone>(); }

protected:
    QVolumePickControllerIPhone() = default;
    // The track of the HDPI class at two thirds.
    Track track() const override { return {57, 200}; }
};
