#pragma once

// The director's view at a frame size, in the screen class that size gives, with
// that class's pictures from the build's resources (textures cleared).

#include "stage/RefPtr.h"
#include "stage/View.h"

namespace testsupport {

stage::RefPtr<stage::View> useScreenFrame(int width, int height);

} // namespace testsupport
