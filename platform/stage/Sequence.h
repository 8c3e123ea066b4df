#pragma once

// Sequence: runs actions one after another. Its duration is the sum of theirs; an
// action that ends inside a frame is finished (update(1)) before the next one
// starts with the rest of that frame's time, so each lands exactly and instant
// actions run exactly once. Null entries are skipped.
//
//   knob->runAction(stage::Sequence::create({stage::MoveTo::create(0.1f, {75, y}),
//                                             stage::CallFunc::create([=] { on->setVisible(true); }),
//                                             stage::MoveTo::create(0.12f, {105, y})}));

#include "stage/ActionInterval.h"
#include "stage/Create.h"
#include "stage/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace stage {

class Sequence : public ActionInterval {
    STAGE_CREATABLE
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions)
    {
        return stage::create<Sequence>(std::vector<FiniteTimeAction*>(actions));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return stage::create<Sequence>(actions); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts; // start time of each action
    size_t m_current = 0; // the action now running
    bool m_currentStarted = false;
};

} // namespace stage
