#pragma once
// The element counter: metal counters wood, wood earth, earth water, water fire, fire metal.
// When two facing cards form such a pair the countering card gains half its attack for the
// round. Also the index helpers the skills and formations pick their targets with.
#include <vector>

namespace battle {

class Battle;
class RulesLog;

class ElementCounter {
public:
    // The marks a hand card dragged over a box shows against the opposing card there.
    enum class Marker { None, Counters, Countered };

    // Whether `element` counters `other`.
    static bool counters(int element, int other);
    static Marker marker(int draggedElement, int opposingElement);
    // The banner picture of a counter pair, the countering element first; "" for no pair.
    static const char* picture(int countering, int countered);
    // The counter between the own card in box 1-6 and the opponent card facing it; both must
    // stand there.
    static void propertySub(Battle& battle, int box, RulesLog* log);
    // The index of the first largest (smallest) value; 0 for an empty list.
    static int getMax(const std::vector<int>& values);
    static int getMin(const std::vector<int>& values);
};

}  // namespace battle
