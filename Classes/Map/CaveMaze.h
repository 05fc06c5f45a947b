#pragma once
// The cave maze's rules, apart from its nodes: a 5 x 10 grid of cells numbered 1 to 50 row by
// row from the top, four exits, four boxes placed by the server, a figure that starts on exit
// cell 3 with 15 steps. Each step enters a neighbour cell, collects its box and may end on an
// exit; the cells entered make the road the server is sent.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class CaveMaze {
public:
    enum CellType { kEmpty = 0, kExit = 1, kCoinBox = 11, kBullionBox = 12, kCardBox = 21, kElementBox = 31 };
    // The arrow directions, by the code the arrows' tags carry (tag - 100).
    enum Direction { kUp = 1, kRight = 2, kDown = 3, kLeft = 4 };
    enum class Box { None, Gold, Card, Element };

    static constexpr int kColumns = 5;
    static constexpr int kRows = 10;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kStartCell = 3;
    static constexpr int kSteps = 15;
    static constexpr float kCellSize = 74;
    static constexpr int kBoxKinds = 4;

    CaveMaze();

    // The lower left corner of cell n in design points.
    static eng::Point cellOrigin(int cell);
    static bool isExitCell(int cell);
    // The neighbour of `cell` in `direction`, or 0 off the grid.
    static int neighbour(int cell, int direction);
    // The facing code of the figure's frames for a direction (up 2, right 1, down 3, left 4).
    static int facing(int direction);

    // Places the coin, bullion, card and element boxes, in this order, on the listed cells.
    // A number outside 1..50 places no box; a short list places what it holds. Answers the
    // number of boxes placed.
    int placeBoxes(const std::vector<int>& cells);

    struct Arrival {
        int cell = 0;
        int type = kEmpty;  // the cell's type before the step collected it
        Box box = Box::None;
        bool exit = false;
        bool outOfSteps = false;  // no exit reached and no step left
    };
    // One step: a box on the cell entered is collected (the cell becomes empty). False, and
    // nothing changes, when the direction leads off the grid or no step is left.
    bool step(int direction, Arrival* arrival);

    int typeAt(int cell) const;
    int currentCell() const { return current_; }
    int lastDirection() const { return lastDirection_; }
    int stepsLeft() const { return stepsLeft_; }
    int goldBoxes() const { return goldBoxes_; }
    int cardBoxes() const { return cardBoxes_; }
    int elementBoxes() const { return elementBoxes_; }
    bool anyBox() const { return goldBoxes_ + cardBoxes_ + elementBoxes_ > 0; }
    const std::vector<int>& road() const { return road_; }
    // The road as the server takes it: the cell numbers joined by ",".
    std::string roadText() const;

private:
    std::vector<int> types_;
    int current_ = kStartCell;
    int lastDirection_ = kDown;
    int stepsLeft_ = kSteps;
    int goldBoxes_ = 0;
    int cardBoxes_ = 0;
    int elementBoxes_ = 0;
    std::vector<int> road_;
};
