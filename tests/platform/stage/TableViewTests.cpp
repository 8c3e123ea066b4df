/*
 * Checks a table that keeps cells for the rows in sight and has a data source, here a list of
 * names, fill them. The same object serves as delegate and logs touches and recycled cells. Tests
 * change the names first and then call reload, remove, insert or update, since the table fetches
 * new contents during that call. Row 0 lies at the top while y runs upwards, so the list opens at
 * its lowest offset, 300 - 2000 = -1700, and a growing offset brings in later rows.
 */
#include "WidgetFixture.h"

#include "stage/TableView.h"
#include "stage/TableViewCell.h"
#include "stage/TableViewDataSource.h"
#include "stage/TableViewDelegate.h"
#include "stage/Touch.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using stage::Point;
using stage::RefPtr;
using stage::Size;
using stage::TableView;
using stage::TableViewCell;

// Rows are named; a cell shows its row's name in its user data slot's stand-in,
// the `row` field, set each time the data source fills it.
class RowCell : public TableViewCell {
    STAGE_CREATABLE
public:
    static RowCell* create() { return stage::create<RowCell>(); }
    std::string row;

protected:
    RowCell() = default;
    bool init() { return TableViewCell::init(); }
};

// Recycled cells go to a list of their own, so that touch tests can compare the journal exactly
// even when rows leave the table meanwhile.
class Rows : public stage::TableViewDataSource, public stage::TableViewDelegate {
public:
    std::vector<std::string> names;
    std::vector<float> heights; // per row; 100 when missing
    int made = 0;
    int reused = 0;
    std::vector<std::string> journal;
    std::function<void(TableView*, TableViewCell*)> onTouched;

    void fill(int count)
    {
        names.clear();
        for (int i = 0; i < count; ++i)
            names.push_back("row" + std::to_string(i));
    }

    unsigned numberOfCellsInTableView(TableView*) override { return unsigned(names.size()); }
    Size tableCellSizeForIndex(TableView*, unsigned idx) override
    {
        return {480, idx < heights.size() ? heights[idx] : 100.f};
    }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        // A null result means there is no cell to reuse, and the cast keeps it null. Casting to
        // RowCell holds because this source makes no other kind.
        auto* cell = static_cast<RowCell*>(table->dequeueCell());
        if (cell) {
            ++reused;
        } else {
            cell = RowCell::create();
            ++made;
        }
        // A reused cell still carries its former row's name and size, so both are set again. at()
        // throws if the table asks for a row past the end of the names.
        cell->row = names.at(idx);
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        return cell;
    }
    void tableCellTouched(TableView* table, TableViewCell* cell) override
    {
        // Logged before the callback runs, as that may delete the row and recycle the cell.
        journal.push_back("touched:" + name(cell));
        if (onTouched)
            onTouched(table, cell);
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { journal.push_back("highlight:" + name(cell)); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override
    {
        journal.push_back("unhighlight:" + name(cell));
    }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { recycled.push_back(name(cell)); }
    std::vector<std::string> recycled;

    static std::string name(TableViewCell* cell) { return static_cast<RowCell*>(cell)->row; }
};

class TableViewTest : public widgettest::WidgetTest {
protected:
    // A 480 x 300 table at (0, 100): three rows of 100 in sight.
    void SetUp() override
    {
        WidgetTest::SetUp();
        rows.fill(20);
        table = TableView::create(&rows, {480, 300});
        table->setDelegate(&rows);
        table->setPosition(0, 100);
        scene->addChild(table);
        table->reloadData();
    }
    void TearDown() override
    {
        table = nullptr;
        WidgetTest::TearDown();
    }

    std::vector<std::string> liveRows() const
    {
        std::vector<std::string> names;
        for (TableViewCell* cell : table->getLiveCells())
            names.push_back(Rows::name(cell));
        return names;
    }
    // The cell's top edge on the screen.
    float screenTop(TableViewCell* cell) const
    {
        return cell->convertToWorldSpace({0, cell->getContentSize().height}).y;
    }
    void scrollDownBy(float points) { table->setContentOffset(table->getContentOffset() + Point(0, points)); }

    Rows rows;
    RefPtr<TableView> table;
};

using Names = std::vector<std::string>;

TEST_F(TableViewTest, RowZeroIsAtTheTopAndOnlyRowsInSightHaveCells)
{
    rows.recycled.clear();
    table->reloadData();
    EXPECT_EQ(rows.recycled, (Names{"row0", "row1", "row2"})) << "a reload recycles every cell first";
    rows.recycled.clear();
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(480, 2000));
    EXPECT_EQ(table->getContentOffset(), Point(0, -1700)) << "opened at the top";
    EXPECT_EQ(liveRows(), (Names{"row0", "row1", "row2"}));
    TableViewCell* c0 = table->cellAtIndex(0);
    TableViewCell* c1 = table->cellAtIndex(1);
    TableViewCell* c2 = table->cellAtIndex(2);
    ASSERT_TRUE(c0 && c1 && c2);
    EXPECT_EQ(c0->getIdx(), 0u);
    EXPECT_GT(c0->getPositionY(), c1->getPositionY());
    EXPECT_GT(c1->getPositionY(), c2->getPositionY());
    EXPECT_EQ(screenTop(c0), 400) << "row 0's top is the table's top";
    // Row 3's top is at y 100, right on the table's lower edge; touching the edge does not count
    // as being in sight.
    EXPECT_EQ(table->cellAtIndex(3), nullptr);

    scrollDownBy(50); // half of row 3 comes in, row 0 half out
    EXPECT_EQ(liveRows(), (Names{"row0", "row1", "row2", "row3"}));
    scrollDownBy(50);
    EXPECT_EQ(liveRows(), (Names{"row1", "row2", "row3"}));
    EXPECT_EQ(rows.recycled, (Names{"row0"}));
}

