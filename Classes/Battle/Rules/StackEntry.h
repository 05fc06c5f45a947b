#pragma once
// A deck entry not yet drawn. `valuesFrom` names the card type whose table values it takes
// (a summoned card going back to the stack keeps the values of the type it was made from);
// 0 means the entry's own type.

namespace battle {

struct StackEntry {
    int baseId = 0;
    int level = 0;
    int hierarchy = 0;
    int valuesFrom = 0;

    int valuesId() const { return valuesFrom != 0 ? valuesFrom : baseId; }
};

}  // namespace battle
