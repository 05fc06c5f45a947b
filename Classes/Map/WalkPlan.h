#pragma once
// The rules of one walk on the board, apart from the nodes that show it: the steps a dice or
// direction reply gives, their runs of one direction, the boundary stones passed, the die faces,
// and the countdowns of the treasures that a walk uses up (the step treasure 10 and the dice
// treasures 130 and 150).
#include <vector>

#include "engine/base/Values.h"

struct WalkStep {
    int dir = 0;  // RoadDirection of the step
    int pos = 0;  // RoadPosition reached by it
};

// Consecutive steps of one direction, walked as one move.
struct WalkRun {
    int dir = 0;
    int steps = 0;
    int endPos = 0;
};

struct DiceFaces {
    int d1 = 0, d2 = 0, d3 = 0;  // 0: the die is not thrown
    int total() const { return d1 + d2 + d3; }
};

class WalkPlan {
public:
    static constexpr float kSecondsPerStep = 0.4f;
    static constexpr float kStoneSecondsPerStep = 0.35f;
    static constexpr int kStepTreasure = 10;

    // The steps both lists give, index by index; entries beyond the shorter list are logged
    // and left out.
    static std::vector<WalkStep> fromReply(const eng::Array* dirs, const eng::Array* poss);
    // The step list as the map's walk takes it: dictionaries {"dir", "pos"}, and back.
    static eng::Array* toStepArray(const std::vector<WalkStep>& steps);
    static std::vector<WalkStep> fromStepArray(const eng::Array* steps);

    // A new run starts wherever the direction changes.
    static std::vector<WalkRun> runs(const std::vector<WalkStep>& steps);

    static bool isBoundaryStone(int position);
    // The 1-based indexes of the steps that reach a boundary stone.
    static std::vector<int> boundaryStoneSteps(const std::vector<WalkStep>& steps);
    // One stone's share of the walk's stone copper (integer division; 0 without stones).
    static int stoneShare(int copper, int stones) { return stones > 0 ? copper / stones : 0; }

    // The faces of "randoms": one to three dice; a face outside 1..6 ends the list there (logged).
    static DiceFaces faces(const eng::Array* randoms);

    static int opposite(int direction);

    // The step treasure 10 walks `steps` more: answers true while it stays in use (its steps
    // counted down), false when it was used up and taken out of the in-use list; *stepsBefore
    // gets its steps before this walk (0 when the list has no entry).
    static bool walkStepTreasure(eng::Array* inUse, int steps, int* stepsBefore);

    // The end of a walk counts the first dice treasure (130 or 150) of the in-use list down:
    // one move less while a reward popup has closed since (`rewardClosed`), one back when the
    // throw did not come from the dice (`thrown` clear). Answers true when the entry was used up
    // and taken out.
    static bool countDownDiceTreasure(eng::Array* inUse, bool rewardClosed, bool thrown);
};
