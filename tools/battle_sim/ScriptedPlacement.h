#pragma once
// Placements by script, for headless battles until the placement AI decides them: a round's
// script names card types and boxes for a side; a round without a script places the hand in
// hand order into the first open empty boxes the side can pay for (flying cards on the cloud
// deck first).
#include <map>
#include <vector>

#include "PlacementPolicy.h"

namespace battlesim {

struct ScriptedMove {
    int cardId = 0;
    int box = 0;
};

class ScriptedPlacement : public battle::PlacementPolicy {
public:
    void script(bool isUser, int round, std::vector<ScriptedMove> moves);
    void plan(battle::Battle& battle, bool isUser) override;

private:
    std::map<int, std::vector<ScriptedMove>> own_;
    std::map<int, std::vector<ScriptedMove>> opponent_;

    static void firstFit(battle::Battle& battle, bool isUser);
    static bool placeType(battle::Battle& battle, bool isUser, const ScriptedMove& move);
};

}  // namespace battlesim
