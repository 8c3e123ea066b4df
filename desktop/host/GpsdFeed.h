#pragma once

// GpsdFeed: a receiver behind gpsd as the location service's live source. It owns
// the GpsdSource; every frame (GpsUtilsHost::pump, on the frame thread) it hands
// the fixes heard since to pushLiveFix and the losses to liveFixLost, and tells
// the runner once of each change: a lost fix, the daemon gone, back, unreachable.
//
//   auto source = std::make_shared<desktop::GpsdSource>(endpoint);
//   source->start();
//   desktop::GpsdFeed::install(std::make_shared<desktop::GpsdFeed>(source, notice));

#include "desktop/host/GpsdSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

class GpsdFeed {
public:
    using Notice = std::function<void(const std::string& line)>;

    // notice hears what the runner should be told, besides the diagnostic log.
    GpsdFeed(std::shared_ptr<GpsdSource> source, Notice notice);

    // The location service's live source from now on (until its reset).
    static void install(const std::shared_ptr<GpsdFeed>& feed);

    // What the source heard since the last call.
    void pump();
    // One report, on the frame thread.
    void receive(const GpsdReport& report);

private:
    void tell(const std::string& line);

    std::shared_ptr<GpsdSource> m_source;
    Notice m_notice;
    bool m_daemonGone = false;
    bool m_fixLost = true; // no fix yet
    std::optional<GpxFix> m_lastPushed;
};

} // namespace desktop
