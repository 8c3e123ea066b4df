/*
 * Answers the app's social calls on this computer: registerIn binds the host methods of Facebook,
 * Twitter and the fitness services to handlers. A login goes through login(), which settles it
 * from the stored account or by asking the user; a post goes through writePost, which puts a JSON
 * record, with route files where the workout has positions, into an outbox folder. The outcome
 * returns to the app through later(), which queues the callback on the host timeline. Handlers
 * keep a pointer to the shared object and use the config given to registerIn, so that config must
 * outlive them.
 */
#include "desktop/host/SocialServices.h"

#include "data/DAO.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/RouteFiles.h"
#include "host/Registry.h"
#include "host/Value.h"
#include "host/exports/Callbacks.h"
#include "stage/AtomicFile.h"
#include "stage/Log.h"
#include "stage/SimulationClock.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <fstream>

namespace desktop {

namespace {

using Args = std::vector<host::Value>;

const char* const FacebookHost = "com/korvane/utils/FacebookHelper";
const char* const TwitterHost = "com/korvane/utils/TwitterHelper";
const char* const MapSignature = "(Ljava/util/HashMap;)V";

// One fitness service: its host class, methods and callbacks.
struct Fitness {
    // The key for SocialAccounts, for requested failures and for the outbox subfolder; the next
    // four are the names the app calls by.
    const char* service;
    const char* hostClass;
    const char* login;
    const char* logout;
    const char* publish;
    void (*loggedIn)();
    void (*loginFailed)();
    void (*posted)(int64_t);
    void (*postFailed)();
};

// A row here is enough for registerIn to bind login, logout and publish, but its service must also
// be listed in SocialAccounts::services(), or login refuses it as unknown.
const Fitness FitnessServices[] = {
    {"runkeeper", "com/korvane/utils/RunkeeperHelper", "loginToRK", "disconnectRK", "publishTrainingToRK",
     exports::RunkeeperHelper::notifyRKLoggedIn, exports::RunkeeperHelper::notifyRKFailedLoggedIn,
     exports::RunkeeperHelper::notifyRKTrainingPosted, exports::RunkeeperHelper::notifyRKTrainingPostFailed},
    {"fitbit", "com/korvane/utils/FitbitHelper", "loginToFitbit", "disconnectFitbit", "publishTrainingToFitbit",
     exports::FitbitHelper::notifyFitbitLoggedIn, exports::FitbitHelper::notifyFitbitFailedLoggedIn,
     exports::FitbitHelper::notifyFitbitTrainingPosted, exports::FitbitHelper::notifyFitbitTrainingPostFailed},
    {"mapmyrun", "com/korvane/utils/MMRHelper", "loginToMMR", "disconnectMMR", "publishTrainingToMMR",
     exports::MMRHelper::notifyMMRLoggedIn, exports::MMRHelper::notifyMMRFailedLoggedIn,
     exports::MMRHelper::notifyMMRTrainingPosted, exports::MMRHelper::notifyMMRTrainingPostFailed},
};

// The text of a two-space indented JSON dump, written as it goes: a record with a
// route of thousands of points is never a tree of small objects made only to be
// printed. Each number and string is the JSON library's own text (its serializer
// appending to the same string), so only the layout is done here.
class JsonText {
public:
    // The serializer appends to the same string as the layout code, so the pieces land in the
    // order they are written. The string must outlive this object.
    explicit JsonText(std::string& out)
        : m_out(out)
        , m_leaf(nlohmann::detail::output_adapter<char, std::string>(out), ' ')
    {
    }

