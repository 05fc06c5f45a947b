#include "Map/ReplayTreasureOffer.h"

#include <vector>

#include "Frame/CheckedFormat.h"
#include "Frame/TableRow.h"

namespace {
const char* const kUsesLine = "此地第%d次使用定风珠,需消耗%d个";
const char* const kShortLine = "当前拥有%d个定风珠,需额外%d%s";
const char* const kEnoughLine = "当前拥有%d个定风珠";
const char* const kBagEnd = "。";
constexpr int kGoldUnit = 1;

std::string format(const char* pattern, const std::vector<CheckedFormat::Arg>& args) {
    std::string out;
    CheckedFormat::format(pattern, args, out);
    return out;
}
}  // namespace

ReplayTreasureOffer ReplayTreasureOffer::of(int replaysHere, const eng::Array* treasures, const eng::Array* mall) {
    ReplayTreasureOffer o;
    o.uses = replaysHere + 1;
    if (const eng::Dictionary* owned = findRow(treasures, kTreasure, "baseId")) o.held = owned->intForKey("quantity");
    if (const eng::Dictionary* goods = findRow(mall, kTreasure, "goods_id")) {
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
