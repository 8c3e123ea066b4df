/*
 * Checks a workout log for damage, moves a damaged one out of the way and copies the rows that
 * still read into a fresh one. The steps run in that order, and the fresh log must exist before
 * the copy, which opens its target without creating it. isDamage decides for both the check and
 * the copy whether a SQLite error means bad content or a passing condition. copyRows does the
 * reading and writing for each table, described by a Table, inside one transaction on the target.
 */
#include "data/LogSalvage.h"

#include "data/StoreSavepoint.h"
#include "data/StoreTransaction.h"
#include "stage/Log.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Reduces an extended code to its primary one: 267 is 256 + 11, so it becomes 11, SQLITE_CORRUPT.
// SQLITE_ERROR counts because SQLite gives it for a missing table or column. SQLITE_BUSY,
// SQLITE_IOERR and SQLITE_FULL do not, so a locked file or a full disk is not taken for damage.
bool isDamage(int code)
{
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR || code == SQLITE_FORMAT
           || code == SQLITE_RANGE || code == SQLITE_MISMATCH;
}

// The log's own tables, which a log must have.
constexpr const char* kProbes[] = {
    "SELECT id FROM traininglog ORDER BY id DESC LIMIT 1",
    "SELECT id FROM exerciselog ORDER BY id DESC LIMIT 1",
    "SELECT id FROM gpslog ORDER BY id DESC LIMIT 1",
    "SELECT app_runs FROM user_profile LIMIT 1",
};

// select must end in the table name: copyRows appends a WHERE clause to it, and copyWorkouts cuts
// a side table's name from that end. columns must match both the selected columns and the ?N
// places of insert.
struct Table {
    const char* select; // the columns in the order of insert, rowid first
    const char* insert;
    int columns;
};

// Rows looked up one by one past a damaged page before the rest of the table is
// given up: a lost leaf page holds a few hundred rows at most.
constexpr int kMaxMisses = 20000;

// What a log holds beside the workouts: the profile and its settings, medals,
// music choice, the Facebook profile, connected services and shared marks. Each is
// carried over whole or, when nothing of it can be read, left as provisioned.
constexpr Table kOtherTables[] = {
    {"SELECT rowid, app_runs, share_map, facebook_autopost, rated_app, congratsShown, mpoints_center_suggested, "
     "outdoor, gps_on, volume_progress, metric_system, language, timezone FROM user_profile",
     "INSERT INTO user_profile(rowid, app_runs, share_map, facebook_autopost, rated_app, congratsShown, "
     "mpoints_center_suggested, outdoor, gps_on, volume_progress, metric_system, language, timezone) "
     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
     13},
    {"SELECT rowid, workout_id, achieve_recieved, golden_shared, silver_shared FROM achievments_recieved",
     "INSERT INTO achievments_recieved(rowid, workout_id, achieve_recieved, golden_shared, silver_shared) "
     "VALUES (?1, ?2, ?3, ?4, ?5)",
     5},
    {"SELECT rowid, current_playing, artist_id, artist_name, playlist_id, playlist_name, is_album, shuffle_albums, "
     "last_modified FROM music",
     "INSERT INTO music(rowid, current_playing, artist_id, artist_name, playlist_id, playlist_name, is_album, "
     "shuffle_albums, last_modified) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
     9},
    {"SELECT rowid, fb_id, fb_name, e_mail, birthday FROM fb_data",
     "INSERT INTO fb_data(rowid, fb_id, fb_name, e_mail, birthday) VALUES (?1, ?2, ?3, ?4, ?5)", 5},
    {"SELECT rowid, networkId FROM connectedNetworks",
     "INSERT INTO connectedNetworks(rowid, networkId) VALUES (?1, ?2)", 2},
    {"SELECT rowid, trlog_id, soc_network FROM sharedLog",
     "INSERT INTO sharedLog(rowid, trlog_id, soc_network) VALUES (?1, ?2, ?3)", 3},
    {"SELECT rowid, appId, viewed FROM more_apps", "INSERT INTO more_apps(rowid, appId, viewed) VALUES (?1, ?2, ?3)",
     3},
};

