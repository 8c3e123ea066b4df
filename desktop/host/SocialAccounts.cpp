/*
 * Keeps a map from service name to account in memory and mirrors it in one JSON file. The
 * constructor loads the file, lookups read the map, and a call that changes an account rewrites
 * the whole file through save() before it returns. An object sees changes made by another one
 * after its own load() runs again. Names outside services() are refused by login() and skipped by
 * load(), so the map holds known services alone.
 */
#include "desktop/host/SocialAccounts.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>

namespace desktop {

namespace {

void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// Puts the UTC time between stem and extension: accounts.json becomes
// accounts.damaged-20260102-030405.json, so files set aside in different seconds keep different
// names.
std::string datedName(const std::filesystem::path& file)
{
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return file.stem().string() + ".damaged-" + stamp + file.extension().string();
}

} // namespace

const std::vector<std::string>& SocialAccounts::services()
{
    static const std::vector<std::string> names{"facebook", "twitter", "runkeeper", "fitbit", "mapmyrun"};
    return names;
}

bool SocialAccounts::isService(std::string_view service)
{
    for (const std::string& name : services())
        if (name == service)
            return true;
    return false;
}

SocialAccounts::SocialAccounts(std::filesystem::path dataDirectory) : m_folder(std::move(dataDirectory)) { load(); }

bool SocialAccounts::load(std::string* error)
{
    m_accounts.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path(), ec))
        return true;
    std::ifstream in(path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // An object without "accounts" counts as one with no entries; text that did not parse or is no
    // object gives null here, which fails the check below.
    const nlohmann::json entries = doc.is_object() ? doc.value("accounts", nlohmann::json::object()) : nlohmann::json();
    if (doc.is_discarded() || !entries.is_object()) {
        const std::filesystem::path aside = path().parent_path() / datedName(path());
        std::filesystem::rename(path(), aside, ec);
        setError(error, path().string() + " is not an accounts file; moved aside to " + aside.filename().string());
        return false;
    }
    for (const auto& [service, entry] : entries.items()) {
        // An entry skipped here is gone from the file after the next save(), which writes just the
        // map.
        if (!isService(service) || !entry.is_object())
            continue;
        Account account;
        account.name = entry.value("name", std::string());
        account.email = entry.value("email", std::string());
        account.signedIn = entry.value("signedIn", true);
        account.id = entry.value("id", std::string());
        m_accounts[service] = account;
    }
    return true;
}

std::optional<SocialAccounts::Account> SocialAccounts::account(const std::string& service) const
{
    auto it = m_accounts.find(service);
    if (it == m_accounts.end())
        return std::nullopt;
    return it->second;
}

bool SocialAccounts::isSignedIn(const std::string& service) const
{
    auto it = m_accounts.find(service);
    return it != m_accounts.end() && it->second.signedIn;
}

bool SocialAccounts::login(const std::string& service, Account account, std::string* error)
{
    if (!isService(service)) {
        setError(error, "unknown service " + service);
        return false;
    }
    // A given id is kept. A made one has 15 digits: the remainder lies between 0 and
    // 899999999999999, so the sum runs from 100000000000000 to 999999999999999. Once saved, it is
    // read back rather than made again.
    if (account.id.empty())
        account.id = std::to_string(100000000000000ULL + std::hash<std::string>{}(service + account.email) % 900000000000000ULL);
    account.signedIn = true;
    m_accounts[service] = account;
    return save(error);
}

// No account, or one already signed out, is success without touching the file.
bool SocialAccounts::signOut(const std::string& service, std::string* error)
{
    auto it = m_accounts.find(service);
    if (it == m_accounts.end() || !it->second.signedIn)
        return true;
    it->second.signedIn = false;
    return save(error);
}

// Needs an account that login() stored; without one it returns false and leaves error as it was.
bool SocialAccounts::signIn(const std::string& service, std::string* error)
{
    auto it = m_accounts.find(service);
    if (it == m_accounts.end())
        return false;
    it->second.signedIn = true;
    return save(error);
}

bool SocialAccounts::forget(const std::string& service, std::string* error)
{
    if (m_accounts.erase(service) == 0)
        return true;
    return save(error);
}

bool SocialAccounts::save(std::string* error)
{
    nlohmann::json accounts = nlohmann::json::object();
    for (const auto& [service, a] : m_accounts)
        accounts[service] = {{"name", a.name}, {"email", a.email}, {"signedIn", a.signedIn}, {"id", a.id}};
    const nlohmann::json doc{{"accounts", accounts}};
    std::error_code ec;
    // A folder that cannot be made shows up below, when the stream fails to open.
    std::filesystem::create_directories(m_folder, ec);
    // Written beside and renamed over, so a failed write never leaves half a file.
    const std::filesystem::path temporary = path().string() + ".tmp";
    {
        // The inner block ends before the rename, so the stream is flushed and closed by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            setError(error, "cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, path(), ec);
    if (ec) {
        setError(error, "cannot replace " + path().string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace desktop
