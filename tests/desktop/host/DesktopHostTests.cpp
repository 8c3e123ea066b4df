/*
 * Checks the functions a desktop build registers in place of the Java classes the app calls:
 * writable folder, file checks, date, month names and number formats. Fixture tests go the app's
 * way, through host::callStatic with a class, a method and a signature, which needs a registry
 * installed as the backend first. Plain tests call the desktop classes directly to walk through
 * tables of languages, regions and roundings. The registered functions see later changes to the
 * configuration, so a test can switch the language after registration.
 */
#include "desktop/host/ConvertingUtils.h"
#include "desktop/host/DateUtils.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/FileUtilsExtensions.h"
#include "host/Bridge.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Installs a registry as the global backend for one test and takes it away afterwards. The
// configuration and the registry belong to the fixture, so both last as long as the test body.
class DesktopHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("velora-desktop-host-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since the tests expect
        // the data folder not to exist yet.
        fs::remove_all(dir);
        // The separator at the end is deliberate: the folder test checks that callers get the path
        // without it.
        config.dataDirectory = (dir / "data").string() + "/";
        desktop::registerDesktopHost(*registry, config);
        host::setBackend(registry);
    }
    void TearDown() override
    {
        // The backend is global, so it is reset before the fixture's members go away; otherwise a
        // later static call could reach a configuration that no longer exists.
        host::setBackend(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    // Tests change this object after registration and expect the answers to follow, so it must
    // outlive the registered functions that read it. Being declared before the registry, it is
    // destroyed after it.
    desktop::DesktopHostConfig config;
    stage::RefPtr<host::Registry> registry = host::Registry::create();
};

// Class names in the JNI form with slashes. The signatures passed with them are JNI descriptors:
// (DI)Ljava/lang/String; takes a double and an int and returns a string.
constexpr const char* Files = "com/korvane/gamekit/FileUtilsExtensions";
constexpr const char* Dates = "com/korvane/utils/DateUtils";
constexpr const char* Numbers = "com/korvane/utils/ConvertingUtils";

TEST_F(DesktopHost, TheWritableFolderIsTheDataDirectoryWithoutTrailingSeparator)
{
    std::string path = host::callStatic(Files, "getInternalPath", "()Ljava/lang/String;").asString();
    EXPECT_EQ(path, (dir / "data").string());
    // SetUp only names the folder, so it is the call above that created it.
    EXPECT_TRUE(fs::is_directory(path)) << "created on first use";

    std::string db = path + "/logdb.sqlite";
    EXPECT_FALSE(host::callStatic(Files, "fileExistsAtPath", "(Ljava/lang/String;)Z", {db}).asBool());
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // check.
    std::ofstream(db) << "x";
    EXPECT_TRUE(host::callStatic(Files, "fileExistsAtPath", "(Ljava/lang/String;)Z", {db}).asBool());
    EXPECT_FALSE(host::callStatic(Files, "fileExistsAtPath", "(Ljava/lang/String;)Z", {""}).asBool());
    // An empty and a null path both count as a file that does not exist, rather than as an error.
    EXPECT_FALSE(host::callStatic(Files, "fileExistsAtPath", "(Ljava/lang/String;)Z", {nullptr}).asBool());
}

// With an empty data directory the method is not registered at all, so a caller can ask has()
// instead of receiving an unusable path. This registry is never made the backend.
TEST(DesktopHostWithoutData, HasNoWritableFolder)
{
    desktop::DesktopHostConfig config;
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    desktop::registerDesktopHost(*registry, config);
    EXPECT_FALSE(registry->has(Files, "getInternalPath", "()Ljava/lang/String;"));
}

TEST_F(DesktopHost, TheCurrentDateIsTheSimulationClock)
{
    auto& clock = stage::SimulationClock::shared();
    // The clock is shared by the whole process, so it is set to a known time first. The result
    // must then be exactly 1700000000 + 2.5, independent of the machine's clock.
    clock.reset(1700000000.0);
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(host::callStatic(Dates, "getCurrentDate", "()D").asDouble(), 1700000002.5);
}

TEST_F(DesktopHost, DayAndMonthOfAStoredTimeStampInTheAppLanguage)
{
    const double march7 = 1709812800.5; // 2024-03-07 12:00:00.5 UTC
    EXPECT_EQ(host::callStatic(Dates, "dayOfMonthToString", "(D)Ljava/lang/String;", {march7}).asString(), "7");
    EXPECT_EQ(host::callStatic(Dates, "nameOfMonthToString", "(D)Ljava/lang/String;", {march7}).asString(), "Mar");
    // Changed after registration on purpose: the next call must already answer in German.
    config.language = "de";
    EXPECT_EQ(host::callStatic(Dates, "nameOfMonthToString", "(D)Ljava/lang/String;", {march7}).asString(), "Mär");
    // Garbage from a caller gives no text rather than a date.
    EXPECT_EQ(desktop::DateUtils::dayOfMonth(std::nan("")), "");
    // A finite number passes a check for NaN alone, but this one is far beyond what a 64-bit count
    // of seconds can hold.
    EXPECT_EQ(desktop::DateUtils::monthName(1e300, "en"), "");
}

TEST(DesktopDateUtils, MonthNamesOfEveryLanguage)
{
    struct Case {
        const char* language;
        const char* january;
        const char* may;
        const char* december;
    };
    // The last rows cover codes outside the plain list: xx falls back to English, pt_BR is taken
    // by its language part, and jp gives the same names as ja.
    const std::vector<Case> cases = {
        {"en", "Jan", "May", "Dec"},   {"zh", "1月", "5月", "12月"}, {"fr", "janv.", "mai", "déc."},
        {"it", "gen", "mag", "dic"},   {"de", "Jan", "Mai", "Dez"},  {"es", "ene", "may", "dic"},
        {"ru", "янв.", "май", "дек."}, {"ko", "1월", "5월", "12월"}, {"ja", "1月", "5月", "12月"},
        {"pt", "jan", "mai", "dez"},   {"xx", "Jan", "May", "Dec"},  {"pt_BR", "jan", "mai", "dez"},
        {"jp", "1月", "5月", "12月"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(desktop::DateUtils::nameOfMonth(1, c.language), c.january);
        EXPECT_EQ(desktop::DateUtils::nameOfMonth(5, c.language), c.may);
        EXPECT_EQ(desktop::DateUtils::nameOfMonth(12, c.language), c.december);
    }
    // Months count from 1 to 12, and the numbers just outside give an empty text.
    EXPECT_EQ(desktop::DateUtils::nameOfMonth(0, "en"), "");
    EXPECT_EQ(desktop::DateUtils::nameOfMonth(13, "en"), "");
}

TEST(DesktopConvertingUtils, DecimalSeparatorOfEveryLanguage)
{
    struct Case {
        const char* language;
        const char* text;
    };
    // The Chinese, Korean and Japanese rows keep the decimal point like English; the others use a
    // comma.
    const std::vector<Case> cases = {
        {"en", "12.35"}, {"zh", "12.35"}, {"fr", "12,35"}, {"it", "12,35"}, {"de", "12,35"},
        {"es", "12,35"}, {"ru", "12,35"}, {"ko", "12.35"}, {"ja", "12.35"}, {"pt", "12,35"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(desktop::ConvertingUtils::formatDouble(12.345, 2, c.language), c.text);
    }
}

TEST(DesktopConvertingUtils, RoundsHalfUpFromTheShortestDecimalForm)
{
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // A double rarely holds the decimal exactly: 1.005 is stored slightly below, so rounding the
    // binary value would give 1.00, while its shortest text 1.005 gives 1.01. 0.125 is an exact
    // tie that rounding to even would turn into 0.12, and -1.25 shows that ties move away from
    // zero. The other rows cover a carry into a new digit, a negative digit count taken as 0, and
    // a large value written without an exponent.
    const std::vector<Case> cases = {
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {0.0, 2, "0.00"},
        {3.0, 1, "3.0"},
        {-1.25, 1, "-1.3"},
        {1234567.891, 2, "1234567.89"},
        {5.0, -3, "5"},
        {1e21, 0, "1000000000000000000000"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(desktop::ConvertingUtils::formatDouble(c.value, c.digits, "en"), c.text);
    }
    EXPECT_EQ(desktop::ConvertingUtils::formatDouble(std::nan(""), 2, "en"), "NaN");
}

// Language and region act separately: the language picks the separator and the region the unit
// system, and both follow each setLocale call at once.
TEST_F(DesktopHost, NumbersAndUnitsFollowTheConfiguredLocale)
{
    config.setLocale("de_DE.UTF-8");
    EXPECT_EQ(host::callStatic(Numbers, "convertDoubleWithLocale", "(DI)Ljava/lang/String;", {2.5, 2}).asString(),
              "2,50");
    EXPECT_TRUE(host::callStatic(Numbers, "isDefaultLocaleMetric", "()Z").asBool());
    config.setLocale("en_US.UTF-8");
    EXPECT_EQ(host::callStatic(Numbers, "convertDoubleWithLocale", "(DI)Ljava/lang/String;", {2.5, 2}).asString(),
              "2.50");
    EXPECT_FALSE(host::callStatic(Numbers, "isDefaultLocaleMetric", "()Z").asBool());
}

TEST(DesktopConvertingUtils, MetricUnlessUsLiberiaOrMyanmar)
{
    // The lower-case us shows that case does not matter.
    for (const char* imperial : {"US", "LR", "MM", "us"})
        EXPECT_FALSE(desktop::ConvertingUtils::isMetricRegion(imperial)) << imperial;
    // An empty region and the three-letter USA match none of the two-letter codes, so they count
    // as metric.
    for (const char* metric : {"GB", "DE", "CA", "JP", "", "USA"})
        EXPECT_TRUE(desktop::ConvertingUtils::isMetricRegion(metric)) << metric;
}

TEST(DesktopHostConfig, ReadsPosixAndBcp47LocaleNames)
{
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    };
    // Encoding and modifier after the dot or @ are dropped, and the script Hant is not mistaken
    // for a region. A language without translations, as in sv_SE, becomes en but keeps its region,
    // so the units still suit the country.
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "de", "DE"},    {"pt-BR", "pt", "BR"}, {"zh-Hant-TW", "zh", "TW"}, {"en", "en", ""},
        {"ja_JP@calendar", "ja", "JP"}, {"sv_SE", "en", "SE"}, {"my_MM", "en", "MM"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.locale);
        desktop::DesktopHostConfig config;
        config.setLocale(c.locale);
        EXPECT_EQ(config.language, c.language);
        EXPECT_EQ(config.region, c.region);
    }
    desktop::DesktopHostConfig config;
    config.setLocale("fr_FR");
    config.setLocale("C.UTF-8");
    EXPECT_EQ(config.language, "fr") << "C leaves the locale as it was";
    // Digits form no language or region, so the name is ignored and FR from the earlier call
    // remains.
    config.setLocale("12_34");
    EXPECT_EQ(config.region, "FR");
}

} // namespace
