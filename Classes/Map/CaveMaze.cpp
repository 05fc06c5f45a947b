/*
 * Keeps the state of one walk through the maze: the type of each cell, the figure's place, the
 * steps left, the boxes collected and the road. The constructor marks the exits, boxes are then
 * placed on top, and each accepted step updates all of this together. Cell numbers start at 1
 * while the type list starts at 0, hence the cell - 1 in each access.
 */
#include "Map/CaveMaze.h"

namespace {
constexpr int kExits[] = {3, 21, 25, 48};
// The order matters: the position in the list of cells picks the box type.
constexpr int kBoxTypes[CaveMaze::kBoxKinds] = {CaveMaze::kCoinBox, CaveMaze::kBullionBox, CaveMaze::kCardBox,
                                                 CaveMaze::kElementBox};
constexpr float kFirstX = 135, kTopY = 691;
}  // namespace

CaveMaze::CaveMaze() : types_(kCells, kEmpty) {
    for (const int exit : kExits) types_[exit - 1] = kExit;
}

eng::Point CaveMaze::cellOrigin(int cell) {
    // Cell 8 gives column 2 and row 1, so its corner is (135 + 148, 691 - 74) = (283, 617).
    const int column = (cell - 1) % kColumns;
    const int row = (cell - 1) / kColumns;
    return {kFirstX + kCellSize * static_cast<float>(column), kTopY - kCellSize * static_cast<float>(row)};
}

bool CaveMaze::isExitCell(int cell) {
    for (const int exit : kExits)
        if (exit == cell) return true;
    return false;
}

int CaveMaze::neighbour(int cell, int direction) {
    if (cell < 1 || cell > kCells) return 0;
    switch (direction) {
        case kUp: return cell > kColumns ? cell - kColumns : 0;
        case kDown: return cell <= kCells - kColumns ? cell + kColumns : 0;
        // The last column holds multiples of 5, so cell 5 has no right neighbour, and cell 6 has
        // no left one.
        case kRight: return cell % kColumns != 0 ? cell + 1 : 0;
        case kLeft: return (cell - 1) % kColumns != 0 ? cell - 1 : 0;
        default: return 0;
    }
}

int CaveMaze::facing(int direction) {
    switch (direction) {
        case kUp: return 2;
        case kRight: return 1;
        default: return direction;
    }
}

int CaveMaze::placeBoxes(const std::vector<int>& cells) {
    int placed = 0;
    for (std::size_t k = 0; k < cells.size() && k < static_cast<std::size_t>(kBoxKinds); ++k) {
        const int cell = cells[k];
        // A skipped number still uses up its box type: {0, 7} puts the bullion box on cell 7 and
        // answers 1.
        if (cell < 1 || cell > kCells) continue;
        types_[static_cast<std::size_t>(cell - 1)] = kBoxTypes[k];
        ++placed;
    }
    return placed;
}

int CaveMaze::typeAt(int cell) const {
    return cell >= 1 && cell <= kCells ? types_[static_cast<std::size_t>(cell - 1)] : kEmpty;
}

bool CaveMaze::step(int direction, Arrival* arrival) {
    const int next = neighbour(current_, direction);
    // Checked before anything is written, so a refused step also leaves the last direction as it
    // was.
    if (next == 0 || stepsLeft_ <= 0) return false;
    lastDirection_ = direction;
    current_ = next;
    --stepsLeft_;
    road_.push_back(next);
    Arrival result;
    result.cell = next;
    // A reference, because the cell is emptied below; the arrival gets its copy of the type first.
    int& type = types_[static_cast<std::size_t>(next - 1)];
    result.type = type;
    // The tests run from the highest code down, so the bullion box, 12, counts as gold together
    // with the coin box, 11.
    if (type >= kElementBox) {
        result.box = Box::Element;
        ++elementBoxes_;
    } else if (type >= kCardBox) {
        result.box = Box::Card;
        ++cardBoxes_;
    } else if (type >= kCoinBox) {
        result.box = Box::Gold;
        ++goldBoxes_;
    } else if (type == kExit) {
        result.exit = true;
    }
    // Only boxes are cleared; an exit keeps its type and can be entered again.
    if (result.box != Box::None) type = kEmpty;
    // The exit comes first: reaching one with the last step is a success.
    result.outOfSteps = !result.exit && stepsLeft_ == 0;
    if (arrival) *arrival = result;
    return true;
}

std::string CaveMaze::roadText() const {
    std::string text;
    for (const int cell : road_) {
        if (!text.empty()) text += ",";
        text += std::to_string(cell);
    }
    return text;
}
