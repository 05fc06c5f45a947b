/*
 * Replaces the dice treasure in the in-use list by a fresh entry at the end.
 */
#include "Other/DiceTreasureRule.h"

int DiceTreasureRule::putInUse(eng::Array* inUse, int treasureId) {
    if (!inUse) return 0;
    int carried = 0;
    for (std::size_t i = 0; i < inUse->count(); ++i) {
        const auto* entry = inUse->at<eng::Dictionary>(i);
        if (!entry || !isDiceTreasure(entry->intForKey("treasureId"))) continue;
        if (entry->intForKey("treasureId") == treasureId) carried = entry->intForKey("steps");
        // Removing shifts the later indexes, so the loop stops here.
        inUse->removeObjectAtIndex(i);
        break;
    }
    eng::Dictionary* added = eng::Dictionary::create();
    // With 130 in use at 4 steps, another 130 gets 14, but a 150 gets 10.
    added->setDouble(carried + kStepsPerTreasure, "steps");
    added->setDouble(treasureId, "treasureId");
    inUse->addObject(added);
    return carried;
}
