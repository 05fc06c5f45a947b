/*
 * Gathers what the bag and the mall say about one treasure, then judges whether the player can use
 * or buy it.
 */
#include "Other/TreasureOffer.h"

#include "Frame/TableRow.h"

namespace {
constexpr int kGoldUnit = 1;
}  // namespace

TreasureOffer TreasureOffer::of(int treasureId, const eng::Array* treasures, const eng::Array* mall) {
    TreasureOffer offer;
    if (const eng::Dictionary* entry = findRow(treasures, treasureId, "baseId")) offer.held = entry->intForKey("quantity");
    if (const eng::Dictionary* goods = findRow(mall, treasureId, "goods_id")) {
        offer.sold = goods->hasKey("price") && goods->hasKey("unit");
        offer.price = goods->intForKey("price");
        offer.inGold = goods->intForKey("unit") == kGoldUnit;
    }
    return offer;
}

// The order matters: a treasure in the bag is never refused, and the purse is compared with the
// price only once the mall is known to sell.
TreasureOffer::Refusal TreasureOffer::refusal(int gold, int copper) const {
    if (!mustBuy()) return Refusal::None;
    if (!sold) return Refusal::NotSold;
    if (inGold && gold < price) return Refusal::ShortOfGold;
    if (!inGold && copper < price) return Refusal::ShortOfCopper;
    return Refusal::None;
}
