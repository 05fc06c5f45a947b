#include "PlacementAi.h"

#include <algorithm>

#include "Battle.h"
#include "ElementCounter.h"
#include "PlacementRating.h"
#include "RulesLog.h"
#include "SkillId.h"

namespace battle {
namespace {

const int kAdviserSkills[] = {70, 130, 140, 170, 180, 210, 430};
// A rating at or above this position is no answer (the rating answers 10 for none).
constexpr int kAnswerLimit = 5;
const char* const kArmyNames[] = {"", "cloud", "forward_army", "left_army", "mid_army", "right_army", "adviser_army"};

// One side's view of the boxes within one decision: what stands there already, and what the
// planner itself has filled so far (its placements take their box tags only when shown).
class Boxes {
public:
    Boxes(const Battle& battle, bool isUser) : battle_(battle), isUser_(isUser) {}
    int ownTag(int box) const { return isUser_ ? box : box + 10; }
    int enemyTag(int box) const { return isUser_ ? box + 10 : box; }
    bool enemyOccupied(int box) const { return battle_.cardAt(enemyTag(box)) != nullptr; }
    bool ownEmpty(int box) const { return !filled_[box] && battle_.cardAt(ownTag(box)) == nullptr; }
    void fill(int box) { filled_[box] = true; }

private:
    const Battle& battle_;
    bool isUser_;
    bool filled_[Battle::kBoxes + 1] = {};
};

}  // namespace

bool PlacementAi::isFlying(const BattleCard& card) { return card.flying || card.holds(SkillId::flying); }

bool PlacementAi::hasAdviserSkill(const BattleCard& card) {
    return std::any_of(std::begin(kAdviserSkills), std::end(kAdviserSkills), [&](int skill) { return card.holds(skill); });
}

int PlacementAi::countEmptyBox(const Battle& battle, bool isUser) const {
    const int fieldCards = static_cast<int>(battle.side(isUser).field.size());
    writeLog(log_, isUser ? "the user battleCard_arr have %d cards" : "the pc battleCard_arr have %d cards", fieldCards);
    int empty = Battle::kBoxes - fieldCards;
    for (int box : {2, 4, 5, 6})
        if (!battle.boxOpen(box)) empty -= 1;
    empty = std::max(empty, 0);
    writeLog(log_, "the empty box count = %d", empty);
    return empty;
}

void PlacementAi::chooseProject(Battle& battle, bool isUser) {
    std::vector<int> candidates = pickCandidates(battle, isUser);
    writeLog(log_, "************** go to embattle ***************");
    embattle(battle, candidates, isUser);
}

std::vector<int> PlacementAi::pickCandidates(Battle& battle, bool isUser) {
    writeLog(log_, "usingProp count = %d", static_cast<int>(battle.usedTreasures().size()));
    battle.reseed();
    projects_.clear();
    const int emptyBoxes = countEmptyBox(battle, isUser);
    writeLog(log_, "the round ,in battle_other have empty box are: %d", emptyBoxes);
    // Nothing below changes the hand: it is read in place.
    const std::vector<int>& hand = battle.side(isUser).hand;
    std::vector<int> candidates;
    if (hand.empty()) {
        writeLog(log_, "not cards in camp!");
    } else {
        std::vector<int>& costs = costs_;
        costs.clear();
        for (int instance : hand) costs.push_back(battle.card(instance)->cost);
        const int handSize = static_cast<int>(hand.size());
        for (int size = emptyBoxes; size >= 1; --size) {
            if (handSize < size) {
                writeLog(log_, "the camp only have %d cards,but you want to summon %d cards? are you kidding me?", handSize, size);
                continue;
            }
            projects_.combine(costs, size, battle.side(isUser).mp);
        }
        candidates = flyMode(battle, isUser) ? flyCandidates(battle, hand) : attackCandidates(battle, hand);
    }
    projects_.clear();
    return candidates;
}

bool PlacementAi::flyMode(const Battle& battle, bool isUser) const {
    return battle.side(isUser).field.size() == 5 && battle.cardAt(isUser ? 1 : 11) == nullptr;
}

// Only the cloud deck is left: every project's first flyer (each project is one card then).
std::vector<int> PlacementAi::flyCandidates(const Battle& battle, const std::vector<int>& hand) const {
    writeLog(log_, "In fly modern!");
    std::vector<int> candidates;
    for (int index = 0; index < projects_.count(); ++index) {
        const PlacementProject& project = projects_[index];
        for (int slot = 0; slot < project.count; ++slot) {
            const int instance = hand[static_cast<std::size_t>(project.positions[static_cast<std::size_t>(slot)])];
            if (isFlying(*battle.card(instance))) {
                candidates.push_back(instance);
                break;
            }
        }
    }
    return candidates;
}

// The project with the largest summed attack, the first found on a tie.
std::vector<int> PlacementAi::attackCandidates(const Battle& battle, const std::vector<int>& hand) const {
    writeLog(log_, "In attack modern!");
    if (projects_.count() == 0) return {};
    // Each hand card's attack, read once for all the projects that hold it.
    int attacks[PlacementProject::kSize] = {};
    for (std::size_t position = 0; position < hand.size() && position < PlacementProject::kSize; ++position)
        attacks[position] = battle.card(hand[position])->attack;
    int best = 0, bestScore = 0;
    for (int index = 0; index < projects_.count(); ++index) {
        const PlacementProject& project = projects_[index];
        int score = 0;
        for (int slot = 0; slot < project.count; ++slot) score += attacks[project.positions[static_cast<std::size_t>(slot)]];
        if (index == 0 || score > bestScore) {  // the first on a tie
            best = index;
            bestScore = score;
        }
    }
    writeLog(log_, "the max attack id is:%d", best);
    std::vector<int> candidates;
    candidates.reserve(static_cast<std::size_t>(projects_[best].count));
    const PlacementProject& project = projects_[best];
    for (int slot = 0; slot < project.count; ++slot)
        candidates.push_back(hand[static_cast<std::size_t>(project.positions[static_cast<std::size_t>(slot)])]);
    return candidates;
}

void PlacementAi::embattle(Battle& battle, std::vector<int>& candidates, bool isUser) {
    writeLog(log_, isUser ? "------------------------USER embattle----------------------------"
                          : "------------------------PC embattle----------------------------");
    Boxes boxes(battle, isUser);
    bool pending[Battle::kBoxes + 1] = {};
    const auto card = [&](std::size_t position) -> const BattleCard& { return *battle.card(candidates[position]); };
    const auto placeAt = [&](std::size_t position, int box) {
        if (position >= candidates.size() || !battle.place(isUser, candidates[position], box)) return false;
        boxes.fill(box);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(position));
        return true;
    };
    // The first candidate, in position order, that passes the test.
    const auto placeFirst = [&](int box, const auto& fits, const char* found, const char* missed) {
        for (std::size_t position = 0; position < candidates.size(); ++position) {
            if (fits(card(position))) {
                writeLog(log_, "%s", found);
                return placeAt(position, box);
            }
            if (missed) writeLog(log_, "%s", missed);
        }
        return false;
    };
    // The candidate with the largest value, the first on a tie.
    const auto placeLargest = [&](int box, const auto& value) {
        if (candidates.empty()) return false;
        std::size_t best = 0;
        for (std::size_t position = 1; position < candidates.size(); ++position)
            if (value(card(position)) > value(card(best))) best = position;  // the first on a tie
        return placeAt(best, box);
    };
    const auto rateAgainst = [&](int box) { return PlacementRating::embattleLogic(battle, candidates, boxes.enemyTag(box), log_); };

