#pragma once

// Leaves the shared engine idle for the next test: a workout still running or
// paused is finished, background mode is off, nothing observes on the engine's or
// the stand-in listener's behalf, the director is reset, the pool drained, and the
// store and the host backend let go.

namespace testsupport {

void leaveEngineIdle();

} // namespace testsupport
