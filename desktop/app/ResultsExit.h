#pragma once

// Leaving a finished workout's results as the user does: the results screen's
// own close, which auto-posts to Facebook when that is on and publishes to every
// connected service. Runs frames until the hosts have answered, then prints the
// outbox files written.
//
//   leaveResults(logId, [this] { frame(); });

#include <functional>

void leaveResults(int logId, const std::function<void()>& frame);
