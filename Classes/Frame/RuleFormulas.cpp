/*
 * Computes levels, caps, prices and card values from entries of a rule table that the object only
 * points to, so the table must outlive it. Integer formulas widen to long long before they add or
 * multiply, and Saturating brings wide or floating results back into the return type. The free
 * functions wrap a short-lived object around dataGlobal_dic, and backExperienceGained builds on
 * backNeedExp level by level. The width and order of the float steps are part of the result, so
 * regrouping them can change a value.
 */
#include "Frame/RuleFormulas.h"

#include <algorithm>
#include <cmath>

#include "Frame/Globals.h"
#include "Frame/Saturating.h"
#include "engine/base/Log.h"

namespace {
constexpr int kCityBuildingCount = 8;
constexpr int kNeedExpTableLevels = 10;  // levels 0 to 9 are listed, later ones scale level 9

// A missing array is treated like an index out of range: a log line and null, which the callers
// turn into 0 or a null entry.
const eng::Object* arrayItem(const eng::Array* array, long index, const char* what) {
    if (!array || index < 0 || static_cast<std::size_t>(index) >= array->count()) {
        eng::log("规则表 %s 没有第 %ld 项", what, index);
        return nullptr;
    }
    return array->objectAtIndex(static_cast<std::size_t>(index));
}
}  // namespace

const eng::Dictionary* RuleFormulas::entry(const char* key) const {
    return rules_ ? rules_->get<eng::Dictionary>(key) : nullptr;
}

int RuleFormulas::basisPlusLevelOverStep(const char* key, int level) const {
    const eng::Dictionary* rule = entry(key);
    const int step = rule ? rule->intForKey("level") : 0;
    if (step == 0) {
        eng::log("规则表 %s 的 level 缺失或为 0", key);
        return 0;
    }
    // With basis 10, step 5 and level 23 this gives 10 + 4 = 14; levels 20 to 24 share that value.
    return Saturating::toInt(static_cast<long long>(rule->intForKey("basis")) + static_cast<long long>(level) / step);
}

int RuleFormulas::cappedBasisPlusLevelOverStep(const char* key, int level) const {
    const int uncapped = basisPlusLevelOverStep(key, level);
    // If the formula gives 14 and caps is 12, the result is 12. The entry is looked up again
    // because the uncapped 0 does not tell a missing entry from a real zero.
    const eng::Dictionary* rule = entry(key);
    return rule ? std::min(uncapped, rule->intForKey("caps")) : 0;
}

int RuleFormulas::blood(int level) const {
    const eng::Dictionary* rule = entry("blood");
    if (!rule) {
        eng::log("规则表 %s 缺失", "blood");
        return 0;
    }
    // Level 1 gives the plain basis: with basis 100 and 20 per level, level 4 gives 100 + 20 * 3 =
    // 160.
    return Saturating::toInt(static_cast<long long>(rule->intForKey("basis")) +
                             static_cast<long long>(rule->intForKey("level")) * (static_cast<long long>(level) - 1));
}

int RuleFormulas::vigorCaps(int level) const { return basisPlusLevelOverStep("vigor", level); }
int RuleFormulas::cardCaps(int level) const { return cappedBasisPlusLevelOverStep("cardCaps", level); }
int RuleFormulas::goodsCaps(int level) const { return cappedBasisPlusLevelOverStep("goodsCaps", level); }

int RuleFormulas::power(int level) const {
    const eng::Dictionary* rule = entry("power");
    // Above levelCaps the result is the fixed caps value, not a minimum of the two; at levelCaps
    // itself the formula still applies.
    if (rule && level > rule->intForKey("levelCaps")) return rule->intForKey("caps");
    return basisPlusLevelOverStep("power", level);
}

