// Positions from a GPS receiver through gpsd. The live cases run the real program
// in real time against a real gpsd, fed by gpsfake from an NMEA log written here
// from the recorded run, and compare what is stored with the same fixes replayed
// from a GPX file.

#include "ChildProgram.h"
#include "desktop/host/GpsdSource.h"
#include "desktop/host/GpxTrack.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <csignal>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;
using testsupport::ProgramResult;

// --- the endpoint grammar -------------------------------------------------------

TEST(GpsdEndpoint, ReadsHostAndPortAndRefusesTheRest)
{
    struct Case {
        const char* text;
        const char* host; // nullptr: refused
        const char* port;
    };
    const Case cases[] = {
        {"gpsd", "localhost", "2947"},
        {"gpsd:pi.local", "pi.local", "2947"},
        {"gpsd:127.0.0.1:40000", "127.0.0.1", "40000"},
        {"gpsd:[::1]:2948", "::1", "2948"},
        {"gpsd:[::1]", "::1", "2947"},
        {"gps", nullptr, nullptr},
        {"gpsdd", nullptr, nullptr},
        {"gpsd:", nullptr, nullptr},
        {"gpsd:host:", nullptr, nullptr},
        {"gpsd:host:0", nullptr, nullptr},
        {"gpsd:host:65536", nullptr, nullptr},
        {"gpsd:host:12ab", nullptr, nullptr},
        {"gpsd:ho st", nullptr, nullptr},
        {"gpsd:host;rm -rf", nullptr, nullptr},
        {"gpsd:[::1", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto endpoint = desktop::GpsdEndpoint::parse(c.text, error);
        if (!c.host) {
            EXPECT_FALSE(endpoint) << c.text;
            EXPECT_NE(error.find("--gps"), std::string::npos) << c.text << ": " << error;
            continue;
        }
        ASSERT_TRUE(endpoint) << c.text << ": " << error;
        EXPECT_EQ(endpoint->host, c.host) << c.text;
        EXPECT_EQ(endpoint->port, c.port) << c.text;
    }
}

// --- velora run against gpsfake ---------------------------------------------------

ProgramResult velora(const std::vector<std::string>& args) { return ChildProgram::run(VELORA_PROGRAM, args); }

struct Fix {
    double latitude = 0, longitude = 0, altitude = 0;
    double time = 0;
    enum Kind { ThreeD, TwoD, None } kind = ThreeD;
};

std::string checksummed(const std::string& body)
{
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// ddmm.mmmmm with five decimals of a minute (about 2 cm), as receivers write it.
std::string degreesMinutes(double value, int degreeDigits)
{
    const double a = std::fabs(value);
    const int degrees = static_cast<int>(a);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%08.5f", degreeDigits, degrees, (a - degrees) * 60);
    return text;
}

// The position an NMEA sentence gives back, so the GPX twin holds the same numbers.
double rounded(double value)
{
    const double a = std::fabs(value);
    const int degrees = static_cast<int>(a);
    const double minutes = std::round((a - degrees) * 60 * 1e5) / 1e5;
    return std::copysign(degrees + minutes / 60, value);
}

// RMC, GGA and GSA for each fix: three sentences a second.
std::string nmeaOf(const std::vector<Fix>& fixes)
{
    std::string out;
    for (const Fix& f : fixes) {
        const std::time_t seconds = static_cast<std::time_t>(f.time);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char hms[16], dmy[16];
        std::strftime(hms, sizeof hms, "%H%M%S.000", &utc);
        std::strftime(dmy, sizeof dmy, "%d%m%y", &utc);
        const std::string lat = degreesMinutes(f.latitude, 2) + (f.latitude >= 0 ? ",N" : ",S");
        const std::string lon = degreesMinutes(f.longitude, 3) + (f.longitude >= 0 ? ",E" : ",W");
        const bool valid = f.kind != Fix::None;
        // A receiver with a 2D fix has no height to give.
        char alt[32] = "";
        if (f.kind == Fix::ThreeD)
            std::snprintf(alt, sizeof alt, "%.1f", f.altitude);
        out += checksummed(std::string("GPRMC,") + hms + (valid ? ",A," : ",V,") + lat + "," + lon + ",5.0,90.0," + dmy
                           + ",,," + (valid ? "A" : "N"));
        out += checksummed(std::string("GPGGA,") + hms + "," + lat + "," + lon + (valid ? ",1,08,1.0," : ",0,00,99.9,")
                           + alt + ",M,0.0,M,,");
        const char* mode = f.kind == Fix::ThreeD ? "3" : f.kind == Fix::TwoD ? "2" : "1";
        out += checksummed(std::string("GPGSA,A,") + mode + ",01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5");
    }
    return out;
}
constexpr int SentencesPerFix = 3;

std::string gpxOf(const std::vector<Fix>& fixes)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    for (const Fix& f : fixes) {
        if (f.kind == Fix::None)
            continue;
        const std::time_t seconds = static_cast<std::time_t>(f.time);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
        char line[256];
        std::snprintf(line, sizeof line, "<trkpt lat=\"%.9f\" lon=\"%.9f\"><ele>%.1f</ele><time>%s</time></trkpt>\n",
                      rounded(f.latitude), rounded(f.longitude), f.altitude, when);
        out += line;
    }
    return out + "</trkseg></trk></gpx>\n";
}

int freePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool listening(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

struct Stored {
    double metres = 0;
    int points = 0;
    int duration = 0;
    std::vector<double> times;
    std::vector<double> altitudes;
};

Stored storedWorkout(const fs::path& log)
{
    Stored stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(log.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return stored;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT g.distancefromprevious, g.timestamp, g.atitude FROM gpslog g JOIN exerciselog e ON "
                           "g.exerciselogid = e.id ORDER BY e.id, g.timestamp",
                           -1, &st, nullptr)
        == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            stored.metres += sqlite3_column_double(st, 0);
            stored.times.push_back(sqlite3_column_double(st, 1));
            stored.altitudes.push_back(sqlite3_column_double(st, 2));
            ++stored.points;
        }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT duration FROM traininglog", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        stored.duration = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return stored;
}

class LiveGps : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(GPSFAKE_PROGRAM).empty())
            GTEST_SKIP() << "gpsfake is not installed (Debian package gpsd-clients): the live GPS cases cannot run";
        char pattern[] = "/tmp/velora-gpsd-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::string error;
        auto track = desktop::GpxTrack::load(std::string(VELORA_FIXTURES_DIR) + "/polar-run-1hz.gpx", error);
        ASSERT_TRUE(track) << error;
        m_recorded = track->fixes();
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        // Times from now on, as a receiver outdoors would give them.
        m_clock
            = std::floor(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    }
    void TearDown() override
    {
        if (!m_dir.empty())
            fs::remove_all(m_dir);
    }

    // `count` fixes of the recorded run from `from`, one a second from the log's clock.
    void move(std::vector<Fix>& log, size_t from, int count, Fix::Kind kind = Fix::ThreeD)
    {
        for (int i = 0; i < count; ++i) {
            const desktop::GpxFix& r = m_recorded.at(from + static_cast<size_t>(i));
            log.push_back({r.latitude, r.longitude, r.altitude, m_clock++, kind});
        }
    }
    // Standing still where the log is, or with no fix at all.
    void stand(std::vector<Fix>& log, int seconds, Fix::Kind kind = Fix::ThreeD)
    {
        Fix last
            = log.empty() ? Fix{m_recorded[0].latitude, m_recorded[0].longitude, m_recorded[0].altitude} : log.back();
        for (int i = 0; i < seconds; ++i) {
            last.time = m_clock++;
            last.kind = kind;
            log.push_back(last);
        }
    }

    std::unique_ptr<ChildProgram> startGpsfake(const std::vector<Fix>& log, const std::string& name)
    {
        const fs::path file = m_dir / (name + ".nmea");
        std::ofstream(file, std::ios::binary) << nmeaOf(log);
        char cycle[16];
        std::snprintf(cycle, sizeof cycle, "%.4f", 1.0 / SentencesPerFix);
        // In a session of its own, so that stopping it stops its gpsd too: gpsfake
        // neither exits when its log is played nor reliably on SIGTERM.
        auto gpsfake = std::make_unique<ChildProgram>(
            "/usr/bin/setsid", std::vector<std::string>{GPSFAKE_PROGRAM, "-q", "-1", "-c", cycle, "-P",
                                                        std::to_string(m_port), file.string()});
        gpsfake->start();
        // Up before velora asks, so its start finds a daemon.
        for (int i = 0; i < 100 && !listening(m_port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return gpsfake;
    }

    static void stopGpsfake(ChildProgram& gpsfake)
    {
        if (gpsfake.pid() > 0)
            ::kill(-gpsfake.pid(), SIGKILL);
        gpsfake.wait();
    }

    std::unique_ptr<ChildProgram> startLiveRun(int finishAt)
    {
        auto run = std::make_unique<ChildProgram>(
            VELORA_PROGRAM, std::vector<std::string>{
                                "run", "--day", "1", "--gps", "gpsd:127.0.0.1:" + std::to_string(m_port), "--finish",
                                std::to_string(finishAt), "--headless", "--data", (m_dir / "live").string()});
        run->start();
        return run;
    }

    // The same fixes replayed from GPX, as fast as the machine goes.
    Stored replayed(const std::vector<Fix>& log, int finishAt)
    {
        const fs::path gpx = m_dir / "twin.gpx";
        std::ofstream(gpx) << gpxOf(log);
        ProgramResult result = velora({"run", "--day", "1", "--gpx", gpx.string(), "--finish", std::to_string(finishAt),
                                       "--speed", "max", "--headless", "--data", (m_dir / "replayed").string()});
        EXPECT_EQ(result.code, 0) << result.err;
        return storedWorkout(m_dir / "replayed" / "logdb.sqlite");
    }

    fs::path m_dir;
    std::vector<desktop::GpxFix> m_recorded;
    int m_port = 0;
    double m_clock = 0;
};

// The feed starts as velora connects; the workout starts about four seconds later
// (the screen slides in, 3-2-1). Standing still until then and at the end makes
// the distance independent of when each run's first and last fix fall.
constexpr int Lead = 8;
constexpr int Tail = 6;
constexpr int StartDelay = 4;

TEST_F(LiveGps, AWorkoutOnAReceiverStoresTheDistanceOfTheSameTrackReplayedFromGpx)
{
    std::vector<Fix> log;
    stand(log, Lead);
    move(log, 100, 40);
    // A fix that arrives out of order (an older time, back where the runner was)
    // must not count: it would add the way back and forth again.
    Fix stale = log[log.size() - 10];
    log.push_back(stale);
    move(log, 140, 10);
    stand(log, Tail);
    const int finish = static_cast<int>(log.size()) - StartDelay + 2;

    auto gpsfake = startGpsfake(log, "track");
    auto run = startLiveRun(finish);
    ProgramResult live = run->wait();
    stopGpsfake(*gpsfake);
    ASSERT_EQ(live.code, 0) << live.out << live.err;
    EXPECT_NE(live.out.find("positions from gpsd at 127.0.0.1:"), std::string::npos) << live.out;
    EXPECT_EQ(live.err.find("does not answer"), std::string::npos) << live.err;

    const Stored got = storedWorkout(m_dir / "live" / "logdb.sqlite");
    std::vector<Fix> inOrder = log;
    inOrder.erase(inOrder.begin() + static_cast<long>(Lead + 40));
    const Stored want = replayed(inOrder, finish);
    ASSERT_GT(want.metres, 100);
    EXPECT_NEAR(got.metres, want.metres, want.metres * 0.005)
        << "live " << got.points << " points, replayed " << want.points;
    EXPECT_EQ(got.duration, finish);
    // In time order, each fix once.
    for (size_t i = 1; i < got.times.size(); ++i)
        EXPECT_GT(got.times[i], got.times[i - 1]) << "point " << i;
    // A 3D fix keeps its height.
    ASSERT_FALSE(got.altitudes.empty());
    EXPECT_NE(got.altitudes.back(), 0.0);
}

TEST_F(LiveGps, ThirtySecondsWithoutAFixKeepTheWorkoutAndEveryFixAroundThem)
{
    std::vector<Fix> log;
    stand(log, Lead);
    move(log, 200, 15);
    stand(log, 30, Fix::None);
    // Back with a fix, but a 2D one: no height.
    move(log, 215, 15, Fix::TwoD);
    stand(log, Tail, Fix::TwoD);
    const int finish = static_cast<int>(log.size()) - StartDelay + 2;

    auto gpsfake = startGpsfake(log, "gap");
    auto run = startLiveRun(finish);
    ProgramResult live = run->wait();
    stopGpsfake(*gpsfake);
    ASSERT_EQ(live.code, 0) << live.out << live.err;
    // The stage clock never waited for the receiver.
    const Stored got = storedWorkout(m_dir / "live" / "logdb.sqlite");
    EXPECT_EQ(got.duration, finish);
    EXPECT_NE(live.err.find("lost its fix"), std::string::npos) << live.err;

    const Stored want = replayed(log, finish);
    EXPECT_NEAR(got.metres, want.metres, want.metres * 0.005);
    // No point inside the gap, and one on each side of it.
    const double gapStart = log[Lead + 15].time, gapEnd = log[Lead + 45].time;
    int before = 0, after = 0;
    for (size_t i = 0; i < got.times.size(); ++i) {
        EXPECT_FALSE(got.times[i] >= gapStart && got.times[i] < gapEnd) << "point at " << got.times[i] - gapStart;
        if (got.times[i] < gapStart)
            ++before;
        else {
            ++after;
            EXPECT_EQ(got.altitudes[i], 0.0) << "a 2D fix has no height";
        }
    }
    EXPECT_GE(before, 15);
    EXPECT_GE(after, 15);
}

TEST_F(LiveGps, ADaemonThatGoesAwayAndComesBackResumesThePositionsWithoutARestart)
{
    std::vector<Fix> first, second;
    stand(first, Lead);
    move(first, 300, 20);
    move(second, 320, 20);
    stand(second, Tail);
    // The second daemon starts once the first is gone; velora finds it within a
    // second or two and it feeds from then.
    constexpr int Away = 4, Reconnect = 3;
    const int finish = static_cast<int>(first.size() + second.size()) - StartDelay + Away + Reconnect + 2;

    auto gpsfake = startGpsfake(first, "first");
    auto run = startLiveRun(finish);
    // The first log played, its daemon is stopped.
    std::this_thread::sleep_for(std::chrono::seconds(static_cast<int>(first.size()) + 1));
    stopGpsfake(*gpsfake);
    std::this_thread::sleep_for(std::chrono::seconds(Away));
    auto again = startGpsfake(second, "second");
    ProgramResult live = run->wait();
    stopGpsfake(*again);
    ASSERT_EQ(live.code, 0) << live.out << live.err;
    EXPECT_NE(live.err.find("went away"), std::string::npos) << live.err;
    EXPECT_NE(live.err.find("is back"), std::string::npos) << live.err;

    std::vector<Fix> both = first;
    both.insert(both.end(), second.begin(), second.end());
    const Stored got = storedWorkout(m_dir / "live" / "logdb.sqlite");
    const Stored want = replayed(both, finish);
    EXPECT_EQ(got.duration, finish);
    EXPECT_GE(got.points, 20 + 20);
    EXPECT_NEAR(got.metres, want.metres, want.metres * 0.005);
}

TEST_F(LiveGps, NoDaemonIsSaidAtTheStartAndTheWorkoutRunsWithoutPositions)
{
    // Nothing listens on the port.
    ProgramResult live = velora({"run", "--day", "1", "--gps", "gpsd:127.0.0.1:" + std::to_string(m_port), "--finish",
                                 "3", "--headless", "--data", (m_dir / "live").string()});
    ASSERT_EQ(live.code, 0) << live.out << live.err;
    EXPECT_NE(live.err.find("does not answer"), std::string::npos) << live.err;
    const Stored got = storedWorkout(m_dir / "live" / "logdb.sqlite");
    EXPECT_EQ(got.duration, 3);
    EXPECT_EQ(got.points, 0);
}

TEST(LiveGpsFlags, RealTimeOnlyAndOneSourceOfPositions)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--gps", "gpsd", "--speed", "60"}, "real time"}, {{"--gps", "gpsd", "--speed", "max"}, "real time"},
        {{"--gps", "gpsd", "--indoor"}, "--indoor"},       {{"--gps", "gpsd", "--gpx", "x.gpx"}, "--gpx"},
        {{"--gps", "gpsd:host:99999"}, "65535"},           {{"--gps", "serial"}, "gpsd:HOST:PORT"},
    };
    char pattern[] = "/tmp/velora-gpsd-flags-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"run", "--day", "1", "--headless", "--data", std::string(pattern) + "/d"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramResult result = velora(args);
        EXPECT_NE(result.code, 0) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // Refused before anything is touched.
        EXPECT_FALSE(fs::exists(std::string(pattern) + "/d/logdb.sqlite")) << c.says;
    }
    fs::remove_all(pattern);
}

} // namespace
