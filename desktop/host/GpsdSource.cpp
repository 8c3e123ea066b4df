/*
 * Parses the --gps argument into a GpsdEndpoint, then follows that daemon on a background thread
 * and turns its data into queued GpsdReports. GpsdSource and its thread meet only in Shared:
 * watchUntilStopped pushes, take() empties the queue, and one condition variable carries the first
 * answer, the stop and the end of the thread. Two nested loops do the watching, the outer one once
 * per connection attempt and the inner one once per wait or read. The gps_* functions at the end
 * forward to libgps, looked up at run time, so a missing library shows up as a failed gps_open.
 */
#include "desktop/host/GpsdSource.h"

#include "window/LazyLibrary.h"

#include <gps.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// gpsd's own port.
constexpr const char* DefaultPort = "2947";
// How long one wait for the daemon's next report lasts: also how soon a stop is seen.
constexpr int WaitMicroseconds = 250000;
constexpr auto RetryInterval = std::chrono::seconds(1);

bool validPort(const std::string& port)
{
    // At most five digits keeps std::stoi from overflowing: "99999" still converts and is then
    // refused by the range check.
    if (port.empty() || port.size() > 5)
        return false;
    // Checked before the conversion, since std::stoi would take "12ab" as 12 and accept a leading
    // sign or space.
    for (char c : port)
        if (c < '0' || c > '9')
            return false;
    const int n = std::stoi(port);
    return n >= 1 && n <= 65535;
}

} // namespace

std::optional<GpsdEndpoint> GpsdEndpoint::parse(const std::string& text, std::string& error)
{
    const std::string usage = "--gps " + text + ": give gpsd, gpsd:HOST or gpsd:HOST:PORT (e.g. gpsd:localhost:2947)";
    // rfind with position 0 is a prefix test; the fifth character must be a colon, so "gpsdx" is
    // refused.
    if (text.rfind("gpsd", 0) != 0 || (text.size() > 4 && text[4] != ':')) {
        error = usage;
        return std::nullopt;
    }
    GpsdEndpoint endpoint;
    // Length 4 is plain "gpsd" and gives the defaults, length 5 is "gpsd:" with nothing after it.
    // Past here rest has at least one character, which rest.front() needs.
    if (text.size() <= 5)
        return text.size() == 4 ? std::optional(endpoint) : (error = usage, std::nullopt);
    std::string rest = text.substr(5);
    std::string host, port;
    if (rest.front() == '[') {
        // [::1]:2947
        const size_t close = rest.find(']');
        if (close == std::string::npos) {
            error = usage;
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        std::string after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = usage;
                return std::nullopt;
            }
            port = after.substr(1);
        }
    } else {
        // The first colon ends the host: "box:3000" gives host "box" and port "3000". An IPv6
        // address therefore needs its brackets: "fe80::1" would split into "fe80" and ":1", and
        // validPort refuses the latter.
        const size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        if (colon != std::string::npos)
            port = rest.substr(colon + 1);
        if (colon != std::string::npos && port.empty()) {
            error = usage;
            return std::nullopt;
        }
    }
    // A host name is letters, digits, dots, dashes and the colons of an IPv6 address.
    if (host.empty() || host.size() > 253) {
        error = usage;
        return std::nullopt;
    }
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) {
            error = usage;
            return std::nullopt;
        }
    if (!port.empty() && !validPort(port)) {
        error = "--gps " + text + ": the port must be a number from 1 to 65535";
        return std::nullopt;
    }
    endpoint.host = host;
    endpoint.port = port.empty() ? DefaultPort : port;
    return endpoint;
}

std::string GpsdEndpoint::text() const
{
    // Puts back the brackets parse removed, so host "::1" reads "[::1]:2947" and the port stays
    // distinguishable.
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

// Owned jointly by the GpsdSource and its thread, so it outlives whichever ends first. The mutex
// guards queue, hasAnswered and done; stop is atomic because the watch loops read it without the
// lock.
struct GpsdSource::Shared {
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<GpsdReport> queue;
    bool hasAnswered = false;
    bool done = false;
    std::atomic<bool> stop{false};

    void push(GpsdReport report)
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(report));
    }
    void markAnswered()
    {
        {
            std::lock_guard lock(mutex);
            hasAnswered = true;
        }
        answered.notify_all();
    }
    // Sleeps between connection attempts, but ends early once stop is set, so the destructor need
    // not sit out the whole interval.
    void pause(Clock::duration length)
    {
        std::unique_lock lock(mutex);
        answered.wait_for(lock, length, [this] { return stop.load(); });
    }
};

