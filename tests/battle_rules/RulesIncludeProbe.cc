// Compiled by CTest with the rules' include path alone; the rules need nothing else.
#include "ActionCode.h"
#include "Battle.h"
#include "BattleClock.h"
#include "BattleObserver.h"
#include "PlacementPolicy.h"
#include "SkillHook.h"
#include "SkillId.h"
#include "TreasureHook.h"
