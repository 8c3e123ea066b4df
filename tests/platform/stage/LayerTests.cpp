/*
 * Checks when a layer is registered with the touch dispatcher and in what order registered layers
 * hear a touch. Pads are added to a running scene, tap() feeds the dispatcher directly, and the
 * pads write what reaches them into the fixture's journal. Comparing the whole journal proves both
 * the order and the absence of further calls.
 */
#include "StageFixture.h"

#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace stagetest;

namespace {

class LayerTouches : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        // After this frame the scene is running, so pads added to it register at once.
        frames(1);
    }
    TouchDispatcher& dispatcher() { return *director()->getTouchDispatcher(); }
    void tap(Point p)
    {
        // One Touch object serves both phases, and the RefPtr keeps it alive between them.
        RefPtr<Touch> touch = Touch::create(1, p);
        dispatcher().touchesBegan({touch.get()});
        dispatcher().touchesEnded({touch.get()});
    }
    RefPtr<Scene> scene;
};

// Claims touches inside its bounding box and writes what it hears.
class Pad : public Layer {
    STAGE_CREATABLE
public:
    static Pad* create(Journal* journal, const char* name) { return stage::create<Pad>(journal, name); }
    bool touchBegan(Touch* touch) override
    {
        // boundingBox() is in the parent's space, so the touch is converted with the parent and
        // not with the pad itself.
        bool inside = boundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch));
        m_journal->push_back(m_name + (inside ? ":began" : ":missed"));
        // Returning true claims the touch; only then does touchEnded follow.
        return inside;
    }
    void touchEnded(Touch*) override { m_journal->push_back(m_name + ":ended"); }
    // Heard in the default mode, without a bounds check. The number is how many touches came in
    // the one call.
    void touchesBegan(const std::vector<Touch*>& touches) override
    {
        m_journal->push_back(m_name + ":all" + std::to_string(touches.size()));
    }

protected:
    Pad() = default;
    bool init(Journal* journal, const char* name)
    {
        m_journal = journal;
        m_name = name;
        if (!Layer::init())
            return false;
        setContentSize({100, 100});
        return true;
    }
    // Not owned; it points at the fixture's journal.
    Journal* m_journal = nullptr;
    std::string m_name;
};

TEST_F(LayerTouches, RegistersOnlyWhileInTheRunningTree)
{
    Pad* pad = Pad::create(&journal, "pad");
    pad->setTouchEnabled(true);
    // The cast picks which kind of registration is asked about, since a layer can be either kind
    // of delegate. Enabled but outside the tree, the pad is not registered.
    EXPECT_FALSE(dispatcher().hasDelegate(static_cast<StandardTouchDelegate*>(pad)));
    scene->addChild(pad);
    EXPECT_TRUE(dispatcher().hasDelegate(static_cast<StandardTouchDelegate*>(pad)));
    tap({10, 10});
    EXPECT_EQ(journal, (Journal{"pad:all1"}));

    pad->removeFromParent();
    // Counts are used here because the pad may no longer exist after its removal.
    EXPECT_EQ(dispatcher().standardDelegateCount(), 0u);
    EXPECT_EQ(dispatcher().targetedDelegateCount(), 0u);
}

TEST_F(LayerTouches, TargetedModeUsesPriorityAndSwallows)
{
    RefPtr<Pad> back = Pad::create(&journal, "back");
    RefPtr<Pad> front = Pad::create(&journal, "front");
    for (Pad* pad : {back.get(), front.get()}) {
        pad->setTouchMode(Layer::TouchMode::OneByOne);
        pad->setTouchEnabled(true);
        scene->addChild(pad);
    }
    EXPECT_TRUE(dispatcher().hasDelegate(static_cast<TargetedTouchDelegate*>(front.get())));
    EXPECT_FALSE(dispatcher().hasDelegate(static_cast<StandardTouchDelegate*>(front.get())));

    // Equal priority: registration order; the back pad claims and swallows.
    tap({50, 50});
    EXPECT_EQ(journal, (Journal{"back:began", "back:ended"}));

    // A lower priority comes first, also when changed while registered.
    journal.clear();
    // Below the default priority, so front now gets the touch first and swallows it before back
    // sees it.
    front->setTouchPriority(-5);
    tap({50, 50});
    EXPECT_EQ(journal, (Journal{"front:began", "front:ended"}));

    journal.clear();
    // Without swallowing, back is also offered the touch, claims it, and both hear its end.
    front->setSwallowsTouches(false);
    tap({50, 50});
    EXPECT_EQ(journal, (Journal{"front:began", "back:began", "front:ended", "back:ended"}));

    // Outside both: nobody claims.
    journal.clear();
    tap({300, 300});
    EXPECT_EQ(journal, (Journal{"front:missed", "back:missed"}));
}

TEST_F(LayerTouches, DisablingWhileRunningUnregisters)
{
    Pad* pad = Pad::create(&journal, "pad");
    scene->addChild(pad);
    // Enabled after being added this time: registration must not wait for the next enter.
    pad->setTouchEnabled(true);
    EXPECT_EQ(dispatcher().standardDelegateCount(), 1u);
    pad->setTouchEnabled(false);
    EXPECT_EQ(dispatcher().standardDelegateCount(), 0u);
    tap({10, 10});
    EXPECT_TRUE(journal.empty());
}

} // namespace
