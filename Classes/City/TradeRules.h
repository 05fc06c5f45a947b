#pragma once
// The arithmetic of specialty trade, apart from nodes: prices after a discount, the sell grid's
// merged cells, where each grid's cells stand, page snapping, offer states, the business map's
// coordinates and countdown text, and the player's carried list (one id per carried item).
#include <optional>
#include <string>
#include <vector>

#include "Frame/Saturating.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class TradeRules {
public:
    // A discount is given in tenths and applied to the price's whole tens: 8 on 125 gives 96.
    // A price or discount far outside the game's (a reply's) gives the integer's nearest bound.
    static int discounted(int price, int tenths) {
        return Saturating::toInt(static_cast<long long>(tenths) * (price / 10));
    }
    // The limited-time city pays its selling price times tenths / 10, truncated.
    static int limitedSellingPrice(double price, int tenths);

    // What an offer of the city's list shows at its place.
    enum class OfferShow { Cell, Lock, Hidden, Nothing };
    static OfferShow offerShow(int status);
    static int specialtyOfOffer(int offerId) { return offerId % 100; }

    // One carried item of the sell grid.
    struct SellItem {
        int usId = 0;
        int id = 0;
        int buyPrice = 0;
        int sellPrice = 0;
    };
    // The merged cell of one kind: its first item's place and usId, the summed purchase price,
    // the count and the selling price of all of them, in order of first appearance.
    struct MergedCell {
        std::size_t first = 0;
        int usId = 0;
        int id = 0;
        int totalBuy = 0;
        int num = 0;
        int totalSell = 0;
    };
    static std::vector<MergedCell> merge(const std::vector<SellItem>& items);

    // Grids: the k-th cell (from 1) of the market's sell grid (3 x 2 a page of 560), of the
    // specialty bag (3 x 3 a page of 480), of the business map's list (5 x 2 a page of 568)
    // and of the travelling merchant (three a row, design points).
    static constexpr int kSellPerPage = 6;
    static constexpr float kSellPageWidth = 560;
    static constexpr int kBagPerPage = 9;
    static constexpr float kBagPageWidth = 480;
    static constexpr int kListPerPage = 10;
    static constexpr float kListPageWidth = 570;
    static constexpr float kPalacePageWidth = 510;
    static eng::Point sellCellPoint(int k);
    static eng::Point bagCellPoint(int k);
    static eng::Point listItemPoint(int k);
    static eng::Point merchantOfferPoint(int k);
    // ceil(cells / perPage); no cells, no page.
    static int pages(int cells, int perPage) { return cells <= 0 ? 0 : (cells + perPage - 1) / perPage; }

    // A finished drag: the page offset (0, -width, -2 width ...) after the content came to rest
    // at x. More than 30 points past the page turns one page that way; else it stays.
    static int pageAfterDrag(int pageOffset, int x, int pageWidth);

    // Business map: a RoadPosition's board point halved onto the mini-map, and a city table
    // entry's picture point (y counted down from the board's top) on it.
    static eng::Point miniMapPlayerPoint(const eng::Point& boardPoint);
    static eng::Point miniMapCityPoint(float x, float y);
    // "剩%d分钟" for time left, "%d分后开始" for time until the start, nothing for 0.
    static std::string countdownText(int seconds);

    // The carried list: how many items of an id, and taking the first equal entry out.
    static int carriedCount(const eng::Array* carried, int id);
    static bool removeFirstCarried(eng::Array* carried, int id);

    // The template of a specialty id in the table, null when the table has none.
    static const eng::Dictionary* findTemplate(const eng::Array* table, int id);
    static int templatePrice(const eng::Array* table, int id);
};
