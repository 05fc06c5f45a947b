#pragma once
// The one look-up of a row by its id in a table or list of dictionaries (the card, skill and
// prop tables, the player's cards and souls).
#include "engine/base/Values.h"

// The first dictionary of `table` whose `key` holds `id`; null without a table or a match.
eng::Dictionary* findRow(const eng::Array* table, int id, const char* key = "id");
