#include "desktop/host/HostActions.h"

#include "stage/AtomicFile.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page: a new tab for a web page, the mail program for mailto:, as a link would.
EM_JS(void, velora_open_address, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener"); });
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace desktop {

namespace {

// Only plain http(s) and mailto addresses leave the app; anything else (a file,
// a script scheme) is recorded but never opened.
bool isOpenable(const std::string& address)
{
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0 || address.rfind("mailto:", 0) == 0;
}

std::string percentEncoded(const std::string& text)
{
    std::string out;
    // Works byte by byte: "a b&c" becomes "a%20b%26c". The bytes must be unsigned, both for
    // isalnum and to keep the hex form to two digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// One more than the entries in the folder: three files give 4. A folder that cannot be read counts
// as empty and gives 1.
int nextNumber(const std::filesystem::path& folder)
{
    int count = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++count;
    return count + 1;
}

} // namespace

std::string HostActions::mailto(const std::string& subject, const std::string& body)
{
    // The recipient is left blank. With both texts encoded, an "&" in the body cannot begin
    // another field.
    return "mailto:?subject=" + percentEncoded(subject) + "&body=" + percentEncoded(body);
}

bool HostActions::open(const std::string& address)
{
    if (!isOpenable(address)) {
        stage::log("HostActions: not opening %s", address.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    velora_open_address(address.c_str());
    return true;
#else
    // An argument vector: the address reaches xdg-open as one argument whatever it holds.
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        stage::log("HostActions: xdg-open cannot start");
        return false;
    }
    // xdg-open hands over to the browser and returns at once.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

std::optional<std::filesystem::path> HostActions::record(const DesktopHostConfig& config, const std::string& action,
                                                         const std::string& address)
{
    std::optional<std::filesystem::path> written;
    if (!config.dataDirectory.empty()) {
        const std::filesystem::path folder = std::filesystem::path(config.dataDirectory) / "outbox" / "actions";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        char name[64];
        std::snprintf(name, sizeof name, "%04d-%s.json", nextNumber(folder), action.c_str());
        const nlohmann::json entry{{"action", action},
                                   {"address", address},
                                   {"t", stage::SimulationClock::shared().now()}};
        if (auto why = stage::AtomicFile::write((folder / name).string(), entry.dump(2) + "\n"))
            stage::log("HostActions: cannot write %s: %s", (folder / name).c_str(), why->c_str());
        else
            written = folder / name;
    }
    if (config.openLinks && !address.empty())
        open(address);
    return written;
}

void HostActions::registerIn(host::Registry& registry, DesktopHostConfig& config)
{
    using Args = std::vector<host::Value>;
    auto addAction = [&](const char* cls, const char* method, const char* signature, const char* action,
                         std::function<std::string(const Args&)> address) {
        registry.add(cls, method, signature, [&config, action, address = std::move(address)](const Args& args) {
            record(config, action, address(args));
            return host::Value();
        });
    };
    auto first = [](const Args& args) { return args.empty() ? std::string() : args[0].asString(); };
    addAction(TrackingClass, "rateApp", "(Ljava/lang/String;)V", "rate", first);
    addAction(TrackingClass, "showAppboySupport", "()V", "support",
              [&config](const Args&) { return config.supportPage; });
    addAction(AdvertClass, "sendEmail", "(Ljava/lang/String;Ljava/lang/String;)V", "invite", [](const Args& args) {
        return mailto(args.size() > 0 ? args[0].asString() : "", args.size() > 1 ? args[1].asString() : "");
    });
    addAction(AdvertClass, "showMoreApps", "()V", "more-apps", [&config](const Args&) { return config.moreAppsPage; });
    // The rewards programme is not available on a PC: asked, it says so and has
    // no reward to present, and its screens record that they were asked for. Only
    // a phone host's methods are here, so a call to any other shows as missing.
    registry.addValue(TrackingClass, "isMpointsAvalilable", "()Z", false);
    registry.addValue(TrackingClass, "hasAchievmentsToPresent", "()Z", false);
    for (const char* method : {"showMPointsCenter", "showMPointsIntroduction", "presentAchievment"})
        addAction(TrackingClass, method, "()V", "rewards", [](const Args&) { return std::string(); });
}

} // namespace desktop
