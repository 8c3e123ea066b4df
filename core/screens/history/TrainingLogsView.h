#pragma once

// TrainingLogsView: the history screen: close, Edit and Done, the header, the total
// distance and time of every stored workout, and the list of workouts (a
// KVTableView whose cells are reused). It is the table's data source and delegate;
// what each row shows comes from its own delegate, the controller.
//
// Variants (TrainingLogsViewIPhone, ...HDPI, ...XHDPI, view id 2) place everything
// and make the row of their class.

#include "screens/history/QTrainingLogCell.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"
#include "ui/KVLabelTTF.h"
#include "ui/KVTableView.h"

class TrainingLogsViewDelegate {
public:
    virtual ~TrainingLogsViewDelegate() = default;
    virtual unsigned workoutCount() = 0;
    // Fills the row of workout idx (idx < workoutCount()).
    virtual void fillCell(QTrainingLogCell* cell, unsigned idx) = 0;
    virtual void tableCellTouched(QTrainingLogCell* cell) = 0;
    virtual void closePressed() = 0;
    // Every row into (or out of) edit mode.
    virtual void setEditing(bool editing) = 0;

protected:
    TrainingLogsViewDelegate() = default;
};

class TrainingLogsView : public stage::Layer, public stage::TableViewDataSource, public stage::TableViewDelegate {
public:
    struct Layout {
        stage::Point closeButton, doneButton, editButton, header, totalLabel; // tall
        float navTitleFont;
        stage::Size navTitleMax;
        float headerFont, totalFont;
        stage::Point totalDistance, totalDistanceTag, totalDuration, totalDurationTag; // tall
        float totalValueFont, totalTagFont;
        stage::Size table; // at the origin; tall screens add 88 to its height
    };

    virtual TrainingLogsViewDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(TrainingLogsViewDelegate* delegate) { m_delegate = delegate; }
    stage::Button* getCloseButton() const { return m_closeButton; }
    stage::Button* getEditButton() const { return m_editButton; }
    stage::Button* getDoneButton() const { return m_doneButton; }
    KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    KVLabelTTF* getTotalLabel() const { return m_totalLabel; }
    KVLabelTTF* getTotalDistanceLabel() const { return m_totalDistanceLabel; }
    KVLabelTTF* getTotalDurationLabel() const { return m_totalDurationLabel; }
    KVLabelTTF* getTotalDistanceTagLabel() const { return m_totalDistanceTagLabel; }
    KVLabelTTF* getTotalDurationTagLabel() const { return m_totalDurationTagLabel; }
    KVTableView* getTableView() const { return m_tableView; }

    void editPressed();
    void donePressed();

    unsigned numberOfCellsInTableView(stage::TableView* table) override;
    stage::TableViewCell* tableCellAtIndex(stage::TableView* table, unsigned idx) override;
    stage::Size cellSizeForTable(stage::TableView* table) override;
    void tableCellTouched(stage::TableView* table, stage::TableViewCell* cell) override;
    void tableCellHighlight(stage::TableView* table, stage::TableViewCell* cell) override;
    void tableCellUnhighlight(stage::TableView* table, stage::TableViewCell* cell) override;

    static constexpr const char* BackgroundPicture = "logs/main-logs-back.jpg";

protected:
    TrainingLogsView() = default;
    bool init() override;
    bool applyLayout(const Layout& layout);
    virtual QTrainingLogCell* createCell() = 0;

private:
    Layout m_layout{};
    TrainingLogsViewDelegate* m_delegate = nullptr;
    stage::Size m_cellSize;
    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<stage::Button> m_closeButton, m_editButton, m_doneButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel, m_totalLabel, m_totalDistanceLabel, m_totalDurationLabel,
        m_totalDistanceTagLabel, m_totalDurationTagLabel;
    stage::RefPtr<KVTableView> m_tableView;
};
