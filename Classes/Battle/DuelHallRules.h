#pragma once
// The duel hall's rules that know no nodes: the pills' prices and texts, the quantity check of
// the purchase dialog and the deep copies the hall keeps of server replies.
#include <optional>
#include <string>

#include "engine/base/Values.h"

namespace duelhall {

// Typed quantities stop here, so the price times the quantity always fits an int.
constexpr int kMaxPillQuantity = 9999;

// The gold price of a pill kind (1 to 5), 0 for any other kind.
int xdGetPrice(int kind);
// The pill's description; empty for an unknown kind.
std::string pillDescription(int kind);
// True when every character is a decimal digit (an empty text passes).
bool judgmentEnterIfNumber(const std::string& text);
// The quantity of an all-digit text, capped; nothing for any other text.
std::optional<int> typedQuantity(const std::string& text);
// A deep copy of a reply value (a dictionary or list), through its JSON text.
eng::Object* deepCopy(const eng::Object* value);

}  // namespace duelhall
