#include "screens/history/TrainingLogsViewIPhone.h"

#include "screens/history/QTrainingLogCellIPhone.h"

// 320 x 465: HDPI at two thirds across and, counted from the top, 0.61 down;
// the list keeps HDPI's share of the height.
const TrainingLogsView::Layout& TrainingLogsViewIPhone::layout()
{
    static const Layout rows{
        .closeButton = {32, 443},
        .doneButton = {288, 443},
        .editButton = {296, 443},
        .header = {160, 443},
        .totalLabel = {160, 389},
        .navTitleFont = 12,
        .navTitleMax = {53, 30},
        .headerFont = 21,
        .totalFont = 18,
        .totalDistance = {82, 348},
        .totalDistanceTag = {82, 344},
        .totalDuration = {247, 348},
        .totalDurationTag = {247, 344},
        .totalValueFont = 24,
        .totalTagFont = 8,
        .table = {320, 315},
    };
    return rows;
}

QTrainingLogCell* TrainingLogsViewIPhone::createCell() { return QTrainingLogCellIPhone::create(); }
