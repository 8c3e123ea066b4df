/*
 * Writes stored workouts to route files, or one workout to stdout. run() checks the flags, makes
 * the output folder, starts the host, opens the store and holds one read transaction while it
 * picks the ids and loads the records. Store access stays on the calling thread; std::async tasks
 * only format and write files, in two alternating batches. Problems that end the export are thrown
 * as Failure with an exit code, while a problem with one workout in a range is counted and the
 * loop goes on. exportWorkouts() turns the outcome into an exit code and then clears the global
 * state.
 */
#include "ExportCommand.h"

#include "DesktopOptions.h"
#include "DesktopStart.h"

#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpxTrack.h"
#include "desktop/host/RouteFiles.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/ResourceRoot.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>

namespace {

namespace fs = std::filesystem;
using desktop::RouteFiles;
using desktop::RouteFormat;

// The size of one batch. The previous batch is awaited only when the next one is full, so up to
// eight writing tasks can be under way, four in each.
constexpr size_t kWritersAtOnce = 4;

// Ends the export from any depth of run(); exportWorkouts() prints the message and returns the
// code, 2 for bad flags and 1 for failed work.
struct Failure {
    int code;
    std::string message;
};

// The time parser takes any day up to 31: a date that no calendar has
// ("2027-02-31") is refused here rather than rolled over into the next month.
bool isCalendarDate(const std::string& text)
{
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The fourth conversion catches leftovers: for 2026-2-031 the day reads 03 and the tail takes
    // the 1, which makes four results instead of three. Only the first ten characters are judged,
    // so a time may follow.
    if (text.size() < 10 || std::sscanf(text.substr(0, 10).c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gains a day in leap years: 2028-02-29 passes, 2027-02-29 does not, and neither does
    // 2100-02-29, as 2100 divides by 100 but not by 400.
    return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<double> parseSince(const std::string& text)
{
    if (!isCalendarDate(text))
        return std::nullopt;
    // Ten characters are a bare date, which means midnight UTC at its start; longer text must be a
    // time that parseTime accepts.
    if (text.size() == 10)
        return desktop::GpxTrack::parseTime(text + "T00:00:00Z");
    return desktop::GpxTrack::parseTime(text);
}

bool toStdout(const ExportOptions& options) { return options.out == "-"; }

// One workout as text on stdout; nothing else goes there, so it pipes as a file.
int writeToStdout(DAO& dao, int id, bool undated, desktop::RouteFormat format, const std::string& title)
{
    stage::RefPtr<QTrainingLog> log = dao.getFullQTrainingLog(id);
    if (!log)
        throw Failure{1, "workout " + std::to_string(id) + " cannot be read"};
    // NAN stands for no time stamp here, as in the loop of run().
    if (undated)
        log->setTimeStamp(NAN);
    std::string error;
    std::optional<std::string> text = RouteFiles::write(*log, format, title, error);
    if (!text)
        throw Failure{1, error};
    // Buffered output can fail as late as the flush, for example on a full disk, so both calls are
    // checked before success is reported.
    if (std::fwrite(text->data(), 1, text->size(), stdout) != text->size() || std::fflush(stdout) != 0)
        throw Failure{1, std::string("cannot write to stdout: ") + std::strerror(errno)};
    return 0;
}

QTraining* planDay(DAO& dao, const QTrainingLog& log)
{
    try {
        return dao.getTrainingById(log.gettrainingId());
    } catch (const std::exception&) {
        return nullptr; // a plan that cannot be read still leaves the workout exportable
    }
}

std::string planDayName(DAO& dao, const QTrainingLog& log)
{
    if (QTraining* day = planDay(dao, log))
        return "Week " + std::to_string(day->getWeek()) + " Day " + std::to_string(day->getDay());
    // Without a readable plan day the stored training id takes its place, here and in baseName().
    return "Day " + std::to_string(log.gettrainingId());
}

// Digits and fixed letters only: "2026-12-25_0730_week1-day3".
std::string baseName(DAO& dao, const QTrainingLog& log)
{
    std::string time = RouteFiles::utcTime(log.getTimeStamp());
    // From 2026-12-25T07:30:00Z this takes 2026-12-25, 07 and 30, giving 2026-12-25_0730. Text too
    // short to hold the minutes gives undated.
    std::string date
        = time.size() >= 16 ? time.substr(0, 10) + "_" + time.substr(11, 2) + time.substr(14, 2) : "undated";
    if (QTraining* day = planDay(dao, log))
        return date + "_week" + std::to_string(day->getWeek()) + "-day" + std::to_string(day->getDay());
    return date + "_day" + std::to_string(log.gettrainingId());
}

DAO& openStore(const std::string& data)
{
    std::string log = DatabaseFiles::pathInFolder(data, DatabaseFiles::kLogDatabase);
    std::error_code ec;
    // Checked before anything is provided or opened, so a folder without a log ends here with a
    // plain message. Unlike DesktopStart::openStore(), this function makes no repair: a damaged
    // log is reported by the trial read below.
    if (!fs::is_regular_file(log, ec))
        throw Failure{1, "no workouts stored in " + data + " (no " + DatabaseFiles::kLogDatabase + ")"};
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    // The plan names the files; a missing plan is copied from the package, the log never.
    DatabaseFiles::provision();
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw Failure{1, "cannot open the databases in " + data};
    // Read once unguarded: a damaged log is an error here, not "no workouts".
    try {
        dao->getTotalLogsCountWithDeleted();
    } catch (const std::exception& e) {
        throw Failure{1, "the workout log " + log + " cannot be read: " + e.what()};
    }
    return *dao;
}

std::vector<int> chosenWorkouts(DAO& dao, const ExportOptions& options)
{
    if (options.id) {
        // Deleted workouts are included in this list so that an unknown id and a deleted one get
        // different messages.
        std::vector<int> all = dao.getTrainingLogIds(std::nullopt, true);
        if (std::find(all.begin(), all.end(), *options.id) == all.end())
            throw Failure{1, "--id " + std::to_string(*options.id) + ": no such workout"};
        if (!options.includeDeleted && dao.isTrainingLogDeleted(*options.id))
            throw Failure{1, "--id " + std::to_string(*options.id)
                                 + ": the workout was deleted (add --include-deleted to export it)"};
        return {*options.id};
    }
    std::optional<double> since;
    if (!options.since.empty())
        since = parseSince(options.since);
    return dao.getTrainingLogIds(since, options.includeDeleted);
}

int run(const ExportOptions& options)
{
    // Counts the selections given. None at all is fine and means all workouts, since
    // chosenWorkouts() then has neither an id nor a lower bound.
    int chosen = (options.id ? 1 : 0) + (options.since.empty() ? 0 : 1) + (options.all ? 1 : 0);
    if (chosen > 1)
        throw Failure{2, "give one of --id, --since and --all"};
    auto format = RouteFiles::parseFormat(options.format);
    if (!format)
        throw Failure{2, "--format " + options.format + ": give gpx, tcx or csv"};
    // Checked here so that chosenWorkouts() can parse the same text again without a failure case;
    // an empty result there would mean no lower bound and export everything.
    if (!options.since.empty() && !parseSince(options.since))
        throw Failure{2, "--since " + options.since + ": give a date as YYYY-MM-DD or a time as 2026-12-25T07:30:00Z"};

    if (toStdout(options) && !options.id)
        throw Failure{2, "--out - writes one workout to stdout: give it with --id N"};

    std::string data = dataDirectoryOrDefault(options.data);
    std::error_code ec;
    if (!toStdout(options)) {
        // An existing folder is fine, so the test that follows decides, not the error code.
        fs::create_directories(options.out, ec);
        if (!fs::is_directory(options.out, ec))
            throw Failure{1, "--out " + options.out + ": cannot make the folder"};
    }

    // The start-up every command shares: the same data folder, language and host.
    SessionOptions session;
    session.data = data;
    DesktopStart start;
    start.begin(session);

    DAO& dao = openStore(data);
    // One snapshot for the whole export, ended on every path out.
    struct LogRead {
        DAO& dao;
        explicit LogRead(DAO& d)
            : dao(d)
        {
            dao.beginLogRead();
        }
        // Runs during unwinding as well, and an exception leaving a destructor would end the
        // program, so it is swallowed. The object is declared after start, so the transaction ends
        // before the host is let go.
        ~LogRead()
        {
            try {
                dao.endLogRead();
            } catch (const std::exception&) {
                // a read-only transaction has nothing to keep
            }
        }
    } read(dao);
    std::vector<int> ids = chosenWorkouts(dao, options);
    // Stored without a time stamp: written undated, never as if run in 1970.
    const std::vector<int> undatedIds = dao.getUndatedTrainingLogIds();
    const std::set<int> undated(undatedIds.begin(), undatedIds.end());
    if (toStdout(options)) {
        // ids holds exactly one entry here: --out - requires --id, and chosenWorkouts() returns
        // that id or throws. The short record is enough to find the plan day's name.
        stage::RefPtr<QTrainingLog> log = dao.getShortQTrainingLog(ids.front());
        return writeToStdout(dao, ids.front(), undated.count(ids.front()) > 0, *format,
                             log ? planDayName(dao, *log) : "");
    }
    if (ids.empty()) {
        std::printf("No workouts to export\n");
        return 0;
    }
    // The base names given out in this run, without folder or extension.
    std::set<std::string> used;
    int written = 0, skipped = 0, failed = 0;
    // Workouts are read on this thread (the store's) and written by a few threads
    // at once, one batch while the next is read: writing the files is most of the
    // time. The writers only read the records, which the batch holds alive.
    struct Job {
        // Declared before the future on purpose. Members are destroyed in reverse, and the future
        // of a std::async task waits for it, so if an exception unwinds the batch, the writer is
        // done before its record is released.
        stage::RefPtr<QTrainingLog> log;
        fs::path path;
        std::future<std::string> error;
    };
    std::vector<Job> writing, reading;
    auto finish = [&](std::vector<Job>& jobs) {
        for (auto& job : jobs) {
            // get() waits for the task. An empty string means the file was written; otherwise it
            // is the reason it was not.
            if (std::string error = job.error.get(); !error.empty()) {
                std::fprintf(stderr, "velora: %s\n", error.c_str());
                ++failed;
            } else {
                std::printf("%s\n", job.path.string().c_str());
                ++written;
            }
        }
        jobs.clear();
    };
    for (int id : ids) {
        stage::RefPtr<QTrainingLog> log = dao.getFullQTrainingLog(id);
        if (!log) {
            std::fprintf(stderr, "velora: workout %d cannot be read\n", id);
            ++failed;
            continue;
        }
        if (undated.count(id))
            log->setTimeStamp(NAN);
        // GPX needs positions. The write() call is made only for its error text: with --id that
        // becomes the failure of the command, in a range it is a skip, which does not affect the
        // exit code.
        if (*format == RouteFormat::Gpx && !RouteFiles::hasPositions(*log)) {
            std::string error;
            RouteFiles::write(*log, *format, "", error);
            if (options.id)
                throw Failure{1, error};
            std::fprintf(stderr, "velora: skipped %s\n", error.c_str());
            ++skipped;
            continue;
        }
        std::string name = baseName(dao, *log);
        // Names go down to the minute, so two workouts can share one. The second, say log 17,
        // becomes 2026-12-25_0730_week1-day3_log17.
        if (!used.insert(name).second)
            name += "_log" + std::to_string(id);
        used.insert(name);
        fs::path path = fs::path(options.out) / (name + "." + RouteFiles::extension(*format));
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // a file that is there and is not written through.
        if (!options.force && fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
            std::fprintf(stderr, "velora: %s is already there (add --force to overwrite it)\n", path.c_str());
            ++failed;
            continue;
        }
        // The task gets a plain pointer, as copying the RefPtr would change the count on another
        // thread. The title is worked out in the capture, on this thread, because it needs the
        // DAO.
        QTrainingLog* record = log.get();
        auto error = std::async(std::launch::async, [record, format = *format, title = planDayName(dao, *log), path] {
            std::string why;
            RouteFiles::writeFile(*record, format, title, path.string(), why);
            return why;
        });
        reading.push_back({log, path, std::move(error)});
        // With ten workouts, the fourth finds writing empty and swaps; the eighth waits for 1 to 4
        // and swaps; 9 and 10 stay in reading until the loop is over.
        if (reading.size() == kWritersAtOnce) {
            finish(writing);
            std::swap(writing, reading);
            // Only this thread changes reference counts: the writers hold none.
            stage::AutoreleasePool::shared().drain();
        }
    }
    // writing holds the older batch, so finishing it first keeps the printed paths in the order of
    // ids.
    finish(writing);
    finish(reading);
    std::printf("Exported %d workout%s as %s to %s", written, written == 1 ? "" : "s", RouteFiles::extension(*format),
                options.out.c_str());
    if (skipped)
        std::printf(" (%d indoor workout%s without positions skipped)", skipped, skipped == 1 ? "" : "s");
    std::printf("\n");
    return failed ? 1 : 0;
}

} // namespace

// The options are bound by reference: parsing writes into the caller's struct, which must
// therefore live until then. capture_default_str() takes the values it holds now, gpx and the
// current folder, for the help.
CLI::App* addExportCommand(CLI::App& app, ExportOptions& options)
{
    CLI::App* command = app.add_subcommand("export", "Write stored workouts as GPX, TCX or CSV files, one per workout");
    command->add_option("--id", options.id, "One workout by its log id");
    command->add_option("--since", options.since, "The workouts from a date on (YYYY-MM-DD, UTC)");
    command->add_flag("--all", options.all, "Every workout (the default)");
    command->add_option("--format", options.format, "gpx, tcx or csv")->capture_default_str();
    command->add_option("--out", options.out, "The folder for the files, or - for stdout (one workout, with --id)")
        ->capture_default_str();
    command->add_flag("--force", options.force, "Overwrite files already there");
    command->add_flag("--include-deleted", options.includeDeleted, "Deleted workouts too");
    return command;
}

int exportWorkouts(const ExportOptions& options)
{
    stage::Log::setSink(nullptr);
    int code;
    try {
        code = run(options);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "velora: %s\n", failure.message.c_str());
        code = failure.code;
    }
    // Reached after success and after a Failure alike. By now run() has returned or unwound, so
    // its records, transaction and DesktopStart are gone before the shared DAO is closed.
    stage::AutoreleasePool::shared().drain();
    DAO::closeShared();
    host::setBackend(nullptr);
    stage::Log::resetSink();
    return code;
}
