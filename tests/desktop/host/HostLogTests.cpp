/*
 * Checks the log of traffic between program and host, which is written as one JSON object a line.
 * An installed log sees calls made through the bridge as well as callbacks coming back, and stops
 * when it is destroyed. The other tests use the static formatter directly, to pin down how awkward
 * values are written without needing a file.
 */
#include "desktop/host/HostLog.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Parses line by line, so a record spread over two lines or a half-written one throws.
std::vector<nlohmann::json> readLines(const fs::path& path)
{
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(HostLog, OneJsonLinePerHostCallAndPerCallback)
{
    fs::path path = fs::temp_directory_path() / ("velora-hostlog-" + std::to_string(::getpid()) + ".jsonl");
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    registry->addValue("com/korvane/utils/GpsUtils", "GPSEnabled", "()Z", true);
    host::setBackend(registry);
    stage::SimulationClock::shared().reset(1700000000.0);
    // The log's time counts from the clock's reset: 1700000000 plus 1.5 is logged as 1.5.
    stage::SimulationClock::shared().advance(1.5);
    {
        desktop::HostLog log;
        ASSERT_TRUE(log.open(path.string()));
        log.install();
        host::callStatic("com/korvane/utils/GpsUtils", "GPSEnabled", "()Z");
        // This method was never registered, so its line must carry the "missing" mark. The
        // arguments cover text outside ASCII, null and an integer.
        host::callStatic("com/korvane/utils/SoundsAndroid", "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                         {"run 🏃", nullptr, 80});
        exports::FacebookHelper::notifySuccessShareTrainingLog(12);
    }
    // Gone with the log: nothing more is written.
    host::callStatic("com/korvane/utils/GpsUtils", "GPSEnabled", "()Z");
    // Detaches the process-wide backend so that later tests do not inherit it.
    host::setBackend(nullptr);

    auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"t":1.5,"kind":"call","class":"com/korvane/utils/GpsUtils",
                                                  "method":"GPSEnabled","args":[]})"));
    EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["run 🏃", null, 80])"));
    EXPECT_EQ(lines[1]["missing"], true);
    EXPECT_EQ(lines[2]["kind"], "callback");
    EXPECT_EQ(lines[2]["class"], "com/korvane/utils/FacebookHelper");
    EXPECT_EQ(lines[2]["method"], "notifySuccessShareTrainingLog");
    EXPECT_EQ(lines[2]["args"], nlohmann::json::parse("[12]"));
    fs::remove(path);
}

TEST(HostLog, ValuesOfEveryKindBecomeJson)
{
    host::Value::Map record{{"distance", "5.00"}, {"points", host::Value::List{1.5, int64_t{7}}}};
    // Four arguments with no obvious JSON form: a nested map stays nested, bytes shrink to their
    // count, NaN becomes null, and the invalid byte becomes the replacement character U+FFFD.
    std::string line = desktop::HostLog::line(
        0.25, "call", "c", "m", {record, host::Value::Bytes{1, 2, 3}, std::nan(""), "bad \xFF text"}, false);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["args"][0], nlohmann::json::parse(R"({"distance":"5.00","points":[1.5,7]})"));
    EXPECT_EQ(j["args"][1], nlohmann::json::parse(R"({"bytes":3})"));
    EXPECT_TRUE(j["args"][2].is_null());
    EXPECT_EQ(j["args"][3], "bad \xEF\xBF\xBD text");
}

TEST(HostLog, RecordsAreLoggedAsTheListOfMapsTheyStandFor)
{
    // The values are given row by row: with two columns, four values make two maps, and the NaN in
    // the second row is logged as null.
    const host::Value records = host::Value::records({"lat", "type"}, {52.5, "start", std::nan(""), "end"});
    EXPECT_EQ(desktop::HostLog::line(1, "call", "c", "m", {records}, false),
              desktop::HostLog::line(1, "call", "c", "m", {host::Value(records.asList())}, false));
    EXPECT_NE(desktop::HostLog::line(1, "call", "c", "m", {records}, false)
                  .find(R"([{"lat":52.5,"type":"start"},{"lat":null,"type":"end"}])"),
              std::string::npos);
}

TEST(HostLog, AnUnwritablePathIsReported)
{
    desktop::HostLog log;
    EXPECT_FALSE(log.open("/nonexistent-folder/velora/host.jsonl"));
    EXPECT_FALSE(log.isOpen());
    log.write("call", "c", "m", {}); // harmless
}

} // namespace
