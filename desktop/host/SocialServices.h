#pragma once

// SocialServices: the host classes FacebookHelper, TwitterHelper, RunkeeperHelper,
// FitbitHelper and MMRHelper done for a PC. Logins use the accounts in the data
// folder (SocialAccounts; in a window the login prompt can add one); every post is
// written to DATA/outbox/SERVICE/ as the exact record (JSON) and, for a workout
// with GPS, its route as GPX 1.1 and TCX files, all of a post or none of it;
// nothing leaves the machine. The outcome goes back through the exported
// callbacks, queued on the host timeline so that it arrives from the frame loop
// as a phone's network thread's would.
// Failures are chosen per service and action ("runkeeper:post", "twitter:login").
//
//   auto& social = desktop::SocialServices::shared();
//   social.addFailure("fitbit:post", &error);
//   social.registerIn(*registry, config);

#include "desktop/host/SocialAccounts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {
class Registry;
class Value;
} // namespace host

namespace desktop {

struct DesktopHostConfig;

class SocialServices {
public:
    static constexpr const char* OutboxFolder = "outbox";
    static constexpr double AnswerDelay = 0.5;

    static SocialServices& shared();

    void registerIn(host::Registry& registry, DesktopHostConfig& config);
    void reset();

    // "SERVICE:ACTION" with ACTION login or post; false with a reason otherwise.
    bool addFailure(std::string_view failure, std::string* error);
    bool fails(const std::string& service, const std::string& action) const;

    // Every file the outbox got, in order.
    const std::vector<std::filesystem::path>& written() const { return m_written; }

    // The JSON text of a host value (maps by key, numbers as they are).
    static std::string toJson(const host::Value& value);

private:
    SocialServices() = default;

    // Signs in with the stored account, or asks (the window's dialog, --confirm,
    // the page's dialog) whether to log in as the user; `then` hears whether it
    // did, at once or when the question is answered.
    void login(const std::string& service, std::function<void(bool)> then);
    // Writes the record and the route of a workout (logId < 0: none); false, with
    // nothing left behind, when any of them cannot be written.
    bool writePost(const std::string& service, const std::string& kind, const host::Value& record, int logId);
    // Puts the files (name, content) into the folder all together, or none of them.
    bool placeWhole(const std::filesystem::path& outbox, const std::filesystem::path& folder,
                    const std::vector<std::pair<std::string, std::string>>& files);
    void later(std::function<void()> answer);
    SocialAccounts accounts() const;

    DesktopHostConfig* m_config = nullptr; // outlives the registry's handlers
    std::set<std::string> m_failures;
    std::vector<std::filesystem::path> m_written;
};

} // namespace desktop