// Copies rows in rowid order. A damaged page ends a scan; the rows after it are
// then looked up by rowid one at a time (each lookup takes its own path down the
// tree, round the lost page) until one reads, and the scan goes on from there.
template<class KeepRow> int copyRows(SQLite::Database& from, SQLite::Database& to, const Table& table, KeepRow keep)
{
    SQLite::Statement insert(to, table.insert);
    int copied = 0;
    int64_t last = std::numeric_limits<int64_t>::min();
    auto take = [&](SQLite::Statement& row) {
        // Set before keep is asked, so a resumed scan does not return to a refused row.
        last = row.getColumn(0).getInt64();
        if (!keep(row))
            return;
        insert.reset();
        // Columns count from 0, bindings from 1. NULL, integers and floats keep their type;
        // anything else, blobs included, is bound as text.
        for (int c = 0; c < table.columns; ++c) {
            SQLite::Column value = row.getColumn(c);
            if (value.isNull())
                insert.bind(c + 1);
            else if (value.isInteger())
                insert.bind(c + 1, value.getInt64());
            else if (value.isFloat())
                insert.bind(c + 1, value.getDouble());
            else
                insert.bind(c + 1, value.getString());
        }
        insert.exec();
        ++copied;
    };
    // Prepared outside the try blocks, so a column the source lacks throws out of copyRows instead
    // of starting thousands of lookups.
    SQLite::Statement lookup(from, std::string(table.select) + " WHERE rowid = ?1");
    while (true) {
        try {
            SQLite::Statement rows(from, std::string(table.select) + " WHERE rowid > ?1 ORDER BY rowid");
            rows.bind(1, last);
            while (rows.executeStep())
                take(rows);
            return copied;
        } catch (const SQLite::Exception& e) {
            // Errors of the insert arrive here too: a constraint failure or a full target is not
            // damage and ends the copy.
            if (!isDamage(e.getErrorCode()))
                throw;
        }
        // Nothing has been read yet: start the lookups at rowid 1, not at the lowest int64, where
        // the misses would be spent on negative ids.
        if (last == std::numeric_limits<int64_t>::min())
            last = 0;
        bool found = false;
        // If 400 was the last row read, the lookups begin at 401. Should 650 read, it is taken and
        // the scan restarts at rowid > 650; with no hit in 20000 tries, last stands at 20400 and
        // the table ends there.
        for (int misses = 0; misses < kMaxMisses && !found; ++misses) {
            ++last;
            try {
                lookup.reset();
                lookup.bind(1, last);
                if (lookup.executeStep()) {
                    take(lookup);
                    found = true;
                }
            } catch (const SQLite::Exception& e) {
                if (!isDamage(e.getErrorCode()))
                    throw;
            }
        }
        if (!found) {
            stage::log("Salvage: %s given up after row %lld", table.select, static_cast<long long>(last));
            return copied;
        }
    }
}

} // namespace

// An empty table passes its probe, but an absent one fails with SQLITE_ERROR when the query is
// prepared. A zero-byte file, which SQLite opens as an empty database, is therefore reported as
// damaged. A lock that outlasts the one-second wait gives nullopt.
std::optional<std::string> LogSalvage::damage(const std::string& path)
{
    try {
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        db.setBusyTimeout(1000);
        for (const char* probe : kProbes) {
            SQLite::Statement query(db, probe);
            while (query.executeStep()) { }
        }
        // Every page once: a damaged page in the middle is found now, not by the
        // history screen one day. A few milliseconds a megabyte.
        SQLite::Statement check(db, "PRAGMA quick_check(1)");
        // A sound file gives the single row "ok"; otherwise the argument 1 stops the check at the
        // first problem, whose text is returned.
        if (check.executeStep() && check.getColumn(0).getString() != "ok")
            return check.getColumn(0).getString();
        return std::nullopt;
    } catch (const SQLite::Exception& e) {
        if (isDamage(e.getErrorCode()) || isDamage(e.getExtendedErrorCode()))
            return std::string(e.what());
        return std::nullopt;
    }
}

// Links the new name before removing the old one, so the data keeps a name throughout. The stamp
// is UTC: for 0 seconds, logdb.sqlite becomes logdb.damaged-19700101-000000.sqlite.
std::optional<std::string> LogSalvage::moveAside(const std::string& path, double secondsSinceEpoch)
{
    std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    fs::path original(path);
    std::string base = (original.parent_path() / original.stem()).string() + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = base;
        if (n > 1)
            candidate.append("-").append(std::to_string(n));
        candidate.append(".sqlite");
        // A leftover journal also makes a name taken: SQLite pairs journal and database by name
        // and could roll it into the moved file.
        if (fs::exists(candidate, ec) || fs::exists(candidate + "-journal", ec))
            continue;
        // A hard link cannot replace a file that appeared meanwhile, as rename could.
        fs::create_hard_link(path, candidate, ec);
        // Nothing has been removed yet, so on failure the log is still at path.
        if (ec) {
            stage::log("Cannot keep the damaged log as %s: %s", candidate.c_str(), ec.message().c_str());
            return std::nullopt;
        }
        fs::remove(path, ec);
        // SQLite finds these files by the database's name plus the suffix. They must follow the
        // damaged log to stay part of it, and left at path they would be paired with the fresh
        // one.
        for (const char* suffix : {"-journal", "-wal"}) {
            if (fs::exists(path + suffix, ec)) {
                fs::create_hard_link(path + suffix, candidate + suffix, ec);
                if (!ec)
                    fs::remove(path + suffix, ec);
            }
        }
        // This is only an index into the -wal file, which SQLite can rebuild, so it is not kept.
        fs::remove(path + "-shm", ec);
        return candidate;
    }
    return std::nullopt;
}

