#pragma once
// What a table view tells its owner, besides the scroll view's own reports.
#include "engine/ui/ScrollViewDelegate.h"

namespace eng {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap (a touch that did not drag) was released over the cell.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    // The cell leaves the view and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
};

}  // namespace eng
