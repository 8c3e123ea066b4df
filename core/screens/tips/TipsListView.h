#pragma once

// TipsListView: the list of tip days: the privacy page first, the open days, the
// locked days, and an empty spacer row at the end. It is its table's data source
// and delegate; the entries come from its delegate, the controller, which also
// decides what a tap does. The variants (TipsListViewIPhone, TipsListViewHDPI,
// TipsListViewXHDPI, view id 10) size it and make its rows.

#include "screens/tips/QTipsCell.h"
#include "screens/tips/TipsScreenView.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"
#include "ui/KVTableView.h"

class TipsListController;

class TipsListView : public TipsScreenView, public stage::TableViewDataSource, public stage::TableViewDelegate {
public:
    // Not retained: the controller owns the view.
    TipsListController* getDelegate() const { return m_delegate; }
    void setDelegate(TipsListController* delegate) { m_delegate = delegate; }
    KVTableView* getTableView() const { return m_tableView; }

    unsigned numberOfCellsInTableView(stage::TableView* table) override;
    stage::Size cellSizeForTable(stage::TableView* table) override;
    stage::TableViewCell* tableCellAtIndex(stage::TableView* table, unsigned idx) override;
    void tableCellTouched(stage::TableView* table, stage::TableViewCell* cell) override;
    void tableCellHighlight(stage::TableView* table, stage::TableViewCell* cell) override;
    void tableCellUnhighlight(stage::TableView* table, stage::TableViewCell* cell) override;

protected:
    TipsListView() = default;
    bool initWithSizes(const Bar& bar, stage::Size tableSize);
    virtual QTipsCell* createCell() = 0;
    virtual stage::Size rowSize() const = 0;

private:
    void fill(QTipsCell* cell, unsigned idx);

    TipsListController* m_delegate = nullptr;
    stage::RefPtr<KVTableView> m_tableView;
};
