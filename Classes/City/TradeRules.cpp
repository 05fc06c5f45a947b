/*
 * Computes prices, cell positions, page offsets and texts for the specialty screens, and searches
 * or edits the carried list handed to it. It keeps no state of its own, so the functions need no
 * order of calls. Cell numbers count from 1, and the grids turn them into column, row and page by
 * division and remainder.
 */
#include "City/TradeRules.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Frame/TableRow.h"
#include "Other/Layout.h"

namespace {
constexpr int kSnapDistance = 30;

// Market sell grid: three columns 186 apart, the upper row at 230.
constexpr float kSellColumnStep = 186, kSellLeft = -25, kSellUpperRow = 230;
// Specialty bag: three columns 165 apart, rows 170 apart from 357 down.
constexpr float kBagColumnStep = 165, kBagLeft = 2, kBagTopRow = 357, kBagRowStep = 170;
// Business map's list: five columns 114 apart, rows 110 apart from 120 down; pages step 568.
constexpr float kListPageStep = 568, kListLeft = 9, kListColumnStep = 114, kListTopRow = 120, kListRowStep = 110;
// Travelling merchant: three offers a row, further rows below the first.
constexpr float kMerchantLeft = 90, kMerchantColumnStep = 163, kMerchantTopRow = 470, kMerchantRowStep = 150;

// Mini-map: the board at half size, cities lifted by the map's frame.
constexpr float kPlayerShiftX = 15, kPlayerShiftY = 28;
constexpr float kCityShiftX = 45, kCityShiftY = 55, kHalfBoardHeight = 1792;
}  // namespace

// Truncates only after multiplying, unlike discounted, which drops the price's units first: 127 at
// 8 tenths gives 101 here and 96 there.
int TradeRules::limitedSellingPrice(double price, int tenths) {
    return static_cast<int>(price * (static_cast<double>(tenths) / 10.0));
}

TradeRules::OfferShow TradeRules::offerShow(int status) {
    switch (status) {
        case 0: return OfferShow::Cell;
        case -1: return OfferShow::Lock;
        case 1: return OfferShow::Hidden;
        default: return OfferShow::Nothing;
    }
}

// Cells keep the order in which each id first appears. kind points into the vector, and push_back
// may move its elements, so the pointer must not outlive one turn of the loop.
std::vector<TradeRules::MergedCell> TradeRules::merge(const std::vector<SellItem>& items) {
    std::vector<MergedCell> cells;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SellItem& item = items[i];
        MergedCell* kind = nullptr;
        for (MergedCell& cell : cells) {
            if (cell.id == item.id) {
                kind = &cell;
                break;
            }
        }
        if (!kind) {
            // Starts from zero totals, so the lines below add the first item just like later ones.
            cells.push_back(MergedCell{i, item.usId, item.id, 0, 0, 0});
            kind = &cells.back();
        }
        kind->totalBuy += item.buyPrice;
        kind->num += 1;
    }
    // The cell shows what the whole kind sells for at this city's price of its first item.
    for (MergedCell& cell : cells) cell.totalSell = items[cell.first].sellPrice * cell.num;
    return cells;
}

// Cell 8 has k - 1 = 7: column 1, row 0, page 1, so it stands at x 560 + 186 - 25 = 721, y 230.
eng::Point TradeRules::sellCellPoint(int k) {
    const int c = (k - 1) % 3, r = ((k - 1) / 3) % 2, p = (k - 1) / kSellPerPage;
    return {kSellPageWidth * p + kSellColumnStep * c + kSellLeft, r == 0 ? kSellUpperRow : 0};
}

// Cell 14 falls in column 1, row 1 of page 1, at x 480 + 2 + 165 = 647, y 187.
eng::Point TradeRules::bagCellPoint(int k) {
    const int c = (k - 1) % 3, r = ((k - 1) / 3) % 3, p = (k - 1) / kBagPerPage;
    return {kBagPageWidth * p + kBagLeft + kBagColumnStep * c, kBagTopRow - kBagRowStep * r};
}

eng::Point TradeRules::listItemPoint(int k) {
    const int c = (k - 1) % 5, r = ((k - 1) / 5) % 2, p = (k - 1) / kListPerPage;
    return {kListPageStep * p + kListLeft + kListColumnStep * c, kListTopRow - kListRowStep * r};
}

// Has no pages, so rows simply go on downwards: offer 4 starts the second row at design point 90,
// 320.
eng::Point TradeRules::merchantOfferPoint(int k) {
    const int c = (k - 1) % 3, r = (k - 1) / 3;
    return layout::designPoint(kMerchantLeft + kMerchantColumnStep * c, kMerchantTopRow - kMerchantRowStep * r);
}

// The distance must exceed 30, and however long the drag, one page is the most it turns. From
// -510, a rest at -541 gives -1020, -480 stays, and -479 gives 0. The number of pages isn't known
// here, so the result has no bound.
int TradeRules::pageAfterDrag(int pageOffset, int x, int pageWidth) {
    if (pageOffset - x > kSnapDistance) return pageOffset - pageWidth;
    if (x - pageOffset > kSnapDistance) return pageOffset + pageWidth;
    return pageOffset;
}

eng::Point TradeRules::miniMapPlayerPoint(const eng::Point& boardPoint) {
    return {boardPoint.x / 2 + kPlayerShiftX, boardPoint.y / 2 + kPlayerShiftY};
}

// City y counts downwards and is flipped against half the board's height: y 0 lands at 1847 and y
// 3584 at 55.
eng::Point TradeRules::miniMapCityPoint(float x, float y) {
    return {x / 2 + kCityShiftX, kHalfBoardHeight - y / 2 + kCityShiftY};
}

// Whole minutes are cut off, not rounded: 125 seconds show 2 and 59 show 0. Dividing by -60 makes
// a negative time positive, so -90 shows 1.
std::string TradeRules::countdownText(int seconds) {
    if (seconds > 0) return "剩" + std::to_string(seconds / 60) + "分钟";
    if (seconds < 0) return std::to_string(seconds / -60) + "分后开始";
    return "";
}

int TradeRules::carriedCount(const eng::Array* carried, int id) {
    int n = 0;
    if (!carried) return 0;
    for (const auto& entry : *carried)
        if (eng::readInt(entry.get()) == id) ++n;
    return n;
}

// Returns straight after the removal, because the indices behind the removed entry have shifted.
bool TradeRules::removeFirstCarried(eng::Array* carried, int id) {
    if (!carried) return false;
    for (std::size_t i = 0; i < carried->count(); ++i) {
        if (eng::readInt(carried->objectAtIndex(i)) == id) {
            carried->removeObjectAtIndex(i);
            return true;
        }
    }
    return false;
}

const eng::Dictionary* TradeRules::findTemplate(const eng::Array* table, int id) { return findRow(table, id); }

// An id without a row gives 0, which the caller can't tell from a real price of 0.
int TradeRules::templatePrice(const eng::Array* table, int id) {
    const eng::Dictionary* row = findTemplate(table, id);
    return row ? row->intForKey("price") : 0;
}
