#pragma once
// The player's level rise on an experience gain: the new level's life and caps, and the
// PlayerLevelUpRecord that the level-up popup shows ("oldlv", "lv", the old and new life,
// magic, card, goods and vigour caps as decimal texts, and "getDic" when a reward caused it).
#include "Frame/RuleFormulas.h"
#include "engine/base/Values.h"

class PlayerLevelUp {
public:
    struct Progress {
        int level = 0;
        int life = 0;
        int cardCaps = 0;
        int goodsCaps = 0;
    };

    // Raises `progress` to `newLevel` when that is above its level and answers the record
    // (autoreleased); an empty dictionary when the level does not rise.
    static eng::Dictionary* apply(Progress& progress, int newLevel, eng::Dictionary* rewards,
                                  const RuleFormulas& rules);
};
