/*
 * Swaps in a handler that only stores the signal number, the little a handler may do, and puts the
 * previous actions back on destruction; a later signal overwrites an earlier one.
 */
#include "StopSignals.h"

namespace {

constexpr int Signals[3] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_received = 0;

void note(int signal) { g_received = signal; }

} // namespace

StopSignals::StopSignals()
{
    struct sigaction action { };
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) {
        sigaction(Signals[i], &action, &m_previous[i]);
        // A signal ignored when we started (a background job, nohup) stays ignored.
        if (m_previous[i].sa_handler == SIG_IGN)
            sigaction(Signals[i], &m_previous[i], nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (int i = 0; i < 3; ++i)
        sigaction(Signals[i], &m_previous[i], nullptr);
}

int StopSignals::received() { return g_received; }

void StopSignals::raiseReceived()
{
    if (const int signal = g_received) {
        // With the default action back, raise ends the process instead of reaching a handler.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}
