#pragma once

// DesktopHostConfig: what the desktop host classes answer from. The registered
// handlers keep a reference to it and read it on every call, so changing the
// language while the app runs changes the month names and number format at once;
// it must outlive the registry's handlers.
//
//   desktop::DesktopHostConfig config;
//   config.dataDirectory = "/tmp/velora-data";
//   config.setLocale("de_DE.UTF-8");          // language "de", region "DE"
//   desktop::registerDesktopHost(*registry, config);

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

class HostLog;

struct DesktopHostConfig {
    // The writable folder (the phone's internal storage); empty: there is none.
    std::string dataDirectory;
    // One of en, zh, fr, it, de, es, ru, ko, ja, pt; anything else reads as en.
    std::string language = "en";
    // Upper-case country code of the locale ("US", "DE"); empty when unknown.
    std::string region;
    // Where host classes record events that have no other effect (adverts,
    // analytics); may be null.
    HostLog* hostLog = nullptr;
    // Host actions (the store page, support, the invitation e-mail, web pages) go
    // to the outbox always, and to the desktop's browser or mail program only when set.
    bool openLinks = false;
    // Answers a yes/no question of the host (deleting every workout): true for
    // confirm; nullopt when nobody can answer, which counts as no.
    std::function<std::optional<bool>(const std::string& title, const std::string& confirm, const std::string& cancel)>
        ask;
    // Asks without waiting (the page's dialog): `answer` is called once, on any
    // thread, with what ask would return. When set, questions go here, not to ask.
    std::function<void(const std::string& title, const std::string& confirm, const std::string& cancel,
                       std::function<void(std::optional<bool>)> answer)>
        askLater;
    // The maker's pages the phone's host knows by itself.
    std::string supportPage = "https://www.korvane.com/support";
    std::string moreAppsPage = "https://www.korvane.com/apps";

    // Asks through askLater, else ask; `then` runs on the frame thread with the
    // answer (at once when ask answers at once). A second answer is ignored.
    void question(const std::string& title, const std::string& confirm, const std::string& cancel,
                  std::function<void(std::optional<bool>)> then) const;
    // Takes language and region from a POSIX or BCP 47 locale name: "de_DE.UTF-8",
    // "pt-BR", "en". Text it cannot read leaves both unchanged.
    void setLocale(std::string_view locale);
    // The locale of the environment (LC_ALL, LC_MESSAGES, LANG), when there is one.
    void setLocaleFromEnvironment();
};

// The canonical code of a language name or code: "zh" for "zh", "zh_TW", "cn" or
// "ch"; "ja" for "jp"; "ko" for "kr"; "es" for "sp"; "en" for anything unknown.
std::string canonicalLanguage(std::string_view language);

} // namespace desktop
