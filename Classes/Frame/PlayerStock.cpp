/*
 * Changes the wallet, element stocks and owned lists of the player record it refers to, keeping no
 * state of its own. Amounts go through a clamp, while treasures, souls and cards are dictionaries
 * looked up by "baseId" and edited in place. Lists that a gain appends to are created when first
 * needed.
 */
#include "Frame/PlayerStock.h"

#include <algorithm>
#include <climits>

#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"

namespace {
// Lets a gain work on a player whose list does not exist yet; the new list stays in the player's
// record.
eng::Array* ensureList(eng::RefPtr<eng::Array>& list) {
    if (!list) list.reset(eng::Array::create());
    return list.get();
}
}  // namespace

int PlayerStock::addClamped(int current, long long delta) {
    // Added in the wider type so that the int limit can be passed before clamping: INT_MAX plus 1
    // gives INT_MAX, and 5 plus -8 gives 0.
    const long long sum = static_cast<long long>(current) + delta;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

void PlayerStock::gainGold(long long n) { player_.gold = addClamped(player_.gold, n); }
void PlayerStock::gainCopper(long long n) { player_.copper = addClamped(player_.copper, n); }

void PlayerStock::gainEle(int kind, int n) {
    switch (kind) {
        // Held within 0..INT_MAX like the wallet: a reply's figure far outside the game's must
        // neither overflow nor leave a stock below nothing.
        case 1: player_.goldEle = addClamped(player_.goldEle, n); break;
        case 2: player_.woodEle = addClamped(player_.woodEle, n); break;
        case 3: player_.waterEle = addClamped(player_.waterEle, n); break;
        case 4: player_.fireEle = addClamped(player_.fireEle, n); break;
        case 5: player_.earthEle = addClamped(player_.earthEle, n); break;
        default: break;
    }
}

void PlayerStock::gainGoods(int specialtyId) {
    // Goods carry no quantity: gaining the same one twice leaves two equal numbers in the list.
    ensureList(player_.specials)->addObject(eng::Double::create(specialtyId));
}

eng::Dictionary* PlayerStock::findByBaseId(const eng::Array* list, int baseId) {
    return findRow(list, baseId, "baseId");
}

// One entry per id: with 3 held, a gain of 2 rewrites the quantity to 5, and only an id not found
// is appended with n as its quantity.
void PlayerStock::gainProps(int propId, int n) {
    const bool soul = propId >= UserInfo::kSoulFirstId && propId <= UserInfo::kSoulLastId;
    eng::Array* list = ensureList(soul ? player_.universalSouls : player_.userTreasures);
    if (eng::Dictionary* entry = findByBaseId(list, propId)) {
        // Held at the integer's bound when a reply's count is far beyond the game's.
        entry->setDouble(Saturating::toInt(static_cast<long long>(entry->intForKey("quantity")) + n), "quantity");
        return;
    }
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setDouble(propId, "baseId");
    entry->setDouble(n, "quantity");
    list->addObject(entry);
}

// Searches the treasures only, so a universal soul is not found here. The result tells that the
// entry existed, not that it covered n.
int PlayerStock::useProps(int propId, int n) {
    eng::Array* list = player_.userTreasures.get();
    eng::Dictionary* entry = findByBaseId(list, propId);
    if (!entry) return 0;
    const int quantity = entry->intForKey("quantity");
    // With 5 held, using 2 leaves 3; using 5 or more removes the entry, so no entry is left here
    // with a quantity of zero.
    if (quantity > n) {
        entry->setDouble(quantity - n, "quantity");
    } else {
        list->removeObject(entry);
    }
    return 1;
}

eng::Dictionary* PlayerStock::ownedCard(int cardId) const { return findByBaseId(player_.cards.get(), cardId); }

void PlayerStock::gainCardSoul(int soulId, int n) {
    // Soul 1023 belongs to card 23. Souls of a card the player does not own are dropped.
    eng::Dictionary* card = ownedCard(soulId - kCardSoulOffset);
    if (!card) return;
    card->setDouble(Saturating::toInt(Saturating::sum(card->intForKey("soul"), n)), "soul");
}

// Does not check for a card of the same type; at the front, the new one becomes the one ownedCard
// finds first.
void PlayerStock::addNewCard(int cardId) {
    eng::Dictionary* card = eng::Dictionary::create();
    card->setDouble(0, "joinSerial");
    card->setDouble(0, "experience");
    card->setDouble(0, "level");
    card->setDouble(cardId, "baseId");
    card->setDouble(0, "hierarchy");
    card->setDouble(0, "soul");
    ensureList(player_.cards)->insertObject(card, 0);
}
