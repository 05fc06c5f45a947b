// Compiled by CTest with the rules' include path alone; it must fail to find the engine.
#include "Battle.h"
#include "engine/base/Values.h"
