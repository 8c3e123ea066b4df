#pragma once

// MusikSelectorXHDPI: the music selector laid out for its screen class.

#include "screens/music/MusikSelectorView.h"

class MusikSelectorXHDPI : public MusikSelectorView {
    STAGE_CREATABLE
public:
    static MusikSelectorXHDPI* create() { return stage::create<MusikSelectorXHDPI>(); }
    static const Layout& layout();

protected:
    MusikSelectorXHDPI() = default;
    bool init() { return MusikSelectorView::init(layout()); }
};
