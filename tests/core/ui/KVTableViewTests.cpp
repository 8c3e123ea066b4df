#include "UiFixture.h"

#include "ui/KVTableView.h"

#include "stage/TableViewCell.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"

#include <vector>

namespace {

// Thirty rows of 480 x 60 in a list 480 x 300 at (0, 100).
class Rows : public stage::TableViewDataSource, public stage::TableViewDelegate {
public:
    unsigned numberOfCellsInTableView(stage::TableView*) override { return 30; }
    stage::Size cellSizeForTable(stage::TableView*) override { return {480, 60}; }
    stage::TableViewCell* tableCellAtIndex(stage::TableView* table, unsigned) override
    {
        stage::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : stage::TableViewCell::create();
    }
    void tableCellTouched(stage::TableView*, stage::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    std::vector<unsigned> touched;
};

class KVTableViewTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        table = KVTableView::create(&rows, {480, 300});
        table->setDelegate(&rows);
        table->setPosition(0, 100);
        scene->addChild(table);
        table->reloadData();
        frames(1);
        top = table->getContentOffset();
    }
    void TearDown() override
    {
        table = nullptr;
        UiTest::TearDown();
    }

    // A finger that goes down at `from` and moves by `by` in small steps.
    void drag(stage::Point from, stage::Point by, int steps = 3)
    {
        down(from);
        for (int i = 1; i <= steps; ++i)
            move(from + by * (float(i) / float(steps)));
    }
    float scrolled() const { return table->getContentOffset().y - top.y; }

    Rows rows;
    stage::RefPtr<KVTableView> table;
    stage::Point top;
};

TEST_F(KVTableViewTest, CreateFillsTheContentFromTheDataSource)
{
    EXPECT_EQ(table->numberOfCells(), 30u);
    EXPECT_EQ(table->getContainer()->getContentSize(), stage::Size(480, 1800));
}

TEST_F(KVTableViewTest, DragsInsideTheDeadZoneDoNotScroll)
{
    struct Case {
        stage::Point by;
        bool scrolls;
    };
    const Case cases[] = {
        {{0, 9}, false}, {{0, 9.9f}, false}, {{9, 9}, false}, {{-9, -9}, false},
        {{0, 10}, true}, {{0, 30}, true},    {{10, 0}, true}, {{0, -10}, true},
    };
    for (const Case& c : cases) {
        table->setContentOffset(top);
        drag({240, 250}, c.by);
        // Past the dead zone the table takes the touch as a drag and follows the
        // finger along its own axis.
        EXPECT_EQ(table->isTouchMoved(), c.scrolls) << c.by.x << "," << c.by.y;
        EXPECT_FLOAT_EQ(scrolled(), c.scrolls ? c.by.y : 0) << c.by.x << "," << c.by.y;
        up(stage::Point(240, 250) + c.by);
        frames(30); // let a glide or a bounce settle
    }
}

TEST_F(KVTableViewTest, ScrollsWithTheFingerOncePastTheDeadZone)
{
    drag({240, 250}, {0, 30});
    EXPECT_FLOAT_EQ(scrolled(), 30);
    // Turning back scrolls too, even into the first ten points.
    move({240, 255});
    EXPECT_FLOAT_EQ(scrolled(), 5);
    up({240, 255});
}

TEST_F(KVTableViewTest, ATapThatShookLessThanTheDeadZoneStillTouchesItsRow)
{
    // Row 0 is at the top: y 340..400 of the screen.
    drag({240, 370}, {0, 9});
    up({240, 379});
    ASSERT_EQ(rows.touched.size(), 1u);
    EXPECT_EQ(rows.touched[0], 0u);

    // A real drag is no tap.
    drag({240, 370}, {0, 20});
    up({240, 390});
    EXPECT_EQ(rows.touched.size(), 1u);
}

TEST_F(KVTableViewTest, EachTouchStartsItsOwnDeadZone)
{
    drag({240, 250}, {0, 9});
    up({240, 259});
    // Another nine points: would be eighteen if the movement carried over.
    drag({240, 250}, {0, 9});
    EXPECT_EQ(table->getContentOffset(), top);
    EXPECT_FLOAT_EQ(table->getAccumulatedMovement().y, -9);
    up({240, 259});
}

} // namespace
