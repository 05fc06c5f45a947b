#pragma once
// One change of the opponent hero's HP, as the result's HP log reports it: the card that
// caused it, the cause (0 a strike, 1 a charmed opponent card, else a skill or treasure) and
// the change as it took effect.

namespace battle {

struct HpLogEntry {
    int sourceCardId = 0;
    int causeId = 0;
    int change = 0;
};

}  // namespace battle
