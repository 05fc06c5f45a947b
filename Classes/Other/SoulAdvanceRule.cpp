/*
 * Adds up the souls a player can put towards a card and tells whether they cover its next step.
 */
#include "Other/SoulAdvanceRule.h"

#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"

namespace {
// Souls needed by hierarchy 0 (not owned) .. 4.
constexpr int kNeededSouls[] = {20, 50, 100, 200, 300};
}  // namespace

bool SoulAdvanceRule::reachesNextStep(int hierarchy, int souls) {
    const int steps = static_cast<int>(sizeof kNeededSouls / sizeof kNeededSouls[0]);
    // Keeps the index inside the five entries: hierarchy 5 has no next step, whatever the souls.
    if (hierarchy < 0 || hierarchy >= steps) return false;
    return souls >= kNeededSouls[hierarchy];
}

int SoulAdvanceRule::countedSouls(const UserInfo& player, int cardId, int star, int* hierarchy) {
    const eng::Dictionary* card = findRow(player.cards.get(), cardId, "baseId");
    // A card of star 3 draws on row 800 + 30 = 830.
    const eng::Dictionary* universal = findRow(player.universalSouls.get(), kUniversalSoulBase + 10 * star, "baseId");
    if (hierarchy) *hierarchy = card ? card->intForKey("hierarchy") : 0;
    return (card ? card->intForKey("soul") : 0) + (universal ? universal->intForKey("quantity") : 0);
}
