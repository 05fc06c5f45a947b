/*
 * Works out the hand's paged layout, the rising replacement price and the page a drag settles on.
 * Page offsets run from 0 down to negative values, one page width per page.
 */
#include "Battle/DuelHandRules.h"

#include <algorithm>

#include "City/TradeRules.h"

namespace duelhand {

namespace {
constexpr float kPageStep = 524;
constexpr float kPageTrim = 15;
constexpr float kColumnStep = 135;
constexpr float kFirstRowY = 195;
constexpr float kSecondRowY = 0;
constexpr int kColumns = 4;

// An empty hand still counts as one page, which keeps the last page's offset at 0.
int pagesOf(int cards) { return cards <= 0 ? 1 : (cards + kCardsPerPage - 1) / kCardsPerPage; }
}  // namespace

float contentWidth(int cards) {
    if (cards <= kCardsPerPage) return kPageWidth;
    return pagesOf(cards) * kPageStep - kPageTrim;
}

eng::Point cardPosition(int index) {
    const int page = index / kCardsPerPage;
    const int onPage = index % kCardsPerPage;
    const int column = onPage % kColumns;
    const float inset = index == 0 ? 2 : 4;
    // Index 9 is column 1 of page 1: 534 + 4 + 135 - 15 = 658.
    const float x = kPageWidth * page + inset + kColumnStep * column - kPageTrim;
    return {x, onPage < kColumns ? kFirstRowY : kSecondRowY};
}

// With two replacements done, the third costs 5 * 3 = 15.
int replaceOnePrice(int done) { return kReplaceOnePrice * (done + 1); }

float pageAfterDrag(float pageOffset, float x, int cards) {
    const int width = static_cast<int>(kPageWidth);
    const float next = static_cast<float>(
        TradeRules::pageAfterDrag(static_cast<int>(pageOffset), static_cast<int>(x), width));
    const float lastPage = -kPageWidth * (pagesOf(cards) - 1);
    // With 9 cards the last page is at -534, so a turn beyond it is pulled back there.
    return std::clamp(next, lastPage, 0.0f);
}

}  // namespace duelhand
