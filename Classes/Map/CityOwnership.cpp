/*
 * Finds the first manor standing on one of the building's squares and turns it into flag and
 * grade; a null list or no match leaves both at 0.
 */
#include "Map/CityOwnership.h"

#include <algorithm>

CityOwnership CityOwnership::of(const BoardBuilding& building, const eng::Array* manors) {
    CityOwnership ownership;
    if (!manors) return ownership;
    for (const auto& item : *manors) {
        const auto* manor = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!manor) continue;
        const int id = manor->intForKey("id");
        if (std::find(building.squares.begin(), building.squares.end(), id) == building.squares.end()) continue;
        // A missing or zero "updateFull" still means owned, with flag 1.
        const bool fullyBuilt = manor->hasKey("updateFull") && manor->intForKey("updateFull") > 0;
        ownership.flagState = fullyBuilt ? 2 : 1;
        ownership.grade = manor->hasKey("hierarchy") ? manor->intForKey("hierarchy") : 0;
        return ownership;
    }
    return ownership;
}
