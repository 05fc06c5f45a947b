#pragma once
// A battle card: one drawn copy of a card type, with an instance id of its own, so that two
// cards of one type are never mistaken for each other. `tag` is where the card stands, in the
// board's slot tags: 21-25 / 31-35 hand, 1-6 / 11-16 field, field tag + 50 dead, box + 70 /
// box + 80 on its way back to the stack, 0 not on the board.

namespace battle {

struct BattleCard {
    static constexpr int kSlots = 3;

    int instance = 0;
    int cardId = 0;  // the card type; summoned cards 1000 + round
    int level = 0;
    int hierarchy = 0;
    int valuesFrom = 0;  // the card type the values came from
    int star = 0;
    int element = 0;
    int group = 0;
    int skills[kSlots] = {0, 0, 0};      // zero, five, ten skill; 0 = none
    int skillKinds[kSlots] = {-1, -1, -1};
    // Which skill phases of a fight its slots take part in at all (kPreAuto, kBefall, kMagic),
    // and whether they hold a skill its strikes read (kStrike, isStrikeSkill), set with the
    // slots when the card is made, so a phase or a strike passes the other cards at once.
    static constexpr unsigned char kPreAuto = 1, kBefall = 2, kMagic = 4, kStrike = 8;
    unsigned char phases = 0;

    int attack = 0;
    int shownAttack = 0;
    int baseAttack = 0;
    int initialAttack = 0;
    int hp = 0;
    int shownHp = 0;
    int baseHp = 0;
    int initialHp = 0;
    int cost = 0;
    int tag = 0;
    int handTag = 0;  // the hand place it was dealt to this round, where a take-back returns it
    int roundsOnField = 0;
    int roundAttackBonus = 0;
    int overflow = 0;
    int deathOrder = 0;  // when it last died, counted over the battle; 0 never

    bool flying = false;
    bool halveNextRound = false;
    bool jinGang = false;
    bool jinGang2 = false;
    bool hasHuiGuang = false;
    bool hasZuanDi = false;
    bool hasShiXue = false;
    bool hasChuanCi = false;
    bool hasWuXiang = false;
    bool sealed = false;
    bool locked = false;
    bool lastingLock = false;
    bool charmed = false;
    bool poisoned = false;

    // Whether a slot holds the skill, sealing aside.
    bool holds(int skillId) const {
        for (int skill : skills)
            if (skill == skillId) return true;
        return false;
    }
    bool alive() const { return hp > 0; }
};

}  // namespace battle
