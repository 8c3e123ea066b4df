#pragma once

// Shared set-up for scene-tree tests: a pristine director with a 480x800 view, and a
// node that writes its lifecycle callbacks to a journal.

#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/Layer.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/Scene.h"
// View.h holds RefPtrs of these two and needs them complete.
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stagetest {

using Journal = std::vector<std::string>;

class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director()->reset();
        view = stage::View::create();
        view->setFrameSize(480, 800);
        director()->setOpenGLView(view);
    }
    void TearDown() override
    {
        director()->reset();
        view = nullptr;
    }

    static stage::Director* director() { return stage::Director::sharedDirector(); }
    static void frames(int count, float dt = 1.0f / 60)
    {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(dt);
    }

    stage::RefPtr<stage::View> view;
    // Outlives every recorded node: the fixture's TearDown releases them.
    Journal journal;
};

// Records "name:enter", "name:enterDone", "name:exitStart", "name:exit",
// "name:cleanup" and "name:destroyed".
template<class Base> class Recording : public Base {
    STAGE_CREATABLE
public:
    static Recording* create(Journal* journal, const std::string& name)
    {
        return stage::create<Recording>(journal, name);
    }
    ~Recording() override { note("destroyed"); }

    void onEnter() override
    {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        note("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Base::onExit();
    }
    void cleanup() override
    {
        note("cleanup");
        Base::cleanup();
    }

protected:
    Recording() = default;
    bool init(Journal* journal, const std::string& name)
    {
        m_journal = journal;
        m_name = name;
        return Base::init();
    }
    void note(const char* what)
    {
        if (m_journal)
            m_journal->push_back(m_name + ":" + what);
    }

    Journal* m_journal = nullptr;
    std::string m_name;
};

using RecordingNode = Recording<stage::Node>;
using RecordingScene = Recording<stage::Scene>;

} // namespace stagetest
