#include "Other/SoulAdvanceRule.h"

#include "Frame/UserInfo.h"

namespace {
// Souls needed by hierarchy 0 (not owned) .. 4.
constexpr int kNeededSouls[] = {20, 50, 100, 200, 300};

const eng::Dictionary* findByBaseId(const eng::Array* list, int baseId) {
    if (!list) return nullptr;
    for (const auto& item : *list) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (entry && entry->intForKey("baseId") == baseId) return entry;
    }
    return nullptr;
}
}  // namespace

bool SoulAdvanceRule::reachesNextStep(int hierarchy, int souls) {
    const int steps = static_cast<int>(sizeof kNeededSouls / sizeof kNeededSouls[0]);
    if (hierarchy < 0 || hierarchy >= steps) return false;
    return souls >= kNeededSouls[hierarchy];
}

int SoulAdvanceRule::countedSouls(const UserInfo& player, int cardId, int star, int* hierarchy) {
    const eng::Dictionary* card = findByBaseId(player.cards.get(), cardId);
    const eng::Dictionary* universal = findByBaseId(player.universalSouls.get(), kUniversalSoulBase + 10 * star);
    if (hierarchy) *hierarchy = card ? card->intForKey("hierarchy") : 0;
    return (card ? card->intForKey("soul") : 0) + (universal ? universal->intForKey("quantity") : 0);
}