const eng::Dictionary* RuleFormulas::cityBuilding(int building) const {
    // Buildings count from 1 and the list from 0, hence the index building - 1 below. An item that
    // is not a dictionary also ends as null, through the dynamic_cast.
    if (building < 1 || building > kCityBuildingCount) return nullptr;
    const eng::Array* list = rules_ ? rules_->get<eng::Array>("cityInBuildUp") : nullptr;
    return dynamic_cast<const eng::Dictionary*>(arrayItem(list, building - 1, "cityInBuildUp"));
}

int RuleFormulas::cityBuildUpPrice(int building, int level) const {
    const eng::Dictionary* rule = cityBuilding(building);
    if (!rule) return 0;
    const int basis = rule->intForKey("basis");
    if (level == 0) return basis;
    // The power is taken in single precision and truncated before the multiplication.
    const int factor = Saturating::fromDouble<int>(std::pow(2.0f, static_cast<float>(level)));
    // With basis 500 and level 3 the factor is 8 and the price 4000. A negative level gives a
    // fraction that truncates to factor 0, so the price is 0.
    return Saturating::toInt(static_cast<long long>(basis) * factor);
}

std::string RuleFormulas::cityBuildIntroduce(int building) const {
    const eng::Dictionary* rule = cityBuilding(building);
    if (!rule) {
        eng::log("规则表没有建筑 %d", building);
        return {};
    }
    return "\t" + rule->stringForKey("introduce");
}

int RuleFormulas::lingShiExp(int count, int star) const {
    const eng::Array* list = rules_ ? rules_->get<eng::Array>("lingShiExp") : nullptr;
    // Stars count from 1, so star 1 reads the first item; a star outside the list yields 0.
    const eng::Object* perStone = arrayItem(list, static_cast<long>(star) - 1, "lingShiExp");
    return perStone ? Saturating::toInt(static_cast<long long>(count) * eng::readInt(perStone)) : 0;
}

long long RuleFormulas::needExp(int level, int star) const {
    const eng::Array* table = rules_ ? rules_->get<eng::Array>("cardUpNeedExp") : nullptr;
    const eng::Dictionary* coin = entry("cardUpNeedCoin");
    const float scale = coin ? eng::readFloat(coin->objectForKey("scaleFloat")) : 0.0f;
    eng::log("~~~%f", scale);
    eng::log("----%d", level);

    // Level 9 and all later levels read item 9; a negative level stays negative, is refused by
    // arrayItem and gives 0.
    const long tableIndex = std::min<long>(level, kNeedExpTableLevels - 1);
    const eng::Object* listed = arrayItem(table, tableIndex, "cardUpNeedExp");
    if (!listed) return 0;
    // Each star doubles the need: star 1 multiplies by 1, star 3 by 4. Star 0 would give 0.5,
    // which truncates to 0.
    const long long multiplier = Saturating::fromDouble<long long>(std::pow(2.0, static_cast<double>(star) - 1));
    const long long base = Saturating::product(eng::readInt(listed), multiplier);
    if (level < kNeedExpTableLevels) return base;

    // The walk starts at step 11 because the return line applies the scale once more. With base
    // 1000 and scale 1.5, level 10 skips the loop and gives 1500; level 11 takes one turn and
    // gives 2250. Without cardUpNeedCoin the scale is 0, and so is the result for every level
    // above 9.
    float value = static_cast<float>(base);
    // A level far beyond the table (a server's figure) ends the walk once the value no longer
    // moves (infinite, zero or a scale of 1): the remaining steps would not change it.
    for (long long step = kNeedExpTableLevels + 1; step <= level; ++step) {
        const float next = value * scale;
        // NaN never equals itself, so the first test alone would not stop on it; the final
        // conversion turns it into 0.
        if (next == value || std::isnan(next)) {
            value = next;
            break;
        }
        value = next;
    }
    // The added 0.1 keeps a value that rounding left just below a whole number from losing one in
    // the truncation. The scale is cut to whole hundredths here, though the loop used it in full.
    const float nudged = static_cast<float>(static_cast<double>(value) + 0.1);
    const float hundredths = static_cast<float>(Saturating::fromDouble<int>(scale * 100));
    return Saturating::fromDouble<long long>(nudged * hundredths) / 100;
}

