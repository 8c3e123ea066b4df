#pragma once

// MusikSelectorHDPI: the music selector laid out for its screen class.

#include "screens/music/MusikSelectorView.h"

class MusikSelectorHDPI : public MusikSelectorView {
    STAGE_CREATABLE
public:
    static MusikSelectorHDPI* create() { return stage::create<MusikSelectorHDPI>(); }
    static const Layout& layout();

protected:
    MusikSelectorHDPI() = default;
    bool init() { return MusikSelectorView::init(layout()); }
};
