/*
 * Turns the retry count, the player's treasures and the mall list into an offer, and answers
 * whether copper and deck allow the fight. offer takes shortage and price from PaidUseRule, while
 * copperCovers works out the shortage itself. Nothing is stored between calls.
 */
#include "Map/WildCaseRetry.h"

#include "Frame/CheckedFormat.h"
#include "Frame/TableRow.h"
#include "Map/PaidUseRule.h"

namespace {
const char* const kUsesText = "此次场战斗第%d次使用醒酒毡,需消耗%d个";
const char* const kShortText = "当前拥有%d个醒酒毡,需额外%d%s";
const char* const kEnoughText = "当前拥有%d个醒酒毡";
const char* const kNoneText = "当前没有醒酒毡,需额外%d%s。";
}  // namespace

int WildCaseRetry::heldQuantity(const eng::Array* ownedTreasures, int treasureId) {
    const eng::Dictionary* entry = findRow(ownedTreasures, treasureId, "baseId");
    return entry ? entry->intForKey("quantity") : 0;
}

WildCaseRetry::Offer WildCaseRetry::offer(int uses, const eng::Array* ownedTreasures, const eng::Array* mall) {
    const PaidUseRule rule = PaidUseRule::of(uses, kSoberingItem, ownedTreasures, mall);
    Offer o;
    o.needed = rule.uses;
    o.held = rule.heldOrNone();
    o.needsExtra = rule.needsPurchase();
    // The retry's number is also its item count, so one value fills both places: the third retry
    // reads 3 and 3.
    o.text = CheckedFormat::formatted(kUsesText, {o.needed, o.needed});
    if (!rule.hasEntry()) {
        o.text += CheckedFormat::formatted(kNoneText, {rule.price * rule.missing(), rule.unit});
    } else {
        o.text += o.needsExtra ? CheckedFormat::formatted(kShortText, {o.held, rule.price * rule.missing(), rule.unit})
                               : CheckedFormat::formatted(kEnoughText, {o.held});
    }
    return o;
}

bool WildCaseRetry::copperCovers(int uses, int held, int copper) {
    // Computed in long long so that neither the sum nor the product overflows an int. Holding more
    // than needed makes it negative, and any copper from 0 up then suffices.
    const long long missing = static_cast<long long>(uses) + 1 - held;
    return static_cast<long long>(copper) >= missing * kCopperPerMissingItem;
}

bool WildCaseRetry::currentDeckHasCards(const eng::Array* decks, int defaultDeck) {
    // defaultDeck counts from 1; the test below 1 has to come before the cast to an unsigned type.
    if (!decks || defaultDeck < 1 || static_cast<std::size_t>(defaultDeck) > decks->count()) return false;
    const auto* deck = decks->at<eng::Array>(static_cast<std::size_t>(defaultDeck - 1));
    return deck && !deck->empty();
}
