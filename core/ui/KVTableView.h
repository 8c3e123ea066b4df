#pragma once

// KVTableView: the engine's table view with a dead zone. A finger has to travel
// DeadZone points (in either direction, added up since it went down) before the
// list scrolls, so a slightly shaky tap on a row stays a tap. From there on every
// move scrolls, until the finger lifts.
//
//   auto* list = KVTableView::create(this, {480, 517});
//   list->setDelegate(this);
//   addChild(list);
//   list->reloadData();

#include "stage/TableView.h"

class KVTableView : public stage::TableView {
    STAGE_CREATABLE
public:
    static constexpr float DeadZone = 10;

    static KVTableView* create(stage::TableViewDataSource* dataSource, stage::Size viewSize,
                               stage::Node* container = nullptr)
    {
        return stage::create<KVTableView>(dataSource, viewSize, container);
    }

    // How far the finger has gone since it went down (the negated sum of its moves).
    stage::Point getAccumulatedMovement() const { return m_accumulated; }

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;

protected:
    KVTableView() = default;
    bool init(stage::TableViewDataSource* dataSource, stage::Size viewSize, stage::Node* container)
    {
        return TableView::init(dataSource, viewSize, container);
    }

private:
    stage::Point m_accumulated;
    bool m_pastDeadZone = false;
};
