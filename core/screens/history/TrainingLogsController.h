#pragma once

// TrainingLogsController: the workout history. It loads the stored workouts once a
// visit (newest first), shows their totals, opens a tapped workout's results, and
// in edit mode deletes a workout (the store only marks it deleted: its rows stay).
//
//   SceneFlow::pushScene(TrainingLogsController::scene());   // the side menu's Logs

#include "data/QTrainingLog.h"
#include "screens/history/TrainingLogsView.h"
#include "stage/Array.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

#include <vector>

class TrainingLogsController : public stage::Layer, public TrainingLogsViewDelegate, public QTrainingLogCellDelegate {
    STAGE_CREATABLE
public:
    static TrainingLogsController* create() { return stage::create<TrainingLogsController>(); }
    static stage::Scene* scene();

    virtual TrainingLogsView* getView() const { return m_view; }
    virtual stage::Array<QTrainingLog>* getTrainings() const { return m_trainings; }
    const std::vector<QTrainingLogCellState>& getCellStates() const { return m_cellStates; }

    // The stored workouts again, every row back to normal.
    void reloadTrainings();
    // The totals of every stored workout, in the unit setting.
    void showTotals();

    unsigned workoutCount() override;
    void fillCell(QTrainingLogCell* cell, unsigned idx) override;
    void tableCellTouched(QTrainingLogCell* cell) override;
    void closePressed() override;
    void setEditing(bool editing) override;
    void cellStateChanged(unsigned idx, QTrainingLogCellState state) override;

    void onEnter() override;

protected:
    TrainingLogsController() = default;
    bool init() override;

private:
    void deleteWorkout(unsigned idx);

    stage::RefPtr<TrainingLogsView> m_view;
    stage::RefPtr<stage::Array<QTrainingLog>> m_trainings;
    std::vector<QTrainingLogCellState> m_cellStates;
};
