#pragma once
// A record of the placement queue, played before the round's fight: one card placed into a
// box ("player" 1 own, 0 opponent), or the cards just drawn going to their hand places in
// auto mode ("player" 2, with the cards listed).
#include <vector>

namespace battle {

struct PlacementRecord {
    static constexpr int kOpponent = 0;
    static constexpr int kOwn = 1;
    static constexpr int kDrawn = 2;

    int player = kOwn;
    int cardId = 0;
    int instance = 0;
    int cardTag = 0;  // the box tag, or a hand tag for a drawn card
    std::vector<PlacementRecord> cards;
};

}  // namespace battle
