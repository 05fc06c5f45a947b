/*
 * Decides, without touching any node, whether a summon may go out, where an offered card stands
 * and which offered ids are usable. The functions keep no state; each result depends on the
 * arguments and the constant place table.
 */
#include "Cards/JulingjieRules.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Frame/CardLevelUp.h"
#include "engine/base/Log.h"

namespace {
const eng::Point kPlaceOffsets[JulingjieRules::kPlaces] = {{-210, 160}, {0, 240}, {210, 160}, {-125, -105}, {125, -105}};

// A whole number from a number object or a decimal text; false for anything else.
bool wholeNumber(const eng::Object* item, int* out) {
    // Number objects are converted directly; only texts go through the parser below.
    if (dynamic_cast<const eng::Double*>(item) || dynamic_cast<const eng::Integer*>(item)) {
        *out = eng::readInt(item);
        return true;
    }
    const auto* text = dynamic_cast<const eng::String*>(item);
    if (!text || text->str().empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text->str().c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12a" stops at the letter and is
    // refused.
    if (*end != '\0') return false;
    *out = static_cast<int>(value);
    return true;
}
}  // namespace

JulingjieRules::SummonCheck JulingjieRules::check(int flags, int flagsNeeded, int chosenCard, int gold,
                                                  int goldNeeded) {
    // Having exactly the needed amount is enough. With 3 flags of 5 the answer is TooFewFlags,
    // even if gold is short too.
    if (flags < flagsNeeded) return SummonCheck::TooFewFlags;
    if (chosenCard != 0 && gold < goldNeeded) return SummonCheck::TooLittleGold;
    return SummonCheck::Send;
}

// Clamping keeps the index inside the table: 7 reads place 4 and -1 reads place 0.
eng::Point JulingjieRules::placeFromCentre(int i) { return kPlaceOffsets[std::clamp(i, 0, kPlaces - 1)]; }

std::vector<int> JulingjieRules::offeredIds(const eng::Object* offer, const eng::Array* cardTable) {
    std::vector<int> ids;
    if (!offer) return ids;
    const auto* list = dynamic_cast<const eng::Array*>(offer);
    if (!list) {
        eng::log("聚灵界：jlCards 不是列表");
        return ids;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        int id = 0;
        if (!wholeNumber(list->objectAtIndex(i), &id)) {
            eng::log("聚灵界：jlCards 第 %zu 项不是卡牌编号", i);
            continue;
        }
        if (!CardLevelUp::findTemplate(cardTable, id)) {
            eng::log("聚灵界：卡牌 %d 不在卡牌表中", id);
            continue;
        }
        // The screen tags its nodes with these ids, so a repeat would make two cards answer to one
        // tag.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            eng::log("聚灵界：卡牌 %d 重复出现", id);
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}
