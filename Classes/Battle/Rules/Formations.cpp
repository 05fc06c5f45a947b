/*
 * Finds the formation groups with enough cards on one side's field and applies their effects.
 * checkEmbattle counts the groups, then walks kFormations in order: where a row's condition holds,
 * it queues the members' lunge and the banner, runs the effect, queues the return and runs the
 * row's last step if there is one. Card values change at once and the queued steps just carry what
 * is played back, so a later row works on values that earlier rows have already changed.
 */
#include "Formations.h"

#include <vector>

#include "ActionCode.h"
#include "Battle.h"
#include "CardList.h"
#include "ElementCounter.h"
#include "RulesLog.h"
#include "SkillSteps.h"

namespace battle {
namespace {

// One formation firing for a side: its cards of the group and their count.
struct Formation {
    Battle& battle;
    bool isUser;
    int group;
    CardList members;
    RulesLog* log;

    int count() const { return static_cast<int>(members.size()); }
    BattleSide& mine() { return battle.side(isUser); }
    BattleSide& theirs() { return battle.side(!isUser); }
    // Copies the field into a list of its own, so a caller can send cards to the grave while
    // walking it.
    CardList fieldOf(bool side) {
        CardList cards;
        for (int id : battle.side(side).field) cards.push_back(battle.card(id));
        return cards;
    }
};

struct FormationRow {
    int group;
    const char* banner;
    // Called with the members already collected but before anything is queued, so a refusal leaves
    // no trace.
    bool (*fires)(Formation&);
    void (*effect)(Formation&);  // between the banner and the returns
    void (*after)(Formation&);   // after the returns; may be null
};

bool twoOrMore(Formation& f) { return f.count() >= 2; }
bool exactlyTwo(Formation& f) { return f.count() == 2; }
bool exactlyThree(Formation& f) { return f.count() == 3; }
bool threeOrMore(Formation& f) { return f.count() >= 3; }
bool twoFacingCards(Formation& f) { return f.count() == 2 && !f.theirs().field.empty(); }
// The opponent's door gods fire with any number from two on, ours with exactly two.
bool doorGods(Formation& f) { return f.isUser ? f.count() == 2 : f.count() >= 2; }

void nothing(Formation&) {}

// The loss is 150 a star, summed over the members: stars 3 and 4 cost the other hero 1050.
void shiJueZhen(Formation& f) {
    int stars = 0;
    for (const BattleCard* card : f.members) stars += card->star;
    if (f.isUser)
        f.battle.bloodUpdate(false, -150 * stars, 0, 10);
    else
        f.battle.bloodUpdate(true, -150 * stars, 0, 0);
}

void huangJiaJun(Formation& f) {
    // The records are built just for a recorded battle; the attack has to change either way.
    const bool shown = f.battle.recording();
    PlaybackStep gains;
    for (BattleCard* card : f.members) {
        card->attack += 300;
        if (shown) gains.push_back(steps::gainAttack(*card, f.isUser, 300));
    }
    f.battle.queueStep(std::move(gains));
}

void tianLunZhen(Formation& f) {
    const bool shown = f.battle.recording();
    PlaybackStep gains;
    // Takes in the whole field of the side, not just the members.
    for (BattleCard* card : f.fieldOf(f.isUser)) {
        card->attack += 100;
        card->hp += 100;
        if (shown) gains.push_back(steps::gainAttack(*card, f.isUser, 100));
        if (shown) gains.push_back(steps::gainHp(*card, f.isUser, 100));
    }
    f.battle.queueStep(std::move(gains));
}

void jiuQuHuangHeZhen(Formation& f) {
    const BattleSide& hero = f.mine();
    // The gain is exactly what is missing: 3200 of 5000 gives 1800, a full hero 0.
    f.battle.bloodUpdate(f.isUser, hero.hpMax - hero.hp, 0, 0);
}

void daJiSanJieMei(Formation& f) {
    for (BattleCard* card : f.fieldOf(!f.isUser)) card->sealed = true;
}

void siDaTianWang(Formation& f) {
    const bool shown = f.battle.recording();
    // Four members take 300 from both values; three, the fewest that fire, take 150.
    const int loss = f.count() == 4 ? 300 : 150;
    PlaybackStep losses;
    for (BattleCard* card : f.fieldOf(!f.isUser)) {
        card->attack -= loss;
        card->hp -= loss;
        card->baseAttack -= loss;
        card->baseHp -= loss;
        if (shown) losses.push_back(steps::lossHp(*card, !f.isUser, loss));
        if (shown) losses.push_back(steps::lossAttack(*card, !f.isUser, loss));
        if (shown) losses.push_back(steps::shake(*card, !f.isUser));
    }
    f.battle.queueStep(std::move(losses));
}

void siDaTianWangDeaths(Formation& f) {
    const CardList struck = f.fieldOf(!f.isUser);
    // Works on a copy, from the last field card to the first. The deaths wait until here so that
    // they are queued after the losses and the members' return.
    for (std::size_t i = struck.size(); i-- > 0;)
        if (struck[i]->hp < 1) f.battle.sentToGrave(struck[i]->instance, !f.isUser);
}

void hengHaErJiang(Formation& f) {
    const CardList cards = f.fieldOf(!f.isUser);
    std::vector<int> strength;
    for (const BattleCard* card : cards) strength.push_back(card->attack + card->hp);
    // twoFacingCards has made sure that the other field holds a card; with an empty list this
    // would dereference a null pointer.
    BattleCard& target = *cards[static_cast<std::size_t>(ElementCounter::getMax(strength))];
    // Whole-number halves, so 301 loses 150 and keeps 151, and a living card stays alive. The base
    // values lose the same amounts, not half of themselves.
    const int hpLoss = target.hp / 2;
    const int attackLoss = target.attack / 2;
    target.hp -= hpLoss;
    target.attack -= attackLoss;
    target.baseHp -= hpLoss;
    target.baseAttack -= attackLoss;
    queue(f.battle, [&] { return PlaybackStep{steps::lossHp(target, !f.isUser, hpLoss), steps::lossAttack(target, !f.isUser, attackLoss)}; });
}

void qianLiShunFeng(Formation& f) { f.battle.powerAction(!f.isUser, -1); }

void meiShanQiGuai(Formation& f) {
    const bool shown = f.battle.recording();
    // Grows with the number of members: two give 100 each, four give 300 each.
    const int bonus = (f.count() - 1) * 100;
    PlaybackStep gains;
    for (BattleCard* card : f.members) {
        card->attack += bonus;
        card->hp += bonus;
        if (shown) gains.push_back(steps::gainAttack(*card, f.isUser, bonus));
        if (shown) gains.push_back(steps::gainHp(*card, f.isUser, bonus));
    }
    f.battle.queueStep(std::move(gains));
}

void zuoYouMenShen(Formation& f) {
    const bool shown = f.battle.recording();
    PlaybackStep gains;
    for (BattleCard* card : f.fieldOf(f.isUser)) {
        card->hp += 150;
        if (shown) gains.push_back(steps::gainHp(*card, f.isUser, 150));
    }
    f.battle.queueStep(std::move(gains));
}

// JiuLongDao puts hand cards on the field: a flying one on the free cloud deck of a side with
// five field cards, otherwise random ones into the empty boxes, one with two dragons, every
// empty box with three or more. It does not wait for the boxes to open.
int jiuLongFlyer(Formation& f) {
    const BattleSide& own = f.mine();
    // A result of -1 means that the cloud deck case does not apply, 0 that it applies but no hand
    // card flies; otherwise the first flying card's id is returned.
    if (own.field.size() != 5 || own.hand.empty() || f.battle.cardInBox(f.isUser, 1)) return -1;
    for (int id : own.hand)
        if (f.battle.card(id)->flying) return id;
    return 0;
}

// With five field cards and box 1 free, a flying hand card is required, as no other box is left.
// In other cases a hand card and a free box are enough.
bool jiuLongDaoFires(Formation& f) {
    if (f.count() < 2) return false;
    const int flyer = jiuLongFlyer(f);
    if (flyer >= 0) return flyer > 0;
    return f.mine().field.size() <= 5 && !f.mine().hand.empty();
}

void jiuLongDaoPlaces(Formation& f) {
    const int flyer = jiuLongFlyer(f);
    if (flyer > 0) {
        f.battle.sentToBattle(flyer, f.isUser ? 1 : 11, f.isUser);
        return;
    }
    BattleSide& own = f.mine();
    for (int box = 1; box <= Battle::kBoxes; ++box) {
        writeLog(f.log, "check the battle layer have empty box");
        if (own.hand.empty() || f.battle.cardInBox(f.isUser, box)) continue;
        // Drawn before the flying test, so a card refused for box 1 has used up a roll; it stays
        // in the hand and may be drawn again for a later box.
        const int chosen = own.hand[static_cast<std::size_t>(f.battle.roll(static_cast<int>(own.hand.size())))];
        if (box == 1 && !f.battle.card(chosen)->flying) continue;
        f.battle.sentToBattle(chosen, f.isUser ? box : box + 10, f.isUser);
        // The count was taken before any card was placed, so a dragon put down here does not raise
        // it.
        if (f.count() == 2) return;
    }
}

// Rows fire in this order. Groups must be multiples of 10 up to 110, because checkEmbattle turns
// them into bits 1 to 11.
const FormationRow kFormations[] = {
    {10, "battle/skillName/ShiJueZhen.png", twoOrMore, shiJueZhen, nullptr},
    {20, "battle/skillName/HuangJiaJun.png", twoOrMore, huangJiaJun, nullptr},
    {30, "battle/skillName/TianLunZhen.png", twoOrMore, tianLunZhen, nullptr},
    {40, "battle/skillName/JiuQuHuangHeZhen.png", exactlyThree, jiuQuHuangHeZhen, nullptr},
    {50, "battle/skillName/DaJiSanJieMei.png", exactlyThree, daJiSanJieMei, nullptr},
    {60, "battle/skillName/SiDaTianWang.png", threeOrMore, siDaTianWang, siDaTianWangDeaths},
    {70, "battle/skillName/HengHaErJiang.png", twoFacingCards, hengHaErJiang, nullptr},
    {80, "battle/skillName/QianLiShunFeng.png", exactlyTwo, qianLiShunFeng, nullptr},
    {90, "battle/skillName/JiuLongDaoSiSheng.png", jiuLongDaoFires, nothing, jiuLongDaoPlaces},
    {100, "battle/skillName/MeiShanQiGuai.png", twoOrMore, meiShanQiGuai, nullptr},
    {110, "battle/skillName/ZuoYouMenShen.png", doorGods, zuoYouMenShen, nullptr},
};

}  // namespace

void Formations::checkEmbattle(Battle& battle, bool isUser, RulesLog* log) {
    // Counted once a fight: most groups have no card on the field, and every formation takes
    // two cards at least, so most fights pass no row at all.
    int counts[12] = {};
    unsigned paired = 0;  // bit g: group g * 10 has two cards or more
    for (int id : battle.side(isUser).field) {
        const int group = battle.card(id)->group;
        // The range test keeps the index inside counts. Groups 30, 30 and 60 leave paired at 8,
        // bit 3 alone, so just TianLunZhen is tried.
        if (group > 0 && group <= 110 && group % 10 == 0 && ++counts[group / 10] == 2) paired |= 1u << (group / 10);
    }
    for (const FormationRow& row : kFormations) {
        // Asked before each row, since an earlier effect may have ended the battle.
        if (paired == 0 || battle.over()) return;
        const unsigned bit = 1u << (row.group / 10);
        if (!(paired & bit)) continue;
        paired &= ~bit;
        Formation formation{battle, isUser, row.group, {}, log};
        // Read from the field again, so cards that JiuLongDao has just placed join groups 100 and
        // 110. A group that reaches two cards only that way has no bit and is not tried in this
        // call.
        for (int id : battle.side(isUser).field)
            if (battle.card(id)->group == row.group) formation.members.push_back(battle.card(id));
        if (formation.members.empty() || !row.fires(formation)) continue;
        const bool shown = battle.recording();
        PlaybackStep lunges, returns;
        for (const BattleCard* card : formation.members) {
            if (shown) lunges.push_back(steps::lunge(*card, isUser));
            if (shown) returns.push_back(steps::back(*card, isUser));
        }
        battle.queueStep(std::move(lunges));
        queue(battle, [&] { return PlaybackStep{PlaybackRecord::name(RecordTag::banner, 0, 0, ActionCode::centreBanner, row.banner)}; });
        row.effect(formation);
        battle.queueStep(std::move(returns));
        // Runs after the return is queued, so deaths and newly placed cards play once the members
        // are back.
        if (row.after) row.after(formation);
    }
}

}  // namespace battle
