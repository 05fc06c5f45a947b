#pragma once
// One row (or column) of a table view; the data source fills it and the table places it.
#include "engine/core/Node.h"

namespace eng {

class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = ~0u;
    static TableViewCell* create() { return makeAutoreleased<TableViewCell>(); }
    const char* describe() const override { return "TableViewCell"; }
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets the index when the cell goes back to the reuse queue.
    void reset() { idx_ = kInvalidIndex; }

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace eng