// A database error that reaches the outer catch has already unwound the transaction and rolled it
// back, so the counts gathered so far are dropped and zeros returned.
LogSalvage::Copied LogSalvage::copyWorkouts(const std::string& from, const std::string& to)
{
    Copied copied;
    try {
        SQLite::Database source(from, SQLite::OPEN_READONLY);
        // A truncated file loses the root pages of some indexes, and the schema
        // check would then refuse every table: read the tables that remain.
        source.exec("PRAGMA writable_schema=ON");
        SQLite::Database target(to, SQLite::OPEN_READWRITE);
        target.setBusyTimeout(3000);
        store::StoreTransaction transaction(target);
        // Ids accepted so far, which is why parents are copied before children. If workout 7
        // cannot be read, its stage 31 is refused, and then the points of stage 31, so no orphans
        // are written.
        std::set<int64_t> workouts, stages;
        auto tableExists = [&](const char* name) {
            SQLite::Statement query(source, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1");
            query.bind(1, name);
            return query.executeStep() && query.getColumn(0).getInt() > 0;
        };
        try {
            if (!tableExists("traininglog"))
                return copied;
        } catch (const SQLite::Exception& e) {
            stage::log("Salvage: nothing can be read from %s: %s", from.c_str(), e.what());
            return copied;
        }
        copied.workouts = copyRows(
            source, target,
            {"SELECT id, training_id, timestamp, distance, duration, training_type, competedPercent, sequenceNum, "
             "deleted FROM traininglog",
             "INSERT INTO traininglog(id, training_id, timestamp, distance, duration, training_type, competedPercent, "
             "sequenceNum, deleted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, coalesce(?9, 0))",
             9},
            [&](SQLite::Statement& row) { return workouts.insert(row.getColumn(0).getInt64()).second; });
        if (tableExists("exerciselog"))
            copied.stages = copyRows(
                source, target,
                {"SELECT id, traininglogid, exerciseid, exercisetype, duration, distance, repeats FROM exerciselog",
                 "INSERT INTO exerciselog(id, traininglogid, exerciseid, exercisetype, duration, distance, repeats) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                 7},
                [&](SQLite::Statement& row) {
                    if (!workouts.count(row.getColumn(1).getInt64()))
                        return false;
                    stages.insert(row.getColumn(0).getInt64());
                    return true;
                });
        if (tableExists("gpslog"))
            copied.points = copyRows(
                source, target,
                {"SELECT id, exerciselogid, longitude, latitude, timestamp, distancefromprevious, speed, atitude FROM "
                 "gpslog",
                 "INSERT INTO gpslog(id, exerciselogid, longitude, latitude, timestamp, distancefromprevious, speed, "
                 "atitude) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                 8},
                [&](SQLite::Statement& row) { return stages.count(row.getColumn(1).getInt64()) > 0; });
        for (const Table& table : kOtherTables) {
            const std::string select = table.select;
            // The text after the last space: "... FROM music" gives "music".
            const std::string name = select.substr(select.rfind(' ') + 1);
            try {
                if (!tableExists(name.c_str()))
                    continue;
                store::StoreSavepoint other(target, "salvage_other");
                // The provisioned rows go first because their rowids could clash with the copied
                // ones. Unless at least one row is copied and the savepoint released, leaving the
                // block brings them back, and the workouts copied above are unaffected.
                target.exec("DELETE FROM " + name);
                if (copyRows(source, target, table, [](SQLite::Statement&) { return true; }) > 0) {
                    other.release();
                    ++copied.otherTables;
                }
            } catch (const SQLite::Exception& e) {
                // An older or foreign table: the fresh one stays as provisioned.
                stage::log("Salvage: %s of %s not carried over: %s", name.c_str(), from.c_str(), e.what());
            }
        }
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        stage::log("Salvage from %s into %s failed: %s", from.c_str(), to.c_str(), e.what());
        return Copied{};
    }
    return copied;
}
