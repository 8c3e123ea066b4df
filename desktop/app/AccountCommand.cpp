/*
 * Provides the account command, which lists, logs in or logs out the desktop host's social
 * accounts, and the option that makes a service's host fail. Parsing and acting are separate: the
 * add functions bind options to storage that CLI11 fills during parsing, and runAccount and
 * applyHostFailures read it afterwards.
 */
#include "AccountCommand.h"

#include "DesktopOptions.h"
#include "desktop/host/SocialAccounts.h"
#include "desktop/host/SocialServices.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

// The list is static because CLI11 keeps a reference to it from addHostFailOption until parsing,
// and applyHostFailures reads it later.
std::vector<std::string>& hostFailures()
{
    static std::vector<std::string> specs;
    return specs;
}

std::string userName()
{
    const char* user = std::getenv("USER");
    return user && *user ? user : "Velora Runner";
}

} // namespace

// The options object must outlive parsing, since CLI11 writes into it. The service stays optional
// here because list needs none; runAccount asks for it otherwise.
CLI::App* addAccountCommand(CLI::App& app, AccountOptions& options)
{
    CLI::App* command = app.add_subcommand("account", "Log the desktop host in or out of Facebook, Twitter, "
                                                      "Runkeeper, Fitbit or MapMyRun (nothing leaves the machine)");
    command->add_option("action", options.action, "login, logout or list")
        ->required()
        ->check(CLI::IsMember({"login", "logout", "list"}));
    command->add_option("service", options.service, "facebook, twitter, runkeeper, fitbit or mapmyrun")
        ->check(CLI::IsMember(desktop::SocialAccounts::services()));
    command->add_option("--name", options.name, "The account's display name (default: your login name)");
    command->add_option("--email", options.email, "The account's e-mail");
    return command;
}

// Returns 0 on success, 1 when the login or logout fails and 2 when the service is missing. A
// problem loading the accounts is printed but does not stop the command.
int runAccount(const AccountOptions& options)
{
    const std::string data = dataDirectoryOrDefault(options.data);
    desktop::SocialAccounts accounts(data);
    std::string error;
    if (!accounts.loadProblem().empty())
        std::fprintf(stderr, "velora: %s\n", accounts.loadProblem().c_str());
    if (options.action == "list") {
        // Services without an account are left out. The last argument closes the bracket around an
        // e-mail and adds the signed-out note, so a signed-out account without an e-mail ends in "
        // (signed out)" alone.
        for (const std::string& service : desktop::SocialAccounts::services())
            if (auto account = accounts.account(service))
                std::printf("%-9s %s%s%s%s\n", service.c_str(), account->name.c_str(),
                            account->email.empty() ? "" : " <", account->email.c_str(),
                            account->email.empty() ? (account->signedIn ? "" : " (signed out)")
                                                   : (account->signedIn ? ">" : "> (signed out)"));
        return 0;
    }
    if (options.service.empty()) {
        std::fprintf(stderr, "velora: account %s needs a service: %s\n", options.action.c_str(),
                     "facebook, twitter, runkeeper, fitbit or mapmyrun");
        return 2;
    }
    bool ok = false;
    if (options.action == "login") {
        desktop::SocialAccounts::Account account;
        account.name = options.name.empty() ? userName() : options.name;
        account.email = options.email;
        ok = accounts.login(options.service, account, &error);
    } else {
        // The parser admits only three actions, so this branch is logout.
        ok = accounts.forget(options.service, &error);
    }
    if (!ok) {
        std::fprintf(stderr, "velora: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %s\n", options.service.c_str(), options.action == "login" ? "logged in" : "logged out");
    return 0;
}

void addHostFailOption(CLI::App& command)
{
    command.add_option("--host-fail", hostFailures(),
                       "Make a service's host fail: SERVICE:login or SERVICE:post (repeatable)");
}

// Call it after parsing. It stops at the first entry that is refused, and entries before that one
// stay added.
bool applyHostFailures()
{
    for (const std::string& failure : hostFailures()) {
        std::string error;
        if (!desktop::SocialServices::shared().addFailure(failure, &error)) {
            std::fprintf(stderr, "velora: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}
