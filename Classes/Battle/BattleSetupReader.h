#pragma once
// Reads the battle set-up dictionary of the pending battle and the player's record into the
// battle's own set-up: heroes from the rule formulas, the own stack from the current deck,
// the opponent stack from "cards", and the context from the scene code.
#include "Battle/Rules/BattleSetup.h"

namespace battle {
class BattleTables;
}
namespace eng {
class Dictionary;
}
class UserInfo;

class BattleSetupReader {
public:
    struct Context {
        int sceneCode = 0;
        int attachedGod = 0;
        bool trainingFight = false;
        int tutorialStep = 0;
        long seed = 0;
    };

    static battle::BattleSetup read(const eng::Dictionary* setup, const UserInfo& player,
                                    const battle::BattleTables& tables, const Context& context);
    // The own stack: the first owned card of every id of the current deck, in deck order.
    static std::vector<battle::StackEntry> ownDeck(const UserInfo& player);
    static std::vector<battle::StackEntry> opponentDeck(const eng::Dictionary* setup, const battle::BattleTables& tables);
    static int opponentStartHp(const eng::Dictionary* setup, int sceneCode, int hpMax);
};
