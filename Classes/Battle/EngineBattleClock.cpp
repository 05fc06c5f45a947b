/*
 * Hands the engine clock's milliseconds to the battle rules.
 */
#include "Battle/EngineBattleClock.h"

#include "engine/services/Clock.h"

long long EngineBattleClock::nowMillis() { return eng::Clock::nowMs(); }