TEST_F(TableViewTest, ScrollingFarReusesAFewCells)
{
    for (int step = 0; step < 170; ++step) {
        scrollDownBy(10);
        // A window of 300 over rows of 100 meets four at most: after 50 points, two whole rows and
        // two halves.
        ASSERT_LE(table->liveCellCount(), 4u);
    }
    EXPECT_EQ(table->getContentOffset(), Point(0, 0)) << "at the bottom";
    EXPECT_EQ(liveRows(), (Names{"row17", "row18", "row19"}));
    EXPECT_LE(rows.made, 5);
    // The 20 rows are each filled at least once, and with at most 5 cells made, 15 or more of
    // those fills must be reuses.
    EXPECT_GE(rows.reused, 15);
    // A cell that was both live and queued would be counted twice and could push the sum above the
    // number made.
    EXPECT_LE(table->liveCellCount() + table->queuedCellCount(), size_t(rows.made));
    for (TableViewCell* cell : table->getLiveCells())
        EXPECT_EQ(cell->getParent(), table->getContainer());

    // And back to the top by a flick's worth of offsets at once.
    table->setContentOffset({0, -1700});
    EXPECT_EQ(liveRows(), (Names{"row0", "row1", "row2"}));
    EXPECT_LE(rows.made, 5);
}

TEST_F(TableViewTest, ReloadKeepsTheListWhereItWas)
{
    scrollDownBy(450); // row 4 half out at the top
    Point offset = table->getContentOffset();
    rows.names[5] = "five";
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), offset);
    EXPECT_EQ(Rows::name(table->cellAtIndex(5)), "five");

    // Rows added at the end: the rows in sight stay in sight.
    rows.fill(30);
    // The table keeps the distance scrolled from the top, not the raw offset. At 450 points down,
    // 30 rows need the offset 300 - 3000 + 450 = -2250, where 20 rows had -1250.
    Names before = {"row4", "row5", "row6", "row7"};
    table->reloadData();
    EXPECT_EQ(liveRows(), before);
    EXPECT_EQ(screenTop(table->cellAtIndex(5)), 400 + 50 - 100);

    // Fewer rows than the list was scrolled by: clamped to the new bottom.
    rows.fill(6);
    table->reloadData();
    // Six rows are 600 high and allow 300 points of scrolling; the 450 from before would give -300
    // + 450 = 150, past the limit of 0.
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    EXPECT_EQ(liveRows(), (Names{"row3", "row4", "row5"}));

    // Empty, then filled: the list starts at the top again.
    rows.fill(0);
    table->reloadData();
    // With no rows there is no place left to keep, so the ten rows filled in next do not inherit
    // the old scroll distance.
    EXPECT_EQ(table->liveCellCount(), 0u);
    rows.fill(10);
    table->reloadData();
    EXPECT_EQ(liveRows(), (Names{"row0", "row1", "row2"}));
    EXPECT_EQ(screenTop(table->cellAtIndex(0)), 400);
}

