#pragma once
// The data side of the gain operations: how gold, copper, elements, goods, treasures, souls
// and cards change in the player's record. Knows nothing of screens; the listener refreshes
// the bars after calling it.
#include "engine/base/Values.h"

class UserInfo;

class PlayerStock {
public:
    explicit PlayerStock(UserInfo& player) : player_(player) {}

    // Wallet amounts and element stocks never fall below 0 (nor overflow).
    static int addClamped(int current, long long delta);

    void gainGold(long long n);
    void gainCopper(long long n);
    // Kinds 1 metal, 2 wood, 3 water, 4 fire, 5 earth, held within 0..INT_MAX; other kinds
    // change nothing.
    void gainEle(int kind, int n);
    void gainGoods(int specialtyId);
    // Universal souls for 810..850, treasures otherwise.
    void gainProps(int propId, int n);
    // 1 when the treasure was found (quantity lowered, or the entry removed), 0 otherwise.
    int useProps(int propId, int n);
    // Adds to the "soul" of the first owned card of type soulId - 1000.
    void gainCardSoul(int soulId, int n);
    // A new card goes to the front of the owned cards.
    void addNewCard(int cardId);
    // The first owned card of that type, or null.
    eng::Dictionary* ownedCard(int cardId) const;

    static constexpr int kCardSoulOffset = 1000;

private:
    static eng::Dictionary* findByBaseId(const eng::Array* list, int baseId);
    UserInfo& player_;
};
