/*
 * Lists the stored workouts as a table or as JSON, with totals. run() checks that a log exists,
 * starts a small host, opens the store, and applies a unit override before readRows() turns the
 * records into rows with finished texts. Totals are then summed from the raw metres and seconds,
 * not from the rounded texts, and one of the two printers writes everything out. printHistory()
 * wraps this with silenced logging, error reporting and cleanup. A second, narrow way in reads
 * simple command lines by hand and declines those it does not fully understand, so that the
 * complete parser can take them.
 */
#include "HistoryCommand.h"

#include "CommandOutput.h"
#include "DesktopOptions.h"

#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/LocalizedText.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/StoreHost.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/ResourceRoot.h"
#include "stage/Application.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// Everything a printer needs for one workout, copied out of the store so that printing happens
// after the read transaction has ended. The texts are in the unit in force when the row was read;
// metres and seconds do not depend on it.
struct Row {
    int id;
    double start; // NaN when the store has no time stamp
    int week, day; // 0 when the plan day is unknown
    long long metres, seconds;
    std::string distance, time, pace;
    const char* medal;
};

// The workout's own medal, by the results screen's rule: gold from 75 % completed.
const char* medalName(double percentCompleted) { return percentCompleted >= 75 ? "gold" : "silver"; }

struct Moment {
    std::string date; // "2026-03-03"
    std::string clock; // "07:30"
    std::string zone; // "CET", "UTC"
    std::string iso; // "2026-03-03T07:30:00+01:00"
};

// Splits a Unix time into the parts both printers use, in UTC or local time. Nothing is returned
// for NaN, for times out of range or when the conversion fails; the table then shows a remark and
// the JSON null.
std::optional<Moment> moment(double start, bool utc)
{
    // Years 1 to 9999: what four digits and time_t on every machine hold.
    if (!std::isfinite(start) || start < -62135596800.0 || start >= 253402300800.0)
        return std::nullopt;
    // Rounds down, not towards zero: -0.5 becomes -1, the last second of 1969, where a plain cast
    // would give 0 and so 1970.
    const std::time_t t = static_cast<std::time_t>(std::floor(start));
    std::tm tm{};
    if (!(utc ? gmtime_r(&t, &tm) : localtime_r(&t, &tm)))
        return std::nullopt;
    // Digit by digit rather than strftime or printf: this runs for every row of a long history.
    auto digits = [](std::string& out, long value, int width) {
        // Filled from the right and padded with zeros: 7 at width 2 gives 07. The width must not
        // exceed these eight characters and the value must not be negative; the widest use is the
        // four-digit year.
        char text[8];
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[i] = static_cast<char>('0' + value % 10);
        out.append(text, static_cast<size_t>(width));
    };
    std::string date, clock, offset;
    digits(date, tm.tm_year + 1900L, 4);
    date += '-';
    digits(date, tm.tm_mon + 1L, 2);
    date += '-';
    digits(date, tm.tm_mday, 2);
    digits(clock, tm.tm_hour, 2);
    clock += ':';
    digits(clock, tm.tm_min, 2);
    std::string zone = utc ? "UTC" : (tm.tm_zone ? tm.tm_zone : "");
    if (utc) {
        offset = "Z";
    } else {
        // The sign is written separately, so the minutes are made positive first: an offset of
        // -12600 seconds is 210 minutes and gives -03:30. The remainder keeps the hours to two
        // digits.
        const long minutes = std::labs(tm.tm_gmtoff / 60) % (100 * 60);
        offset += tm.tm_gmtoff < 0 ? '-' : '+';
        digits(offset, minutes / 60, 2);
        offset += ':';
        digits(offset, minutes % 60, 2);
    }
    // Seconds appear only in this form. It must be built before the return below, which moves date
    // and clock away.
    std::string iso = date + 'T' + clock + ':';
    digits(iso, tm.tm_sec, 2);
    iso += offset;
    return Moment{std::move(date), std::move(clock), std::move(zone), std::move(iso)};
}

// Plan days by id, each read once: a history of thousands of workouts names a few dozen days.
class PlanDays {
public:
    explicit PlanDays(DAO& dao)
        : m_dao(dao)
    {
    }
    std::pair<int, int> weekAndDay(int trainingId)
    {
        // Enters the id with 0, 0 before asking the store. If the day is missing or cannot be
        // read, those zeros stay, so the failed lookup is remembered too and not repeated for each
        // workout of that day.
        auto [at, added] = m_days.try_emplace(trainingId, 0, 0);
        if (added) {
            try {
                if (QTraining* day = m_dao.getTrainingById(trainingId))
                    at->second = {day->getWeek(), day->getDay()};
            } catch (const std::exception&) {
                // an unreadable plan day is shown as unknown
            }
        }
        return at->second;
    }

private:
    DAO& m_dao;
    std::map<int, std::pair<int, int>> m_days;
};

