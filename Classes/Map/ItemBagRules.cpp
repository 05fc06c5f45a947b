/*
 * Turns the player's holdings and the data tables into the record lists the item bag shows, and
 * works out the geometry of its pages. The three list builders return a fresh array, empty when
 * there is nothing to show, whose records carry "id" and "qty" whatever the tab. Holdings missing
 * from the treasure or specialty table are logged and skipped. The functions keep no state between
 * calls and can be called in any order.
 */
#include "Map/ItemBagRules.h"

#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Map/BoardSquares.h"
#include "engine/base/Log.h"

namespace {
// The first match wins. A null list and a missing id both give null, and entries that are no
// dictionaries are passed over.
const eng::Dictionary* rowWith(const eng::Array* list, const char* key, int value) {
    if (!list) return nullptr;
    for (const auto& object : *list) {
        const auto* row = dynamic_cast<const eng::Dictionary*>(object.get());
        if (row && row->intForKey(key) == value) return row;
    }
    return nullptr;
}

eng::Dictionary* record(int id, int qty) {
    eng::Dictionary* r = eng::Dictionary::create();
    r->setDouble(id, "id");
    r->setDouble(qty, "qty");
    return r;
}

// Cells fill a page in three columns, from the top row down; y grows upwards, so the first row has
// the largest value.
constexpr float kRowY[3] = {370, 200, 30};
constexpr float kFirstCellX = 14, kCellStepX = 165;
const eng::Point kSpecialtyShift{-7, -16};
const eng::Point kStoneShift{-7, 0};
constexpr int kTopStar = 5;

struct Realm {
    int country;
    const char* name;
};
const Realm kRealms[] = {{10, "(西岐)"}, {20, "(东鲁)"}, {30, "(北崇)"}, {40, "(南鄂)"}, {50, "(殷商)"}};
}  // namespace

eng::Array* ItemBagRules::treasureRecords(const eng::Array* owned, const eng::Array* props, bool battle) {
    eng::Array* list = eng::Array::create();
    if (!owned) return list;
    for (const auto& object : *owned) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
        if (!entry) continue;
        const int id = entry->intForKey("baseId");
        const eng::Dictionary* row = rowWith(props, "id", id);
        if (!row) {
            eng::log("道具 %d 不在道具表中", id);
            continue;
        }
        // Both sides are booleans: a row of type 20 passes only for the battle tab, any other type
        // only for the map tab.
        if ((row->intForKey("type") == kBattleTreasureType) != battle) continue;
        // "qty" is written into a copy because the row belongs to the shared table and would
        // otherwise carry one player's quantity.
        eng::Dictionary* copy = copyOtherDic(row);
        if (!copy) continue;
        copy->setDouble(entry->intForKey("quantity"), "qty");
        list->addObject(copy);
    }
    return list;
}

eng::Array* ItemBagRules::specialtyRecords(const eng::Array* specials, const eng::Array* products) {
    eng::Array* list = eng::Array::create();
    if (!specials) return list;
    // The list holds one id for each unit, so a specialty held twice yields two records. Their
    // "qty" carries the price, not a count.
    for (const auto& object : *specials) {
        const int id = eng::readInt(object.get());
        const eng::Dictionary* row = rowWith(products, "id", id);
        if (!row) {
            eng::log("特产 %d 不在特产表中", id);
            continue;
        }
        eng::Dictionary* r = eng::Dictionary::create();
        r->setObject(eng::String::create(std::to_string(id)), "id");
        r->setDouble(row->intForKey("price"), "qty");
        list->addObject(r);
    }
    return list;
}

eng::Array* ItemBagRules::spiritStoneRecords(const eng::Array* universalStones, const eng::Array* cards,
                                             const eng::Array* cardTable) {
    eng::Array* list = eng::Array::create();
    if (universalStones) {
        for (const auto& object : *universalStones) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
            if (entry && entry->intForKey("quantity") > 0)
                list->addObject(record(entry->intForKey("baseId"), entry->intForKey("quantity")));
        }
    }
    if (!cards) return list;
    // One pass for each star sorts the cards without touching the player's array, and cards of
    // equal star keep their order.
    for (int star = kTopStar; star >= 1; --star) {
        for (const auto& object : *cards) {
            const auto* card = dynamic_cast<const eng::Dictionary*>(object.get());
            if (!card || card->intForKey("soul") <= 0) continue;
            const eng::Dictionary* kind = CardLevelUp::findTemplate(cardTable, card->intForKey("baseId"));
            // A card without a template, or with a star outside 1 to 5, counts as star 1.
            // Otherwise no pass would match it and its souls would be missing from the tab.
            int cardStar = kind ? kind->intForKey("star") : 1;
            if (cardStar < 1 || cardStar > kTopStar) cardStar = 1;
            if (cardStar == star) list->addObject(record(card->intForKey("baseId"), card->intForKey("soul")));
        }
    }
    return list;
}

int ItemBagRules::pages(std::size_t count) {
    // Rounds up: 0 items give 0 pages, 9 give 1 and 10 give 2.
    return static_cast<int>((count + kCellsPerPage - 1) / kCellsPerPage);
}

eng::Point ItemBagRules::cellPoint(int n, int tab) {
    // For n = 14 on the spirit-stone tab, page is 1 and slot is 4, so x = 14 + 165 + 490 - 7 = 662
    // and y = 200.
    const int page = (n - 1) / kCellsPerPage;
    const int slot = (n - 1) % kCellsPerPage;
    eng::Point at(kFirstCellX + kCellStepX * static_cast<float>(slot % 3) + kPageWidth * static_cast<float>(page),
                  kRowY[slot / 3]);
    if (tab == kSpecialties) at = at + kSpecialtyShift;
    if (tab == kSpiritStones) at = at + kStoneShift;
    return at;
}

float ItemBagRules::snappedPage(float contentX, float pageX) {
    // Offsets fall as pages advance: from page offset -490, a drag to -530 is 40 past it and gives
    // -980, while exactly 30 stays at -490. The page count isn't known here, so the caller must
    // mind the first and last page.
    if (pageX - contentX > kSnapDistance) return pageX - kPageWidth;
    if (contentX - pageX > kSnapDistance) return pageX + kPageWidth;
    return pageX;
}

std::string ItemBagRules::demandText(const eng::Array* cityPositions, const eng::Array* squares) {
    std::string text = "需求城市:";
    if (!cityPositions) return text;
    const BoardSquares board(squares);
    for (const auto& object : *cityPositions) {
        const int position = eng::readInt(object.get());
        const eng::Dictionary* square = board.squareAt(position);
        if (!square) {
            eng::log("需求城市 %d 不在格子表中", position);
            continue;
        }
        text += square->stringForKey("name");
        const int country = square->intForKey("country");
        // A country outside the table adds no realm, leaving just the city's name.
        for (const Realm& realm : kRealms) {
            if (realm.country == country) text += realm.name;
        }
        text += ",";
    }
    return text;
}
