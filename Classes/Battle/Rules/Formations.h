#pragma once
// The formations: when enough cards of one formation group stand on a side's field at the
// start of a fight, the formation fires and changes cards, heroes or MP of either side. One row
// a formation, in group order, each with its condition and its effect.

namespace battle {

class Battle;
class RulesLog;

class Formations {
public:
    // Checks and fires the formations of one side, in group order 10, 20, ... 110.
    static void checkEmbattle(Battle& battle, bool isUser, RulesLog* log);
};

}  // namespace battle
