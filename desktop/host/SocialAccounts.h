#pragma once

// SocialAccounts: the desktop host's accounts at Facebook, Twitter, Runkeeper,
// Fitbit and MapMyRun, kept in the data folder's accounts.json. Nothing leaves the
// machine, so there are no tokens: an account is a display name, an e-mail and
// whether the app is signed in with it. The app's logout signs out but keeps the
// account (the way a phone remembers who logged in last); `velora account logout`
// forgets it. A damaged file is moved aside under a dated name, with a log line,
// and read as empty. The file is written whole or not at all (stage::AtomicFile).
//
//   desktop::SocialAccounts accounts(dataDir);
//   accounts.login("runkeeper", {"Ann", "ann@example.org"});
//   if (accounts.isSignedIn("runkeeper")) ...

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class SocialAccounts {
public:
    static constexpr const char* FileName = "accounts.json";

    struct Account {
        std::string name;
        std::string email;
        bool signedIn = true;
        // A stable made-up id, as a service would give one.
        std::string id;
    };

    // "facebook", "twitter", "runkeeper", "fitbit", "mapmyrun".
    static const std::vector<std::string>& services();
    static bool isService(std::string_view service);

    explicit SocialAccounts(std::filesystem::path dataDirectory);

    // Reads the file again; false with a reason when it was damaged (and moved aside).
    bool load(std::string* error = nullptr);
    std::optional<Account> account(const std::string& service) const;
    bool isSignedIn(const std::string& service) const;

    // Each writes the file at once; false with a reason when it cannot be written.
    bool login(const std::string& service, Account account, std::string* error = nullptr);
    bool signOut(const std::string& service, std::string* error = nullptr);
    bool signIn(const std::string& service, std::string* error = nullptr);
    bool forget(const std::string& service, std::string* error = nullptr);

    std::filesystem::path path() const { return m_folder / FileName; }
    // Why the file read when made was not taken (moved aside), or empty.
    const std::string& loadProblem() const { return m_loadProblem; }

private:
    bool save(std::string* error);

    std::filesystem::path m_folder;
    std::map<std::string, Account> m_accounts;
    std::string m_loadProblem;
};

} // namespace desktop
