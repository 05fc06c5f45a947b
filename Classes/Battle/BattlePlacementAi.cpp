/*
 * Hands out one shared placement AI, built after the log it points to.
 */
#include "Battle/BattlePlacementAi.h"

#include "Battle/EngineRulesLog.h"

battle::PlacementAi& BattlePlacementAi::policy() {
    static EngineRulesLog log;
    static battle::PlacementAi ai(&log);
    return ai;
}
