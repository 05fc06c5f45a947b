#pragma once
// Everything a battle starts from, already read at the edge: both heroes, both decks, the
// context of the fight and the first seed of the generator.
#include <string>
#include <vector>

#include "StackEntry.h"

namespace battle {

struct SideSetup {
    int level = 1;
    int hpMax = 0;
    int mpMax = 0;
    int startHp = 0;
    std::vector<StackEntry> deck;  // in stack order
    std::string name;
    int head = 0;
};

struct BattleSetup {
    SideSetup own;
    SideSetup opponent;
    int sceneCode = 0;  // who opened the battle: 7 city attack, 12 wild monster, 13 arena, ...
    int mode = 0;       // 0 manual, 1 auto, 2 skip
    int backgroundType = 30;
    int randomGoal = 0;
    int opponentId = 0;
    int attachedGod = 0;         // the god at the player's side, for city attacks
    bool trainingFight = false;  // a training fight on an own city
    int tutorialStep = 0;
    long seed = 0;
};

}  // namespace battle
