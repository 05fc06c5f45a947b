/*
 * Holds the popups' calculations as free functions that keep no state between calls. Replies are
 * unpacked and refusals read here, and the rest turns counts, prices and sizes into offsets,
 * cells, button states and pages. Only exchangeableTreasures builds new engine objects; the others
 * return plain values or a pointer into the given data.
 */
#include "Battle/DuelPopupRules.h"

#include <algorithm>
#include <cmath>

#include "Frame/GlobalHelpers.h"
#include "Frame/TableRow.h"
#include "engine/base/Log.h"

namespace duelpopups {

eng::Dictionary* eventParams(const eng::Dictionary* event) {
    eng::Dictionary* param = event ? event->get<eng::Dictionary>("param") : nullptr;
    return param ? param->get<eng::Dictionary>("params") : nullptr;
}

std::string refusalOf(const eng::Dictionary* params) { return params ? params->stringForKey("message") : ""; }

// The test is for the key, not the value, so a score_today of 0 wins over a score_yesterday of 50.
int rankerScore(const eng::Dictionary* ranker) {
    if (!ranker) return 0;
    for (const char* key : {"score_today", "score_yesterday", "score"})
        if (ranker->hasKey(key)) return ranker->intForKey(key);
    return 0;
}

// With 20 rows and own row 9 the offset is 150 * 10 - 150 * 20 = -1500; the last row gives 0.
std::optional<float> ownRowOffset(int rows, int ownRow, int visible) {
    if (ownRow < visible) return std::nullopt;
    return kRankRowHeight * static_cast<float>(ownRow + 1) - kRankRowHeight * static_cast<float>(rows);
}

int offerRows(int offers) { return offers <= 0 ? 0 : offers / 2 + offers % 2; }

// Rows count from the top but y grows upwards, so the row is flipped: offer 3 of 2 rows is in row
// 1, at x 296 and y 0.
eng::Point offerCell(int offer, int rows) {
    const int row = offer / 2;  // from the top
    const float x = offer % 2 == 0 ? 10.0f : 296.0f;
    return {x, kOfferRowHeight * static_cast<float>(rows - 1 - row)};
}

// At price 30 with 1000 gold and 20 purchases left, 33 are affordable, so the third button buys 20
// for 600 under tag 120. Prices are long long so that the products do not overflow an int.
QuantityButtons goldButtons(int unitPrice, int gold, int remaining) {
    QuantityButtons b;
    const long long unit = std::max(unitPrice, 0);
    // A free offer would divide by nothing: every purchase left is affordable then.
    const int affordable = unit > 0 ? static_cast<int>(std::max(gold, 0) / unit) : remaining;
    const int all = std::max(0, std::min(affordable, remaining));
    b.one = {1, 1, unit, true};
    b.ten = {10, 10, 10 * unit, 10 * unit <= gold && remaining >= 10};
    b.third = {100 + all, all, all * unit, true};
    return b;
}

QuantityButtons beanButtons(int unitPrice, int beans) {
    QuantityButtons b;
    const long long unit = std::max(unitPrice, 0);
    b.one = {1, 1, unit, true};
    b.ten = {10, 10, 10 * unit, 10 * unit <= beans};
    b.third = {kBeanHundredTag, 100, 100 * unit, 100 * unit <= beans};
    return b;
}

int purchaseQuantity(int tag, bool withBeans) {
    if (tag <= 100) return tag;
    return withBeans ? 100 : tag - 100;
}

eng::Array* exchangeableTreasures(const eng::Array* owned, const eng::Array* table) {
    eng::Array* list = eng::Array::create();
    if (!owned) return list;
    for (std::size_t i = 0; i < owned->count(); ++i) {
        auto* entry = dynamic_cast<eng::Dictionary*>(owned->objectAtIndex(i));
        if (!entry || !entry->hasKey("baseId")) continue;
        const int id = entry->intForKey("baseId");
        const eng::Dictionary* row = findRow(table, id);
        if (!row) {
            eng::log("入场券兑换: 法宝 %d 不在法宝表中, 不列出", id);
            continue;
        }
        const int star = row->intForKey("star");
        if (star != 1 && star != 2) continue;
        eng::Dictionary* copy = eng::Dictionary::create();
        // The quantity goes into a copy, so the shared table row stays unchanged.
        copyOtherDic(row, copy);
        copy->setDouble(entry->intForKey("quantity"), "quantity");
        list->addObject(copy);
    }
    return list;
}

// Cell 14 has index 13, which is page 1 and place 4 there: x is 548 + 4 + 183 = 735 and y is 370 -
// 183 = 187.
eng::Point gridCell(int k) {
    const int index = std::max(k, 1) - 1;
    const int page = index / kGridPerPage;
    const int inPage = index % kGridPerPage;
    const float top = page == 0 ? 365.0f : 370.0f;
    return {static_cast<float>(page) * kGridPageWidth + 4 + 183.0f * static_cast<float>(inPage % 3),
            top - 183.0f * static_cast<float>(inPage / 3)};
}

// Adding 0.99 before the floor rounds up: 9 treasures give 1.99 and one page, 10 give 2.10 and
// two.
float gridContentWidth(int treasures) {
    if (treasures <= 0) return 0;
    return kGridPageWidth * std::floor(static_cast<float>(treasures) / kGridPerPage + 0.99f);
}

// Pages count downwards like the offset: from page -1, resting at -548, an offset of -610 drifts
// by -62 and turns to -2 if there are three pages.
int pageAfterDrag(int page, int offsetX, int pages) {
    const float drift = static_cast<float>(offsetX) - kGridPageWidth * static_cast<float>(page);
    int next = page;
    if (drift < -kGridPageTurn) next = page - 1;
    else if (drift > kGridPageTurn) next = page + 1;
    // Past the first or the last page there is nothing to show.
    return std::clamp(next, -std::max(pages - 1, 0), 0);
}

// A label 90 high gives 1.6; up to 54 the scale stays 1.
float bubbleScale(float labelHeight) { return std::max(labelHeight / 60.0f + 0.1f, 1.0f); }

float messageRise(float scale, float labelHeight) { return 64 * scale - (labelHeight < 30 ? 18.0f : 5.0f); }

float lineHeight(float scale) { return 64 * scale + 85; }

}  // namespace duelpopups