// Collects the rows in the order the store hands them over, inside one read transaction. Distance
// and pace are put into words here, so the unit must be settled before the call.
std::vector<Row> readRows(DAO& dao)
{
    std::vector<Row> rows;
    PlanDays days(dao);
    dao.beginLogRead();
    dao.forEachHistoryTrainingLog(
        [&](int id, int trainingId, double start, int duration, int distance, double percent) {
            auto [week, day] = days.weekAndDay(trainingId);
            rows.push_back({id, start, week, day, distance, duration, ConvertingUtils::distanceText(distance),
                            ConvertingUtils::GetTimeStringFromSeconds(duration),
                            ConvertingUtils::paceText(distance, duration), medalName(percent)});
        });
    dao.endLogRead();
    return rows;
}

std::string planDay(const Row& row)
{
    // Week 0 is the mark for unknown that PlanDays leaves behind.
    return row.week ? "Week " + std::to_string(row.week) + " Day " + std::to_string(row.day) : "-";
}

// Summed in 64 bits: four workouts of the largest int are a sum, not a wrap-around.
struct Totals {
    long long metres = 0, seconds = 0;
};

Totals sum(const std::vector<Row>& rows)
{
    Totals totals;
    for (const Row& row : rows) {
        totals.metres += row.metres;
        totals.seconds += row.seconds;
    }
    return totals;
}

// Hours and minutes, with seconds dropped and hours not wrapped at 24: 45296 seconds give 12:34
// and 360000 give 100:00. A negative sum shows as 0:00.
std::string hoursText(long long seconds)
{
    char text[48];
    const long long whole = seconds < 0 ? 0 : seconds;
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 3600, whole / 60 % 60);
    return text;
}

void printTable(const std::vector<Row>& rows, bool metric, bool utc, const Totals& totals)
{
    const char* unit = metric ? "km" : "mi";
    // The start column as wide as its widest entry: zone names differ in length (CET, CEST, +0530).
    std::vector<std::string> starts;
    starts.reserve(rows.size());
    // Five is the length of the heading Start, the least the column may have.
    int width = 5;
    for (const Row& row : rows) {
        auto when = moment(row.start, utc);
        // Kept for the second loop, so each time is converted once although the width must be
        // known before the first line is printed.
        starts.push_back(when ? when->date + " " + when->clock + " " + when->zone : "(no time stamp)");
        width = std::max(width, static_cast<int>(starts.back().size()));
    }
    // The star takes the column width from the argument list, which has to be an int. The row
    // format below repeats these widths and must change together with them.
    std::printf("%6s  %-*s  %-13s  %9s  %7s  %9s  %s\n", "Id", width, "Start", "Plan day", unit, "Time",
                metric ? "min/km" : "min/mi", "Medal");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        std::printf("%6d  %-*s  %-13s  %9s  %7s  %9s  %s\n", row.id, width, starts[i].c_str(), planDay(row).c_str(),
                    row.distance.c_str(), row.time.c_str(), row.pace.c_str(), row.medal);
    }
    std::printf("Total: %zu workout%s, %s %s, %s hours\n", rows.size(), rows.size() == 1 ? "" : "s",
                ConvertingUtils::distanceText(static_cast<double>(totals.metres)).c_str(), unit,
                hoursText(totals.seconds).c_str());
}

