#pragma once
// The two dice treasures, 130 (three dice) and 150 (two dice), exclude each other in the
// player's in-use list: putting one into use takes out the first entry of either, carrying its
// steps over only when it was of the same kind. The map's own use replies, the reward popups,
// the wild-land event box and the item bag all apply this one rule.
#include "Other/TreasureIds.h"
#include "engine/base/Values.h"

class DiceTreasureRule {
public:
    static constexpr int kThreeDice = TreasureId::kThreeDice;
    static constexpr int kTwoDice = TreasureId::kTwoDice;
    static constexpr int kStepsPerTreasure = 10;

    static bool isDiceTreasure(int treasureId) { return treasureId == kThreeDice || treasureId == kTwoDice; }
    // The dice count the HUD selects while the treasure is in use.
    static int diceCount(int treasureId) { return treasureId == kThreeDice ? 3 : 2; }

    // Appends {"steps": carried + 10, "treasureId": treasureId} to the in-use list after taking
    // out the first entry of either dice treasure; answers the carried steps (0 when the entry
    // taken out was of the other kind, or when there was none).
    static int putInUse(eng::Array* inUse, int treasureId);
};
