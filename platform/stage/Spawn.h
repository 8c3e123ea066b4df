#pragma once

// Spawn: runs actions side by side; it lasts as long as the longest of them, and
// each one is finished exactly (update(1)) when its own duration is over.
//
//   node->runAction(stage::Spawn::create({stage::FadeIn::create(0.2f), stage::ScaleTo::create(0.2f, 1)}));

#include "stage/ActionInterval.h"
#include "stage/Create.h"
#include "stage/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace stage {

class Spawn : public ActionInterval {
    STAGE_CREATABLE
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions)
    {
        return stage::create<Spawn>(std::vector<FiniteTimeAction*>(actions));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return stage::create<Spawn>(actions); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

} // namespace stage
