#include "screens/history/TrainingLogsViewXHDPI.h"

#include "screens/history/QTrainingLogCellXHDPI.h"

// 720 x 1230: HDPI at one and a half across and, counted from the top, 1.61
// down; the list fills what is left under the totals.
const TrainingLogsView::Layout& TrainingLogsViewXHDPI::layout()
{
    static const Layout rows{
        .closeButton = {72, 1178},
        .doneButton = {648, 1178},
        .editButton = {666, 1178},
        .header = {360, 1175},
        .totalLabel = {360, 1030},
        .navTitleFont = 27,
        .navTitleMax = {120, 68},
        .headerFont = 46,
        .totalFont = 40,
        .totalDistance = {185, 921},
        .totalDistanceTag = {185, 910},
        .totalDuration = {555, 921},
        .totalDurationTag = {555, 910},
        .totalValueFont = 54,
        .totalTagFont = 18,
        .table = {720, 841},
    };
    return rows;
}

QTrainingLogCell* TrainingLogsViewXHDPI::createCell() { return QTrainingLogCellXHDPI::create(); }
