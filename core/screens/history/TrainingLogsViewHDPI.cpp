/*
 * Supplies the HDPI variant's layout table and row class; the inherited init hands the table to
 * applyLayout.
 */
#include "screens/history/TrainingLogsViewHDPI.h"

#include "screens/history/QTrainingLogCellHDPI.h"

// 480 x 762, the rows the others are drawn after.
const TrainingLogsView::Layout& TrainingLogsViewHDPI::layout()
{
    // Built once and returned by reference. The table starts at the origin and is 517 high, so the
    // lowest label, at y 563, clears it.
    static const Layout rows{
        .closeButton = {48, 730},
        .doneButton = {432, 730},
        .editButton = {444, 730},
        .header = {240, 728},
        .totalLabel = {240, 638},
        .navTitleFont = 18,
        .navTitleMax = {80, 45},
        .headerFont = 31,
        .totalFont = 27,
        .totalDistance = {123, 570},
        .totalDistanceTag = {123, 563},
        .totalDuration = {370, 570},
        .totalDurationTag = {370, 563},
        .totalValueFont = 36,
        .totalTagFont = 12,
        .table = {480, 517},
    };
    return rows;
}

QTrainingLogCell* TrainingLogsViewHDPI::createCell() { return QTrainingLogCellHDPI::create(); }
