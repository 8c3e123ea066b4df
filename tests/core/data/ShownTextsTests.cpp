// The distance, time and pace texts every screen and command shows, and the
// running/walking split of a stored workout, without a store (metric).

#include "StoreTestSupport.h"

#include "data/ConvertingUtils.h"
#include "data/ConvertingUtilsLocale.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/WorkoutTotals.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using datatest::FakeHost;

void addNumberFormat(FakeHost& fake)
{
    // The signature takes a double and an int and returns a string. The int is the number of
    // decimals, which "%.*f" reads before the value.
    fake.registry().add(ConvertingUtilsLocale::kHostClass, "convertDoubleWithLocale", "(DI)Ljava/lang/String;",
                        [](const std::vector<host::Value>& args) {
                            char text[64];
                            std::snprintf(text, sizeof text, "%.*f", args[1].asInt(), args[0].asDouble());
                            return host::Value(std::string(text));
                        });
}

TEST(ShownTexts, DistanceIsTheHostsTextOrNothing)
{
    {
        FakeHost fake;
        addNumberFormat(fake);
        // 1500 m reaches the formatter as 1.5 with two decimals, so the conversion to kilometres
        // happens before the host is asked.
        EXPECT_EQ(ConvertingUtils::distanceText(1500), "1.50");
        EXPECT_EQ(ConvertingUtils::distanceText(0), "0.00");
    }
    {
        FakeHost fake; // no formatter
        // A missing formatter gives an empty text, not one formatted locally.
        EXPECT_EQ(ConvertingUtils::distanceText(1500), "");
    }
    {
        FakeHost fake;
        // The method exists here but answers with a number where a string is expected, which must
        // end like no answer at all.
        fake.registry().addValue(ConvertingUtilsLocale::kHostClass, "convertDoubleWithLocale", "(DI)Ljava/lang/String;",
                                 42); // garbage
        EXPECT_EQ(ConvertingUtils::distanceText(1500), "");
    }
}

TEST(ShownTexts, PaceOfZerosAndAbsurdValuesIsZero)
{
    FakeHost fake;
    // Pace is seconds per kilometre: 600 s over 1.5 km is 400 s, or 06:40. In the last case
    // 2,592,000 s over 0.001 km is 2,592,000,000 s, more than the 2,147,483,647 a 32-bit int
    // holds.
    const struct {
        double metres, seconds;
        const char* text;
    } cases[] = {
        {1500, 600, "06:40"}, {1000, 300, "05:00"},     {0, 600, "00:00"},
        {1500, 0, "00:00"},   {1, 86400 * 30, "00:00"}, // past an int of seconds
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertingUtils::paceText(c.metres, c.seconds), c.text) << c.metres << " m in " << c.seconds;
    // NaN compares false with every number, so a plain "less than zero" check would let it
    // through.
    for (double pace : {std::numeric_limits<double>::quiet_NaN(), -3.0, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ConvertingUtils::paceTextFromMinutesPerKm(pace), "00:00") << pace;
    EXPECT_EQ(ConvertingUtils::paceTextFromMinutesPerKm(6.5), "06:30");
}

TEST(WorkoutTotalsSplit, KindsGroupedAndUnsetFiguresCountNothing)
{
    FakeHost fake;
    // Neither a null log nor a log whose stage list is null may be dereferenced; both count as
    // zero.
    EXPECT_EQ(WorkoutTotals::of(nullptr).total().metres, 0);
    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    EXPECT_EQ(WorkoutTotals::of(log).total().seconds, 0); // no stages at all
    auto* stages = stage::Array<QTrainingExerciseLog>::create();
    // Each row is kind, seconds, metres. Kinds 1 and 4 are the running ones: 60 + 600 = 660 s and
    // 100 + 1500 = 1600 m. Kinds 0, 2 and 3 are walking: 720 s and 1100 m. Kind 9 belongs to
    // neither group and must stay out of the total too.
    const int rows[][3] = {{0, 300, 500}, {1, 60, 100}, {2, 120, 200}, {3, 300, 400}, {4, 600, 1500}, {9, 999, 999}};
    for (auto [kind, seconds, metres] : rows) {
        auto* s = QTrainingExerciseLog::create();
        s->setExerciseType(static_cast<ExerciseTypes>(kind));
        s->setDuration(seconds);
        s->setDistance(metres);
        stages->add(s);
    }
    // Added as they stand, the -1 figures would take a second and a metre off a sum.
    stages->add(QTrainingExerciseLog::create()); // kind, time and distance all -1
    log->setExersises(stages);
    const WorkoutTotals totals = WorkoutTotals::of(log);
    EXPECT_EQ(totals.running.metres, 1600);
    EXPECT_EQ(totals.running.seconds, 660);
    EXPECT_EQ(totals.walking.metres, 1100);
    EXPECT_EQ(totals.walking.seconds, 720);
    EXPECT_EQ(totals.total().metres, 2700);
    // 660 + 720 = 1380 s, which is 23 minutes.
    EXPECT_EQ(totals.total().durationText(), "23:00");
}

} // namespace
