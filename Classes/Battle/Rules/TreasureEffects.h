#pragma once
// What the battle treasures do once the server accepted their use: target treasures act on
// the card at the target tag, quick ones on a side, a hero or a zone, and three act at the
// start of later fights (with the poison of BaiDuDou), through the battle's treasure seam.
// Every change is made on the battle at once; the outcome tells the screen what to show.
#include <string>
#include <utility>
#include <vector>

#include "TreasureHook.h"

namespace battle {

class Battle;
struct BattleCard;

struct TreasureOutcome {
    bool applied = false;  // the treasure took effect: one is taken from the bag
    bool refused = false;  // nothing done, and its use is struck from the battle's list
    std::string message;   // shown when not empty
    int target = 0;        // the battle card acted on
    int attackGain = 0;
    int hpGain = 0;
    std::vector<std::pair<int, int>> losses;  // battle card, HP lost
    std::vector<int> killed;                  // battle cards sent to the grave
    int heroChange = 0;    // the label on a hero: opponent losses below 0, own gains above
    int revived = 0;
    bool handRedrawn = false;
};

class TreasureEffects : public TreasureHook {
public:
    static constexpr int kSummonedType = 424;

    TreasureOutcome applyTarget(Battle& battle, int propId, int targetTag);
    TreasureOutcome applyQuick(Battle& battle, int propId);
    static constexpr const char* kNoFreeBoxText = "战场没有空余位置，阴阳镜使用失败！";
    // Whether revival may be asked for: a grave card and room on the own field.
    static bool revivalPossible(const Battle& battle);
    static std::string revivalRefusal(const Battle& battle);

    void atFightStart(Battle& battle) override;
    static void poison(Battle& battle);

private:
    static void buff(BattleCard& card, int attack, int hp, TreasureOutcome& outcome);
    TreasureOutcome revive(Battle& battle);
    static void loseHp(Battle& battle, BattleCard& card, int amount, const char* banner, bool lowerBase);
};

}  // namespace battle
