/*
 * Plain look-ups and sums that hold no state and touch no nodes. Tabs are answered from one table,
 * and money is checked against an offer found by its treasureId. Page numbers run downward from 0
 * to 1 - pages, matching a content offset that goes negative as the list moves left.
 */
#include "City/MallRules.h"

#include <algorithm>
#include <cstdio>

namespace {
struct TabRow {
    int tab;
    const char* listType;
    const char* listKey;
};
const TabRow kTabs[] = {
    {1, "30", "mallKbs"},
    {2, "10", "mallTreasures"},
    {3, "40", "favorableMalls"},
    {4, "20", "mallMysteriousTreasures"},
};
constexpr float kTurnDistance = 50;

const TabRow* tabRow(int tab) {
    for (const TabRow& row : kTabs)
        if (row.tab == tab) return &row;
    return nullptr;
}
}  // namespace

const char* MallRules::listType(int tab) {
    const TabRow* row = tabRow(tab);
    return row ? row->listType : nullptr;
}

const char* MallRules::listKey(int tab) {
    const TabRow* row = tabRow(tab);
    return row ? row->listKey : nullptr;
}

const eng::Dictionary* MallRules::findOffer(const eng::Array* offers, int treasureId) {
    const eng::Dictionary* found = nullptr;
    if (!offers) return nullptr;
    for (std::size_t i = 0; i < offers->count(); ++i) {
        const auto* offer = offers->at<eng::Dictionary>(i);
        if (offer && offer->intForKey("treasureId") == treasureId) found = offer;
    }
    return found;
}

MallRules::Shortfall MallRules::checkMoneyEnough(const eng::Array* offers, int selected, int quantity, int gold,
                                                int copper) {
    const eng::Dictionary* offer = findOffer(offers, selected);
    if (!offer) return kEnough;
    // Widened before multiplying: 3000 pieces at 1000000 make 3000000000, beyond a 32-bit int.
    const long long total = static_cast<long long>(quantity) * offer->intForKey("price");
    const int unit = offer->intForKey("unit");
    if (unit == 1 && gold < total) return kGoldShort;
    if (unit == 2 && copper < total) return kCopperShort;
    return kEnough;
}

// Rounds up: 7 offers give 12 / 6 = 2 pages; 0 offers give 5 / 6 = 0, raised to 1.
int MallRules::pageCount(int offers) { return std::max(1, (offers + kOffersPerPage - 1) / kOffersPerPage); }

// Three columns 168 apart and two rows 255 apart on a page. Index 7 is on the second page: x = 168
// + 506 + 84 = 758, y = 390.
eng::Point MallRules::cellPoint(int index) {
    const float x = static_cast<float>(index % 3) * 168 + static_cast<float>(index / kOffersPerPage) * kPageWidth + 84;
    const float y = 390 - static_cast<float>((index / 3) % 2) * 255;
    return {x, y};
}

int MallRules::pageAfterDrag(int page, float offsetX, int pages) {
    // On page -1 an offset of -560 gives -560 + 506 = -54, past the 50 points, so the next page is
    // -2 if there are at least 3 pages.
    const float past = offsetX - static_cast<float>(page) * kPageWidth;
    int next = page;
    if (past < -kTurnDistance) next = page - 1;
    else if (past > kTurnDistance) next = page + 1;
    return std::clamp(next, 1 - pages, 0);
}

int MallRules::pageAfterArrow(int page, bool right, int pages) {
    return std::clamp(right ? page - 1 : page + 1, 1 - pages, 0);
}

std::string MallRules::countdownText(int seconds) {
    // Negative time shows as 00:00:00; 3725 gives 01:02:05, and hours are not wrapped at 24.
    seconds = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

bool MallRules::isTenPack(int treasureId) { return (treasureId >= 910 && treasureId <= 950) || treasureId == 710; }

int MallRules::packPictureId(int treasureId) {
    if (treasureId >= 910 && treasureId <= 950) return treasureId - 300;
    if (treasureId == 710) return 700;
    return treasureId;
}
