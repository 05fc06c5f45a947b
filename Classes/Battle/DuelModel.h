#pragma once
// The real-time duel as the screen keeps it: both sides' heroes, draw piles, hands, fields and
// graves, their counters and start bonuses, and the duel's round and seats. The duel is
// decided on the server; this is only the copy that the round messages update and the screen
// shows. Plain data and rules: no node knows it, it knows no node.
#include <optional>
#include <string>
#include <vector>

// A card of a draw pile: type id, level and grade.
struct DuelPileCard {
    int id = 0;
    int level = 0;
    int hierarchy = 0;
};

// A card taken out of its draw pile, with the values it fights with.
struct DuelCard {
    int typeId = 0;
    int level = 0;
    int hierarchy = 0;
    int pilePosition = 0;  // 1-based place in the draw pile it came from; its node's tag
    int star = 0;
    int element = 0;
    int hp = 0, hpShown = 0, baseHp = 0, startHp = 0;
    int attack = 0, attackShown = 0, baseAttack = 0, startAttack = 0;
    int slot = 0;            // BattleSlotTag where it stands (a hand, field or grave tag)
    int roundsOnField = 0;   // 0: placed this round
    int group = 0;
    bool flying = false;
    // Marks: cannot attack in the next fight; loses half its base values at the round's end;
    // fire cage; chained.
    bool dazed = false, halved = false, sealed = false, locked = false;
    int elementBonus = 0;
};

enum class DuelZone { None, Hand, Field, Grave };

struct DuelSide {
    int blood = 0, bloodShown = 0, bloodMax = 0;
    int power = 0, powerShown = 0, powerMax = 0;
    float bloodPercent = 0, powerPercent = 0;
    int level = 0;
    int costCut = 0;
    int hpBoost = 0, cardHpBonus = 0, cardAtkBonus = 0;
    int readyState = 0;
    int countdown = 0;
    std::vector<DuelPileCard> stack;
    std::vector<DuelCard> cards;  // every card taken out so far, one per type id
    std::vector<int> hand, field, grave;  // type ids, in order

    DuelCard* card(int typeId);
    const DuelCard* card(int typeId) const;
    // The card on the field at a slot (1-6 own, 11-16 rival), null when the slot is free.
    DuelCard* cardAtSlot(int slot);
    DuelZone zoneOf(int typeId) const;
    // Takes the first pile card of the type; the 1-based place it had, none when absent.
    std::optional<std::pair<DuelPileCard, int>> takeFromPile(int typeId);
    // Moves a card into a zone (out of any other).
    void put(int typeId, DuelZone zone);
    // Cards left: the draw pile and the hand.
    int cardsLeft() const { return static_cast<int>(stack.size() + hand.size()); }
};

class DuelModel {
public:
    static constexpr int kLastRound = 30;

    DuelSide own, rival;
    int round = 1;
    int roomId = 0;
    int duelMode = 1;  // 1 general, 2-4 advanced
    int mySeat = 0;
    int rivalSeat = 1;
    int fightFirst = 1;
    bool isReconnect = false;
    bool boxes24Open = false;
    bool boxes56Open = false;

    DuelSide& side(bool isOwn) { return isOwn ? own : rival; }
    const DuelSide& side(bool isOwn) const { return isOwn ? own : rival; }
    bool isOwnSeat(int seat) const { return seat == mySeat; }
    bool isGeneral() const { return duelMode == 1; }

    // The group name of a duel room, as the duel mode: "game" 1, "game10" 2, "game20" 3,
    // "game30" 4, anything else 1.
    static int modeOfGroup(const std::string& group);
    // A seat of the real-time client: 1 or 2, anything else (a broken room) 0.
    static int seatOf(int reported);
    // The cost of a hand card: its star class less the side's cost cut, plus 1 in hand
    // places 1 and 2, 2 in places 3 and 4, 3 in place 5; never below 0.
    static int handCost(int star, int costCut, int handPlace);
    // Opens the boxes of a round: 2 and 4 from round 2, 5 and 6 from round 3. The boxes opened
    // by this call (each only once), for the screen's lock fades.
    std::vector<int> openBoxes(int roundNumber);
};
