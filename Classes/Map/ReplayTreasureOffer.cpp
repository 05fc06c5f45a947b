#include "Map/ReplayTreasureOffer.h"

#include <vector>

#include "Frame/CheckedFormat.h"

namespace {
const char* const kUsesLine = "此地第%d次使用定风珠,需消耗%d个";
const char* const kShortLine = "当前拥有%d个定风珠,需额外%d%s";
const char* const kEnoughLine = "当前拥有%d个定风珠";
const char* const kBagEnd = "。";
constexpr int kGoldUnit = 1;

const eng::Dictionary* entryWith(const eng::Array* list, const char* key, int value) {
    if (!list) return nullptr;
    for (const auto& object : *list) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
        if (entry && entry->intForKey(key) == value) return entry;
    }
    return nullptr;
}

std::string format(const char* pattern, const std::vector<CheckedFormat::Arg>& args) {
    std::string out;
    CheckedFormat::format(pattern, args, out);
    return out;
}
}  // namespace

ReplayTreasureOffer ReplayTreasureOffer::of(int replaysHere, const eng::Array* treasures, const eng::Array* mall) {
    ReplayTreasureOffer o;
    o.uses = replaysHere + 1;
    if (const eng::Dictionary* owned = entryWith(treasures, "baseId", kTreasure)) o.held = owned->intForKey("quantity");
    if (const eng::Dictionary* goods = entryWith(mall, "goods_id", kTreasure)) {
        o.price = goods->intForKey("price");
        o.unit = goods->intForKey("unit") == kGoldUnit ? "元宝" : "铜钱";
    }
    return o;
}

std::string ReplayTreasureOffer::boardText() const {
    std::string text = format(kUsesLine, {uses, uses}) + "\n\n";
    text += needsPurchase() ? format(kShortLine, {heldOrNone(), price * missing(), unit})
                            : format(kEnoughLine, {heldOrNone()});
    return text;
}

std::string ReplayTreasureOffer::bagText() const {
    std::string text = format(kUsesLine, {uses, uses});
    text += needsPurchase() ? format(kShortLine, {heldOrNone(), price * missing(), unit})
                            : format(kEnoughLine, {heldOrNone()});
    return text + kBagEnd;
}
