/*
 * Shows a long list of cells while holding only those that overlap the view. reloadData() turns
 * the data source's cell sizes into running distances in positions_, sizes the container from them
 * and lays out the visible band; later scrolling comes in through onContentMoved() and repeats
 * only the layout. Cells circulate between cellsUsed_ and cellsFreed_: recycle() takes one out of
 * the container, dequeueCell() offers it to the data source, and placeCell() puts the returned
 * cell back in. The touch handlers add highlight and tap reports on top of the scroll view's own
 * handling.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/core/Touch.h"

namespace eng {

namespace {

// Keeps a cell that merely touches the band's far edge out of view.
constexpr float kEdgeSlack = 1e-3f;

}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    // The table is not autoreleased yet, so a failed init must delete it directly.
    if (!table->init(dataSource, viewSize)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!initWithViewSize(viewSize, nullptr)) return false;
    setDirection(ScrollViewDirection::Vertical);
    // No cells are requested here: positions_ stays empty, and the table with it, until
    // reloadData() runs.
    setDataSource(dataSource);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = InterfaceRef<TableViewDelegate>(delegate);
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // Once loaded, positions_ holds at least its leading 0, even for no cells, so empty means
    // never loaded or loaded without a source. Placed cells depend on the order and must be laid
    // out again.
    if (!positions_.empty()) reloadData();
}

// ---- Cells ----

void TableView::reloadData() {
    KeepAlive alive(this);
    // Iterates over a copy, because recycle() erases from cellsUsed_.
    const auto used = cellsUsed_;
    for (const auto& cell : used) recycle(cell.get());
    updateCellPositions();
    updateContentSize();
    layoutVisibleCells();
}

void TableView::updateCellPositions() {
    positions_.clear();
    TableViewDataSource* source = dataSource_.get();
    if (!source) return;
    const unsigned count = source->numberOfCellsInTableView(this);
    positions_.reserve(count + 1);
    float at = 0;
    // Running sums with one entry more than there are cells: sizes 40, 60 and 50 give 0, 40, 100,
    // 150. Sizes must not be negative, since indexAtDistance() searches this list as sorted.
    positions_.push_back(at);
    for (unsigned i = 0; i < count; ++i) {
        const Size size = source->tableCellSizeForIndex(this, i);
        at += isVertical() ? size.height : size.width;
        positions_.push_back(at);
    }
}

void TableView::updateContentSize() {
    const Size view = getViewSize();
    setContainerSize(isVertical() ? Size(view.width, totalLength()) : Size(totalLength(), view.height));
    if (isVertical() && fillOrder_ == TableViewFillOrder::TopDown) {
        setContentOffset(Point(0, minContainerOffset().y));  // cell 0 at the top of the view
    } else {
        // In bottom-up and horizontal tables cell 0 sits at the container's origin, so they open
        // at the opposite end of the offset range.
        setContentOffset(maxContainerOffset());
    }
}

Point TableView::offsetFromIndex(unsigned idx) const {
    if (idx >= cellCount()) return {};
    if (!isVertical()) return Point(positions_[idx], 0);
    // Positions count from the top but y grows upwards, so the cell's far edge gives its origin:
    // with positions 0, 40, 100, 150, cell 0 lands at y 110 and cell 2 at y 0.
    if (fillOrder_ == TableViewFillOrder::TopDown) return Point(0, totalLength() - positions_[idx + 1]);
    return Point(0, positions_[idx]);
}

float TableView::distanceOf(const Point& p) const {
    if (!isVertical()) return p.x;
    return fillOrder_ == TableViewFillOrder::TopDown ? totalLength() - p.y : p.y;
}

unsigned TableView::indexAtDistance(float distance) const {
    // Finds the first position beyond the distance and steps back one. With 0, 40, 100, 150,
    // distance 40 gives cell 1, so a shared edge belongs to the later cell; 150 is clamped to cell
    // 2. An empty table also yields 0, so callers check cellCount() first.
    const auto it = std::upper_bound(positions_.begin(), positions_.end(), distance);
    const long idx = static_cast<long>(it - positions_.begin()) - 1;
    return static_cast<unsigned>(std::max(0L, std::min(idx, static_cast<long>(cellCount()) - 1)));
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const auto& cell : cellsUsed_) {
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = cellsFreed_.front();
    cellsFreed_.pop_front();
    // The cell still carries its former contents, as reset() clears only the index; the data
    // source has to fill it anew.
    cell->retain();
    cell->autorelease();  // alive until the data source hands it back
    return cell.get();
}

void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    // The delegate is told first, while the cell still has its index and parent.
    if (auto* d = tableDelegate_.get()) d->tableCellWillRecycle(this, cell);
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), keep), cellsUsed_.end());
    // A cell recycled during a touch can no longer be reported as tapped on release.
    if (touchedCell_ == keep) touchedCell_.reset();
    cell->removeFromParentAndCleanup(true);
    cell->reset();
    cellsFreed_.push_back(keep);
}

void TableView::placeCell(TableViewCell* cell, unsigned idx) {
    RefPtr<TableViewCell> keep(cell);
    // The cell may be new, queued or already shown; dropping it from both lists first keeps it
    // from being listed twice.
    cellsFreed_.erase(std::remove(cellsFreed_.begin(), cellsFreed_.end(), keep), cellsFreed_.end());
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), keep), cellsUsed_.end());
    cell->setIdx(idx);
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != container_) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        container_->addChild(cell);
    }
    // Inserting before the first higher index keeps the list ordered: 4 goes between 3 and 5.
    const auto at = std::find_if(cellsUsed_.begin(), cellsUsed_.end(),
                                 [idx](const RefPtr<TableViewCell>& c) { return c->getIdx() > idx; });
    cellsUsed_.insert(at, keep);
}

void TableView::updateCellAtIndex(unsigned idx) {
    TableViewDataSource* source = dataSource_.get();
    if (!source || idx >= cellCount()) return;
    KeepAlive alive(this);
    // Recycling first lets the data source dequeue this very cell. Sizes are not asked for again,
    // so a changed size needs reloadData().
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    if (TableViewCell* cell = source->tableCellAtIndex(this, idx)) placeCell(cell, idx);
}

void TableView::onContentMoved() { layoutVisibleCells(); }

void TableView::layoutVisibleCells() {
    TableViewDataSource* source = dataSource_.get();
    // Delegate and data source calls below may move the content and lead back here; laying_ makes
    // such a nested call return at once.
    if (laying_ || !source || !container_) return;
    laying_ = true;
    KeepAlive alive(this);

    // The band of the content in view, as distances along the fill axis.
    const Point offset = getContentOffset();
    const float scale = getZoomScale();
    const Size view = getViewSize();
    const Point low(-offset.x / scale, -offset.y / scale);
    const Point high(low.x + view.width / scale, low.y + view.height / scale);
    float from = distanceOf(low), to = distanceOf(high);
    // Top-down distances run against y, so the lower corner is the farther one and the ends must
    // be swapped.
    if (from > to) std::swap(from, to);
    const bool anyVisible = cellCount() > 0 && to > 0 && from < totalLength();
    const unsigned first = anyVisible ? indexAtDistance(std::max(0.0f, from)) : 1;
    // With positions 0, 40, 100, 150 and a band from 0 to 100, the slack looks up 99.999 and ends
    // at cell 1; exactly 100 would bring in cell 2. When nothing is visible, first 1 and last 0
    // put every index outside the range, so all cells are recycled.
    const unsigned last = anyVisible ? indexAtDistance(std::min(totalLength(), to) - kEdgeSlack) : 0;

    const auto used = cellsUsed_;
    for (const auto& cell : used) {
        // Cells leave before new ones are requested, so the data source can reuse them in the same
        // pass.
        if (cell->getIdx() < first || cell->getIdx() > last) recycle(cell.get());
    }
    for (unsigned idx = first; anyVisible && idx <= last; ++idx) {
        if (cellAtIndex(idx)) continue;
        // A null cell leaves a gap, and the next layout asks for that index again.
        if (TableViewCell* cell = source->tableCellAtIndex(this, idx)) placeCell(cell, idx);
    }
    laying_ = false;
}

// ---- Touch ----

TableViewCell* TableView::cellUnderTouch(const Touch* touch) const {
    if (!container_ || cellCount() == 0 || !getViewRect().containsPoint(touch->getLocation())) return nullptr;
    const float distance = distanceOf(container_->convertToNodeSpace(touch->getLocation()));
    // indexAtDistance() clamps, so without this check a touch beyond the content would hit the
    // first or last cell.
    if (distance < 0 || distance >= totalLength()) return nullptr;
    return cellAtIndex(indexAtDistance(distance));
}

void TableView::clearHighlight() {
    if (!touchedCell_) return;
    RefPtr<TableViewCell> cell = touchedCell_;
    // Cleared before the callback, so a nested call finds nothing to report twice; the local
    // reference keeps the cell alive meanwhile.
    touchedCell_.reset();
    if (auto* d = tableDelegate_.get()) d->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch) {
    const bool claimed = ScrollView::onTouchBegan(touch);
    if (!claimed) return false;
    if (trackedTouchCount() == 1) {
        touchedCell_.reset(cellUnderTouch(touch));
        if (touchedCell_) {
            if (auto* d = tableDelegate_.get()) d->tableCellHighlight(this, touchedCell_.get());
        }
    } else {
        clearHighlight();  // a second finger makes it a pinch
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // Dropping the touched cell also means that a drag can't end as a tap, even if it returns to
    // the same cell.
    if (isTouchMoved()) clearHighlight();
}

void TableView::onTouchEnded(Touch* touch) {
    KeepAlive alive(this);
    RefPtr<TableViewCell> tapped;
    // The tap is decided before the base class handles the release, while the touch is still
    // tracked, and reported last, after the highlight is gone.
    if (isTracked(touch) && trackedTouchCount() == 1 && !isTouchMoved() && touchedCell_ &&
        cellUnderTouch(touch) == touchedCell_.get()) {
        tapped = touchedCell_;
    }
    clearHighlight();
    ScrollView::onTouchEnded(touch);
    if (tapped) {
        KeepAlive listener(tableDelegate_.object());
        if (auto* d = tableDelegate_.get()) d->tableCellTouched(this, tapped.get());
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    clearHighlight();
    ScrollView::onTouchCancelled(touch);
}

}  // namespace eng
