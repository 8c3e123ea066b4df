#pragma once

// MainMenuScrollView: the carousel's scroll view. Its bounds are two points the
// menu sets (maxPoint, minPoint) rather than the content's edges, so the menu can
// stop the carousel at the first and the last day; animated offsets move with
// KVMoveTo and report every frame to the delegate like a glide.
//
//   auto* carousel = MainMenuScrollView::create({480, 500});
//   carousel->resetOffsets();
//   carousel->setMaxPoint(carousel->getContentOffset());   // no earlier day

#include "stage/ScrollView.h"

class MainMenuScrollView : public stage::ScrollView {
    STAGE_CREATABLE
public:
    static MainMenuScrollView* create(stage::Size viewSize)
    {
        return stage::create<MainMenuScrollView>(viewSize, nullptr);
    }

    stage::Point getMaxPoint() const { return m_maxPoint; }
    void setMaxPoint(stage::Point point) { m_maxPoint = point; }
    stage::Point getMinPoint() const { return m_minPoint; }
    void setMinPoint(stage::Point point) { m_minPoint = point; }
    // Back to the content's own bounds.
    void resetOffsets();

    stage::Point minContainerOffset() const override { return m_minPoint; }
    stage::Point maxContainerOffset() const override { return m_maxPoint; }
    void setContentOffsetInDuration(stage::Point offset, float seconds) override;

protected:
    MainMenuScrollView() = default;
    bool init(stage::Size viewSize, stage::Node* container);

private:
    stage::Point m_maxPoint;
    stage::Point m_minPoint;
};
