/*
 * Holds the accounts in a map from service name to account and mirrors that map to one JSON file.
 * The constructor loads the file; login, signOut, signIn and forget change the map and then have
 * save write all of it out again. Queries look only at the map, so an object is a snapshot: what
 * another object writes to the same file is seen after the next load.
 */
#include "desktop/host/SocialAccounts.h"

#include "stage/AtomicFile.h"
#include "stage/Log.h"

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

// Gives "accounts.damaged-20261225-073005.json" for accounts.json at 07:30:05 UTC on 25 December
// 2026, so the extension stays last.
std::string datedName(const std::filesystem::path& file)
{
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return file.stem().string() + ".damaged-" + stamp + file.extension().string();
}

// A field of a hand-edited or damaged file may hold any type: only a string is a
// string here, only a boolean a boolean.
std::string textField(const nlohmann::json& entry, const char* key)
{
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing key gives the caller's default, but a present value of another type gives false:
// "signedIn": "yes" reads as signed out.
bool flagField(const nlohmann::json& entry, const char* key, bool absent)
{
    auto it = entry.find(key);
    if (it == entry.end())
        return absent;
    return it->is_boolean() && it->get<bool>();
}

// The file is JSON, which holds UTF-8 text only (its writer throws on other bytes):
// checked before anything is kept.
bool isUtf8(const std::string& text)
{
    // The text of the dump is thrown away; only whether it throws matters.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

} // namespace

const std::vector<std::string>& SocialAccounts::services()
{
    static const std::vector<std::string> names{"facebook", "twitter", "runkeeper", "fitbit", "mapmyrun"};
    return names;
}

// The match is exact and case-sensitive, so "Facebook" is refused.
bool SocialAccounts::isService(std::string_view service)
{
    for (const std::string& name : services())
        if (name == service)
            return true;
    return false;
}

SocialAccounts::SocialAccounts(std::filesystem::path dataDirectory)
    : m_folder(std::move(dataDirectory))
{
    // A constructor has no result to return, so the reason is kept for loadProblem(); later calls
    // of load() leave it as it is.
    load(&m_loadProblem);
}

bool SocialAccounts::load(std::string* error)
{
    // Cleared first, so each early return below leaves an empty map rather than the old accounts.
    m_accounts.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path(), ec))
        return true;
    std::ifstream in(path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, which the check below treats
    // like a document of the wrong shape.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    auto found = doc.is_object() ? doc.find("accounts") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || (found != doc.end() && !found->is_object())) {
        // Moved rather than left in place, because the next save writes to the same path.
        const std::filesystem::path aside = path().parent_path() / datedName(path());
        std::filesystem::rename(path(), aside, ec);
        const std::string problem = ec ? path().string() + " is not an accounts file and cannot be moved aside ("
                                             + ec.message() + "); it is read as empty"
                                       : path().string() + " is not an accounts file; moved aside to "
                                             + aside.filename().string() + " and read as empty";
        stage::log("%s", problem.c_str());
        setError(error, problem);
        return false;
    }
    if (found == doc.end())
        return true;
    for (const auto& [service, entry] : found->items()) {
        // Entries skipped here are not in the map, so the next save drops them from the file.
        if (!isService(service) || !entry.is_object())
            continue;
        Account account;
        account.name = textField(entry, "name");
        account.email = textField(entry, "email");
        account.signedIn = flagField(entry, "signedIn", true);
        account.id = textField(entry, "id");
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
    // Checked before the map changes, so a refused login leaves the stored account alone.
    if (!isUtf8(account.name) || !isUtf8(account.email)) {
        setError(error, "the account's name and e-mail must be UTF-8 text");
        return false;
    }
    // A made-up id has 15 digits: the remainder is below 900000000000000, so the sum runs from
    // 100000000000000 to 999999999999999. An id the caller supplies is kept.
    if (account.id.empty())
        account.id = std::to_string(100000000000000ULL
                                    + std::hash<std::string>{}(service + account.email) % 900000000000000ULL);
    account.signedIn = true;
    m_accounts[service] = account;
    return save(error);
}

bool SocialAccounts::signOut(const std::string& service, std::string* error)
{
    auto it = m_accounts.find(service);
    // Being signed out already, or unknown, counts as success and writes nothing.
    if (it == m_accounts.end() || !it->second.signedIn)
        return true;
    it->second.signedIn = false;
    return save(error);
}

bool SocialAccounts::signIn(const std::string& service, std::string* error)
{
    auto it = m_accounts.find(service);
    // Unlike signOut, an unknown service is a failure here, and no reason is set.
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
    // The result is not looked at: a folder that cannot be made shows up as a failed write just
    // below, with its reason.
    std::filesystem::create_directories(m_folder, ec);
    if (auto why = stage::AtomicFile::write(path().string(), doc.dump(2) + "\n")) {
        setError(error, "cannot write " + path().string() + ": " + *why);
        return false;
    }
    return true;
}

} // namespace desktop