    // The caller has already indented the current line; depth is the indentation a closing bracket
    // returns to. Nothing is written after the value, so commas and line breaks are left to the
    // enclosing list or map.
    void value(const host::Value& value, int depth)
    {
        using T = host::Value::Type;
        switch (value.type()) {
        case T::Bool: m_out += value.asBool() ? "true" : "false"; return;
        case T::Int:
        case T::Long: leaf(value.asLong()); return;
        case T::Float:
        case T::Double: leaf(value.asDouble()); return;
        case T::String: leaf(value.asString()); return;
        case T::List:
            // A list kept as a table of records is printed straight from its cells, with no map
            // built for each row.
            if (const host::Value::Records* records = value.asRecords())
                rows(*records, depth);
            else
                list(value.asList(), depth);
            return;
        case T::Map: map(value.asMap(), depth); return;
        default: m_out += "null"; return;
        }
    }

private:
    // No pretty printing and no escaping of non-ASCII characters. As usual with this library, a
    // number that is not finite comes out as null, and a string that is not UTF-8 throws.
    void leaf(const nlohmann::json& json) { m_leaf.dump(json, false, false, 0); }
    void indent(int spaces) { m_out.append(static_cast<size_t>(spaces), ' '); }
    void open(char bracket)
    {
        m_out += bracket;
        m_out += '\n';
    }
    void close(char bracket, int depth)
    {
        m_out += '\n';
        indent(depth);
        m_out += bracket;
    }

    // At depth 0 a list of 1 and 2 becomes "[", "  1,", "  2" and "]" on four lines; an empty one
    // stays "[]" on the current line.
    void list(const host::Value::List& items, int depth)
    {
        if (items.empty()) {
            m_out += "[]";
            return;
        }
        open('[');
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                m_out += ",\n";
            indent(depth + 2);
            value(items[i], depth + 2);
        }
        close(']', depth);
    }

    void map(const host::Value::Map& entries, int depth)
    {
        if (entries.empty()) {
            m_out += "{}";
            return;
        }
        open('{');
        bool first = true;
        // The separator goes before each entry but the first, so no comma is left before the
        // closing brace.
        for (const auto& [key, item] : entries) {
            if (!first)
                m_out += ",\n";
            first = false;
            indent(depth + 2);
            leaf(key);
            m_out += ": ";
            value(item, depth + 2);
        }
        close('}', depth);
    }

    // Each row as the map it stands for; the keys' text made once for all rows.
    void rows(const host::Value::Records& records, int depth)
    {
        if (records.rows() == 0) {
            m_out += "[]";
            return;
        }
        std::vector<std::string> keys;
        // An estimate of the bytes a row takes: some room for brackets and indentation, then for
        // each key its prepared text and 24 for the value. At depth 2 with the single key "lat"
        // that is 20 + 13 + 24 = 57. Longer values only make the string grow again.
        size_t rowText = static_cast<size_t>(depth) * 2 + 16;
        for (const std::string& key : records.keys) {
            // The indentation, the quoted key and the colon are joined here, so the loop over the
            // rows appends one ready string per cell.
            keys.push_back(std::string(static_cast<size_t>(depth + 4), ' ') + nlohmann::json(key).dump() + ": ");
            rowText += keys.back().size() + 24;
        }
        // Grown once for the route rather than doubled and copied as it goes.
        m_out.reserve(m_out.size() + records.rows() * rowText);
        open('[');
        for (size_t row = 0; row < records.rows(); ++row) {
            if (row)
                m_out += ",\n";
            indent(depth + 2);
            open('{');
            for (size_t key = 0; key < keys.size(); ++key) {
                if (key)
                    m_out += ",\n";
                m_out += keys[key];
                // Cells sit two levels below the list, hence depth + 4, which matches the
                // indentation built into the keys.
                value(records.cell(row, key), depth + 4);
            }
            close('}', depth + 2);
        }
        close(']', depth);
    }

