#pragma once
// A scroll view of cells in one column (vertical) or one row (horizontal). Only the cells
// that overlap the view exist in the container; a cell that scrolls out goes to the reuse
// queue, from which the data source takes it again through dequeueCell(). Vertical tables
// fill top-down (cell 0 at the top, shown first) or bottom-up (cell 0 at the bottom).
#include <deque>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace eng {

enum class TableViewFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init() override { return ScrollView::init(); }
    bool init(TableViewDataSource* dataSource, const Size& viewSize);
    const char* describe() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = InterfaceRef<TableViewDataSource>(dataSource); }
    TableViewDataSource* getDataSource() const { return dataSource_.get(); }
    // Also receives the scroll view's reports.
    using ScrollView::setDelegate;
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_.get(); }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything: every cell goes to the reuse queue, the
    // content is sized anew (a top-down table scrolls to its top) and the visible cells are made.
    void reloadData();
    // A queued cell for the data source to fill, or null.
    TableViewCell* dequeueCell();
    // The cell shown for the index, or null when it is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // Asks the data source again for one visible index.
    void updateCellAtIndex(unsigned idx);
    std::size_t usedCellCount() const { return cellsUsed_.size(); }
    std::size_t queuedCellCount() const { return cellsFreed_.size(); }
    // The origin of cell idx in the container.
    Point offsetFromIndex(unsigned idx) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void onContentMoved() override;

private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    void updateCellPositions();
    void updateContentSize();
    // Index of the cell at a distance along the fill axis (from the top for top-down tables).
    unsigned indexAtDistance(float distance) const;
    unsigned cellCount() const { return positions_.empty() ? 0 : static_cast<unsigned>(positions_.size() - 1); }
    float totalLength() const { return positions_.empty() ? 0 : positions_.back(); }
    // Distance along the fill axis of a container point (from the top for top-down tables).
    float distanceOf(const Point& containerPoint) const;
    void layoutVisibleCells();
    void recycle(TableViewCell* cell);
    void placeCell(TableViewCell* cell, unsigned idx);
    TableViewCell* cellUnderTouch(const Touch* touch) const;
    void clearHighlight();

    InterfaceRef<TableViewDataSource> dataSource_;
    InterfaceRef<TableViewDelegate> tableDelegate_;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::BottomUp;
    std::vector<float> positions_;                 // cell i spans positions_[i]..positions_[i+1]
    std::vector<RefPtr<TableViewCell>> cellsUsed_;  // in index order
    std::deque<RefPtr<TableViewCell>> cellsFreed_;
    RefPtr<TableViewCell> touchedCell_;
    bool laying_ = false;
};

}  // namespace eng
