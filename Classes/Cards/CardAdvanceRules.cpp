/*
 * Pure arithmetic on the soul counts, with no state and no nodes. The cost from soulsNeeded is
 * passed back in as `needed` to the other functions, which preview the labels and bars, decide
 * whether an advance may be asked for and work out the remainder. Labels and percentages go
 * through whole numbers, while mayAdvance compares the floats themselves.
 */
#include "Cards/CardAdvanceRules.h"

#include <cstdio>

#include "Frame/BarPercent.h"
#include "Frame/Saturating.h"
#include "engine/base/Log.h"

namespace {
// The cost of the next grade from grade 0 .. 4.
constexpr float kCosts[] = {20, 50, 100, 200, 300};

std::string pair(long long a, long long b) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld/%lld", a, b);
    return text;
}

long long whole(float value) { return Saturating::fromDouble<long long>(value); }

float percent(float part, float of) { return BarPercent::of(whole(part), whole(of)); }
}  // namespace

float CardAdvanceRules::soulsNeeded(int hierarchy, bool openedAtTopGrade) {
    if (hierarchy >= 0 && hierarchy < kTopGrade) return kCosts[hierarchy];
    if (hierarchy == kTopGrade) return openedAtTopGrade ? 0 : kCosts[kTopGrade - 1];
    eng::log("card grade %d is outside 0..5: its next grade costs nothing", hierarchy);
    return 0;
}

// With 30 own souls, a cost of 100 and the box ticked, 50 universal souls give "50/50", "80/100"
// and 80 percent; 90 of them give "70/90", "100/100" and 100.
CardAdvanceRules::Counts CardAdvanceRules::counts(float souls, int universal, float needed, bool useUniversal) {
    Counts c;
    const long long own = whole(souls);
    const long long need = whole(needed);
    if (!useUniversal) {
        c.universalLabel = pair(0, universal);
        c.ownLabel = pair(own, need);
        c.barPercent = percent(souls, needed);
        return c;
    }
    const long long missing = whole(needed - souls);
    if (universal < missing) {
        // Every universal soul would be spent and still fall short.
        c.universalLabel = pair(universal, universal);
        c.ownLabel = pair(own + universal, need);
        c.barPercent = percent(souls + static_cast<float>(universal), needed);
    } else {
        // Own souls above the cost make `missing` negative; the label then shows 0 used.
        c.universalLabel = pair(missing > 0 ? missing : 0, universal);
        c.ownLabel = pair(need, need);
        c.barPercent = 100;
    }
    return c;
}

float CardAdvanceRules::soulBarPercent(float souls, float needed, int hierarchy) {
    if (hierarchy >= kTopGrade) return 100;
    return percent(souls, needed);
}

bool CardAdvanceRules::mayAdvance(float souls, int universal, float needed, bool useUniversal) {
    const float held = useUniversal ? souls + static_cast<float>(universal) : souls;
    return held >= needed;
}

CardAdvanceRules::Left CardAdvanceRules::afterAdvance(float souls, int universal, float needed) {
    if (souls >= needed) return {souls - needed, universal};
    // The universal souls pay only the shortfall: 30 own and 90 universal against 100 leave 0 and
    // 20.
    const long long rest = Saturating::fromDouble<long long>(static_cast<double>(universal) - (needed - souls));
    if (rest < 0) eng::log("the advance cost more universal souls than were held: none are left");
    return {0, rest < 0 ? 0 : Saturating::toInt(rest)};
}
