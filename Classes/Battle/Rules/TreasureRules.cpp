/*
 * Answers what a treasure id may do in a battle from one constant table, reached through row. An
 * id without a row counts as quick but has zero uses, so usable refuses it. The uses already made
 * are counted in the caller's list, and that count rewrites spent marks there, so even a mere
 * usable check can change the list.
 */
#include "TreasureRules.h"

#include <algorithm>
#include <iterator>

namespace battle {
namespace {
using T = TreasureRow::Target;

const TreasureRow kRows[] = {
    {210, T::Opponent, 1, "翻天印使用中"},
    {220, T::None, 1, ""},
    {230, T::None, 1, ""},
    {240, T::Opponent, 1, "太极图使用中"},
    {250, T::Own, 1, "诛仙剑使用中"},
    {260, T::Opponent, 1, "九龙神火罩使用中"},
    {270, T::Own, 1, "莫邪宝剑使用中"},
    {280, T::None, 1, ""},
    {290, T::Own, 1, "戮仙剑使用中"},
    {300, T::None, 1, ""},
    {310, T::Own, 1, "乾坤尺使用中"},
    {320, T::None, 1, ""},
    {330, T::None, 1, ""},
    {340, T::Own, 1, "绝仙剑使用中"},
    {350, T::None, 3, ""},
    {360, T::None, 3, ""},
    {370, T::None, 5, ""},
    {380, T::None, 1, ""},
    {390, T::Own, 1, "陷仙剑使用中"},
    {400, T::None, 3, ""},
    {410, T::Own, 1, "青云剑使用中"},
    {420, T::None, 1, ""},
    {430, T::Own, 1, "扫霞衣使用中"},
    {440, T::None, 1, ""},
    {450, T::Own, 1, "柴胡草使用中"},
    {460, T::None, 1, ""},
    {470, T::Own, 1, "太极符印使用中"},
    {480, T::Opponent, 3, "火龙标使用中"},
    {490, T::Opponent, 1, "百毒豆使用中"},
};

const int kImmuneTypes[] = {126, 226, 325, 425, 525};

struct FightTypeRow {
    int sceneCode;
    const char* fightType;
};
const FightTypeRow kFightTypes[] = {{12, "10"}, {14, "40"}, {16, "50"}};
constexpr int kCityAttackScene = 7;
}  // namespace

// The pointer leads into the static table, so it stays valid for the whole run and must not be
// freed.
const TreasureRow* TreasureRules::row(int propId) {
    const auto found = std::find_if(std::begin(kRows), std::end(kRows), [&](const TreasureRow& r) { return r.id == propId; });
    return found == std::end(kRows) ? nullptr : &*found;
}

int TreasureRules::usesPerBattle(int propId) {
    const TreasureRow* found = row(propId);
    return found ? found->uses : 0;
}

bool TreasureRules::isQuick(int propId) {
    const TreasureRow* found = row(propId);
    return !found || found->target == T::None;
}

bool TreasureRules::immune(int cardType) {
    return std::find(std::begin(kImmuneTypes), std::end(kImmuneTypes), cardType) != std::end(kImmuneTypes);
}

// Counting turns a spent mark back into the plain id, so a treasure that acts once a fight
// (220) acts again at the next fight start once its uses have been counted.
int TreasureRules::usesIn(std::vector<int>& used, int propId) {
    int uses = 0;
    for (int& id : used) {
        // With propId 220 the list {220, 5220, 350} becomes {220, 220, 350} and the count is 2.
        if (id == propId + kSpentMark) id = propId;
        if (id == propId) ++uses;
    }
    return uses;
}

bool TreasureRules::usable(std::vector<int>& used, int propId) {
    return usesIn(used, propId) < usesPerBattle(propId);
}

// Only limits 3 and 5 have their own text; a limit of 1 and an unknown id's 0 share the default.
std::string TreasureRules::limitMessage(int propId) {
    switch (usesPerBattle(propId)) {
        case 3: return "该法宝在一场战斗中只能使用三次！";
        case 5: return "该法宝在一场战斗中只能使用五次！";
        default: return "该法宝在一场战斗中只能使用一次！";
    }
}

// ownCity matters for scene 7 only: "30" for the own city, else "20". Scene 12 gives "10" either
// way.
std::string TreasureRules::fightType(int sceneCode, bool ownCity) {
    if (sceneCode == kCityAttackScene) return ownCity ? "30" : "20";
    for (const FightTypeRow& r : kFightTypes)
        if (r.sceneCode == sceneCode) return r.fightType;
    return "";
}

}  // namespace battle
