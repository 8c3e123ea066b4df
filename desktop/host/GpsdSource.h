#pragma once

// GpsdSource: live positions from a GPS receiver through the gpsd daemon. A thread
// of its own connects with libgps, watches the daemon's TPV reports and queues
// what it hears; the frame thread takes the queue (GpsUtilsHost::pump), so nothing
// of the core is touched off that thread. A daemon that is not there yet, or goes
// away, is tried again every second for as long as the source lives.
//
//   std::string error;
//   auto endpoint = desktop::GpsdEndpoint::parse("gpsd:127.0.0.1:2947", error);
//   auto source = std::make_shared<desktop::GpsdSource>(*endpoint);
//   source->start();
//   if (!source->waitForAnswer(2.0)) ...          // no daemon: say so, run on
//   for (auto& report : source->take()) ...       // on the frame thread

#include "desktop/host/GpxTrack.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

struct GpsdEndpoint {
    std::string host = "localhost";
    std::string port = "2947";

    // "gpsd", "gpsd:HOST" or "gpsd:HOST:PORT" (an IPv6 host in brackets); nullopt
    // with a one-line reason otherwise.
    static std::optional<GpsdEndpoint> parse(const std::string& text, std::string& error);
    // "HOST:PORT", for messages.
    std::string text() const;
};

// One thing the daemon said, or the connection did.
struct GpsdReport {
    enum class Kind {
        Fix, // a 2D or 3D position
        NoFix, // the receiver has no fix (mode 1), or has said nothing for a while
        Connected, // the daemon answered (again)
        Lost, // the daemon went away
        Unreachable // the daemon cannot be reached (said once until it answers)
    };
    Kind kind = Kind::Fix;
    GpxFix fix; // Kind::Fix: altitude is 0 and hasAltitude false for a 2D fix
    bool hasAltitude = false;
    std::string detail; // why, for Lost and Unreachable
};

class GpsdSource {
public:
    // Seconds without a report after which a receiver that had a fix counts as
    // searching again.
    static constexpr double SilenceSeconds = 5.0;

    explicit GpsdSource(GpsdEndpoint endpoint);
    // Stops the thread. One still waiting for a host that never answers its
    // connection is left to end with the process: it holds nothing of ours.
    ~GpsdSource();
    GpsdSource(const GpsdSource&) = delete;
    GpsdSource& operator=(const GpsdSource&) = delete;

    const GpsdEndpoint& endpoint() const { return m_endpoint; }
    void start();
    // Waits until the daemon has answered once, at most `seconds`.
    bool waitForAnswer(double seconds);
    // What was heard since the last call, in order.
    std::vector<GpsdReport> take();

    struct Shared;

private:
    GpsdEndpoint m_endpoint;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace desktop
