#pragma once

// The director's view for a frame size, as the launch sets it: the screen class of
// the width, its design resolution and content scale, and its resource search
// paths under the build's resource root. The texture cache is emptied, so the
// pictures of the new class are read.
//
//   m_view = testsupport::useFrame(480, 800);   // HDPI

#include "stage/RefPtr.h"
#include "stage/View.h"

namespace testsupport {

stage::RefPtr<stage::View> useFrame(int width, int height);

} // namespace testsupport
