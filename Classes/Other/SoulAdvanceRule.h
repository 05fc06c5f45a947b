#pragma once
// When a card-soul cell shows the advance mark: the souls the player holds for the card (its
// own souls plus the universal souls of its star) reach what the card's next step needs,
// obtaining it when not owned, or raising its hierarchy.
class UserInfo;

class SoulAdvanceRule {
public:
    // The souls needed from each hierarchy (0: not owned, obtaining the card); none past 4.
    static bool reachesNextStep(int hierarchy, int souls);
    // The card's own souls (0 when not owned) plus the universal souls of its star.
    static int countedSouls(const UserInfo& player, int cardId, int star, int* hierarchy);

    static constexpr int kUniversalSoulBase = 800;
};
