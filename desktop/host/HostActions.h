#pragma once

// HostActions: what the phone's host opens outside the app (the store page, the
// support screen, the invitation e-mail, the maker's other apps, web pages), done
// for a PC. Each action becomes a JSON file in DATA/outbox/actions/ (the host log
// records the call itself), and, with config.openLinks, is handed to xdg-open as
// one argument, never through a shell. The rewards programme is not available.
//
//   desktop::HostActions::registerIn(*registry, config);
//   // rateApp("https://...")  ->  DATA/outbox/actions/0001-rate.json {"action":"rate","address":"https://..."}

#include "desktop/host/DesktopHostConfig.h"
#include "host/Registry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

class HostActions {
public:
    static constexpr const char* TrackingClass = "com/korvane/utils/TrackingSystems";
    static constexpr const char* AdvertClass = "com/korvane/utils/AdvertUtils";

    static void registerIn(host::Registry& registry, DesktopHostConfig& config);

    // Writes the action's file and, when asked to, opens its address. The file's
    // path, or nullopt when there is no data folder or it cannot be written.
    static std::optional<std::filesystem::path> record(const DesktopHostConfig& config, const std::string& action,
                                                       const std::string& address);
    // "mailto:?subject=...&body=..." with both parts percent-encoded.
    static std::string mailto(const std::string& subject, const std::string& body);
    // Starts xdg-open with the address as its single argument; false when it cannot start.
    static bool open(const std::string& address);
};

} // namespace desktop