namespace {

// Nothing for a position without its time.
std::optional<GpsdReport> reportOf(const gps_data_t& data)
{
    GpsdReport report;
    const gps_fix_t& fix = data.fix;
    if (fix.mode < MODE_2D || !std::isfinite(fix.latitude) || !std::isfinite(fix.longitude)) {
        report.kind = GpsdReport::Kind::NoFix;
        return report;
    }
    // A position without its time cannot be put in order with the others (a
    // receiver's first, half-read cycle): it is left for the next one.
    if (!(data.set & TIME_SET) || (fix.time.tv_sec == 0 && fix.time.tv_nsec == 0))
        return std::nullopt;
    report.kind = GpsdReport::Kind::Fix;
    report.fix.latitude = fix.latitude;
    report.fix.longitude = fix.longitude;
    // A 2D fix has no height; a phone's location then answers 0.
    if (fix.mode >= MODE_3D) {
        // Height above mean sea level is preferred; height above the ellipsoid is the fallback.
        if (std::isfinite(fix.altMSL)) {
            report.fix.altitude = fix.altMSL;
            report.hasAltitude = true;
        } else if (std::isfinite(fix.altHAE)) {
            report.fix.altitude = fix.altHAE;
            report.hasAltitude = true;
        }
    }
    // Whole seconds plus the nanosecond part: 100 s and 500000000 ns give 100.5.
    report.fix.time = static_cast<double>(fix.time.tv_sec) + fix.time.tv_nsec / 1e9;
    // For accuracy, speed and course alike, -1 stands for a value the receiver did not give.
    report.fix.accuracy = std::isfinite(fix.eph) && fix.eph >= 0 ? static_cast<float>(fix.eph) : -1.0f;
    report.fix.speed = std::isfinite(fix.speed) && fix.speed >= 0 ? static_cast<float>(fix.speed) : -1.0f;
    report.fix.course = std::isfinite(fix.track) && fix.track >= 0 ? static_cast<float>(fix.track) : -1.0f;
    return report;
}

void watchUntilStopped(const GpsdEndpoint& endpoint, const std::shared_ptr<GpsdSource::Shared>& shared)
{
    // Keeps a daemon that stays away from queuing a report every second; cleared by the next
    // answer. After a Lost, the first failed retry still queues one Unreachable, which GpsdFeed
    // does not announce again because m_daemonGone is already set.
    bool unreachableSaid = false;
    while (!shared->stop) {
        gps_data_t data{};
        const int opened = gps_open(endpoint.host.c_str(), endpoint.port.c_str(), &data);
        // stop may have been set while gps_open was blocking, so a connection that just succeeded
        // is closed before leaving.
        if (shared->stop) {
            if (opened == 0)
                gps_close(&data);
            return;
        }
        if (opened != 0) {
            if (!unreachableSaid)
                shared->push({GpsdReport::Kind::Unreachable, {}, false, gps_errstr(errno)});
            unreachableSaid = true;
            shared->pause(RetryInterval);
            continue;
        }
        // gpsd sends position reports only to clients that have asked to watch.
        gps_stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr);
        bool answered = false;
        bool hadFix = false;
        auto lastReport = Clock::now();
        std::string lost = "the connection closed";
        while (!shared->stop) {
            if (!gps_waiting(&data, WaitMicroseconds)) {
                if (errno != 0 && errno != EINTR && errno != EAGAIN) {
                    lost = std::strerror(errno);
                    break;
                }
                // A receiver unplugged mid-run says nothing at all.
                if (hadFix && Clock::now() - lastReport > std::chrono::duration<double>(GpsdSource::SilenceSeconds)) {
                    hadFix = false;
                    shared->push({GpsdReport::Kind::NoFix, {}, false, "no report for a while"});
                }
                continue;
            }
            // Cleared so that a nonzero errno after a failed read belongs to that read; if it
            // stays 0, lost keeps "the connection closed".
            errno = 0;
            if (gps_read(&data, nullptr, 0) == -1) {
                if (errno != 0)
                    lost = std::strerror(errno);
                break;
            }
            // Any message counts as an answer, even one without a position, so Connected precedes
            // every Fix of a connection.
            if (!answered) {
                answered = true;
                unreachableSaid = false;
                shared->push({GpsdReport::Kind::Connected, {}, false, {}});
                shared->markAnswered();
            }
            if (!(data.set & MODE_SET))
                continue;
            std::optional<GpsdReport> report = reportOf(data);
            // A skipped report leaves lastReport alone, so positions without a time do not hold
            // off the silence check.
            if (!report)
                continue;
            lastReport = Clock::now();
            hadFix = report->kind == GpsdReport::Kind::Fix;
            shared->push(std::move(*report));
        }
        gps_close(&data);
        if (shared->stop)
            return;
        if (answered)
            shared->push({GpsdReport::Kind::Lost, {}, false, lost});
        else if (!unreachableSaid) {
            shared->push({GpsdReport::Kind::Unreachable, {}, false, lost});
            unreachableSaid = true;
        }
        // Without this pause, a daemon that accepts and closes at once would be reconnected in a
        // tight loop.
        shared->pause(RetryInterval);
    }
}