int RuleFormulas::cardValue(int base, int level, int hierarchy, const char* basisKey, const char* hieKey) const {
    const eng::Dictionary* rule = entry("cardAttAndHp");
    const float basis = rule ? eng::readFloat(rule->objectForKey(basisKey)) : 0.0f;
    const float perGrade = rule ? eng::readFloat(rule->objectForKey(hieKey)) : 0.0f;
    // With base 100, basis 0.25, 0.125 per grade, hierarchy 2 and level 4 this is 100 * (0.5 * 4 +
    // 1) = 300. Without the rule entry both rates are 0 and the base comes back unchanged.
    const float product = static_cast<float>(base) * ((basis + static_cast<float>(hierarchy) * perGrade) *
                                                      static_cast<float>(level) + 1.0f);
    const int value = Saturating::fromDouble<int>(static_cast<double>(product) + 0.1);
    eng::log("%d", value);
    return value;
}

int RuleFormulas::cardAtt(int baseAttack, int level, int hierarchy) const {
    return cardValue(baseAttack, level, hierarchy, "attBasis", "attHie");
}

int RuleFormulas::cardHp(int baseHp, int level, int hierarchy) const {
    return cardValue(baseHp, level, hierarchy, "hpBasis", "hpHie");
}

namespace {
// A new object for each call means no pointer to an earlier table is kept when dataGlobal_dic
// changes.
RuleFormulas loadedRules() { return RuleFormulas(dataGlobal_dic.get()); }
}  // namespace

int backBlood(int level) { return loadedRules().blood(level); }
int backVigorCaps(int level) { return loadedRules().vigorCaps(level); }
int backCardCaps(int level) { return loadedRules().cardCaps(level); }
int backGoodsCaps(int level) { return loadedRules().goodsCaps(level); }
int backPower(int level) { return loadedRules().power(level); }
int backCityBuildUpPrice(int building, int level) { return loadedRules().cityBuildUpPrice(building, level); }
std::string backCityBuildIntroduce(int building) { return loadedRules().cityBuildIntroduce(building); }
int backLingShiExp(int count, int star) { return loadedRules().lingShiExp(count, star); }
long long backNeedExp(int level, int star) { return loadedRules().needExp(level, star); }

long long backExperienceGained(int oldLevel, long long oldExp, int newLevel, long long newExp, int star) {
    if (newLevel <= oldLevel) return Saturating::difference(newExp, oldExp);
    // No card climbs that far at once: a level so far off (a server's figure) counts no gain
    // rather than summing the levels between for ever.
    constexpr long long kMostLevelsAtOnce = 1000;
    // The difference is taken in 64 bits because two distant int levels could overflow it. A climb
    // of exactly 1000 levels is still summed.
    if (static_cast<long long>(newLevel) - oldLevel > kMostLevelsAtOnce) {
        eng::log("experience gained: level %d to %d is out of reach, counted as none", oldLevel, newLevel);
        return 0;
    }
    // From level 3 with 40 to level 5 with 10, where levels 3 and 4 need 100 and 200, the gain is
    // 60 + 200 + 10 = 270.
    long long gained = Saturating::difference(backNeedExp(oldLevel, star), oldExp);
    for (int passed = oldLevel + 1; passed < newLevel; ++passed)
        gained = Saturating::sum(gained, backNeedExp(passed, star));
    return Saturating::sum(gained, newExp);
}
int backCardAtt(int baseAttack, int level, int hierarchy) { return loadedRules().cardAtt(baseAttack, level, hierarchy); }
int backCardHp(int baseHp, int level, int hierarchy) { return loadedRules().cardHp(baseHp, level, hierarchy); }
