/*
 * Checks how raw numbers become what the user reads: times, pace, distances, text keys and
 * localized dates. The plain conversions run from tables of inputs and results, while the unit
 * tests switch the metric flag in the store and see the same calls change their answer. The host
 * tests put a FakeHost behind the conversions, first without the methods and then with prepared
 * answers. The program type source, the host backend and the store are shared by the whole
 * process, so a test that changes one affects those after it unless it is reset.
 */
#include "StoreTestSupport.h"

#include "data/ConvertingUtils.h"
#include "data/ConvertingUtilsLocale.h"
#include "data/DateUtils.h"
#include "data/QUtils.h"
#include "host/Bridge.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

TEST(TimeText, MinutesAndSeconds)
{
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not carried into hours, so 6000 seconds give "100:00". Both parts have at least
    // two digits, and a negative time is shown as zero.
    const Case cases[] = {{0, "00:00"},     {59, "00:59"},   {60, "01:00"}, {75, "01:15"}, {600, "10:00"},
                          {6000, "100:00"}, {3599, "59:59"}, {9, "00:09"},  {-5, "00:00"}};
    for (auto& c : cases)
        EXPECT_EQ(ConvertingUtils::GetTimeStringFromSeconds(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, HoursAndMinutes)
{
    struct Case {
        int seconds;
        const char* text;
    };
    // Seconds left over are dropped, not rounded: 59 gives "0:00". 3900 is one hour and 300
    // seconds, hence "1:05", with the hour unpadded.
    const Case cases[] = {{3900, "1:05"}, {0, "0:00"}, {59, "0:00"}, {3600 * 12 + 60 * 59, "12:59"}, {600, "0:10"}};
    for (auto& c : cases)
        EXPECT_EQ(ConvertingUtils::GetHoursStringFromSeconds(c.seconds), c.text) << c.seconds;
}

TEST(Pace, MinutesPerKilometre)
{
    EXPECT_DOUBLE_EQ(ConvertingUtils::metersAndSecondsToPace(1000, 300), 5.0);
    // 900 seconds are 15 minutes, and 15 / 2.5 km gives 6 minutes per kilometre.
    EXPECT_DOUBLE_EQ(ConvertingUtils::metersAndSecondsToPace(2500, 900), 6.0);
    // A zero time or distance gives 0. For the distance this also avoids a division by zero.
    EXPECT_EQ(ConvertingUtils::metersAndSecondsToPace(1000, 0), 0);
    EXPECT_EQ(ConvertingUtils::metersAndSecondsToPace(0, 300), 0);
}

TEST(ProgramKey, SuffixOfThePlanType)
{
    struct Case {
        const char* key;
        int type;
        const char* result;
    };
    // Type 1 gives VEL and 2 gives 10K. 0 gives 5K, and so does 3, which has no suffix of its own.
    const Case cases[] = {{"PROGRAM_DETAILS", 1, "PROGRAM_DETAILS_VEL"},
                          {"TWITTER_MESSAGE", 2, "TWITTER_MESSAGE_10K"},
                          {"TWITTER_MESSAGE", 0, "TWITTER_MESSAGE_5K"},
                          {"X", 3, "X_5K"}};
    for (auto& c : cases)
        EXPECT_EQ(QUtils::getStringKeyIdForProgram(c.key, c.type), c.result);
    // Leaving the type out means VEL. Passing -1, as below, asks the registered source instead,
    // whose 2 gives 10K.
    EXPECT_EQ(QUtils::getStringKeyIdForProgram("END_PROGRAM_TEXT"), "END_PROGRAM_TEXT_VEL");
    QUtils::setCurrentProgramTypeSource([] { return 2; });
    EXPECT_EQ(QUtils::getStringKeyIdForProgram("END_PROGRAM_TEXT", -1), "END_PROGRAM_TEXT_10K");
    // The source is static and would otherwise answer in later tests too.
    QUtils::setCurrentProgramTypeSource(nullptr);
}

class UnitsTest : public StoreTest { };

TEST_F(UnitsTest, DistanceAndPaceFollowTheStoredUnit)
{
    dao().setMetricSystem(true);
    EXPECT_DOUBLE_EQ(ConvertingUtils::metersToKmOrMiles(1609.34), 1.60934);
    EXPECT_DOUBLE_EQ(ConvertingUtils::convertPaceToMilesIfNeeded(5.0), 5.0);
    dao().setMetricSystem(false);
    EXPECT_DOUBLE_EQ(ConvertingUtils::metersToKmOrMiles(1609.34), 1.0);
    // A mile is longer than a kilometre, so the pace is multiplied: 5 minutes per kilometre become
    // about 8.05 per mile. Distances are divided instead.
    EXPECT_DOUBLE_EQ(ConvertingUtils::convertPaceToMilesIfNeeded(5.0), 5.0 * 1.60934);
}

TEST(Units, MetricWithoutAStore)
{
    // With neither host nor store there is no setting to read, and the distance falls back to
    // kilometres.
    host::setBackend(nullptr);
    DAO::resetForTests();
    EXPECT_DOUBLE_EQ(ConvertingUtils::metersToKmOrMiles(2500), 2.5);
}

TEST(HostTexts, NeutralWhenTheHostLacksTheMethods)
{
    FakeHost fake;
    // A missing text comes back as nullopt and not as an empty string, so callers can tell it
    // apart and use their own form.
    EXPECT_EQ(ConvertingUtilsLocale::ConvertDoubleLocalized(3.5, 2), std::nullopt);
    EXPECT_TRUE(ConvertingUtilsLocale::isDefaultLocaleMetric());
    EXPECT_EQ(DateUtils::getCurrentTime(), 0.0);
    EXPECT_EQ(DateUtils::dayOfMonthToChar(1.0), std::nullopt);
    EXPECT_EQ(DateUtils::nameOfMonthToChar(1.0), std::nullopt);
}

TEST(HostTexts, AnswersOfTheHostPassThrough)
{
    FakeHost fake;
    fake.setLocaleMetric(false);
    fake.setCurrentDate(1700000000.25);
    auto& registry = fake.registry();
    registry.add(ConvertingUtilsLocale::kHostClass, "convertDoubleWithLocale", "(DI)Ljava/lang/String;",
                 [](const std::vector<host::Value>& args) {
                     // Answers "3,50" only if both arguments arrive unchanged and in order.
                     // Otherwise the "?" makes the comparison below fail.
                     return host::Value(args.size() == 2 && args[0].asDouble() == 3.5 && args[1].asInt() == 2 ? "3,50"
                                                                                                              : "?");
                 });
    registry.addValue(DateUtils::kHostClass, "dayOfMonthToString", "(D)Ljava/lang/String;", "14");
    registry.addValue(DateUtils::kHostClass, "nameOfMonthToString", "(D)Ljava/lang/String;", 7); // garbage: no text
    EXPECT_EQ(ConvertingUtilsLocale::ConvertDoubleLocalized(3.5, 2), "3,50");
    EXPECT_FALSE(ConvertingUtilsLocale::isDefaultLocaleMetric());
    EXPECT_EQ(DateUtils::getCurrentTime(), 1700000000.25);
    EXPECT_EQ(DateUtils::dayOfMonthToChar(1700000000.25), "14");
    EXPECT_EQ(DateUtils::nameOfMonthToChar(1700000000.25), std::nullopt);
    auto day = registry.callsTo(DateUtils::kHostClass, "dayOfMonthToString");
    ASSERT_EQ(day.size(), 1u);
    // The quarter second is still there, so the date travels to the host as a double without being
    // cut to whole seconds.
    EXPECT_EQ(day[0].args.at(0).asDouble(), 1700000000.25);
}

} // namespace
