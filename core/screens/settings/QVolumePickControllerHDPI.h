#pragma once

// QVolumePickControllerHDPI: the volume track of its screen class.

#include "screens/settings/QVolumePickController.h"

class QVolumePickControllerHDPI : public QVolumePickController {
    STAGE_CREATABLE
public:
    static QVolumePickControllerHDPI* create() { return stage::create<QVolumePickControllerHDPI>(); }

protected:
    QVolumePickControllerHDPI() = default;
    // The track of the HDPI class at the one the others follow.
    Track track() const override { return {86, 300}; }
};