    // 1. An enemy on the cloud deck is answered by a flyer rated against it.
    pending[1] = true;
    if (boxes.enemyOccupied(1) && boxes.ownEmpty(1)) {
        const int answer = rateAgainst(1);
        if (answer < kAnswerLimit && !candidates.empty()) {
            if (isFlying(card(static_cast<std::size_t>(answer))))
                pending[1] = !placeAt(static_cast<std::size_t>(answer), 1);
            else
                writeLog(log_, "the card can't fly!");
        }
    }
    // 2. Every other enemy facing an empty box is answered by the best-rated candidate.
    for (int box = 2; box <= Battle::kBoxes; ++box) {
        pending[box] = true;
        if (!boxes.enemyOccupied(box) || !boxes.ownEmpty(box)) continue;
        writeLog(log_, "opposite %s have card,our %s is empty,check suit project for summon?", kArmyNames[box], kArmyNames[box]);
        const int answer = rateAgainst(box);
        if (answer >= kAnswerLimit || candidates.empty()) {
            writeLog(log_, box == 2 ? "the best project card is used,please check next one" : "the best project card is used");
            continue;
        }
        pending[box] = !placeAt(static_cast<std::size_t>(answer), box);
    }
    const auto freeBox = [&](int box) { return pending[box] && boxes.ownEmpty(box); };
    const auto freeOpenBox = [&](int box) { return freeBox(box) && battle.boxOpen(box); };

    // 3. The cloud deck takes the first flyer.
    if (freeBox(1)) {
        writeLog(log_, "opposite cloud is empty,our cloud is empty too,check the each card can fly?");
        placeFirst(1, isFlying, "have one card can fly!", "the card can't fly!");
    }
    // 4. The forward box takes the strongest attacker.
    if (freeOpenBox(2)) {
        writeLog(log_, "opposite forward_army is empty,our forward_army is empty too,check max attack card for summon?");
        placeLargest(2, [](const BattleCard& c) { return c.attack; });
    }
    // 5. The mid box takes the toughest card.
    if (freeOpenBox(4)) {
        writeLog(log_, "opposite mid_army is empty,our mid_army is empty too,check max hp card for summon?");
        placeLargest(4, [](const BattleCard& c) { return c.hp; });
    }
    // 6. The adviser box takes a card with an adviser skill.
    if (freeOpenBox(6)) {
        writeLog(log_, "opposite adviser_army is empty,our adviser_army is empty too,check whick card have adviserAdd  for summon?");
        placeFirst(6, hasAdviserSkill, "there a card have adviserAdd!", "there are not card have adviserAdd!");
    }
    // 7. The right box takes a card with ZuanDi.
    if (freeOpenBox(5)) {
        writeLog(log_, "opposite right_army is empty,our right_army is empty too,check card have soil skill for summon?");
        placeFirst(5, [](const BattleCard& c) { return c.holds(SkillId::zuanDi); }, "have a card have soil skill !", nullptr);
    }
    // 8-10. Whatever is left: left, right, adviser.
    const auto any = [](const BattleCard&) { return true; };
    if (freeBox(3)) {
        writeLog(log_, "opposite left_army is empty,our left_army is empty too,check still have card for summon?");
        placeFirst(3, any, "still have card for left_army !", nullptr);
    }
    if (freeOpenBox(5)) {
        writeLog(log_, "opposite right_army is empty,our right_army is empty too,check still have card for summon?");
        placeFirst(5, any, "still have card for right_army !", nullptr);
    }
    if (freeOpenBox(6)) {
        writeLog(log_, "opposite adviser_army is empty,our adviser_army is empty too,check still have card for summon?");
        placeFirst(6, any, "still have card for adviser_army !", nullptr);
    }
    if (battle.side(isUser).mp < 0) writeLog(log_, "IT IS WRONG!!!");
}

}  // namespace battle