    std::string& m_out;
    nlohmann::detail::serializer<nlohmann::json> m_leaf;
};

// A missing argument reads as empty text, so handlers need not check how many they were given.
std::string text(const Args& args, size_t i) { return i < args.size() ? args[i].asString() : std::string(); }

// "20261225T073005Z" of the simulation clock.
std::string fileStamp()
{
    // The casts cut the clock to whole seconds, so posts within one second get the same stamp;
    // writePost tells them apart.
    std::string stamp;
    for (char c :
         RouteFiles::utcTime(static_cast<double>(static_cast<long long>(stage::SimulationClock::shared().now()))))
        if (c != '-' && c != ':')
            stamp += c;
    return stamp;
}

// Whole or not at all: a full outbox never gets an empty or half record.
bool writeFile(const std::filesystem::path& path, const std::string& content)
{
    // The reason is logged here, so callers need only the result.
    if (auto why = stage::AtomicFile::write(path.string(), content)) {
        stage::log("Cannot write %s: %s", path.c_str(), why->c_str());
        return false;
    }
    return true;
}

// Cairo hands over the PNG in pieces; closure is the string that collects them.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The profile picture a phone's host would download: a head and shoulders on a
// disc, as large as the core asks (the scale fbLoggedIn answers). Drawn without
// text, so no font is loaded for it.
bool writeProfilePicture(const std::filesystem::path& file, double scale)
{
    // 60 units at the asked scale, held between 16 and 512 pixels: scale 2 gives 120, scale 0
    // gives 16, and scale 10 gives 512 instead of 600.
    const int side = std::clamp(static_cast<int>(std::lround(60 * scale)), 16, 512);
    const double r = side / 2.0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.23, 0.35, 0.6);
    // The path is kept after filling so that the same circle becomes the clip; without it the
    // shoulders would spill over the edge of the disc.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.92, 0.94, 0.97);
    cairo_arc(cr, r, r * 0.78, r * 0.38, 0, 2 * M_PI);
    cairo_fill(cr);
    // The shoulders are the top of a circle centred below the picture. With a side of 120, r is
    // 60: the head ends at about y 70, and this circle has its centre at 123 and its top at 72.
    cairo_arc(cr, r, r * 2.05, r * 0.85, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png;
    // Drawing goes into memory first, so the file is written only once the whole PNG exists.
    const bool ok = cairo_surface_write_to_png_stream(surface, appendPng, &png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok && writeFile(file, png);
}

} // namespace

SocialServices& SocialServices::shared()
{
    static SocialServices instance;
    return instance;
}

void SocialServices::reset()
{
    // The config pointer stays, so handlers already registered go on working.
    m_failures.clear();
    m_written.clear();
}

bool SocialServices::addFailure(std::string_view failure, std::string* error)
{
    // Splits at the first colon: "runkeeper:post" gives "runkeeper" and "post". Without a colon
    // the whole text is the service and the action is empty, which the check below refuses;
    // "fitbit:login:x" fails too, as its action is "login:x".
    const size_t colon = failure.find(':');
    const std::string service(failure.substr(0, colon));
    const std::string action(colon == std::string_view::npos ? std::string_view() : failure.substr(colon + 1));
    if (!SocialAccounts::isService(service) || (action != "login" && action != "post")) {
        if (error)
            *error = "--host-fail wants SERVICE:login or SERVICE:post with SERVICE one of facebook, twitter, "
                     "runkeeper, fitbit, mapmyrun; got '"
                     + std::string(failure) + "'";
        return false;
    }
    m_failures.insert(service + ":" + action);
    return true;
}

bool SocialServices::fails(const std::string& service, const std::string& action) const
{
    // The key must be built just as addFailure builds it.
    return m_failures.count(service + ":" + action) > 0;
}

std::string SocialServices::toJson(const host::Value& value)
{
    std::string out;
    JsonText(out).value(value, 0);
    return out;
}

SocialAccounts SocialServices::accounts() const
{
    // Reads the file anew on each call, so changes made elsewhere in the meantime are seen. Keep
    // the object only for one short step.
    return SocialAccounts(m_config ? m_config->dataDirectory : std::string());
}

void SocialServices::later(std::function<void()> answer)
{
    // Timed by the simulation clock, not the wall clock. The answer runs after the handler has
    // returned, so it must own what it captures.
    HostTimeline::shared().at(stage::SimulationClock::shared().now() + AnswerDelay, "social", std::move(answer));
}

// Calls then with the outcome, either before this returns or when the question is answered. A
// requested failure comes first, then a stored account, and the user is asked only when neither
// applies.
void SocialServices::login(const std::string& service, std::function<void(bool)> then)
{
    if (fails(service, "login")) {
        then(false);
        return;
    }
    SocialAccounts stored = accounts();
    if (stored.account(service)) {
        // A known account is signed in again without a question; this gives false if the file
        // cannot be written.
        then(stored.signIn(service));
        return;
    }
    // With no way to ask, a new account cannot be confirmed, so the login fails at once.
    if (!m_config || (!m_config->ask && !m_config->askLater)) {
        then(false);
        return;
    }
    const char* user = std::getenv("USER");
    const std::string name = user && *user ? user : "Velora Runner";
    m_config->question(
        "Log in to " + service + " as " + name + "? Nothing leaves this computer.", "Log in", "Cancel",
        [this, service, name, then = std::move(then)](std::optional<bool> yes) {
            std::string error;
            // No answer counts as a no. The accounts are read again here instead of using the copy
            // from before the question, so a change made while it was open is not overwritten. The
            // empty id makes SocialAccounts::login create one.
            if (!yes || !*yes || !accounts().login(service, {name, std::string(), true, std::string()}, &error)) {
                // The text is empty when the user declined, so only a real failure to store is
                // logged.
                if (!error.empty())
                    stage::log("SocialServices: %s", error.c_str());
                then(false);
                return;
            }
            then(true);
        });
}

bool SocialServices::writePost(const std::string& service, const std::string& kind, const host::Value& record,
                               int logId)
{
    // Without a data folder there is no outbox, and the post fails.
    if (!m_config || m_config->dataDirectory.empty())
        return false;
    const std::filesystem::path outbox = std::filesystem::path(m_config->dataDirectory) / OutboxFolder;
    const std::filesystem::path folder = outbox / service;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Workout 12 gives "20261225T073005Z-workout-12", and a second post of it in that second gets
    // "~2" at the end. A negative logId means no workout and adds no number; 0 is a valid one.
    std::string stem = fileStamp() + "-" + kind;
    if (logId >= 0)
        stem.append(1, '-').append(std::to_string(logId));
    std::string base = stem;
    // Two posts in one second keep both.
    for (int n = 2; std::filesystem::exists(folder / (base + ".json"), ec); ++n)
        base = stem + "~" + std::to_string(n);

    // The record and its routes, made before anything is written.
    std::vector<std::pair<std::string, std::string>> files{{base + ".json", toJson(record) + "\n"}};
    // Routes are added only for a post that names a workout whose log is found and has positions;
    // otherwise the JSON record goes out alone.
    DAO* dao = logId >= 0 ? DAO::sharedObject() : nullptr;
    QTrainingLog* log = dao ? dao->getFullQTrainingLog(logId) : nullptr;
    if (log && RouteFiles::hasPositions(*log)) {
        const std::string title = "Velora workout " + std::to_string(logId);
        for (RouteFormat format : {RouteFormat::Gpx, RouteFormat::Tcx}) {
            std::string error;
            // A route that cannot be made fails the whole post, and no file has been written yet.
            std::optional<std::string> route = RouteFiles::write(*log, format, title, error);
            if (!route) {
                stage::log("SocialServices: no %s route for workout %d: %s", RouteFiles::extension(format), logId,
                           error.c_str());
                return false;
            }
            files.emplace_back(base + "." + RouteFiles::extension(format), std::move(*route));
        }
    }
    return placeWhole(outbox, folder, files);
}

// The list must not be empty and must start with the record: its name goes into the working
// folder's name, and its place decides the order of the renames.
bool SocialServices::placeWhole(const std::filesystem::path& outbox, const std::filesystem::path& folder,
                                const std::vector<std::pair<std::string, std::string>>& files)
{
    // Written aside in the outbox (the same file system, so a rename moves a whole
    // file), then renamed into place: a post is there complete or not at all.
    std::error_code ec;
    const std::filesystem::path aside = outbox / (".writing-" + folder.filename().string() + "-" + files.front().first);
    // Clears what an interrupted attempt may have left under this name; create_directory reports
    // false for a folder that already exists, and that would end the post.
    std::filesystem::remove_all(aside, ec);
    auto giveUp = [&](const std::filesystem::path& file) {
        stage::log("SocialServices: cannot write %s", file.c_str());
        std::filesystem::remove_all(aside, ec);
        return false;
    };
    if (!std::filesystem::create_directory(aside, ec))
        return giveUp(aside);
    for (const auto& [name, content] : files)
        if (!writeFile(aside / name, content))
            return giveUp(folder / name);
    // The record goes in last, so whoever sees it sees its routes.
    std::vector<std::filesystem::path> placed;
    // Runs from the last index down to 0: with three files the order is TCX, GPX, then the JSON
    // record.
    for (size_t i = files.size(); i-- > 0;) {
        std::filesystem::rename(aside / files[i].first, folder / files[i].first, ec);
        if (ec) {
            // Files already moved are out of reach of giveUp, which clears only the working
            // folder, so they are taken back here.
            for (const auto& file : placed)
                std::filesystem::remove(file, ec);
            return giveUp(folder / files[i].first);
        }
        placed.push_back(folder / files[i].first);
    }
    std::filesystem::remove_all(aside, ec);
    // Noted only once all files are in place, so a failed post leaves no entries.
    for (const auto& [name, content] : files)
        m_written.push_back(folder / name);
    return true;
}

void SocialServices::registerIn(host::Registry& registry, DesktopHostConfig& config)
{
    // Kept as a pointer, not a copy; the handlers read it each time they run.
    m_config = &config;

    registry.add(FacebookHost, "isSessionOpened", "()Z",
                 [this](const Args&) { return host::Value(accounts().isSignedIn("facebook")); });
    registry.add(FacebookHost, "makeLogin", "()V", [this](const Args&) {
        login("facebook", [this](bool ok) {
            // Facebook reports no failed login: the screens wait for a profile that never comes.
            if (!ok)
                return;
            // Read back from the file, as the login may have only just created the account, with
            // its id.
            const SocialAccounts::Account account = *accounts().account("facebook");
            const std::filesystem::path picture = std::filesystem::path(m_config->dataDirectory) / "fbimage.png";
            // Captured by value, because this runs after the login callback has ended.
            later([account, picture] {
                // Must come first, since its answer sets the size of the picture. The two
                // notifications follow the writing, so the picture is on disk by the time they
                // run.
                const double scale = exports::FacebookHelper::fbLoggedIn(
                    account.id, account.name, account.email.empty() ? exports::Text() : exports::Text(account.email),
                    std::nullopt);
                // With an empty data folder the path is a bare file name without a parent, and no
                // picture is written.
                if (picture.has_parent_path() && !writeProfilePicture(picture, scale))
                    stage::log("SocialServices: cannot write %s", picture.c_str());
                exports::FacebookHelper::fbLoggedInEvent();
                exports::FacebookHelper::notifyFBUpdated();
            });
        });
        return host::Value();
    });
    registry.add(FacebookHost, "postTrainingLog", "(Ljava/lang/String;Ljava/lang/String;I)V", [this](const Args& args) {
        const int logId = args.size() > 2 ? args[2].asInt() : -1;
        // The message is passed on as it came, and a missing one becomes null, while a missing
        // object becomes empty text.
        const host::Value record(host::Value::Map{{"action", exports::FacebookHelper::getFBPostAction()},
                                                  {"object", text(args, 0)},
                                                  {"message", args.size() > 1 ? args[1] : host::Value()},
                                                  {"logId", logId}});
        // The checks run in this order and stop at the first that fails, so nothing is written
        // when signed out or when a failure was requested. The write happens now; only the answer
        // waits.
        const bool ok = accounts().isSignedIn("facebook") && !fails("facebook", "post")
                        && writePost("facebook", "workout", record, logId);
        later([ok, logId] {
            if (ok)
                exports::FacebookHelper::notifySuccessShareTrainingLog(logId);
            else
                exports::FacebookHelper::notifyFailedToShareTrainingLog();
        });
        return host::Value();
    });
    registry.add(FacebookHost, "postAchievment", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                 [this](const Args& args) {
                     const host::Value record(host::Value::Map{{"action", exports::FacebookHelper::getEarnAction()},
                                                               {"object", exports::FacebookHelper::getEarnURL()},
                                                               {"picture", text(args, 0)},
                                                               {"title", text(args, 1)},
                                                               {"description", text(args, 2)}});
                     // An achievement belongs to no workout: -1 keeps a number out of the file
                     // name and adds no routes.
                     const bool ok = accounts().isSignedIn("facebook") && !fails("facebook", "post")
                                     && writePost("facebook", "achievement", record, -1);
                     later([ok] {
                         if (ok)
                             exports::FacebookHelper::notifySuccessShareAchieve();
                         else
                             exports::FacebookHelper::notifyFailedToShareAchieve();
                     });
                     return host::Value();
                 });

    registry.add(TwitterHost, "loginToTwitter", "()V", [this](const Args&) {
        // Unlike Facebook's, a failed login is reported to the app here.
        login("twitter", [this](bool ok) {
            later([ok] {
                if (ok)
                    exports::TwitterHelper::notifyTwitterLoggedIn();
                else
                    exports::TwitterHelper::notifyTwitterFailedLoggedIn();
            });
        });
        return host::Value();
    });
    registry.add(TwitterHost, "postToTwitter", "(Ljava/lang/String;)V", [this](const Args& args) {
        const bool ok = accounts().isSignedIn("twitter") && !fails("twitter", "post")
                        && writePost("twitter", "tweet", host::Value(host::Value::Map{{"text", text(args, 0)}}), -1);
        later([ok] {
            if (ok)
                exports::TwitterHelper::notifyTwitterPostSuccess();
            else
                exports::TwitterHelper::notifyTwitterPostFailed();
        });
        return host::Value();
    });

    for (const Fitness& f : FitnessServices) {
        // The row is captured by value; it holds only pointers to literals and functions, so the
        // copy is cheap.
        registry.add(f.hostClass, f.login, "()V", [this, f](const Args&) {
            login(f.service, [this, f](bool ok) { later([ok, f] { ok ? f.loggedIn() : f.loginFailed(); }); });
            return host::Value();
        });
        registry.add(f.hostClass, f.logout, "()V", [this, f](const Args&) {
            // No callback is queued for a logout. The account stays stored, so the next login
            // needs no question.
            accounts().signOut(f.service);
            return host::Value();
        });
        registry.add(f.hostClass, f.publish, MapSignature, [this, f](const Args& args) {
            const host::Value record = args.empty() ? host::Value() : args[0];
            const int logId = record["logId"].asInt(-1);
            // A negative logId fails the post here, whereas the Facebook handler still writes a
            // record for one.
            const bool ok = accounts().isSignedIn(f.service) && !fails(f.service, "post") && logId >= 0
                            && writePost(f.service, "workout", record, logId);
            later([ok, f, logId] { ok ? f.posted(logId) : f.postFailed(); });
            return host::Value();
        });
    }
}

} // namespace desktop
