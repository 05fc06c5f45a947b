#pragma once
// What the item bag's use button does with a map treasure, and what a use reply puts into the
// player's in-use list: plain rules over the player's state, no nodes. The board-only
// treasures hand over to the board map through useingPropId_int; the others are sent from the
// bag; a few are refused with a message.
#include <string>

#include "Other/TreasureIds.h"
#include "engine/base/Values.h"

class ItemBagUse {
public:
    enum class Kind {
        Message,         // only a message box
        MapConfirmation, // useingPropId_int := treasure, confirm closes the bag to the board
        UseConfirmation, // confirm sends the use
        UseAtOnce,       // sent without a question (the chests)
        JadeQilin,       // its own question with the day's item cost
        ReplayPearl,     // its own question with the square's item cost
    };
    struct Decision {
        Kind kind = Kind::UseConfirmation;
        std::string text;  // the message of Kind::Message
    };
    struct State {
        int useing = 0;       // useingPropId_int
        int vigour = 0;       // "dices"
        int god = 0;
        long long nextBeatTime = 0;
    };

    static constexpr int kStepTreasure = TreasureId::kStepTreasure;
    static constexpr int kBattleTreasure = TreasureId::kBattleTreasure;
    static constexpr int kMonsterCooldown = TreasureId::kMonsterCooldown;
    static constexpr int kJadeQilin = TreasureId::kJadeQilin;
    static constexpr int kRelocation = TreasureId::kRelocation;
    static constexpr int kBoots = TreasureId::kWalkingBoots;
    static constexpr int kGodSending = TreasureId::kGodSending;
    static constexpr int kPvpTimes = TreasureId::kPvpTimes;
    static constexpr int kSmallChest = 510;
    static constexpr int kBigChest = 520;
    static constexpr const char* kConfirmText = "确定要使用吗?";

    static Decision decide(int treasure, const State& state);
    static bool isChest(int treasure) { return treasure == kSmallChest || treasure == kBigChest; }

    // The steps a use adds to the treasure's in-use entry (10 and 30), 0 for the others.
    static int stepsAdded(int treasure);
    // Takes out the treasure's entry, if any, and appends one with its steps + `added`.
    static void extendInUse(eng::Array* inUse, int treasure, int added);
    // The boots used from the bag run without a limit: an entry with steps -1.
    static void addUnlimitedBoots(eng::Array* inUse);
};
