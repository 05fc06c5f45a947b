/*
 * Works out what an element upgrade costs and gives, and reads typed counts. preview runs the
 * steps in order: the materials give the copper and the experience, the experience drives the
 * level walk, and the level reached goes into the attack and hit point formulas. readTyped stands
 * apart and turns the text of an input box into a count. Nothing is kept between calls, so a
 * changed count simply means a new preview.
 */
#include "Cards/UpgradeRules.h"

#include <limits>

#include "Frame/RuleFormulas.h"
#include "Frame/Saturating.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

namespace {
constexpr int kFirstElementCode = 10;
constexpr int kLastElementCode = 50;

// A total too large for long long becomes the largest long long, so a huge gain does not wrap to a
// negative one.
long long sum(long long a, long long b) {
    long long out = 0;
    if (__builtin_add_overflow(a, b, &out)) return std::numeric_limits<long long>::max();
    return out;
}

long long readRate(const eng::Dictionary* entry, const char* key) {
    if (!entry || !entry->hasKey(key)) {
        eng::log("upgrade rule \"%s\" is missing: it counts 0", key);
        return 0;
    }
    return Saturating::fromDouble<long long>(entry->doubleForKey(key));
}
}  // namespace

UpgradeRules::Rates UpgradeRules::Rates::fromRules(const eng::Dictionary* rules) {
    // With no entry the three reads below still run; each logs its key and gives 0, so the caller
    // gets usable rates.
    const eng::Dictionary* entry = rules ? rules->get<eng::Dictionary>("cardUpNeedCoin") : nullptr;
    if (!entry) eng::log("the rule table has no \"cardUpNeedCoin\": upgrades cost and give nothing");
    Rates rates;
    rates.deplete = readRate(entry, "deplete");
    rates.exp = readRate(entry, "exp");
    rates.sameExp = readRate(entry, "sameExp");
    return rates;
}

long long UpgradeRules::copperCost(const Materials& m, const Rates& rates) {
    long long units = 0;
    // Indexes 0 to 4 are the five elements; index 5, the stones, is left out. Counts 3, 0, 2, 0, 0
    // with deplete 100 make 5 units and 500 copper.
    for (int i = 0; i < kStones - 1; ++i) units = sum(units, m[static_cast<std::size_t>(i)]);
    return Saturating::product(rates.deplete, units);
}

long long UpgradeRules::experienceGained(const Materials& m, const Rates& rates, const Card& card) {
    // Lets through 10, 20, 30, 40 and 50; a code such as 25 fails on the remainder. The stones
    // then give nothing either.
    if (card.elementCode < kFirstElementCode || card.elementCode > kLastElementCode ||
        card.elementCode % kFirstElementCode != 0)
        return 0;
    const int own = card.elementCode / 10;
    long long gained = 0;
    for (int material = 1; material < kStones; ++material) {
        const long long count = m[static_cast<std::size_t>(material - 1)];
        // With elementCode 30 the own material is 3. At exp 10 and sameExp 15, 2 wood and 4 water
        // give 20 + 60 = 80.
        gained = sum(gained, Saturating::product(material == own ? rates.sameExp : rates.exp, count));
    }
    return sum(gained, backLingShiExp(m[kStones - 1], card.star));
}

int UpgradeRules::levelReached(int level, long long experience, long long gained, int star) {
    int reached = level;
    // Starts below zero by the experience already held, so after each need is added it is the gain
    // required for the next level. At level 3 with 40 experience and needs of 100 and 150 it
    // becomes 60, then 210: a gain of 200 reaches level 4, one of 210 level 5.
    long long still = Saturating::difference(0, experience);  // a reply's experience may be any figure
    for (int step = 0; step < kLevelWalkLimit; ++step) {
        const long long need = backNeedExp(reached, star);
        if (need <= 0) break;
        still = sum(still, need);
        if (gained < still || reached == std::numeric_limits<int>::max()) break;
        ++reached;
    }
    return reached;
}

UpgradeRules::Preview UpgradeRules::preview(const Materials& m, const Rates& rates, const Card& card) {
    Preview p;
    p.copperCost = copperCost(m, rates);
    p.experienceGained = experienceGained(m, rates, card);
    p.newLevel = levelReached(card.level, card.experience, p.experienceGained, card.star);
    p.levelsGained = p.newLevel - card.level;
    p.attackGained = backCardAtt(card.baseAttack, p.newLevel, card.hierarchy) -
                     backCardAtt(card.baseAttack, card.level, card.hierarchy);
    p.hpGained = backCardHp(card.baseHp, p.newLevel, card.hierarchy) - backCardHp(card.baseHp, card.level, card.hierarchy);
    return p;
}

UpgradeRules::Typed UpgradeRules::readTyped(const std::string& text, int stock) {
    Typed typed;
    if (text.empty()) return typed;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            typed.kind = Typed::Kind::NotDigits;
            return typed;
        }
        // Past the int range the digits only matter as "more than the stock".
        if (value <= std::numeric_limits<int>::max()) value = value * 10 + (c - '0');
    }
    // "0" and "000" both end here, apart from an empty text, which keeps the default kind.
    if (value == 0) {
        typed.kind = Typed::Kind::Zero;
        return typed;
    }
    typed.kind = Typed::Kind::Count;
    // A negative stock counts as 0, so Kind::Count can come with a count of 0. With a stock of 50,
    // "007" gives 7 and "99999999999" gives 50.
    const long long cap = stock > 0 ? stock : 0;
    typed.count = static_cast<int>(value < cap ? value : cap);
    return typed;
}
