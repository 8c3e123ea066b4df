#pragma once

// MusikSelectorIPhone: the music selector laid out for its screen class.

#include "screens/music/MusikSelectorView.h"

class MusikSelectorIPhone : public MusikSelectorView {
    STAGE_CREATABLE
public:
    static MusikSelectorIPhone* create() { return stage::create<MusikSelectorIPhone>(); }
    static const Layout& layout();

protected:
    MusikSelectorIPhone() = default;
    bool init() { return MusikSelectorView::init(layout()); }
};
