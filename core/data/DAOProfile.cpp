// The single-row tables of the log: user profile, music choice, Facebook profile.
// All guarded.

#include "data/ConvertingUtilsLocale.h"
#include "data/DAO.h"
#include "data/QMusicState.h"
#include "data/StoreGuard.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

// Binds the text, or SQL NULL when there is none, since SQLiteCpp's bind with an index alone binds
// NULL. Indexes start at 1, and named parameters are numbered by their first appearance in the
// SQL, so callers must pass indexes in the order of the @names in their statement.
void bindText(SQLite::Statement& statement, int index, const std::optional<std::string>& text)
{
    if (text)
        statement.bind(index, *text);
    else
        statement.bind(index);
}

} // namespace

// Gives 0 when the table has no row or the read fails before one is reached, because the count
// starts at 0 and is only replaced by a row's value.
int DAO::getAppRuns()
{
    int64_t runs = 0;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT app_runs FROM user_profile");
        while (query.executeStep())
            runs = query.getColumn(0).getInt64();
    });
    return static_cast<int>(runs);
}

// The addition happens inside SQLite, so no count is read here and written back, and two increases
// cannot overwrite each other.
void DAO::increaseAppRuns() { execLog("UPDATE user_profile SET app_runs=app_runs+1"); }

bool DAO::isMapShare() { return readFlag("SELECT share_map FROM user_profile LIMIT 1;", true); }

void DAO::setMapShare(bool share)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE user_profile SET share_map=@share;");
        statement.bind(1, share ? 1 : 0);
        statement.exec();
    });
}

// The fallback is false, unlike map sharing's true: when the flag cannot be read, posting counts
// as switched off.
bool DAO::isFacebookAutopost() { return readFlag("SELECT facebook_autopost FROM user_profile LIMIT 1;", false); }

void DAO::setFacebookAutopost(bool autopost)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE user_profile SET facebook_autopost=@autopost;");
        statement.bind(1, autopost ? 1 : 0);
        statement.exec();
    });
}

// With true as the fallback, a profile that cannot be read counts as already rated.
bool DAO::isRatedApp() { return readFlag("SELECT rated_app FROM user_profile LIMIT 1;", true); }
void DAO::setRatedApp() { execLog("UPDATE user_profile SET rated_app=1;"); }

bool DAO::isCongratsShown() { return readFlag("SELECT congratsShown FROM user_profile LIMIT 1;", true); }
void DAO::setCongratsShown() { execLog("UPDATE user_profile SET congratsShown=1;"); }

bool DAO::isSuggestedAutopost() { return readFlag("SELECT congratsShown FROM user_profile LIMIT 1;", true); }
void DAO::setSuggestedAutopost() { execLog("UPDATE user_profile SET congratsShown=1;"); }

bool DAO::isMPointsCenterSuggested()
{
    return readFlag("SELECT mpoints_center_suggested FROM user_profile LIMIT 1;", true);
}
void DAO::setMPointsCenterSuggested() { execLog("UPDATE user_profile SET mpoints_center_suggested=1;"); }

// Looks in three places, in this order: the run-only value, the cached value, the table. With
// outdoor stored as true and a run-only false, the answer is false; the cache is not touched, so
// true comes back once the run-only value is cleared.
bool DAO::isOutdoor()
{
    if (m_runOnly.outdoor)
        return *m_runOnly.outdoor;
    // A failed read keeps its default too: a broken log is reported once, not ten
    // times a second.
    if (!m_profile.outdoor)
        m_profile.outdoor = readFlag("SELECT outdoor FROM user_profile LIMIT 1;", true);
    return *m_profile.outdoor;
}

void DAO::setOutdoor(bool outdoor)
{
    // A saved choice ends the run-only one; otherwise isOutdoor() would go on answering with the
    // override and the new setting would seem to have no effect.
    m_runOnly.outdoor.reset();
    bool stored = store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE user_profile SET outdoor=@outdoor;");
        statement.bind(1, outdoor ? 1 : 0);
        statement.exec();
    });
    // The cache must not claim a value the table does not hold. After a failed write it is
    // emptied, so the next isOutdoor() reads the table again.
    m_profile.outdoor = stored ? std::optional(outdoor) : std::nullopt;
}

bool DAO::isGpsOn()
{
    if (!m_profile.gpsOn)
        m_profile.gpsOn = readFlag("SELECT gps_on FROM user_profile LIMIT 1;", true);
    return *m_profile.gpsOn;
}

