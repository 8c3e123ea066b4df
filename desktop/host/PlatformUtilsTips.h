#pragma once

// PlatformUtilsTips: the tips' side of host class PlatformUtils on a PC. The web
// view over the tip screen is remembered (the texts and the area) for whoever
// draws it; a web page asked for (the privacy policy) is a host
// action like the others (HostActions). The confirmation before every workout is
// deleted asks config.question; a yes calls the deleteAllLogs callback, a no or no
// answer calls nothing, as the phone's dialog does when cancelled.
//
//   desktop::PlatformUtilsTips::shared().registerIn(*registry, config);

#include "desktop/host/DesktopHostConfig.h"
#include "host/HostClasses.h"

#include <optional>
#include <string>
#include <vector>

namespace host {
class Registry;
}

namespace desktop {

class PlatformUtilsTips {
public:
    static constexpr const char* HostClass = HostClasses::PlatformUtils;

    struct WebView {
        bool programDetails = false;
        // Up to three header and text pairs; the quote.
        std::vector<std::pair<std::string, std::string>> tips;
        std::string quote;
        // A page instead of tips.
        std::string address;
        double top = 0, bottom = 0, side = 0;
    };

    static PlatformUtilsTips& shared();

    void registerIn(host::Registry& registry, DesktopHostConfig& config);
    void reset() { m_webView.reset(); }

    // The web view shown now, if any.
    const std::optional<WebView>& webView() const { return m_webView; }

private:
    PlatformUtilsTips() = default;

    std::optional<WebView> m_webView;
};

} // namespace desktop