void watch(const GpsdEndpoint& endpoint, const std::shared_ptr<GpsdSource::Shared>& shared)
{
    watchUntilStopped(endpoint, shared);
    {
        std::lock_guard lock(shared->mutex);
        shared->done = true;
    }
    shared->answered.notify_all();
}

} // namespace

GpsdSource::GpsdSource(GpsdEndpoint endpoint)
    : m_endpoint(std::move(endpoint))
    , m_shared(std::make_shared<Shared>())
{
}

GpsdSource::~GpsdSource()
{
    if (!m_thread.joinable())
        return;
    {
        std::unique_lock lock(m_shared->mutex);
        // Set under the mutex because pause() tests stop under it: otherwise the notification
        // could fall between its test and its sleep and be missed.
        m_shared->stop = true;
        m_shared->answered.notify_all();
        // A connect to a host that drops our packets can take minutes: then the
        // thread keeps its own share of the state and ends with the process.
        if (!m_shared->answered.wait_for(lock, std::chrono::seconds(2), [this] { return m_shared->done; })) {
            lock.unlock();
            m_thread.detach();
            return;
        }
    }
    // done is set when watching is over, so this join waits only for the thread's last few steps.
    m_thread.join();
}

void GpsdSource::start()
{
    if (m_thread.joinable())
        return;
    // Captures copies of the endpoint and the shared state, not this, so a detached thread never
    // touches the destroyed GpsdSource.
    m_thread = std::thread([endpoint = m_endpoint, shared = m_shared] { watch(endpoint, shared); });
}

// hasAnswered is never cleared, so this stays true after a later loss. A failed attempt does not
// end the wait, as a retry may still succeed in time.
bool GpsdSource::waitForAnswer(double seconds)
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->answered.wait_for(lock, std::chrono::duration<double>(seconds),
                                       [this] { return m_shared->hasAnswered; });
}

std::vector<GpsdReport> GpsdSource::take()
{
    std::vector<GpsdReport> reports;
    std::lock_guard lock(m_shared->mutex);
    // Swapping with an empty vector hands over the whole batch and holds the lock only briefly, so
    // the watching thread is hardly delayed.
    reports.swap(m_shared->queue);
    return reports;
}

} // namespace desktop

// libgps is opened at the first call (see window/LazyLibrary.h): a start that
// reads no receiver loads neither it nor the D-Bus and systemd libraries behind it.
namespace {

stage::LazyLibrary& gps()
{
    static stage::LazyLibrary library(VELORA_LIBGPS_SONAME);
    return library;
}

} // namespace

extern "C" int gps_open(const char* host, const char* port, struct gps_data_t* data)
{
    using Real = decltype(&gps_open);
    // Looked up once per process; a failed lookup is remembered too, so later retries fail the
    // same way.
    static const Real real = reinterpret_cast<Real>(gps().find("gps_open"));
    if (!real) {
        errno = ELIBACC;
        return -1;
    }
    return real(host, port, data);
}

extern "C" const char* gps_errstr(const int error)
{
    using Real = decltype(&gps_errstr);
    static const Real real = reinterpret_cast<Real>(gps().find("gps_errstr"));
    // Without the library its own error texts are unavailable, so the loader's message is
    // preferred; it becomes the detail of the Unreachable report.
    if (!real)
        return gps().error().empty() ? std::strerror(error) : gps().error().c_str();
    return real(error);
}

// watchUntilStopped reaches these only after gps_open returned 0, which already needs the library
// loaded.
STAGE_LAZY_FUNCTION(gps(), -1, int, gps_close, (struct gps_data_t * data), (data))
STAGE_LAZY_FUNCTION(gps(), -1, int, gps_read, (struct gps_data_t * data, char* message, int length),
                    (data, message, length))
STAGE_LAZY_FUNCTION(gps(), false, bool, gps_waiting, (const struct gps_data_t* data, int timeout), (data, timeout))
STAGE_LAZY_FUNCTION(gps(), -1, int, gps_stream, (struct gps_data_t * data, unsigned int flags, void* d),
                    (data, flags, d))