// GPS has no run-only value to reset, so only the cache is brought in line with the table, and it
// is emptied when the write fails.
void DAO::setGpsOn(bool on)
{
    bool stored = store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE user_profile SET gps_on=@gps_on;");
        statement.bind(1, on ? 1 : 0);
        statement.exec();
    });
    m_profile.gpsOn = stored ? std::optional(on) : std::nullopt;
}

int DAO::getVolumeLevel()
{
    if (m_profile.volume)
        return *m_profile.volume;
    int level = 1;
    bool ok = store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT volume_progress FROM user_profile LIMIT 1;");
        while (query.executeStep())
            level = query.getColumn(0).getInt();
    });
    // A failure gives 1 even if a row was read before it. The fallback is cached as well, so the
    // table is not asked again until reloadProfile() or setVolumeLevel() changes the cache.
    m_profile.volume = ok ? level : 1;
    return *m_profile.volume;
}

void DAO::setVolumeLevel(int level)
{
    bool stored = store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE user_profile SET volume_progress=@progress;");
        statement.bind(1, level);
        statement.exec();
    });
    m_profile.volume = stored ? std::optional(level) : std::nullopt;
}

// Answers from the run-only value, then the cache, then the table. If the table cannot be read or
// has no row, the initial 1 stands and the answer is metric.
bool DAO::isMetricSystem()
{
    if (m_runOnly.metric)
        return *m_runOnly.metric;
    if (m_profile.metric)
        return *m_profile.metric;
    int value = 1;
    bool fromLocale = false;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT metric_system FROM user_profile LIMIT 1;");
        while (query.executeStep()) {
            int stored = query.getColumn(0).getInt();
            // A stored -1 means the choice is left to the device's locale. With -1 and a
            // non-metric locale, value becomes 0 and fromLocale true, so 0 is written to the table
            // below and the next read from it takes the other branch.
            if (stored == -1) {
                value = ConvertingUtilsLocale::isDefaultLocaleMetric() ? 1 : 0;
                fromLocale = true;
            } else {
                value = stored;
                fromLocale = false;
            }
        }
    });
    // Stored once, so later reads no longer ask the host.
    if (fromLocale)
        setMetricSystem(value == 1);
    // Must follow setMetricSystem(), which empties the cache if its write fails: the locale's
    // answer is then still kept in memory. Only 1 counts as metric; a stored 0 or 2 gives false.
    m_profile.metric = value == 1;
    return value == 1;
}

void DAO::setMetricSystem(bool metric)
{
    m_runOnly.metric.reset();
    bool stored = store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE user_profile SET metric_system=@metric;");
        statement.bind(1, metric ? 1 : 0);
        statement.exec();
    });
    m_profile.metric = stored ? std::optional(metric) : std::nullopt;
}

// Drops the cached values only, so each getter reads the table on its next call. Run-only values
// stay in force. Needed when the table has been changed other than through the setters here.
void DAO::reloadProfile() { m_profile = ProfileSettings(); }

void DAO::setRunOnlyOutdoor(std::optional<bool> outdoor) { m_runOnly.outdoor = outdoor; }

void DAO::setRunOnlyMetricSystem(std::optional<bool> metric) { m_runOnly.metric = metric; }

// Held as a plain int, which getMusicState() casts back to CurMusicType. Passing no choice removes
// the override, and nothing is written to the table.
void DAO::setRunOnlyMusicChoice(std::optional<CurMusicType> choice)
{
    m_runOnly.music = choice ? std::optional<int>(static_cast<int>(*choice)) : std::nullopt;
}

// Leaves the cache and the table alone, so the getters return to the saved settings at once.
void DAO::clearRunOnlySettings() { m_runOnly = ProfileSettings(); }

