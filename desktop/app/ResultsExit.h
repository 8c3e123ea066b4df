#pragma once

// Leaving a finished workout's results, as the user closing the results screen
// does: Facebook auto-posting when it is on and every connected service. Runs
// frames until the hosts have answered, then prints the outbox files written.
//
//   leaveResults(logId, [this] { frame(); });

#include <functional>

void leaveResults(int logId, const std::function<void()>& frame);
