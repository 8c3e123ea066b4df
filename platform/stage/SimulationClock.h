#pragma once

// SimulationClock: the one clock of the process. The director's main loop advances
// it by each frame's dt, and the host's date queries read it, so tests and the
// velora program control time exactly and nothing sleeps.
//
//   auto& clock = stage::SimulationClock::shared();
//   clock.reset(1700000000.0);        // wall time in seconds since the epoch
//   clock.advance(1.0 / 60);
//   double now = clock.now();

namespace stage {

class SimulationClock {
public:
    static SimulationClock& shared();

    // Seconds since the Unix epoch at this moment of simulated time.
    double now() const { return m_start + m_elapsed; }
    // Seconds advanced since the last reset.
    double elapsed() const { return m_elapsed; }
    void advance(double seconds)
    {
        if (seconds > 0)
            m_elapsed += seconds;
    }
    void reset(double startEpochSeconds);
    // Resets to the real wall clock's current time.
    void resetToWallClock();

private:
    SimulationClock();
    double m_start = 0;
    double m_elapsed = 0;
};

} // namespace stage
