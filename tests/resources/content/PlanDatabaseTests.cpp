/*
 * Checks the built qtraining.sqlite against a running programme spelled out in the code. The
 * fixture opens the database read-only for each test, and the tests query it directly. They
 * compare the numbering of the days, the stages of each day, the running totals, the sounds and
 * the linked tips and quotes. publicProgramme() supplies the expected stages, while the running
 * totals are a separate list, so the stored plan is measured in two ways.
 */
#include "ContentPaths.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// These are the values stored in exercises.exercise_type. The SQL below repeats some of them as
// plain numbers, so a change here must be made there too.
constexpr int kWarmup = 0, kJog = 1, kWalk = 2, kCooldown = 3, kRun = 4;

using Intervals = std::vector<std::pair<int, int>>; // kind, seconds

// Joins the pattern to itself the given number of times; zero gives an empty list. Eight times run
// 60, walk 90 gives 16 entries that end with a walk, and that last walk is kept as a stage of its
// own before the cool-down.
Intervals repeat(int times, const Intervals& pattern)
{
    Intervals out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

Intervals run(int s) { return {{kRun, s}}; }

// The public nine-week beginner programme, the part between the warm-up and the
// cool-down walks, one entry per run in plan order.
std::vector<Intervals> publicProgramme()
{
    const Intervals week1 = repeat(8, {{kRun, 60}, {kWalk, 90}});
    const Intervals week2 = repeat(6, {{kRun, 90}, {kWalk, 120}});
    const Intervals week3 = repeat(2, {{kRun, 90}, {kWalk, 90}, {kRun, 180}, {kWalk, 180}});
    // Written out in full because this week ends on a run, which repeat() could not express
    // without a trailing walk.
    const Intervals week4
        = {{kRun, 180}, {kWalk, 90}, {kRun, 300}, {kWalk, 150}, {kRun, 180}, {kWalk, 90}, {kRun, 300}};
    std::vector<Intervals> days;
    // Weeks 1 to 4 use the same session three times, which fills entries 0 to 11.
    for (const auto* week : {&week1, &week2, &week3, &week4})
        for (int d = 0; d < 3; ++d)
            days.push_back(*week);
    // The six runs of weeks 5 and 6 all get an entry of their own, 12 to 17.
    days.push_back({{kRun, 300}, {kWalk, 180}, {kRun, 300}, {kWalk, 180}, {kRun, 300}});
    days.push_back({{kRun, 480}, {kWalk, 300}, {kRun, 480}});
    days.push_back(run(1200));
    days.push_back({{kRun, 300}, {kWalk, 180}, {kRun, 480}, {kWalk, 180}, {kRun, 300}});
    days.push_back({{kRun, 600}, {kWalk, 180}, {kRun, 600}});
    days.push_back(run(1500));
    // Weeks 7 to 9 are single runs, for example 25 * 60 = 1500 seconds, and fill entries 18 to 26.
    // That makes 12 + 6 + 9 = 27 entries.
    for (int minutes : {25, 28, 30})
        for (int d = 0; d < 3; ++d)
            days.push_back(run(minutes * 60));
    return days;
}

class PlanDatabase : public ::testing::Test {
protected:
    // Read-only mode does not create a missing file: the constructor throws instead, and the test
    // fails before its body runs.
    PlanDatabase()
        : db((contenttest::builtVeloraDir() / "qtraining.sqlite").string(), SQLite::OPEN_READONLY)
    {
    }
    SQLite::Database db;
};

TEST_F(PlanDatabase, TwentySevenDaysThreeAWeek)
{
    SQLite::Statement days(
        db, "SELECT sequencenum, week, day, achieve_id FROM workingdays WHERE trainingtype=1 ORDER BY sequencenum");
    int expected = 0;
    // The row counter predicts every column. Row 7, for example, must have sequence 7, week 7 / 3
    // = 2, day 7 % 3 = 1 and achievement 8. A gap or a duplicate in the sequence breaks the match.
    while (days.executeStep()) {
        EXPECT_EQ(days.getColumn(0).getInt(), expected);
        EXPECT_EQ(days.getColumn(1).getInt(), expected / 3) << "weeks are stored from 0";
        EXPECT_EQ(days.getColumn(2).getInt(), expected % 3) << "days are stored from 0";
        EXPECT_EQ(days.getColumn(3).getInt(), expected + 1);
        ++expected;
    }
    EXPECT_EQ(expected, 27);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM workingdays WHERE trainingtype<>1").getInt(), 0);
}

TEST_F(PlanDatabase, EveryDayMatchesThePublicProgramme)
{
    auto programme = publicProgramme();
    // The loop below indexes programme with 0 to 26, so a wrong size has to stop the test here.
    ASSERT_EQ(programme.size(), 27u);
    SQLite::Statement stages(
        db, "SELECT e.exercise_type, e.duration, e.soundGroup, e.sequence_num FROM exercises e "
            "JOIN workingdays w ON w.id = e.training_id WHERE w.sequencenum = ? ORDER BY e.sequence_num");
    for (int day = 0; day < 27; ++day) {
        SCOPED_TRACE("plan day " + std::to_string(day));
        // The statement is prepared once and used for every day. SQLite refuses to bind a
        // statement that has been stepped and not reset.
        stages.reset();
        stages.bind(1, day);
        Intervals stored;
        int expectedSequence = 0;
        while (stages.executeStep()) {
            int kind = stages.getColumn(0).getInt();
            EXPECT_EQ(stages.getColumn(2).getInt(), kind) << "a stage announces its own kind";
            // Stages are numbered from 0 within each day, without gaps.
            EXPECT_EQ(stages.getColumn(3).getInt(), expectedSequence++);
            stored.emplace_back(kind, stages.getColumn(1).getInt());
        }
        // Guards front(), back() and the iterator arithmetic below. Three is the smallest real
        // day: warm-up, one run, cool-down.
        ASSERT_GE(stored.size(), 3u);
        EXPECT_EQ(stored.front(), std::make_pair(kWarmup, 300));
        EXPECT_EQ(stored.back(), std::make_pair(kCooldown, 300));
        // Drops the warm-up and the cool-down, which publicProgramme() leaves out.
        Intervals middle(stored.begin() + 1, stored.end() - 1);
        EXPECT_EQ(middle, programme[day]);
    }
}

TEST_F(PlanDatabase, RunningMinutesGrowWeekByWeek)
{
    // Running time per run: 8, 9, 9, 16 minutes in weeks 1 to 4, then the three
    // different runs of weeks 5 and 6, then 25, 28 and 30 minutes.
    const int expected[27]
        = {8, 8, 8, 9, 9, 9, 9, 9, 9, 16, 16, 16, 15, 16, 20, 18, 20, 25, 25, 25, 25, 28, 28, 28, 30, 30, 30};
    // Kinds 1 and 4 are jog and run. The inner join drops a day without either kind, and the final
    // count of 27 catches that.
    SQLite::Statement minutes(
        db, "SELECT w.sequencenum, sum(e.duration) FROM workingdays w JOIN exercises e ON e.training_id = w.id "
            "WHERE e.exercise_type IN (1, 4) GROUP BY w.id ORDER BY w.sequencenum");
    int day = 0;
    while (minutes.executeStep()) {
        // Stops before a surplus day would read past the end of expected.
        ASSERT_LT(day, 27);
        EXPECT_EQ(minutes.getColumn(1).getInt(), expected[day] * 60) << "plan day " << day;
        ++day;
    }
    EXPECT_EQ(day, 27);
}

TEST_F(PlanDatabase, StagesHaveValidKindsAndDurations)
{
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM exercises WHERE exercise_type NOT IN (0,1,2,3,4) OR duration <= 0")
                  .getInt(),
              0);
    // Stages that belong to no day would go unnoticed in the tests above, because their joins
    // leave such rows out.
    EXPECT_EQ(
        db.execAndGet("SELECT count(*) FROM exercises WHERE training_id NOT IN (SELECT id FROM workingdays)").getInt(),
        0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM exercises WHERE exercise_type = " + std::to_string(kJog)).getInt(), 0)
        << "the programme says run, not jog";
}

TEST_F(PlanDatabase, SoundsForEveryCueKind)
{
    // Each kind needs at least two different recordings. DISTINCT keeps a recording listed twice
    // from counting as two, and a kind without rows yields 0 and fails.
    for (int kind : {0, 1, 2, 3, 4, 10, 11, 12, 13}) {
        SQLite::Statement count(db, "SELECT count(DISTINCT sound_id) FROM sounds WHERE action_id = ?");
        count.bind(1, kind);
        ASSERT_TRUE(count.executeStep());
        EXPECT_GE(count.getColumn(0).getInt(), 2) << "cue kind " << kind;
    }
    // The volume test recording is played by id, never as a cue.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sounds WHERE sound_id = 23").getInt(), 0);
    // Ids from 10000 are the beeps.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sounds WHERE sound_id <= 0 OR sound_id >= 10000").getInt(), 0);
}

TEST_F(PlanDatabase, TipsAndQuotesOfEachDay)
{
    SQLite::Statement days(db, "SELECT id, sequencenum, tip_id, quoute_id FROM workingdays ORDER BY sequencenum");
    SQLite::Statement links(db, "SELECT tip_id FROM ex_to_tips WHERE work_id = ? ORDER BY sequence");
    std::set<int> quotes;
    while (days.executeStep()) {
        int sequence = days.getColumn(1).getInt();
        SCOPED_TRACE("plan day " + std::to_string(sequence));
        links.reset();
        links.bind(1, days.getColumn(0).getInt64());
        std::vector<int> tips;
        while (links.executeStep())
            tips.push_back(links.getColumn(0).getInt());
        // An empty list must end the test here, since front() on an empty vector is undefined.
        ASSERT_GE(tips.size(), 1u);
        EXPECT_LE(tips.size(), 3u);
        EXPECT_EQ(days.getColumn(2).getInt(), tips.front()) << "the day's card opens its first tip";
        if (sequence == 0) {
            EXPECT_EQ(tips.front(), 87) << "the first day opens with the program description";
        }
        quotes.insert(days.getColumn(3).getInt());
    }
    // The set drops repeats, so 27 entries from 27 days mean that no two days share a quote.
    EXPECT_EQ(quotes.size(), 27u) << "every day has a quote of its own";
    EXPECT_TRUE(quotes.count(83));
}

} // namespace
