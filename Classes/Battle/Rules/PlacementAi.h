#pragma once
// The computer's placement planner, which also plays the own side in auto and skip mode. It
// decides in two stages: it picks a combination of hand cards the hero's MP pays for (the
// strongest summed attack, or a flyer when only the cloud deck is left), then places the
// picked cards box by box: an answer to each enemy card facing an empty box first, then the
// cloud deck, the strongest attacker forward, the toughest card mid, an adviser, a ZuanDi card
// right, and whatever is left. Every placement goes through Battle::place, which queues its
// record for the placement playback.
#include <vector>

#include "PlacementPolicy.h"
#include "PlacementProjects.h"

namespace battle {

class RulesLog;
struct BattleCard;

class PlacementAi : public PlacementPolicy {
public:
    explicit PlacementAi(RulesLog* log = nullptr) : log_(log) {}

    void plan(Battle& battle, bool isUser) override { chooseProject(battle, isUser); }

    // Both stages for one side, from the side's hand as it stands now.
    void chooseProject(Battle& battle, bool isUser);
    // Places the candidates (instance ids, in order) box by box; placed ones leave the list.
    void embattle(Battle& battle, std::vector<int>& candidates, bool isUser);

    // 6 - the side's field cards - one for each closed box among 2, 4, 5, 6, not below 0.
    int countEmptyBox(const Battle& battle, bool isUser) const;

    static bool isFlying(const BattleCard& card);
    static bool hasAdviserSkill(const BattleCard& card);

private:
    RulesLog* log_;
    PlacementProjects projects_;
    std::vector<int> costs_;  // the hand's costs, kept between decisions for its room

    // The cards the first stage picks, in the order they are to be placed.
    std::vector<int> pickCandidates(Battle& battle, bool isUser);
    bool flyMode(const Battle& battle, bool isUser) const;
    std::vector<int> flyCandidates(const Battle& battle, const std::vector<int>& hand) const;
    std::vector<int> attackCandidates(const Battle& battle, const std::vector<int>& hand) const;
};

}  // namespace battle
