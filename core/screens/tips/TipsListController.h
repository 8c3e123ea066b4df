#pragma once

// TipsListController: the tips screen. The open days (up to the day after the
// furthest completed one) come first, below the privacy page; the locked days
// after them. An open row opens its tips; a locked row explains the rule.
//
//   SceneFlow::replaceScene(TipsListController::scene());

#include "data/QTip.h"
#include "screens/tips/TipsListView.h"
#include "stage/Array.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

class TipsListController : public stage::Layer {
    STAGE_CREATABLE
public:
    static TipsListController* create() { return stage::create<TipsListController>(); }
    static stage::Scene* scene();

    TipsListView* getView() const { return m_view; }
    stage::Array<QTip>* getTips() const { return m_tips; }
    stage::Array<QTip>* getUnAvailableTipsTips() const { return m_unAvailableTipsTips; }

    void tableCellTouched(unsigned idx);
    void closeButtonPressed();

    void onEnter() override;

protected:
    TipsListController() = default;
    bool init() override;

private:
    stage::RefPtr<TipsListView> m_view;
    stage::RefPtr<stage::Array<QTip>> m_tips;
    stage::RefPtr<stage::Array<QTip>> m_unAvailableTipsTips;
};
