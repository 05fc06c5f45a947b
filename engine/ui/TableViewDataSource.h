#pragma once
// Where a table view gets its cells: how many, how large, and the cell of an index (which
// should come from TableView::dequeueCell when one is queued).
#include "engine/base/Geometry.h"

namespace eng {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    // Every cell's size unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView* table) { (void)table; return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { (void)idx; return cellSizeForTable(table); }
};

}  // namespace eng
