/*
 * Keeps simulated time as a start epoch plus the seconds advanced since, beginning at the system's
 * wall clock when shared() first builds the instance.
 */
#include "stage/SimulationClock.h"

#include <chrono>

namespace stage {

SimulationClock& SimulationClock::shared()
{
    static SimulationClock clock;
    return clock;
}

SimulationClock::SimulationClock() { resetToWallClock(); }

void SimulationClock::reset(double startEpochSeconds)
{
    m_start = startEpochSeconds;
    m_elapsed = 0;
}

void SimulationClock::resetToWallClock()
{
    using namespace std::chrono;
    reset(duration<double>(system_clock::now().time_since_epoch()).count());
}

} // namespace stage
