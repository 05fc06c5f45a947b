#pragma once
// A whole number given by the server or a table as a number or as decimal text ("12"); none
// for anything else (other text, a fraction, a flag, nothing), so an id that is not one can be
// told from 0.
#include <optional>

#include "engine/base/Values.h"

std::optional<int> wholeNumber(const eng::Object* value);
