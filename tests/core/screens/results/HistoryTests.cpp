/*
 * Checks the list of past workouts: its order, row figures and totals, opening a result, and
 * deleting in edit mode. Workouts are stored with chosen times and distances before the history
 * opens, and taps then go to the centres of real rows and buttons. Deletion hides a workout from
 * the list, the totals and the main menu's default day, while its record and stages stay in the
 * database. The last test asks SQLite itself how it would run the list query.
 */
#include "ResultsFixture.h"

#include "WorkoutTestBed.h"

#include "data/DAO.h"
#include "screens/history/QTrainingLogCell.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/results/ResultsController.h"
#include "stage/Director.h"

#include <sqlite3.h>

namespace resultstest {
namespace {

using History = ResultsFixture;

// Gives null when the table has no cell for the index or the cell is of another type, so callers
// that cannot rely on the row should check it.
QTrainingLogCell* cellAt(TrainingLogsController* history, unsigned idx)
{
    return dynamic_cast<QTrainingLogCell*>(history->getView()->getTableView()->cellAtIndex(idx));
}

// The table still reports one cell when there are no workouts. The row exists but is hidden, so a
// count of cells does not tell whether the history is empty.
TEST_F(History, EmptyShowsZeroTotalsAndOneInvisibleRow)
{
    TrainingLogsController* history = openHistory();
    ASSERT_NE(history, nullptr);
    TrainingLogsView* view = history->getView();
    EXPECT_EQ(view->getTotalDistanceLabel()->getString(), "0.00");
    EXPECT_EQ(view->getTotalDurationLabel()->getString(), "0:00");
    EXPECT_EQ(view->getTableView()->numberOfCells(), 1u);
    ASSERT_NE(cellAt(history, 0), nullptr);
    EXPECT_FALSE(cellAt(history, 0)->isVisible());
}

// The older workout is stored first, so a list in order of insertion would fail. In a stage the
// second number is seconds and the third metres: 125 s over 1000 m gives 02:05 both as duration
// and as pace per kilometre. The totals are 3725 s, shown as 1:02 in hours and minutes, and 7000
// m, shown as 7.00.
TEST_F(History, NewestFirstWithRowFiguresAndTotals)
{
    storeWorkout({{4, 3600, 6000}}, 100, 1700000000);
    storeWorkout({{4, 125, 1000}}, 100, 1700100000);
    TrainingLogsController* history = openHistory();
    ASSERT_EQ(history->getTrainings()->count(), 2u);
    EXPECT_DOUBLE_EQ(history->getTrainings()->at(0)->getTimeStamp(), 1700100000);
    QTrainingLogCell* newest = cellAt(history, 0);
    QTrainingLogCell* hour = cellAt(history, 1);
    EXPECT_EQ(newest->getDistanceLabel()->getString(), "1.00");
    EXPECT_EQ(newest->getDurationLabel()->getString(), "02:05");
    EXPECT_EQ(newest->getSpeedLabel()->getString(), "02:05");
    EXPECT_EQ(newest->getDateLabel()->getString(), "14");
    // Exactly an hour shows 60:00 in its row and 1:00 (with the 125 s, 1:02) in the total.
    EXPECT_EQ(hour->getDurationLabel()->getString(), "60:00");
    EXPECT_EQ(history->getView()->getTotalDurationLabel()->getString(), "1:02");
    EXPECT_EQ(history->getView()->getTotalDistanceLabel()->getString(), "7.00");
}

TEST_F(History, TapOpensResultsThatAwardNothing)
{
    storeWorkout({{4, 60, 100}}, 100);
    TrainingLogsController* history = openHistory();
    tap(centreOf(cellAt(history, 0)));
    frames(1.0);
    stage::Scene* running = stage::Director::sharedDirector()->getRunningScene();
    ASSERT_NE(running, nullptr);
    auto* results = dynamic_cast<ResultsController*>(running->getChildren().front().get());
    ASSERT_NE(results, nullptr);
    // The results have to know they were opened from the history, since an award depends on that.
    // At 100 percent this workout would otherwise earn gold.
    EXPECT_FALSE(results->getFromWorkout());
    EXPECT_EQ(rowCount("achievments_recieved"), 0);
}

TEST_F(History, EditModeDeletesSoftlyAndKeepsOrderAndStates)
{
    // The workouts are 100, 200 and 300 m long and 1000 s apart. Row 1 is the 200 m one, which
    // leaves 400 m after it is deleted.
    for (int i = 0; i < 3; ++i)
        storeWorkout({{4, 60 + i, 100 * (i + 1)}}, 100, 1700000000 + i * 1000);
    TrainingLogsController* history = openHistory();
    TrainingLogsView* view = history->getView();
    tap(centreOf(view->getEditButton()));
    EXPECT_TRUE(view->getDoneButton()->isVisible());
    QTrainingLogCell* middle = cellAt(history, 1);
    ASSERT_EQ(middle->getCellState(), QTrainingLogCellStateEdit);
    // A tap in edit mode never opens the results; the round button toggles.
    const stage::Point round = centreOf(middle->getRoundDeleteButton());
    tap(round);
    EXPECT_EQ(middle->getCellState(), QTrainingLogCellStateDelete);
    tap(round);
    EXPECT_EQ(middle->getCellState(), QTrainingLogCellStateEdit);
    // The third tap leaves the row in the delete state, which the steps below need.
    tap(round);
    // Gives the delete button time to come into place before its centre is read for the tap.
    frames(0.4);
    // The id has to be read now, because after the deletion index 1 belongs to another workout.
    const int deletedId = history->getTrainings()->at(1)->getId();
    ASSERT_EQ(middle->getCellState(), QTrainingLogCellStateDelete);
    ASSERT_TRUE(middle->getDeleteButtonImage()->isVisible());
    tap(centreOf(middle->getDeleteButtonImage()));
    EXPECT_TRUE(middle->getSeemsTouchedDeleteButton()) << centreOf(middle->getDeleteButtonImage()).x;
    // The tap on the delete button must not also count as a tap on the row, which would open the
    // results.
    EXPECT_EQ(stage::Director::sharedDirector()->getRunningScene(), m_scene.get());

    // The list shrinks at once, with no frame run. The states are kept by index, so the deleted
    // row's entry has to go with it, or the workout that moves up to index 1 would appear ready
    // for deletion.
    ASSERT_EQ(history->getTrainings()->count(), 2u);
    EXPECT_DOUBLE_EQ(history->getTrainings()->at(0)->getTimeStamp(), 1700002000);
    EXPECT_DOUBLE_EQ(history->getTrainings()->at(1)->getTimeStamp(), 1700000000);
    EXPECT_EQ(history->getCellStates(),
              (std::vector<QTrainingLogCellState>{QTrainingLogCellStateEdit, QTrainingLogCellStateEdit}));
    // Gone from the list and the totals, kept in the file with its stage.
    DAO* dao = DAO::sharedObject();
    EXPECT_EQ(dao->getAllTrainingLogs()->count(), 2u);
    EXPECT_EQ(dao->getSumDistanceForAllLogs(), 400);
    // The count with deleted workouts stays at 3, and so do the stage rows, one for each workout.
    // The deleted one can still be loaded by its id.
    EXPECT_EQ(dao->getTotalLogsCountWithDeleted(), 3);
    EXPECT_EQ(rowCount("exerciselog"), 3);
    EXPECT_NE(dao->getFullQTrainingLog(deletedId), nullptr);
}

TEST_F(History, DeletingKeepsTheListWhereItWas)
{
    for (int i = 0; i < 12; ++i)
        storeWorkout({{4, 600, 1000 + i}}, 100, 1700000000 + i * 1000);
    TrainingLogsController* history = openHistory();
    KVTableView* table = history->getView()->getTableView();
    // The offset at which the list shows its first rows, taken before the deletion. Adding 400
    // scrolls down from there, so a list that jumps back to its start can be told from one that
    // stays.
    const float top = table->minContainerOffset().y;
    table->setContentOffset({0, top + 400});
    frames(0.1);
    tap(centreOf(history->getView()->getEditButton()));
    QTrainingLogCell* row = nullptr;
    // The lowest row wholly in sight.
    for (stage::TableViewCell* live : table->getLiveCells()) {
        auto* cell = dynamic_cast<QTrainingLogCell*>(live);
        if (!cell || !cell->isVisible())
            continue;
        const float bottom = cell->convertToWorldSpace({0, 0}).y;
        // World y is compared with the view's height, which takes the table's lower edge as y 0.
        // Indexes grow down the list, so the highest one that fits is the lowest row in sight.
        if (bottom >= 0 && bottom + cell->getCellSize().height <= table->getViewSize().height
            && (!row || cell->getIdx() > row->getIdx()))
            row = cell;
    }
    ASSERT_NE(row, nullptr);
    tap(centreOf(row->getRoundDeleteButton()));
    frames(0.4);
    tap(centreOf(row->getDeleteButtonImage()));
    ASSERT_EQ(history->getTrainings()->count(), 11u);
    // Compared with the old top, because minContainerOffset may change once the list is a row
    // shorter.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top + 400);
    EXPECT_NE(table->getContentOffset().y, table->minContainerOffset().y);
}

TEST_F(History, DeletedWorkoutsLeaveTheMainMenusDefaultDay)
{
    const int only = storeWorkout({{4, 60, 100}});
    DAO* dao = DAO::sharedObject();
    ASSERT_EQ(dao->getLastCompletedSequenceNumForTrainingWithType(1), 5);
    dao->deleteTrainingLogWithId(only);
    // -1 means that no completed workout is left. The record still counts as one with deleted ones
    // included, so these queries must leave out deleted rows.
    EXPECT_EQ(dao->getLastCompletedSequenceNumForTrainingWithType(1), -1);
    EXPECT_EQ(dao->getNumberOfCompletedTrainings(1), 0);
    EXPECT_EQ(dao->getTotalLogsCountWithDeleted(), 1);
}

TEST_F(History, ListQueryUsesTheVisibleIndex)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir / "logdb.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The query is written out here, so it has to be kept in step with the list's own by hand. The
    // index must serve both the filter on deleted and the order by time.
    const char* plan = "EXPLAIN QUERY PLAN SELECT id, training_id, timestamp, duration, distance FROM traininglog "
                       "WHERE deleted=0 ORDER BY timestamp DESC";
    ASSERT_EQ(sqlite3_prepare_v2(db, plan, -1, &statement, nullptr), SQLITE_OK);
    std::string details;
    // Column 3 of a query plan row holds its readable text. SQLite mentions a TEMP B-TREE there
    // when it has to sort the rows itself, which the index is meant to spare it.
    while (sqlite3_step(statement) == SQLITE_ROW)
        details += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)) + std::string("\n");
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_NE(details.find("USING INDEX traininglog_visible"), std::string::npos) << details;
    EXPECT_EQ(details.find("TEMP B-TREE"), std::string::npos) << details;
}

} // namespace
} // namespace resultstest
