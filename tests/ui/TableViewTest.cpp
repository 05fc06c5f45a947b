// The table view: only visible cells exist, scrolled-out cells are reused, reload asks the
// data source again, fill orders, and taps on cells.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TableView.h"
#include "UiFixture.h"

using namespace eng;

namespace {

// Rows of 50 points; counts the cells it had to make and the ones it reused.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return Size(200, 50); }
    // Asks the queue first and makes a cell only when it gets null, so the two counters add up to
    // the number of requests. The index is not used: the table itself numbers the cells.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        cell->setContentSize(Size(200, 50));
        return cell;
    }
    // Stores the index and not the pointer, since a cell may later stand for another row.
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    unsigned count = 100;
    int made = 0;
    int reused = 0;
    std::vector<unsigned> touched;
};

class TableViewTest : public uitest::UiTest {
protected:
    // The fill order is set before reloadData, so the first layout already follows it. The table
    // stays at the scene's origin, which lets the tap tests use window points as view points.
    TableView* makeTable(TableViewFillOrder order) {
        auto* table = TableView::create(&rows, Size(200, 200));
        table->setVerticalFillOrder(order);
        table->setDelegate(&rows);
        scene()->addChild(table);
        table->reloadData();
        return table;
    }
    // cellAtIndex gives null for a row without a live cell. Probing upwards makes the result
    // sorted whatever order the table keeps its cells in; the bound of 100 matches the default row
    // count.
    static std::vector<unsigned> shownIndices(const TableView* table) {
        std::vector<unsigned> indices;
        for (unsigned i = 0; i < 100; ++i) {
            if (table->cellAtIndex(i)) indices.push_back(i);
        }
        return indices;
    }
    // Serves as both data source and delegate. Each test gets a new fixture, so the counters start
    // at zero.
    Rows rows;
};

TEST_F(TableViewTest, TopDownShowsTheFirstCellsAtTheTopAndReusesScrolledOutOnes) {
    TableView* table = makeTable(TableViewFillOrder::TopDown);
    EXPECT_EQ(table->getContainerSize(), Size(200, 5000));
    // 200 - 5000 = -4800 brings the top of the container into view, and cell 0 sits at 5000 - 50 =
    // 4950.
    EXPECT_EQ(table->getContentOffset(), Point(0, -4800));
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 4950));
    EXPECT_EQ(rows.made, 4);

    // The view now covers container y 4700 to 4900. Rows 0 and 1 go to the queue and come back as
    // rows 4 and 5, so nothing new is made.
    table->setContentOffset(Point(0, -4700));  // two rows further down the list
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{2, 3, 4, 5}));
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(rows.reused, 2);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);

    // The view covers 4725 to 4925, cutting rows 1 and 5 in half. All four cells are in use, so a
    // fifth has to be made.
    table->setContentOffset(Point(0, -4725));  // half rows at both edges: five cells
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rows.made, 5);
}

TEST_F(TableViewTest, ReloadAsksTheDataSourceAgainAndKeepsTheCells) {
    TableView* table = makeTable(TableViewFillOrder::TopDown);
    table->setContentOffset(Point(0, -2000));
    const int madeBefore = rows.made;
    rows.count = 3;
    // A changed count has no effect until the reload, which sends the live cells to the queue
    // before asking for new ones.
    table->reloadData();
    EXPECT_EQ(table->getContainerSize(), Size(200, 150));
    EXPECT_EQ(table->getContentOffset(), Point(0, 50));  // a short list sits at the top
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(rows.made, madeBefore);  // all three came from the queue
    // Every cell made is either in use or queued, so three fewer than the total are waiting.
    EXPECT_EQ(table->queuedCellCount(), static_cast<std::size_t>(madeBefore) - 3);

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shownIndices(table).empty());
    EXPECT_EQ(table->usedCellCount(), 0u);
}

TEST_F(TableViewTest, BottomUpPutsCellZeroAtTheBottom) {
    TableView* table = makeTable(TableViewFillOrder::BottomUp);
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 0));
    // Cell i sits at 50 * i in this order, counted from the bottom.
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Point(0, 150));
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderItAndADragDoesNot) {
    makeTable(TableViewFillOrder::TopDown);
    TouchDispatcher& touch = director().touchDispatcher();
    touch.tap(Point(100, 180));  // the top row spans window y 150..200
    touch.tap(Point(100, 120));
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 1}));

    // Moves of 20 points each make this a drag, so lifting the finger over a cell adds no touch.
    touch.touchDown(1, Point(100, 20));
    touch.touchMove(1, Point(100, 40));
    touch.touchMove(1, Point(100, 60));
    touch.touchUp(1, Point(100, 60));
    EXPECT_EQ(rows.touched.size(), 2u);
}

TEST_F(TableViewTest, ADraggedTableRecyclesAsItScrolls) {
    TableView* table = makeTable(TableViewFillOrder::TopDown);
    TouchDispatcher& touch = director().touchDispatcher();
    touch.touchDown(1, Point(100, 20));
    // This step only starts the drag and does not scroll; the next one moves the offset by its
    // full 100, from -4800 to -4700.
    touch.touchMove(1, Point(100, 30));
    touch.touchMove(1, Point(100, 130));  // 100 up: rows 2..5 in view
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{2, 3, 4, 5}));
    touch.touchUp(1, Point(100, 130));
    // Enough frames for the glide to run on through more rows. A 200-point view meets at most five
    // 50-point rows, so five cells must do for the whole scroll.
    frames(300);
    EXPECT_LE(table->usedCellCount(), 5u);
    EXPECT_LE(rows.made, 5);
}

}  // namespace