// Never null-checks or fails outwardly: with no row or a failed read, the state keeps what
// create() gave it for the fields not yet set. Columns are fetched by name, so their order in the
// table does not matter.
QMusicState* DAO::getMusicState()
{
    QMusicState* state = QMusicState::create();
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT * FROM music");
        while (query.executeStep()) {
            state->setState(static_cast<CurMusicType>(query.getColumn("current_playing").getInt()));
            state->setArtistName(std::string(query.getColumn("artist_name").getText()));
            state->setArtistId(std::string(query.getColumn("artist_id").getText()));
            state->setPlayListId(std::string(query.getColumn("playlist_id").getText()));
            state->setPlayListName(std::string(query.getColumn("playlist_name").getText()));
            state->setIsAlbum(query.getColumn("is_album").getInt() != 0);
            state->setShuffleAlbums(query.getColumn("shuffle_albums").getInt() != 0);
        }
    });
    // Comes after the read so that it wins over the stored choice. Only the kind of music is
    // replaced; artist, playlist and album flags remain those of the table.
    if (m_runOnly.music)
        state->setState(static_cast<CurMusicType>(*m_runOnly.music));
    return state;
}

void DAO::updateCurrentMusicState(CurMusicType state)
{
    // Without this, getMusicState() would keep returning the run-only choice instead of the one
    // saved here.
    m_runOnly.music.reset();
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE music SET current_playing=@playing");
        statement.bind(1, static_cast<int>(state));
        statement.exec();
    });
}

void DAO::setShuffleAlbum(bool shuffle)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE music SET shuffle_albums=@shuffle");
        statement.bind(1, shuffle ? 1 : 0);
        statement.exec();
    });
}

// Saves the playlist and the current choice in one statement, so they change together. The artist
// columns and is_album keep their old values. A null state changes nothing, while an absent id or
// name is stored as NULL.
void DAO::updatePlayListValues(QMusicState* state)
{
    if (!state)
        return;
    store::guarded([&] {
        SQLite::Statement statement(
            *m_log, "UPDATE music SET playlist_id=@playListId, playlist_name=@playListName, current_playing=@playing");
        bindText(statement, 1, state->getPlayListId());
        bindText(statement, 2, state->getPlayListName());
        statement.bind(3, static_cast<int>(state->getState()));
        statement.exec();
    });
}

// The counterpart of updatePlayListValues(): the playlist columns stay as they are, and is_album
// is written along with the artist. A null state is ignored.
void DAO::updateArtistValues(QMusicState* state)
{
    if (!state)
        return;
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE music SET artist_id=@artistId, artist_name=@artistName, "
                                            "current_playing=@playing, is_album=@album");
        bindText(statement, 1, state->getArtistId());
        bindText(statement, 2, state->getArtistName());
        statement.bind(3, static_cast<int>(state->getState()));
        statement.bind(4, state->getIsAlbum() ? 1 : 0);
        statement.exec();
    });
}

// No value means that there was no row or the read failed. A NULL column gives an empty text
// instead, as SQLiteCpp's getText() returns "" for NULL.
std::optional<std::string> DAO::getLastMusicLibraryModifiedDate()
{
    std::optional<std::string> stamp;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT last_modified FROM music LIMIT 1");
        while (query.executeStep())
            stamp = std::string(query.getColumn(0).getText());
    });
    return stamp;
}

// Clears the artist, the playlist and the current choice and records the new library stamp in the
// same statement, so the stamp cannot be updated without the reset. is_album and shuffle_albums
// are kept. Without a stamp, last_modified becomes NULL.
void DAO::resetMusicSettings(const std::optional<std::string>& modified)
{
    store::guarded([&] {
        SQLite::Statement statement(*m_log, "UPDATE music SET current_playing=0,artist_id=NULL,artist_name=NULL,"
                                            "playlist_id=NULL,playlist_name=NULL,last_modified=@modified");
        bindText(statement, 1, modified);
        statement.exec();
    });
}

// Replaces all four columns at once. An absent argument clears its column rather than keeping the
// old value, so callers must pass every field they want to keep.
void DAO::updateFbProfile(const std::optional<std::string>& id, const std::optional<std::string>& name,
                          const std::optional<std::string>& email, const std::optional<std::string>& birthday)
{
    store::guarded([&] {
        SQLite::Statement statement(
            *m_log, "UPDATE fb_data SET fb_id=@fbid, fb_name=@fbName, e_mail=@email, birthday=@birthday");
        bindText(statement, 1, id);
        bindText(statement, 2, name);
        bindText(statement, 3, email);
        bindText(statement, 4, birthday);
        statement.exec();
    });
}

std::optional<std::string> DAO::getFbName()
{
    std::optional<std::string> name;
    store::guarded([&] {
        SQLite::Statement query(*m_log, "SELECT fb_name FROM fb_data");
        while (query.executeStep())
            name = std::string(query.getColumn(0).getText());
    });
    return name;
}
