/*
 * Runs the workout history screen: it reads the stored workouts, fills the table's rows and
 * handles opening, editing and deleting them. m_trainings and m_cellStates run in parallel, one
 * state per workout under the same index, so a row's state survives when its cell is reused. A
 * cell that changes state reports through cellStateChanged(), and fillCell() gives the stored
 * state back when the row is next filled.
 */
#include "screens/history/TrainingLogsController.h"

#include "app/Navigator.h"
#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "data/DatabaseError.h"
#include "data/DateUtils.h"
#include "data/LocalizedText.h"
#include "engine/Analytics.h"
#include "stage/Log.h"

namespace {
DAO* store() { return DAO::sharedObject(); }
} // namespace

stage::Scene* TrainingLogsController::scene()
{
    stage::Scene* scene = stage::Scene::create();
    TrainingLogsController* controller = create();
    if (!scene || !controller)
        return nullptr;
    scene->addChild(controller);
    return scene;
}

bool TrainingLogsController::init()
{
    if (!stage::Layer::init())
        return false;
    m_view = ViewFactory::createViewAs<TrainingLogsView>(ViewFactory::TrainingLogsViewId);
    if (!m_view)
        return false;
    addChild(m_view);
    m_view->setDelegate(this);
    reloadTrainings();
    return true;
}

// Leaves m_trainings non-null whatever happens: it is cleared first, and a missing DAO, a null
// result or an exception ends in an empty array. All rows go back to the normal state, and the
// table reloads only once both lists match.
void TrainingLogsController::reloadTrainings()
{
    m_trainings = nullptr;
    try {
        if (DAO* dao = store())
            m_trainings = dao->getAllTrainingLogs();
    } catch (const std::exception& e) {
        // A damaged log database shows an empty list rather than no screen.
        stage::log("TrainingLogsController: the history cannot be read: %s", e.what());
    }
    if (!m_trainings)
        m_trainings = stage::Array<QTrainingLog>::create();
    m_cellStates.assign(m_trainings->count(), QTrainingLogCellStateNormal);
    m_view->getTableView()->reloadData();
}

void TrainingLogsController::showTotals()
{
    DAO* dao = store();
    m_view->getTotalDistanceTagLabel()->setString(ConvertingUtils::distanceUnitText());
    m_view->getTotalDistanceLabel()->setString(
        ConvertingUtils::distanceText(dao ? dao->getSumDistanceForAllLogs() : 0));
    m_view->getTotalDurationLabel()->setString(
        ConvertingUtils::GetHoursStringFromSeconds(dao ? dao->getSumDurationForAllLogs() : 0));
}

// Runs each time the screen comes on stage, so totals and rows are written afresh with the current
// unit setting. The workout list itself is not read again here.
void TrainingLogsController::onEnter()
{
    stage::Layer::onEnter();
    showTotals();
    m_view->getTableView()->reloadData();
    // The advert facade would be told here that the screen is shown.
}

unsigned TrainingLogsController::workoutCount() { return static_cast<unsigned>(m_trainings->count()); }

// Date texts that cannot be made become empty, so a reused cell does not keep the previous row's
// date. setCellState() does not notify, so filling a row never writes back to m_cellStates.
void TrainingLogsController::fillCell(QTrainingLogCell* cell, unsigned idx)
{
    QTrainingLog* workout = m_trainings->at(idx);
    if (!workout)
        return;
    cell->getDateLabel()->setString(DateUtils::dayOfMonthToChar(workout->getTimeStamp()).value_or(""));
    cell->getMonthLabel()->setString(DateUtils::nameOfMonthToChar(workout->getTimeStamp()).value_or(""));
    cell->getDurationLabel()->setString(ConvertingUtils::GetTimeStringFromSeconds(workout->getDuration()));
    cell->getDistanceLabel()->setString(ConvertingUtils::distanceText(workout->getDistance()));
    cell->getSpeedLabel()->setString(ConvertingUtils::paceText(workout->getDistance(), workout->getDuration()));
    cell->setUnits(ConvertingUtils::isMetric());
    cell->setCellState(idx < m_cellStates.size() ? m_cellStates[idx] : QTrainingLogCellStateNormal);
    cell->setDelegate(this);
}

void TrainingLogsController::cellStateChanged(unsigned idx, QTrainingLogCellState state)
{
    if (idx < m_cellStates.size())
        m_cellStates[idx] = state;
}

// The state decides what a tap means: a normal row opens its results, while in the other two only
// the parts noted by the cell's touchBegan() react. The round button opens Delete and closes it
// again.
void TrainingLogsController::tableCellTouched(QTrainingLogCell* cell)
{
    const unsigned idx = cell->getIdx();
    QTrainingLog* workout = m_trainings->at(idx);
    if (!workout)
        return;
    switch (cell->getCellState()) {
    case QTrainingLogCellStateNormal: SceneFlow::pushScene(Navigator::current().resultsScene(workout->getId())); return;
    case QTrainingLogCellStateEdit:
        if (cell->getSeemsTouchedRoundedButton())
            cell->changeCellState(QTrainingLogCellStateDelete);
        return;
    case QTrainingLogCellStateDelete:
        if (cell->getSeemsTouchedRoundedButton())
            cell->changeCellState(QTrainingLogCellStateEdit);
        else if (cell->getSeemsTouchedDeleteButton())
            deleteWorkout(idx);
        return;
    }
}

void TrainingLogsController::deleteWorkout(unsigned idx)
{
    QTrainingLog* workout = m_trainings->at(idx);
    if (!workout || !store())
        return;
    // The id is read before removeAt(), after which the array may no longer keep the workout
    // alive.
    store()->deleteTrainingLogWithId(workout->getId());
    m_trainings->removeAt(idx);
    // Must follow the workout's removal to keep the indexes matched: deleting row 1 of {Edit,
    // Delete, Edit} leaves {Edit, Edit}.
    m_cellStates.erase(m_cellStates.begin() + idx);
    KVTableView* table = m_view->getTableView();
    // Read before the table changes. A shorter list can raise the minimum, so the offset is
    // limited below: -500 with a new minimum of -400 becomes -400.
    stage::Point offset = table->getContentOffset();
    table->removeCellAtIndex(idx);
    Analytics::logEvent("DELETE_LOG_EVENT");
    table->reloadData();
    // The list stays where it was instead of jumping to the top.
    if (offset.y < table->minContainerOffset().y)
        offset.y = table->minContainerOffset().y;
    table->setContentOffset(offset, false);
}

// Cells now on the table change through changeCellState(), which also closes an open Delete.
void TrainingLogsController::setEditing(bool editing)
{
    const QTrainingLogCellState state = editing ? QTrainingLogCellStateEdit : QTrainingLogCellStateNormal;
    for (stage::TableViewCell* live : m_view->getTableView()->getLiveCells())
        if (auto* cell = dynamic_cast<QTrainingLogCell*>(live))
            cell->changeCellState(state);
    // Covers the rows that have no live cell, which take this state from fillCell() when they
    // scroll into view.
    m_cellStates.assign(m_cellStates.size(), state);
}

void TrainingLogsController::closePressed()
{
    // The advert facade would be told here to hide its banner.
    SceneFlow::popSceneWithTransition();
}
