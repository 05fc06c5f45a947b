#pragma once
// The game's rule formulas for player levels, caps, city buildings and card values, read from
// the rule table on every call. Integer steps truncate toward zero; the float and double steps
// are kept exactly as the game server computes them, so both sides agree on every value.
// A missing or zero "level" divisor, or an index outside its array, gives 0 and a log line.
// A result beyond the integer range (a table far outside the game's values) is its nearest bound.
#include <string>

#include "engine/base/Values.h"

class RuleFormulas {
public:
    explicit RuleFormulas(const eng::Dictionary* rules) : rules_(rules) {}

    int blood(int level) const;
    int vigorCaps(int level) const;
    int cardCaps(int level) const;
    int goodsCaps(int level) const;
    int power(int level) const;
    int cityBuildUpPrice(int building, int level) const;
    std::string cityBuildIntroduce(int building) const;
    int lingShiExp(int count, int star) const;
    long long needExp(int level, int star) const;
    int cardAtt(int baseAttack, int level, int hierarchy) const;
    int cardHp(int baseHp, int level, int hierarchy) const;

private:
    const eng::Dictionary* rules_;

    const eng::Dictionary* entry(const char* key) const;
    // B + level / S of the entry, or 0 with a log line when S is missing or zero.
    int basisPlusLevelOverStep(const char* key, int level) const;
    int cappedBasisPlusLevelOverStep(const char* key, int level) const;
    const eng::Dictionary* cityBuilding(int building) const;
    int cardValue(int base, int level, int hierarchy, const char* basisKey, const char* hieKey) const;
};

// The same formulas on the loaded rule table, dataGlobal_dic.
int backBlood(int level);
int backVigorCaps(int level);
int backCardCaps(int level);
int backGoodsCaps(int level);
int backPower(int level);
int backCityBuildUpPrice(int building, int level);
std::string backCityBuildIntroduce(int building);
int backLingShiExp(int count, int star);
long long backNeedExp(int level, int star);
// Experience a card gained going from (oldLevel, oldExp) to (newLevel, newExp): when it rose,
// the rest of its old level, every level passed through whole and the new level's experience;
// otherwise (newLevel -1 for "unchanged", or not above oldLevel) newExp - oldExp.
long long backExperienceGained(int oldLevel, long long oldExp, int newLevel, long long newExp, int star);
int backCardAtt(int baseAttack, int level, int hierarchy);
int backCardHp(int baseHp, int level, int hierarchy);
