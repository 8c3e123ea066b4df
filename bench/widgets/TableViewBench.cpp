// What a table view costs while it scrolls: one change of the offset by 10 points
// (a finger's move), which places, recycles and refills the rows in sight, for
// tables of 100 and 100,000 rows; and one frame of a glide after a flick. The cost
// should not grow with the number of rows.

#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/Scene.h"
#include "stage/TableView.h"
#include "stage/TableViewCell.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace stage;

namespace {

// Rows like the history's: a cell with a dozen parts to refill.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(unsigned count)
        : m_count(count)
    {
    }
    unsigned numberOfCellsInTableView(TableView*) override { return m_count; }
    Size cellSizeForTable(TableView*) override { return {480, 130}; }
    // Hands out a recycled cell when the table has one and builds a new one only otherwise. The
    // twelve children carry the tags 0 to 11, and the refill below finds them by those tags, so
    // both loops must keep the same range.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            for (int i = 0; i < 12; ++i)
                cell->addChild(Node::create(), 0, i);
        }
        // Runs for new and recycled cells alike, as a recycled one still shows its former row. Row
        // 9 gives 9 % 7 = 2, so its parts go to x = 2 to 13.
        for (int i = 0; i < 12; ++i)
            cell->getChildByTag(i)->setPosition(float(idx % 7 + i), 65);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell*) override { }

private:
    unsigned m_count;
};

struct Stage {
    Stage()
    {
        Director* director = Director::sharedDirector();
        director->reset();
        view = View::create();
        view->setFrameSize(480, 800);
        director->setOpenGLView(view);
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
    }
    ~Stage()
    {
        // The scene is let go before the director is reset, and the pool is drained last to free
        // what the reset left in it. The view is a member, so it lives until this body has ended.
        scene = nullptr;
        Director::sharedDirector()->reset();
        AutoreleasePool::shared().drain();
    }
    RefPtr<View> view;
    RefPtr<Scene> scene;
};

void BM_TableScrollStep(benchmark::State& state)
{
    Stage stage;
    Rows rows(unsigned(state.range(0)));
    RefPtr<TableView> table = TableView::create(&rows, {480, 517});
    table->setDelegate(&rows);
    stage.scene->addChild(table);
    table->reloadData();
    const float top = table->minContainerOffset().y;
    // The steps climb from the minimum offset towards 0, and the cap holds a tall table to 100,000
    // points, which is 10,000 steps of 10 before the loop starts over.
    const float span = std::min(-top, 100000.f);
    float scrolled = 0;
    for (auto _ : state) {
        scrolled += 10;
        if (scrolled > span)
            scrolled = 0;
        table->setContentOffset({0, top + scrolled});
    }
    // Read once after the loop, so the counters show the cells alive and queued at the last
    // offset.
    state.counters["liveCells"] = double(table->liveCellCount());
    state.counters["queuedCells"] = double(table->queuedCellCount());
}
BENCHMARK(BM_TableScrollStep)->Arg(100)->Arg(100000);

void BM_TableGlideFrame(benchmark::State& state)
{
    Stage stage;
    Rows rows(100000);
    RefPtr<TableView> table = TableView::create(&rows, {480, 517});
    table->setDelegate(&rows);
    stage.scene->addChild(table);
    table->reloadData();
    TouchDispatcher* dispatcher = Director::sharedDirector()->getTouchDispatcher();
    int id = 0;
    // Drags a new touch from y = 100 to y = 460 in six moves of 60 points, with a frame run before
    // each move so that time passes between them, and then lifts it.
    auto flick = [&] {
        RefPtr<Touch> touch = Touch::create(id++, {240, 100});
        dispatcher->touchesBegan({touch.get()});
        for (int i = 1; i <= 6; ++i) {
            Director::sharedDirector()->mainLoop(1.0f / 60);
            touch->moveTo({240, 100 + 60.f * i});
            dispatcher->touchesMoved({touch.get()});
        }
        dispatcher->touchesEnded({touch.get()});
    };
    for (auto _ : state) {
        // A glide comes to rest after some frames, and the first round has none yet. The new flick
        // runs with the clock stopped, so its own frames are not counted.
        if (!table->isDecelerating()) {
            state.PauseTiming();
            flick();
            state.ResumeTiming();
        }
        Director::sharedDirector()->mainLoop(1.0f / 60);
    }
}
BENCHMARK(BM_TableGlideFrame);

} // namespace

BENCHMARK_MAIN();
