/*
 * Creates the log before the engine that is given its address.
 */
#include "Battle/BattleSkills.h"

#include "Battle/EngineRulesLog.h"

battle::SkillEngine& BattleSkills::engine() {
    static EngineRulesLog log;
    static battle::SkillEngine engine(&log);
    return engine;
}