TEST_F(TableViewTest, FewRowsSitAtTheTop)
{
    rows.fill(2);
    table->reloadData();
    EXPECT_EQ(liveRows(), (Names{"row0", "row1"}));
    EXPECT_EQ(screenTop(table->cellAtIndex(0)), 400);
    EXPECT_EQ(screenTop(table->cellAtIndex(1)), 300);
}

TEST_F(TableViewTest, RemovingARowKeepsTheRowsAboveAndMovesTheOthersUp)
{
    scrollDownBy(100); // rows 1 to 3 in sight
    rows.recycled.clear();
    float topOfRow1 = screenTop(table->cellAtIndex(1));
    // Kept to check by identity that the table moves this cell to its new index and does not swap
    // it for another.
    TableViewCell* row3 = table->cellAtIndex(3);
    rows.names.erase(rows.names.begin() + 2);
    table->removeCellAtIndex(2);
    EXPECT_EQ(rows.recycled, (Names{"row2"}));
    EXPECT_EQ(table->getContainer()->getContentSize().height, 1900);
    // The content is 100 shorter, so holding row 1 still means raising the offset from -1600 to
    // -1500.
    EXPECT_EQ(screenTop(table->cellAtIndex(1)), topOfRow1);
    EXPECT_EQ(table->cellAtIndex(2), row3) << "row 3 moved up into row 2's place";
    EXPECT_EQ(row3->getIdx(), 2u);
    EXPECT_EQ(liveRows(), (Names{"row1", "row3", "row4"}));

    // The last row of a list scrolled to the bottom.
    table->setContentOffset({0, 0});
    rows.names.pop_back();
    // After pop_back the size, 18, is the index of the row just dropped. Keeping the rows above in
    // place would leave a gap below, so the offset stays at its limit and row 16 comes in at the
    // top.
    table->removeCellAtIndex(unsigned(rows.names.size()));
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    EXPECT_EQ(liveRows(), (Names{"row16", "row17", "row18"}));
}

TEST_F(TableViewTest, InsertingAndUpdatingRows)
{
    rows.names.insert(rows.names.begin() + 1, "new");
    table->insertCellAtIndex(1);
    EXPECT_EQ(liveRows(), (Names{"row0", "new", "row1"}));
    // The cell that showed row 1 is renumbered to 2, while the old row 2 is pushed out of sight.
    EXPECT_EQ(table->cellAtIndex(2)->getIdx(), 2u);
    EXPECT_EQ(table->numberOfCells(), 21u);

    rows.names[0] = "first";
    table->updateCellAtIndex(0);
    EXPECT_EQ(Rows::name(table->cellAtIndex(0)), "first");
    EXPECT_EQ(screenTop(table->cellAtIndex(0)), 400);
}

TEST_F(TableViewTest, RowsOfTheirOwnHeights)
{
    rows.heights = {50, 200, 30, 30};
    table->reloadData();
    // The rows end at 50, 250, 280 and 310 points from the top, so the 300 in sight cut into the
    // fourth.
    EXPECT_EQ(liveRows(), (Names{"row0", "row1", "row2", "row3"}));
    // A cell's position is its lower edge: 50 + 200 = 250 below the top of the content. A point 60
    // below the top falls between 50 and 250, hence in row 1.
    EXPECT_EQ(table->cellAtIndex(1)->getPositionY(), table->getContainer()->getContentSize().height - 250);
    EXPECT_EQ(table->indexFromOffset({10, table->getContainer()->getContentSize().height - 60}), 1u);
    table->scrollToCell(2, false);
    EXPECT_EQ(screenTop(table->cellAtIndex(2)), 400);
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
}

