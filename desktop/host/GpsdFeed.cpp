#include "desktop/host/GpsdFeed.h"

#include "desktop/host/GpsUtilsHost.h"
#include "stage/Log.h"

namespace desktop {

GpsdFeed::GpsdFeed(std::shared_ptr<GpsdSource> source, Notice notice)
    : m_source(std::move(source))
    , m_notice(std::move(notice))
{
}

void GpsdFeed::install(const std::shared_ptr<GpsdFeed>& feed)
{
    // The daemon is watched from the start, so the last known place is there when
    // the workout asks; delivery only decides what becomes a point.
    GpsUtilsHost::LiveSource live;
    live.pump = [feed] { feed->pump(); };
    GpsUtilsHost::shared().setLiveSource(std::move(live));
}

void GpsdFeed::pump()
{
    for (const GpsdReport& report : m_source->take())
        receive(report);
}

void GpsdFeed::tell(const std::string& line)
{
    stage::log("%s", line.c_str());
    if (m_notice)
        m_notice(line);
}

void GpsdFeed::receive(const GpsdReport& report)
{
    auto& gps = GpsUtilsHost::shared();
    const std::string where = m_source->endpoint().text();
    switch (report.kind) {
    case GpsdReport::Kind::Connected:
        if (m_daemonGone)
            tell("gpsd at " + where + " is back");
        m_daemonGone = false;
        return;
    case GpsdReport::Kind::Lost:
        // Once a loss: the daemon is tried again every second until it answers.
        if (!m_daemonGone)
            tell("gpsd at " + where + " went away (" + report.detail
                 + "): the workout goes on, positions come back with it");
        m_daemonGone = true;
        m_fixLost = true;
        gps.liveFixLost();
        return;
    case GpsdReport::Kind::Unreachable:
        if (!m_daemonGone)
            tell("gpsd at " + where + " cannot be reached (" + report.detail + "): no positions until it answers");
        m_daemonGone = true;
        m_fixLost = true;
        gps.liveFixLost();
        return;
    case GpsdReport::Kind::NoFix:
        if (!m_fixLost)
            tell("GPS: the receiver lost its fix (" + (report.detail.empty() ? std::string("no fix") : report.detail)
                 + ")");
        m_fixLost = true;
        gps.liveFixLost();
        return;
    case GpsdReport::Kind::Fix: break;
    }
    GpxFix fix = report.fix;
    fix.hasAltitude = report.hasAltitude;
    // gpsd may report one cycle of the receiver more than once: the same fix is
    // no new point.
    if (m_lastPushed && m_lastPushed->time == fix.time && m_lastPushed->latitude == fix.latitude
        && m_lastPushed->longitude == fix.longitude)
        return;
    m_lastPushed = fix;
    gps.pushLiveFix(fix);
    m_fixLost = gps.liveSearching();
}

} // namespace desktop
