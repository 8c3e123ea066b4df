#pragma once

// TipViewController: one day's tips (or the privacy page). Once the screen has
// slid in, the host shows the texts, or the page, in its web view below the
// header bar; closing removes the web view and goes back to the screen below.
//
//   SceneFlow::pushScene(TipViewController::scene(tip));

#include "data/QTip.h"
#include "screens/tips/TipView.h"
#include "stage/Array.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"

class TipViewController : public stage::Layer {
    STAGE_CREATABLE
public:
    static TipViewController* create(QTip* tip) { return stage::create<TipViewController>(tip); }
    static stage::Scene* scene(QTip* tip);

    TipView* getView() const { return m_view; }
    QTip* getTip() const { return m_tip; }
    stage::Array<QTip>* getTipArray() const { return m_tipArray; }

    void closeButtonPressed();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

protected:
    TipViewController() = default;
    using stage::Layer::init;
    bool init(QTip* tip);

private:
    std::string headerText() const;

    stage::RefPtr<TipView> m_view;
    stage::RefPtr<QTip> m_tip;
    stage::RefPtr<stage::Array<QTip>> m_tipArray;
};
