/*
 * Applies the shared paid-use rule to the pearl and words the result as a question for the board
 * or the bag. Both texts use the same numbers and differ only in line breaks and the closing mark.
 */
#include "Map/ReplayTreasureOffer.h"

#include <vector>

#include "Frame/CheckedFormat.h"

namespace {
const char* const kUsesLine = "此地第%d次使用定风珠,需消耗%d个";
const char* const kShortLine = "当前拥有%d个定风珠,需额外%d%s";
const char* const kEnoughLine = "当前拥有%d个定风珠";
const char* const kBagEnd = "。";
}  // namespace

ReplayTreasureOffer ReplayTreasureOffer::of(int replaysHere, const eng::Array* treasures, const eng::Array* mall) {
    ReplayTreasureOffer o;
    // Fills only the base part, which is enough because this class adds no fields of its own.
    static_cast<PaidUseRule&>(o) = PaidUseRule::of(replaysHere, kTreasure, treasures, mall);
    return o;
}

std::string ReplayTreasureOffer::boardText() const {
    std::string text = CheckedFormat::formatted(kUsesLine, {uses, uses}) + "\n\n";
    // On a third use with 1 pearl held and a price of 10, the line shows 1 held and 20 extra.
    text += needsPurchase() ? CheckedFormat::formatted(kShortLine, {heldOrNone(), price * missing(), unit})
                            : CheckedFormat::formatted(kEnoughLine, {heldOrNone()});
    return text;
}

std::string ReplayTreasureOffer::bagText() const {
    std::string text = CheckedFormat::formatted(kUsesLine, {uses, uses});
    text += needsPurchase() ? CheckedFormat::formatted(kShortLine, {heldOrNone(), price * missing(), unit})
                            : CheckedFormat::formatted(kEnoughLine, {heldOrNone()});
    return text + kBagEnd;
}
