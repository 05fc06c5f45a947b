/*
 * Turns a square's type code and the server's event values into an event, a text or a language key
 * with arguments, without touching any node. Fixed tables, scanned from the top, hold the type
 * codes, the boundary texts and the element names. For wild land, the caller passes in the
 * server's dictionary, and the key and arguments come back through an out parameter only when the
 * result is true. The small id helpers let the same code accept either one id or a list of them.
 */
#include "Map/SquareEventRules.h"

#include "Frame/TableRow.h"

namespace {

struct TypeRow {
    int type;
    SquareEvent event;
};
// One row a SquareType; every other code is a city.
const TypeRow kTypes[] = {
    {10, SquareEvent::Village},       {20, SquareEvent::WildLand},      {30, SquareEvent::ScenicSpot},
    {33, SquareEvent::ScenicSpot},    {36, SquareEvent::ScenicSpot},    {40, SquareEvent::BoundaryStone},
    {50, SquareEvent::FairyCave},     {60, SquareEvent::Inn},           {70, SquareEvent::TravelShop},
    {80, SquareEvent::Lottery},       {100, SquareEvent::BlackMarket},  {110, SquareEvent::WildMonster},
    {120, SquareEvent::WildMonster},  {130, SquareEvent::WildMonster},  {140, SquareEvent::WildMonster},
    {150, SquareEvent::WildMonster},  {160, SquareEvent::GoddessTemple}, {170, SquareEvent::Divination},
    {180, SquareEvent::Prefecture},   {190, SquareEvent::CaveMaze},     {200, SquareEvent::DeerMesa},
    {210, SquareEvent::City},         {220, SquareEvent::City},         {230, SquareEvent::City},
    {240, SquareEvent::City},         {250, SquareEvent::City},
};

// One stone has two texts because it is read from both sides. At position 1724, direction 2 picks
// `facing`, and each other direction picks `otherwise`.
struct BoundaryRow {
    int position;
    int direction;  // the facing that shows the first text
    const char* facing;
    const char* otherwise;
};
const BoundaryRow kBoundaries[] = {
    {1724, 2, "\t此地乃东鲁跟朝歌交界,继续向前走将进入朝歌范围。", "\t此地乃朝歌跟东鲁交界,继续向前走将进入东鲁范围。"},
    {1732, 2, "\t此地乃东鲁跟北崇交界,继续向前走将进入北崇范围。", "\t此地乃北崇跟东鲁交界,继续向前走将进入东鲁范围。"},
    {1815, 2, "\t此地乃东鲁跟南鄂交界,继续向前走将进入南鄂范围。", "\t此地乃南鄂跟东鲁交界,继续向前走将进入东鲁范围。"},
    {2616, 1, "\t此地乃南鄂跟朝歌交界,继续向前走将进入朝歌范围。", "\t此地乃朝歌跟南鄂交界,继续向前走将进入南鄂范围。"},
    {2632, 1, "\t此地乃朝歌跟北崇交界,继续向前走将进入北崇范围。", "\t此地乃北崇跟朝歌交界,继续向前走将进入朝歌范围。"},
    {3515, 2, "\t此地乃南鄂跟西岐交界,继续向前走将进入西岐范围。", "\t此地乃西岐跟南鄂交界,继续向前走将进入南鄂范围。"},
    {3624, 2, "\t此地乃朝歌跟西岐交界,继续向前走将进入西岐范围。", "\t此地乃西岐跟朝歌交界,继续向前走将进入朝歌范围。"},
    {3633, 3, "\t此地乃西岐跟北崇交界,继续向前走将进入北崇范围。", "\t此地乃北崇跟西岐交界,继续向前走将进入西岐范围。"},
};

struct ElementRow {
    const char* key;
    const char* name;
};
// The order matters to event 3: the first key found in the server's values decides which element
// is named, so with both wood and fire present the text tells of wood.
const ElementRow kElements[] = {
    {"addedGoldEle", "金"}, {"addedWoodEle", "木"}, {"addedWaterEle", "水"}, {"addedFireEle", "火"}, {"addedEarthEle", "土"},
};

using Args = std::vector<CheckedFormat::Arg>;

// Fills the result and returns true, so that each case of wildLandText can finish in a single
// return statement.
bool make(const std::string& key, Args args, SquareEventRules::WildLandText* out) {
    out->key = key;
    out->args = std::move(args);
    return true;
}

}  // namespace

