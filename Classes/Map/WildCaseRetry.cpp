#include "Map/WildCaseRetry.h"

#include "Frame/CheckedFormat.h"
#include "Frame/TableRow.h"

namespace {
const char* const kUsesText = "此次场战斗第%d次使用醒酒毡,需消耗%d个";
const char* const kShortText = "当前拥有%d个醒酒毡,需额外%d%s";
const char* const kEnoughText = "当前拥有%d个醒酒毡";
const char* const kNoneText = "当前没有醒酒毡,需额外%d%s。";
const char* const kGoldWord = "元宝";
const char* const kCopperWord = "铜钱";
constexpr int kGoldUnit = 1;

std::string format(const char* pattern, const std::vector<CheckedFormat::Arg>& args) {
    std::string out;
    CheckedFormat::format(pattern, args, out);
    return out;
}
}  // namespace

int WildCaseRetry::heldQuantity(const eng::Array* ownedTreasures, int treasureId) {
    const eng::Dictionary* entry = findRow(ownedTreasures, treasureId, "baseId");
    return entry ? entry->intForKey("quantity") : 0;
}

WildCaseRetry::Offer WildCaseRetry::offer(int uses, const eng::Array* ownedTreasures, const eng::Array* mall) {
    Offer o;
    o.needed = uses + 1;
    o.text = format(kUsesText, {o.needed, o.needed});
    int price = 0;
    std::string unit;
    if (const eng::Dictionary* item = findRow(mall, kSoberingItem, "goods_id")) {
        price = item->intForKey("price");
        unit = item->intForKey("unit") == kGoldUnit ? kGoldWord : kCopperWord;
    }
    const eng::Dictionary* owned = findRow(ownedTreasures, kSoberingItem, "baseId");
    if (!owned) {
        o.needsExtra = true;
        o.text += format(kNoneText, {price * o.needed, unit});
        return o;
    }
    o.held = owned->intForKey("quantity");
    o.needsExtra = o.held < o.needed;
    o.text += o.needsExtra ? format(kShortText, {o.held, price * (o.needed - o.held), unit})
                           : format(kEnoughText, {o.held});
    return o;
}

bool WildCaseRetry::copperCovers(int uses, int held, int copper) {
    const long long missing = static_cast<long long>(uses) + 1 - held;
    return static_cast<long long>(copper) >= missing * kCopperPerMissingItem;
}

bool WildCaseRetry::currentDeckHasCards(const eng::Array* decks, int defaultDeck) {
    if (!decks || defaultDeck < 1 || static_cast<std::size_t>(defaultDeck) > decks->count()) return false;
    const auto* deck = decks->at<eng::Array>(static_cast<std::size_t>(defaultDeck - 1));
    return deck && !deck->empty();
}
