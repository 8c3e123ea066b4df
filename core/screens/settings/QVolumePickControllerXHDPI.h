#pragma once

// QVolumePickControllerXHDPI: the volume track of its screen class.

#include "screens/settings/QVolumePickController.h"

class QVolumePickControllerXHDPI : public QVolumePickController {
    STAGE_CREATABLE
public:
    static QVolumePickControllerXHDPI* create() { return stage::create<QVolumePickControllerXHDPI>(); }

protected:
    QVolumePickControllerXHDPI() = default;
    // The track of the HDPI class at one and a half.
    Track track() const override { return {129, 450}; }
};
