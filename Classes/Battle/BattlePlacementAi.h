#pragma once
// The placement AI every card battle of the game plans with, writing into the game's log. It
// keeps nothing between decisions, so one serves every battle of the process.
#include "Battle/Rules/PlacementAi.h"

class BattlePlacementAi {
public:
    static battle::PlacementAi& policy();
};
