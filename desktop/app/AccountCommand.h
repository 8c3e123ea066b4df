#pragma once

// velora account: the desktop host's accounts at the sharing and fitness
// services, as the phone's own login screens would keep them. There are no
// passwords or tokens: nothing leaves the machine, and the posts go to the
// data folder's outbox.
//
//   velora account login runkeeper --name Ann --email ann@example.org
//   velora account logout runkeeper
//   velora account list
//
// --host-fail SERVICE:ACTION (login or post) makes that service's host fail, to
// drive the app's failure paths; it works with the app and with run.

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct AccountOptions {
    std::string action; // login, logout, list
    std::string service;
    std::string name; // empty: the user's login name
    std::string email;
    std::string data; // empty: the user's data directory
};

CLI::App* addAccountCommand(CLI::App& app, AccountOptions& options);
// 0 done, 1 the accounts file cannot be written, 2 bad arguments.
int runAccount(const AccountOptions& options);

// --host-fail on a command; applyHostFailures hands them to the host after parsing
// (false, with a line on stderr, for one it cannot read).
void addHostFailOption(CLI::App& command);
bool applyHostFailures();