// Written as it goes rather than built as a document: thousands of workouts
// would be a tree of small maps made and freed only to print them.
class JsonOut {
public:
    void raw(const char* text) { m_text += text; }
    void raw(const std::string& text) { m_text += text; }
    void key(const char* name)
    {
        // The comma belongs to the entry before, so it is written only when there was one; no
        // entry has to know whether it is the last.
        m_text += m_first ? "\n" : ",\n";
        m_text.append(m_indent, ' ');
        m_text += '"';
        m_text += name;
        m_text += "\": ";
        m_first = false;
    }
    explicit JsonOut(size_t expected) { m_text.reserve(expected); }
    // Quotes, backslashes and control characters escaped; UTF-8 passes as it is.
    void string(const std::string& value)
    {
        m_text += '"';
        for (char c : value) {
            // A quote or backslash would end or bend the string, so it gets a backslash in front.
            if (c == '"' || c == '\\') {
                m_text += '\\';
                // Plain char may be signed, and then the bytes of UTF-8 letters are negative;
                // without the cast in the test above they would count as control characters.
                m_text += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                m_text += escaped;
            } else {
                m_text += c;
            }
        }
        m_text += '"';
    }
    void number(long long value) { m_text += std::to_string(value); }
    void open(char bracket)
    {
        m_text += bracket;
        m_indent += 2;
        // One flag is enough for all levels. It is true only between an opening bracket and the
        // first entry, and close() sets it to false, because the enclosing level then has at least
        // the entry just closed.
        m_first = true;
    }
    void close(char bracket)
    {
        m_indent -= 2;
        // An empty container closes on the same line, so a history without workouts gives [].
        if (!m_first) {
            m_text += '\n';
            m_text.append(m_indent, ' ');
        }
        m_text += bracket;
        m_first = false;
    }
    // An array's element: a line of its own.
    void element()
    {
        m_text += m_first ? "\n" : ",\n";
        m_text.append(m_indent, ' ');
        m_first = false;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    int m_indent = 0;
    bool m_first = true;
};

// Builds the whole document in memory and writes it in one go. Each key() or element() must be
// followed by exactly one value, and each open() needs its close(), as JsonOut checks neither.
void printJson(const std::vector<Row>& rows, bool metric, bool utc, const Totals& totals)
{
    // Only a starting capacity, about 400 bytes for each workout; longer text still fits, at the
    // cost of another allocation.
    JsonOut out(400 * rows.size() + 400);
    out.open('{');
    out.key("unit");
    out.string(metric ? "km" : "mi");
    out.key("workouts");
    out.open('[');
    for (const Row& row : rows) {
        out.element();
        out.open('{');
        out.key("id");
        out.number(row.id);
        auto when = moment(row.start, utc);
        // The pointers refer into when, which lives for this turn of the loop. Without a usable
        // start all three are null, so the keys are there for each workout and a script need not
        // test for them.
        for (auto [name, value] : {std::pair{"date", when ? &when->date : nullptr},
                                   {"start", when ? &when->iso : nullptr},
                                   {"zone", when ? &when->zone : nullptr}}) {
            out.key(name);
            if (value)
                out.string(*value);
            else
                out.raw("null");
        }
        out.key("week");
        row.week ? out.number(row.week) : out.raw("null");
        out.key("day");
        // Tests the week, not the day, so that both are null together.
        row.week ? out.number(row.day) : out.raw("null");
        out.key("distance_m");
        out.number(row.metres);
        out.key("duration_s");
        out.number(row.seconds);
        out.key("distance");
        out.string(row.distance);
        out.key("time");
        out.string(row.time);
        out.key("pace");
        out.string(row.pace);
        out.key("achievement");
        out.string(row.medal);
        out.close('}');
    }
    out.close(']');
    out.key("totals");
    out.open('{');
    out.key("workouts");
    out.number(static_cast<long long>(rows.size()));
    out.key("distance_m");
    out.number(totals.metres);
    out.key("duration_s");
    out.number(totals.seconds);
    out.key("distance");
    // Totals of no workouts are zeros, and the document keeps its shape.
    out.string(ConvertingUtils::distanceText(static_cast<double>(totals.metres)));
    out.key("time");
    out.string(hoursText(totals.seconds));
    out.close('}');
    out.close('}');
    std::fwrite(out.text().data(), 1, out.text().size(), stdout);
    std::fputc('\n', stdout);
}

// The start the listing needs, as every command starts (the data folder, the
// locale's language and number format), with only the host classes it calls:
// the whole desktop host would bring the window's and music's libraries along.
class StoreStart {
public:
    // Sets the locale, data folder and language before the host classes are registered, as
    // DesktopStart::begin() does. It is built only after run() has found a log. A language that
    // cannot be parsed leaves the current one in place.
    explicit StoreStart(const std::string& data)
    {
        m_config.setLocaleFromEnvironment();
        m_config.dataDirectory = data;
        stage::FileUtils::shared().setWritablePath(data);
        if (std::optional<stage::LanguageType> language = stage::parseLanguageCode(m_config.language)) {
            stage::Application::setCurrentLanguage(*language);
            LocalizedText::setLanguage(*language);
        }
        m_registry = host::Registry::create();
        desktop::registerStoreHost(*m_registry, m_config);
        host::setBackend(m_registry);
    }
    // Runs when run() returns or throws, so the global backend does not outlast this object's hold
    // on the registry.
    ~StoreStart() { host::setBackend(nullptr); }
    StoreStart(const StoreStart&) = delete;
    StoreStart& operator=(const StoreStart&) = delete;

private:
    desktop::DesktopHostConfig m_config;
    stage::RefPtr<host::Registry> m_registry;
};

int run(const HistoryOptions& options)
{
    const std::string data = dataDirectoryOrDefault(options.data);
    const std::string logFile = DatabaseFiles::pathInFolder(data, DatabaseFiles::kLogDatabase);
    std::error_code ec;
    // Looked for before the host starts and before provision(), so a wrong folder gives an error
    // and no databases are copied into it.
    if (!std::filesystem::is_regular_file(logFile, ec))
        throw std::runtime_error("no workouts stored in " + data + " (no " + DatabaseFiles::kLogDatabase + ")");

    StoreStart start(data);
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    // The plan names the days; a missing plan comes from the package, the log never.
    DatabaseFiles::provision();
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw std::runtime_error("cannot open the databases in " + data);
    // For this listing only: never written to the profile.
    if (options.metric || options.imperial)
        dao->setRunOnlyMetricSystem(options.metric);

    // Must come after the override above, since the rows carry texts already made in the chosen
    // unit. With only --imperial, options.metric is false, which is what selects miles.
    const std::vector<Row> rows = readRows(*dao);
    // Asked of the DAO, not of the options, so the headings match whether the unit came from a
    // flag or from the profile.
    const bool metric = dao->isMetricSystem();
    const Totals totals = sum(rows);
    // JSON is tested first: a script gets a full document even for an empty store, while a reader
    // gets a sentence.
    if (options.json)
        printJson(rows, metric, options.utc, totals);
    else if (rows.empty())
        std::printf("No workouts stored yet\n");
    else
        printTable(rows, metric, options.utc, totals);
    return 0;
}

} // namespace