TEST_F(TableViewTest, HorizontalTablesStartAtTheLeft)
{
    RefPtr<TableView> strip = TableView::create(&rows, {300, 100});
    strip->setDirection(stage::ScrollView::Direction::Horizontal);
    rows.heights.clear();
    // The inherited tableCellAtIndex calls this override too, so the cells get the same 120 x 100
    // that the table uses for its layout.
    struct Wide : Rows {
        Size tableCellSizeForIndex(TableView*, unsigned) override { return {120, 100}; }
    } wide;
    wide.fill(5);
    strip->setDataSource(&wide);
    strip->reloadData();
    EXPECT_EQ(strip->getContainer()->getContentSize(), Size(600, 100));
    EXPECT_EQ(strip->getContentOffset(), Point(0, 0));
    // 300 / 120 = 2.5, so the third cell is half in sight.
    ASSERT_EQ(strip->liveCellCount(), 3u);
    EXPECT_EQ(strip->cellAtIndex(0)->getPosition(), Point(0, 0));
    EXPECT_EQ(strip->cellAtIndex(2)->getPosition(), Point(240, 0));
}

TEST_F(TableViewTest, TapTouchesTheRowAndADragDoesNot)
{
    // Row 1 is on screen from y 200 to 300.
    stage::Touch* tap = down({240, 250});
    EXPECT_EQ(rows.journal, (Names{"highlight:row1"}));
    move(tap, {243, 247}); // a tremble is still a tap
    up(tap);
    EXPECT_EQ(rows.journal, (Names{"highlight:row1", "unhighlight:row1", "touched:row1"}));

    rows.journal.clear();
    stage::Touch* drag = down({240, 250}, 1);
    move(drag, {240, 260});
    EXPECT_EQ(rows.journal, (Names{"highlight:row1", "unhighlight:row1"})) << "unhighlighted as the drag starts";
    move(drag, {240, 290});
    frames(20);
    up(drag);
    EXPECT_EQ(rows.journal, (Names{"highlight:row1", "unhighlight:row1"}));
    // The finger rose from 250 to 290, so the offset is -1700 + 40, with the first 10 points
    // included; the frames at rest before the release keep it from gliding on.
    EXPECT_EQ(table->getContentOffset(), Point(0, -1660));

    rows.journal.clear();
    // The list is still 40 points down: row 0 covers y 340 to 440 on screen, so 350 hits it.
    stage::Touch* cancelled = down({240, 350}, 2);
    cancel(cancelled);
    EXPECT_EQ(rows.journal, (Names{"highlight:row0", "unhighlight:row0"}));

    rows.journal.clear();
    up(down({240, 50}, 3)); // below the table
    EXPECT_TRUE(rows.journal.empty());
}

TEST_F(TableViewTest, TouchedRowMayBeDeletedAndTheListReloaded)
{
    // How the history deletes a row from its tap: remove the entry, remove the
    // cell, reload, put the remembered offset back within the bounds.
    scrollDownBy(300);
    rows.onTouched = [this](TableView* t, TableViewCell* cell) {
        // Index and offset are read before the removal, which recycles the cell and may shift the
        // offset.
        unsigned idx = cell->getIdx();
        Point remembered = t->getContentOffset();
        rows.names.erase(rows.names.begin() + idx);
        t->removeCellAtIndex(idx);
        t->reloadData();
        // A tap at the very top shows the need: -1700 is remembered, but 19 rows allow no less
        // than 300 - 1900 = -1600. Here -1400 is within the bounds and stays.
        if (remembered.y < t->minContainerOffset().y)
            remembered.y = t->minContainerOffset().y;
        t->setContentOffset(remembered);
    };
    up(down({240, 250})); // row 4
    EXPECT_EQ(rows.journal, (Names{"highlight:row4", "unhighlight:row4", "touched:row4"}));
    EXPECT_EQ(table->numberOfCells(), 19u);
    std::set<std::string> shown;
    for (const std::string& name : liveRows())
        shown.insert(name);
    EXPECT_EQ(shown.count("row4"), 0u);
    // Offsets count from the bottom, so with the same value row 5 stays where it was and the rows
    // above the gap come down by one: rows 2, 3 and 5 are in sight.
    EXPECT_EQ(table->getContentOffset(), Point(0, -1400));
}

} // namespace
