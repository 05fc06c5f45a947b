/*
 * Works out the offer for the day's next refill and returns it as a plain value, with no state
 * kept between calls. offer() turns the count already used into the refill's number, gets the need
 * from piecesFor(), looks up the player's stock and the mall price, then picks one of three
 * questions and whether missing pieces are paid for. The format() overloads fill in the text.
 */
#include "Map/JadeQilinRefill.h"

#include <cstdio>

#include "Frame/TableRow.h"

namespace {
constexpr int kGoldUnit = 1;

// Each pattern with the arguments it takes: (int), (int, int), (int, text), (int, int, text).
std::string format(const char* pattern, int a) {
    char buffer[256];
    // snprintf cuts the text at 255 bytes and always ends it with a zero.
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}
std::string format(const char* pattern, int a, int b) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}
std::string format(const char* pattern, int a, const std::string& text) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, text.c_str());
    return buffer;
}
std::string format(const char* pattern, int a, int b, const std::string& text) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, text.c_str());
    return buffer;
}

}  // namespace

int JadeQilinRefill::piecesFor(int refill) {
    if (refill <= 2) return 1;
    if (refill <= 4) return 2;
    if (refill <= 6) return 4;
    return 6;
}

JadeQilinRefill::Offer JadeQilinRefill::offer(int usedToday, const eng::Array* treasures, const eng::Array* mall) {
    Offer o;
    o.refill = usedToday + 1;
    o.need = piecesFor(o.refill);
    if (const eng::Dictionary* owned = findRow(treasures, kTreasure, "baseId")) o.owned = owned->intForKey("quantity");
    if (const eng::Dictionary* goods = findRow(mall, kTreasure, "goods_id")) {
        o.price = goods->intForKey("price");
        o.unit = goods->intForKey("unit") == kGoldUnit ? "元宝" : "铜钱";
    }
    o.question = format("今日第%d次使用玉麒麟,需消耗%d个", o.refill, o.need) + "\n";
    // Without a row, owned keeps its default of -1 and the whole need is charged: refill 3 needs 2
    // pieces, at a price of 50 that makes 100.
    if (o.owned < 0) {
        o.question += format("当前没有玉麒麟,需额外%d%s", o.need * o.price, o.unit);
        o.pays = true;
    } else if (o.owned < o.need) {
        o.question += format("当前拥有%d个玉麒麟,需额外%d%s", o.owned, o.price * (o.need - o.owned), o.unit);
        o.pays = true;
    } else {
        o.question += format("当前拥有%d个玉麒麟", o.owned);
        o.pays = false;
    }
    return o;
}
