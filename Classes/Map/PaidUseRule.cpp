/*
 * Builds the rule from two table lookups; without a matching row the defaults stay, so held is -1,
 * price 0 and unit empty.
 */
#include "Map/PaidUseRule.h"

#include "Frame/TableRow.h"

namespace {
constexpr int kGoldUnit = 1;
}  // namespace

PaidUseRule PaidUseRule::of(int usedHere, int treasureId, const eng::Array* treasures, const eng::Array* mall) {
    PaidUseRule rule;
    // Two earlier uses make this the third, costing three items.
    rule.uses = usedHere + 1;
    if (const eng::Dictionary* owned = findRow(treasures, treasureId, "baseId")) rule.held = owned->intForKey("quantity");
    if (const eng::Dictionary* goods = findRow(mall, treasureId, "goods_id")) {
        rule.price = goods->intForKey("price");
        rule.unit = goods->intForKey("unit") == kGoldUnit ? "元宝" : "铜钱";
    }
    return rule;
}
