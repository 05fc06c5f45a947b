/*
 * Lays out the card pool in pages and the pick list in one row, and tracks which pool cards are
 * gone. The layout functions depend on nothing but their arguments. Pool pairs two vectors of
 * equal length, so the position that take returns indexes both.
 */
#include "Battle/CardPickRules.h"

#include <algorithm>
#include <utility>

#include "City/WholeNumber.h"

namespace cardpick {

namespace {
constexpr float kOnePageWidth = 585;
constexpr float kPageGap = 10;
constexpr float kColumnStep = 120;
constexpr float kColumnStart = -10;
constexpr float kRowY[] = {365, 190, 15};
constexpr float kListEntryStart = 6;
}  // namespace

float poolWidth(std::size_t cards) {
    if (cards <= kCardsPerPage) return kOnePageWidth;
    // Rounds up to whole pages: 16 cards give (16 + 14) / 15 = 2 pages, so 2 * 600 - 10 = 1190.
    const std::size_t pages = (cards + kCardsPerPage - 1) / kCardsPerPage;
    return static_cast<float>(pages) * kPageWidth - kPageGap;
}

eng::Point poolPlace(std::size_t index) {
    const std::size_t page = index / kCardsPerPage;
    const std::size_t onPage = index % kCardsPerPage;
    const float x = static_cast<float>(page) * kPageWidth + kColumnStep * static_cast<float>(onPage % kCardsPerRow) +
                    kColumnStart;
    // Index 17 is place 2 on page 1: x is 600 + 240 - 10 = 830, y is 365.
    return {x, kRowY[onPage / kCardsPerRow]};
}

float pickListWidth(std::size_t entries) {
    return std::max(kListViewWidth, static_cast<float>(entries) * kListEntryWidth);
}

float pickListOffset(std::size_t entries) {
    const float width = pickListWidth(entries);
    // Zero or negative: 5 entries are 550 wide, so the offset is 430 - 550 = -120.
    return width > kListViewWidth ? kListViewWidth - width : 0;
}

float pickEntryX(std::size_t entry) { return kListEntryStart + kListEntryWidth * static_cast<float>(entry); }

std::optional<int> cardId(const eng::Object* entry) {
    const auto* card = dynamic_cast<const eng::Dictionary*>(entry);
    return card ? wholeNumber(card->objectForKey("Id")) : std::nullopt;
}

Pool::Pool(std::vector<int> ids) : ids_(std::move(ids)), taken_(ids_.size(), false) {}

std::optional<std::size_t> Pool::take(int id) {
    // Testing before the decrement lets the unsigned index stop at 0, and an empty pool skips the
    // loop.
    for (std::size_t i = ids_.size(); i-- > 0;) {
        if (ids_[i] != id || taken_[i]) continue;
        taken_[i] = true;
        return i;
    }
    return std::nullopt;
}

}  // namespace cardpick
