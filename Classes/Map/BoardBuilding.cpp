/*
 * Checks a table row and converts it, stopping at the first fault. The values gather in a local
 * building that is handed over once the last check has passed, so a refused row leaves the
 * caller's building untouched.
 */
#include "Map/BoardBuilding.h"

#include "Map/BoardGeometry.h"

namespace {
// A missing list reads as an empty one, which read refuses for "id" but accepts for "drop_cards".
std::vector<int> readNumbers(const eng::Array* list) {
    std::vector<int> numbers;
    if (!list) return numbers;
    for (const auto& item : *list) numbers.push_back(eng::readInt(item.get()));
    return numbers;
}
}  // namespace

bool BoardBuilding::read(const eng::Dictionary* row, BoardBuilding* building, std::string* fault) {
    if (!row) {
        *fault = "not a dictionary";
        return false;
    }
    for (const char* key : {"x", "y", "pic", "type"}) {
        if (!row->hasKey(key)) {
            *fault = std::string("no \"") + key + "\"";
            return false;
        }
    }
    BoardBuilding read;
    read.x = row->intForKey("x");
    read.y = row->intForKey("y");
    read.pic = row->intForKey("pic");
    read.type = row->intForKey("type");
    read.squares = readNumbers(row->get<eng::Array>("id"));
    read.dropCards = readNumbers(row->get<eng::Array>("drop_cards"));
    if (read.squares.empty()) {
        *fault = "no squares in \"id\"";
        return false;
    }
    // Tests the first square alone; further squares are taken unchecked.
    if (!BoardGeometry::isOnBoard(read.ownSquare())) {
        *fault = "square " + std::to_string(read.ownSquare()) + " is off the board";
        return false;
    }
    *building = std::move(read);
    return true;
}