CLI::App* addHistoryCommand(CLI::App& app, HistoryOptions& options)
{
    CLI::App* command = app.add_subcommand("history", "The stored workouts, newest first, with their totals");
    command->add_flag("--json", options.json, "Print JSON for scripts");
    command->add_flag("--utc", options.utc, "Times in UTC instead of the local time zone");
    CLI::Option* metric = command->add_flag("--metric", options.metric, "Kilometres, whatever the profile says");
    // Giving both units is refused while parsing; plainHistoryArguments() has its own test for the
    // same pair.
    command->add_flag("--imperial", options.imperial, "Miles, whatever the profile says")->excludes(metric);
    return command;
}

int printHistory(const HistoryOptions& options)
{
    // Silenced before anything starts, so that engine messages do not mix with the listing. The
    // sink is put back as the last step of the cleanup.
    stage::Log::setSink(nullptr);
    int code = 0;
    try {
        code = run(options);
    } catch (const std::exception& e) {
        // The log database's own errors come here too: a damaged file is reported, not changed.
        std::fprintf(stderr, "velora: %s\n", e.what());
        code = 1;
    }
    // The catch does not return, so this cleanup follows an error as well as a success. StoreStart
    // has already been destroyed with run().
    stage::AutoreleasePool::shared().drain();
    DAO::resetForTests();
    host::setBackend(nullptr);
    stage::Log::resetSink();
    return code;
}

// Reads the simplest forms of the command without the full parser, and returns nothing as soon as
// a word is unknown, repeated or out of place. Being too strict does no harm here: the caller then
// knows that this reader declined and has no half-filled options to deal with.
std::optional<HistoryOptions> plainHistoryArguments(int argc, char** argv)
{
    HistoryOptions options;
    bool command = false, data = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Points at the option the word would switch on, or is null. It counts only after the
        // command word and only once: history --json is taken, while --json history and history
        // --json --json are declined.
        bool* flag = word == "--json"       ? &options.json
                     : word == "--utc"      ? &options.utc
                     : word == "--metric"   ? &options.metric
                     : word == "--imperial" ? &options.imperial
                                            : nullptr;
        // A folder's name the command line's own reader could take for anything else is left to it.
        auto plainFolder = [](std::string_view name) { return !name.empty() && name[0] != '-' && name != "history"; };
        // A second history falls through to the refusal at the end, as it matches none of the
        // other branches.
        if (word == "history" && !command) {
            command = true;
        } else if (flag && command && !*flag) {
            *flag = true;
        } else if (word == "--data" && !data && i + 1 < argc && plainFolder(argv[i + 1])) {
            // Takes the folder and steps over it, so the loop does not read it as a word of its
            // own. --data may stand before or after the command, but the form --data=folder is
            // declined.
            options.data = argv[++i];
            data = true;
        } else {
            return std::nullopt;
        }
    }
    // Conflicting units are declined too, which leaves the message about them to the full parser.
    if (!command || (options.metric && options.imperial))
        return std::nullopt;
    return options;
}

int runPlainHistory(const HistoryOptions& options)
{
    const int code = printHistory(options);
    stage::AutoreleasePool::shared().drain();
    // Output is checked only after a successful listing. A listing that failed keeps its own code
    // and message.
    if (code == 0 && !outputWritten("velora history"))
        return 1;
    return code;
}