SquareEvent SquareEventRules::eventOf(int squareType, bool* known) {
    for (const TypeRow& row : kTypes) {
        if (row.type != squareType) continue;
        if (known) *known = true;
        return row.event;
    }
    // A listed city such as 210 gives City with `known` true, while an unlisted code such as 95
    // gives City with `known` false. Only the flag tells the two apart.
    if (known) *known = false;
    return SquareEvent::City;
}

std::string SquareEventRules::boundaryText(int position, int direction) {
    for (const BoundaryRow& row : kBoundaries) {
        if (row.position == position) return direction == row.direction ? row.facing : row.otherwise;
    }
    return "";
}

std::string SquareEventRules::nameOf(const eng::Array* table, int id) {
    const eng::Dictionary* entry = findRow(table, id);
    return entry ? entry->stringForKey("name") : "";
}

int SquareEventRules::idCount(const eng::Object* value) {
    // The cast fails for a null pointer and for a single value alike, so null counts as 0 and a
    // lone id as 1. An empty list counts as 0.
    if (const auto* list = dynamic_cast<const eng::Array*>(value)) return static_cast<int>(list->count());
    return value ? 1 : 0;
}

int SquareEventRules::firstId(const eng::Object* value) {
    // An empty list gives 0 instead of reading an element that isn't there. For a longer list only
    // the first id is used.
    if (const auto* list = dynamic_cast<const eng::Array*>(value))
        return list->empty() ? 0 : eng::readInt(list->objectAtIndex(0));
    return eng::readInt(value);
}

bool SquareEventRules::wildLandText(int event, const eng::Dictionary& store, const eng::Array* products,
                                    WildLandText* out) {
    auto number = [&store](const char* key) { return store.intForKey(key); };
    auto has = [&store](const char* key) { return store.objectForKey(key) != nullptr; };
    // Event 9 gives "event.random9". Where an event has a second wording, its key is the same with
    // "_1" added.
    const std::string key = "event.random" + std::to_string(event);
    switch (event) {
        case 1: case 4: case 5: case 10: return make(key, {}, out);
        case 2: return make(key, {store.stringForKey("cityName"), number("copyNum")}, out);
        case 3: {
            for (const ElementRow& element : kElements) {
                if (has(element.key)) return make(key, {store.stringForKey("cityName"), number(element.key), element.name}, out);
            }
            // Without an element key the text still appears, with amount 0 and an empty element
            // name, so the entry gets its three arguments either way.
            return make(key, {store.stringForKey("cityName"), 0, ""}, out);
        }
        case 6: case 16: return make(key, {number("addedCopper")}, out);
        // The sign is turned round because the entry tells of a loss: a stored -50 is shown as 50.
        case 7: return make(key, {-number("addedCopper")}, out);
        // Here the presence of cszCopper picks the wording, not its value, so a stored 0 still
        // selects the plain key.
        case 8: case 12: return make(has("cszCopper") ? key : key + "_1", {}, out);
        case 9: return make(key, {idCount(store.objectForKey("specials"))}, out);
        case 11: return make(key, {number("addedDices")}, out);
        case 13:
            if (!has("robbedSpecial")) return false;
            return make(key, {idCount(store.objectForKey("robbedSpecial"))}, out);
        // Copper goes first: when both addedCopper and robbedSpecial arrive, only the copper is
        // told. The robbed specialty is named from the first id alone, even if a list came.
        case 14:
            if (has("addedCopper")) return make(key, {-number("addedCopper")}, out);
            if (!has("robbedSpecial")) return false;
            return make(key + "_1", {nameOf(products, firstId(store.objectForKey("robbedSpecial")))}, out);
        case 15: {
            if (!has("sellCount")) return false;
            const std::string name = nameOf(products, number("supSpecialId"));
            // A sellCount of 0 is different from a missing one: missing shows no text at all,
            // while 0 takes the "_1" wording, which has no count argument.
            if (number("sellCount") < 1) return make(key + "_1", {number("priceRate"), name}, out);
            return make(key, {number("priceRate"), name, number("sellCount")}, out);
        }
        default: return false;
    }
}
