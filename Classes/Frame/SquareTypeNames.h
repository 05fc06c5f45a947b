#pragma once
// Names of the board's square kinds.
#include "engine/base/Values.h"

// A new autoreleased string with the name of the square kind, or null for a kind without one.
eng::String* typeTransformName(int squareType);
