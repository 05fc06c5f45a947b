/*
 * Converts the server's walk and dice replies into plain steps, runs and faces, and keeps the
 * counters of treasures in use. fromReply builds the steps, which can go into an engine array and
 * back, be grouped into runs of one direction, or be searched for boundary stones. The two
 * treasure methods change the caller's array in place, removing an entry once its counter is used
 * up.
 */
#include "Map/WalkPlan.h"

#include <algorithm>

#include "Map/SquareEventRules.h"
#include "Other/DiceTreasureRule.h"
#include "engine/base/Log.h"

namespace {
constexpr int kMaxDice = 3;
constexpr int kLowestFace = 1;
constexpr int kHighestFace = 6;
}  // namespace

std::vector<WalkStep> WalkPlan::fromReply(const eng::Array* dirs, const eng::Array* poss) {
    const std::size_t dirCount = dirs ? dirs->count() : 0;
    const std::size_t posCount = poss ? poss->count() : 0;
    if (dirCount != posCount) {
        eng::log("行走步数不一致: dirs %zu 个, poss %zu 个, 多出的步子不走", dirCount, posCount);
    }
    // The shorter list sets the length: 5 directions with 4 positions give 4 steps, so each step
    // has both values.
    std::vector<WalkStep> steps(std::min(dirCount, posCount));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].dir = eng::readInt(dirs->objectAtIndex(i));
        steps[i].pos = eng::readInt(poss->objectAtIndex(i));
    }
    return steps;
}

eng::Array* WalkPlan::toStepArray(const std::vector<WalkStep>& steps) {
    eng::Array* array = eng::Array::create();
    for (const WalkStep& step : steps) {
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setDouble(step.dir, "dir");
        entry->setDouble(step.pos, "pos");
        array->addObject(entry);
    }
    return array;
}

std::vector<WalkStep> WalkPlan::fromStepArray(const eng::Array* steps) {
    std::vector<WalkStep> out;
    if (!steps) return out;
    for (const auto& object : *steps) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
        // A bad entry is skipped, not replaced by zeros, so the result can be shorter than the
        // input.
        if (!entry || !entry->hasKey("dir") || !entry->hasKey("pos")) {
            eng::log("步子缺少 dir 或 pos, 不走");
            continue;
        }
        out.push_back(WalkStep{entry->intForKey("dir"), entry->intForKey("pos")});
    }
    return out;
}

std::vector<WalkRun> WalkPlan::runs(const std::vector<WalkStep>& steps) {
    std::vector<WalkRun> out;
    for (const WalkStep& step : steps) {
        // A run starts at 0 steps because the next line counts the current step for new and old
        // runs alike. Directions 1, 1, 2 at positions 10, 11, 21 become a run of 2 ending at 11
        // and a run of 1 ending at 21.
        if (out.empty() || out.back().dir != step.dir) out.push_back(WalkRun{step.dir, 0, step.pos});
        ++out.back().steps;
        out.back().endPos = step.pos;
    }
    return out;
}

bool WalkPlan::isBoundaryStone(int position) { return SquareEventRules::isBoundaryStone(position); }

std::vector<int> WalkPlan::boundaryStoneSteps(const std::vector<WalkStep>& steps) {
    std::vector<int> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Step numbers start at 1, so a stone on the first square reached is reported as 1.
        if (isBoundaryStone(steps[i].pos)) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

DiceFaces WalkPlan::faces(const eng::Array* randoms) {
    int face[kMaxDice] = {0, 0, 0};
    const std::size_t count = randoms ? randoms->count() : 0;
    if (count == 0) eng::log("骰子点数为空");
    if (count > static_cast<std::size_t>(kMaxDice)) eng::log("骰子多于 %d 个, 多出的不掷", kMaxDice);
    for (std::size_t i = 0; i < count && i < static_cast<std::size_t>(kMaxDice); ++i) {
        const int value = eng::readInt(randoms->objectAtIndex(i));
        if (value < kLowestFace || value > kHighestFace) {
            eng::log("骰子点数 %d 不在 1..6, 这个骰子和其后的不掷", value);
            // Stops at the first bad value, so the faces used are always the leading ones: 4, 7, 3
            // gives 4, 0, 0.
            break;
        }
        face[i] = value;
    }
    return DiceFaces{face[0], face[1], face[2]};
}

int WalkPlan::opposite(int direction) {
    switch (direction) {
        case 1: return 4;
        case 4: return 1;
        case 2: return 3;
        case 3: return 2;
        default: return 0;
    }
}

namespace {
// Returns a signed index so that -1 can mean no match or no array. Callers must test for it before
// casting back to an unsigned index.
long firstEntryOf(const eng::Array* inUse, bool (*matches)(int)) {
    if (!inUse) return -1;
    for (std::size_t i = 0; i < inUse->count(); ++i) {
        const auto* entry = inUse->at<eng::Dictionary>(i);
        if (entry && matches(entry->intForKey("treasureId"))) return static_cast<long>(i);
    }
    return -1;
}
bool isStepTreasure(int id) { return id == WalkPlan::kStepTreasure; }
bool isDiceTreasure(int id) { return DiceTreasureRule::isDiceTreasure(id); }
}  // namespace

// Returns true while the treasure still has steps left. With 10 in the counter, walking 4 stores 6
// and returns true, while walking 10 or more removes the entry and returns false. `stepsBefore`
// gets the old counter, or 0 when no such treasure is in use.
bool WalkPlan::walkStepTreasure(eng::Array* inUse, int steps, int* stepsBefore) {
    const long index = firstEntryOf(inUse, isStepTreasure);
    if (stepsBefore) *stepsBefore = 0;
    if (index < 0) return false;
    auto* entry = inUse->at<eng::Dictionary>(static_cast<std::size_t>(index));
    const int before = entry->intForKey("steps");
    if (stepsBefore) *stepsBefore = before;
    if (before - steps > 0) {
        entry->setDouble(before - steps, "steps");
        return true;
    }
    inUse->removeObjectAtIndex(static_cast<std::size_t>(index));
    return false;
}

bool WalkPlan::countDownDiceTreasure(eng::Array* inUse, bool rewardClosed, bool thrown) {
    const long index = firstEntryOf(inUse, isDiceTreasure);
    if (index < 0) return false;
    auto* entry = inUse->at<eng::Dictionary>(static_cast<std::size_t>(index));
    // A closed reward takes one off, and a die not thrown gives one back. From 1, closed and
    // thrown leaves 0, which removes the entry and returns true; closed but not thrown leaves 1,
    // and the entry stays.
    const int left = entry->intForKey("steps") - (rewardClosed ? 1 : 0) + (thrown ? 0 : 1);
    if (left > 0) {
        entry->setDouble(left, "steps");
        return false;
    }
    inUse->removeObjectAtIndex(static_cast<std::size_t>(index));
    return true;
}
