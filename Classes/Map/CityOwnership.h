#pragma once
// Whether the player owns a city building, read from the player's manors ({"id",
// "updateFull", "hierarchy"}): the flag it flies (0 none, 1 owned, 2 fully built) and the grade
// its stars show.
#include "Map/BoardBuilding.h"
#include "engine/base/Values.h"

struct CityOwnership {
    int flagState = 0;
    int grade = 0;

    bool isOwned() const { return flagState > 0; }
    // The first manor whose "id" is one of the building's squares decides.
    static CityOwnership of(const BoardBuilding& building, const eng::Array* manors);
};
