/*
 * Carries out the player's treasures in three ways: on one chosen card, at once on a side or hero,
 * and at the start of a fight. The first two change the battle immediately and report what
 * happened in a TreasureOutcome, which stays unapplied when the treasure had no effect. The
 * fight-start effects are driven by the battle's list of used treasures, and they queue playback
 * steps instead of filling an outcome. Poison joins both paths: applyTarget only marks the card,
 * and atFightStart takes the HP.
 */
#include "TreasureEffects.h"

#include <algorithm>

#include "ActionCode.h"
#include "Battle.h"
#include "SkillId.h"
#include "TreasureRules.h"

namespace battle {
namespace {
// These are treasure ids, a separate numbering from the skill ids: 490 is also SiZhou in the skill
// table, and the two have nothing to do with each other.
constexpr int kPoison = 490;
constexpr int kDaShenBian = 220;
constexpr int kZhaoHunFan = 280;
constexpr int kZanXinDing = 300;

struct QuickMessage {
    int id;
    const char* text;
};
// Texts for treasures that succeed. Refusals and failed revivals take their text from revive
// instead.
const QuickMessage kMessages[] = {
    {220, "打神鞭使用成功！"}, {230, "阴阳镜使用成功！"}, {280, "招魂幡使用成功！"}, {300, "攒心钉使用成功！"},
    {320, "紫金钵盂使用成功！"}, {330, "紫绫仙衣使用成功！"}, {350, "乾坤弓使用成功！"}, {360, "震天箭使用成功！"},
    {370, "红葫芦使用成功！"}, {380, "金葫芦使用成功！"}, {400, "混元金斗使用成功！"}, {420, "定神丹使用成功！"},
    {460, "如意乾坤袋使用成功！"},
};

// The buffs of own cards: attack and HP gains.
struct BuffRow {
    int id, attack, hp;
};
// Columns are id, attack, HP. Three of these rows, 290, 310 and 340, also grant a skill flag,
// which applyTarget sets after the gain.
const BuffRow kBuffs[] = {{250, 500, 500}, {270, 380, 380}, {290, 500, 0}, {310, 400, 0},
                          {340, 250, 250}, {390, 200, 200}, {410, 100, 100}, {430, 0, 500}};

std::string messageOf(int propId) {
    for (const QuickMessage& m : kMessages)
        if (m.id == propId) return m.text;
    return "";
}

// Walks the live field and hand lists, so the callback may change a card but must not add, remove
// or move cards between them.
template <class Each>
void ownFieldAndHand(Battle& battle, Each&& each) {
    for (int id : battle.side(true).field) each(*battle.card(id));
    for (int id : battle.side(true).hand) each(*battle.card(id));
}

// The card a target treasure acts on: a field card by its box tag, or the own hand card the
// player picked, by its hand tag.
BattleCard* targetAt(Battle& battle, int targetTag) {
    constexpr int kFirstHandTag = 21;
    constexpr int kLastHandTag = 25;
    // Tags 21 to 25 belong to the own hand; any other tag is looked up on the field. A hand tag
    // that no held card has gives null.
    if (targetTag < kFirstHandTag || targetTag > kLastHandTag) return battle.cardAt(targetTag);
    for (int id : battle.side(true).hand)
        if (battle.card(id)->tag == targetTag) return battle.card(id);
    return nullptr;
}

int firstFreeBox(const Battle& battle, bool flies) {
    // Box 1 is offered only to a flying card; others start at box 2. With boxes 2 to 6 taken, a
    // card that does not fly gets 0, meaning no place, even though box 1 is free.
    for (int box = flies ? 1 : 2; box <= Battle::kBoxes; ++box)
        if (!const_cast<Battle&>(battle).cardInBox(true, box)) return box;
    return 0;
}
}  // namespace

// All four copies of each value rise together, so the gain also counts as part of the card's
// initial strength. A card with 800 initial HP given treasure 250 has 1300, and treasure 450 later
// heals it back to 1300, not 800.
void TreasureEffects::buff(BattleCard& card, int attack, int hp, TreasureOutcome& outcome) {
    card.attack += attack;
    card.shownAttack += attack;
    card.baseAttack += attack;
    card.initialAttack += attack;
    card.hp += hp;
    card.shownHp += hp;
    card.baseHp += hp;
    card.initialHp += hp;
    outcome.attackGain = attack;
    outcome.hpGain = hp;
}

TreasureOutcome TreasureEffects::applyTarget(Battle& battle, int propId, int targetTag) {
    TreasureOutcome outcome;
    BattleCard* card = targetAt(battle, targetTag);
    if (!card || battle.over()) return outcome;
    // Opponent field cards are tagged box + 10, so box 3 is 13. Own field tags lie below that
    // range and own hand tags above it.
    const bool opponent = targetTag > 10 && targetTag < 20;
    outcome.target = card->instance;
    // Set before the treasure is known to fit. Each case that acts returns this outcome, while a
    // break leads to the fresh, unapplied one at the end.
    outcome.applied = true;
    for (const BuffRow& row : kBuffs)
        if (row.id == propId && !opponent) {
            buff(*card, row.attack, row.hp, outcome);
            // The flags are only ever added: a buff without a skill leaves one granted by an
            // earlier treasure in place.
            card->hasShiXue = card->hasShiXue || propId == 290;
            card->hasZuanDi = card->hasZuanDi || propId == 310;
            card->hasChuanCi = card->hasChuanCi || propId == 340;
            return outcome;
        }
    switch (propId) {
        case 210:
            if (!opponent) break;
            battle.treasureKill(card->instance, false);
            outcome.killed.push_back(card->instance);
            return outcome;
        case 240:
            if (!opponent) break;
            card->charmed = true;
            return outcome;
        case 260:
            if (!opponent) break;
            card->locked = card->lastingLock = true;
            return outcome;
        case 450:
            if (opponent) break;
            // Clearing halveNextRound lifts the SiZhou curse before the next round start can halve
            // the card's base values.
            card->sealed = card->locked = card->charmed = card->halveNextRound = false;
            // Heals only a card below its initial HP, so one raised above it, for instance by
            // treasure 330, keeps the extra.
            if (card->shownHp < card->initialHp) card->hp = card->shownHp = card->baseHp = card->initialHp;
            return outcome;
        case 470:
            if (opponent) break;
            card->hasWuXiang = true;
            return outcome;
        case 480:
            if (!opponent) break;
            // HP stops at zero but the reported loss is the full 150: a card with 100 HP ends at
            // 0, is reported with a loss of 150 and is killed.
            card->hp = std::max(card->hp - 150, 0);
            card->baseHp -= 150;
            card->shownHp = std::max(card->shownHp - 150, 0);
            outcome.losses.push_back({card->instance, 150});
            if (card->shownHp < 1) {
                battle.treasureKill(card->instance, false);
                outcome.killed.push_back(card->instance);
            }
            return outcome;
        case kPoison:
            if (!opponent) break;
            // Only a mark; no HP is lost until poison runs at a fight start.
            card->poisoned = true;
            return outcome;
        default: break;
    }
    // A treasure that does not act on this side or is no target treasure does nothing.
    return TreasureOutcome{};
}

// Revival is asked for while the own grave holds a card and the own field has room; whether
// the drawn card can stand in a free box is only known after the draw.
bool TreasureEffects::revivalPossible(const Battle& battle) {
    const BattleSide& own = battle.side(true);
    // This counts cards, not usable boxes. Five cards in boxes 2 to 6 pass here, yet a drawn card
    // that cannot fly still finds no place, which is why revive checks again.
    return !own.grave.empty() && own.field.size() < static_cast<std::size_t>(Battle::kBoxes);
}

std::string TreasureEffects::revivalRefusal(const Battle& battle) {
    if (battle.side(true).grave.empty()) return "阴阳镜使用失败，墓地没有卡牌可以拉回战场";
    return revivalPossible(battle) ? "" : kNoFreeBoxText;
}

TreasureOutcome TreasureEffects::revive(Battle& battle) {
    TreasureOutcome outcome;
    const std::vector<int>& grave = battle.side(true).grave;
    if (!revivalPossible(battle)) {
        outcome.refused = true;
        outcome.message = grave.empty() ? "墓地没有卡牌，阴阳镜使用失败！" : kNoFreeBoxText;
        return outcome;
    }
    // The id is copied out of the grave list before the revival can change that list. A refused
    // use returns earlier and so takes no roll.
    const int chosen = grave[static_cast<std::size_t>(battle.roll(static_cast<int>(grave.size())))];
    const BattleCard& dead = *battle.card(chosen);
    // Flight can come from a skill slot or from the flag that treasure 320 sets, so both are
    // asked.
    const int box = firstFreeBox(battle, dead.holds(SkillId::flying) || dead.flying);
    // A drawn card that fits no free box stays in the grave; the use stays spent but the
    // bag keeps its count, and the player is told it failed.
    if (box != 0 && battle.treasureRevive(chosen, box, true)) outcome.revived = chosen;
    outcome.applied = outcome.revived != 0;
    outcome.message = outcome.applied ? messageOf(230) : kNoFreeBoxText;
    return outcome;
}

TreasureOutcome TreasureEffects::applyQuick(Battle& battle, int propId) {
    TreasureOutcome outcome;
    if (battle.over() || !TreasureRules::isQuick(propId) || !TreasureRules::row(propId)) return outcome;
    // Revival goes first because it can still be refused or fail and sets its own result; the
    // treasures below count as applied from here on.
    if (propId == 230) return revive(battle);
    outcome.applied = true;
    outcome.message = messageOf(propId);
    BattleSide& own = battle.side(true);
    switch (propId) {
        case 320: ownFieldAndHand(battle, [](BattleCard& card) { card.flying = true; }); break;
        case 330:
            ownFieldAndHand(battle, [](BattleCard& card) {
                // The initial HP is left alone, so this gain is not part of what treasure 450
                // restores.
                card.hp += 100;
                card.shownHp += 100;
                card.baseHp += 100;
            });
            break;
        case 350:
        case 360: {
            // 360 takes a fixed 500. 350 rolls from 0 to 349 and adds 450, so it takes 450 to 799.
            int damage = 500;
            if (propId == 350) {
                battle.reseed();
                damage = battle.roll(350) + 450;
            }
            battle.treasureBlood(false, -damage);
            outcome.heroChange = -damage;
            break;
        }
        case 370:
            battle.treasureBlood(true, 600);
            outcome.heroChange = 600;
            break;
        case 380: ownFieldAndHand(battle, [](BattleCard& card) { card.jinGang = true; }); break;
        case 420: ownFieldAndHand(battle, [](BattleCard& card) { card.jinGang2 = true; }); break;
        case 400:
            // The counter records the discount for the side, while the cards already in hand are
            // lowered directly, never below a cost of 0.
            ++own.costDiscount;
            for (int id : own.hand) {
                BattleCard& held = *battle.card(id);
                held.cost = std::max(held.cost - 1, 0);
            }
            break;
        case 440: {
            // A copy, because treasureKill can take cards off the field while the loop is still
            // running.
            const std::vector<int> field = battle.side(false).field;
            for (int id : field) {
                BattleCard& card = *battle.card(id);
                // Each card has its own roll, 150 to 499, taken in field order.
                const int damage = battle.roll(350) + 150;
                card.hp -= damage;
                card.shownHp -= damage;
                outcome.losses.push_back({id, damage});
                if (card.shownHp < 1) {
                    battle.treasureKill(id, false);
                    outcome.killed.push_back(id);
                }
            }
            break;
        }
        case 460:
            battle.redrawHand(true);
            outcome.handRedrawn = true;
            break;
        default: break;  // 220, 280, 300 act at the coming fight starts
    }
    return outcome;
}

// Only for opponent cards: the records and the grave call are fixed to that side. The banner is
// queued first, then the hit, and the card goes to the grave last, after the steps that show it.
// HP changes whether or not playback is recorded. With lowerBase the base HP drops too, as poison
// wants and treasure 300 does not.
void TreasureEffects::loseHp(Battle& battle, BattleCard& card, int amount, const char* banner, bool lowerBase) {
    if (battle.recording())
        battle.queueStep({PlaybackRecord::name(RecordTag::banner, 0, 0, ActionCode::centreBanner, banner)});
    card.hp -= amount;
    if (lowerBase) card.baseHp -= amount;
    if (battle.recording())
        battle.queueStep({PlaybackRecord::card(RecordTag::oppSide, card.cardId, card.instance, ActionCode::oppShake),
                          PlaybackRecord::card(RecordTag::oppSide, card.cardId, card.instance, ActionCode::attacked),
                          PlaybackRecord::card(RecordTag::oppSide, card.cardId, card.instance, ActionCode::lossLabel, 0, amount)});
    if (card.hp <= 0) battle.sentToGrave(card.instance, false);
}

void TreasureEffects::poison(Battle& battle) {
    for (int id : battle.side(false).field) {
        BattleCard& card = *battle.card(id);
        if (!card.poisoned) continue;
        loseHp(battle, card, 100, "battle/skillName/BaiDuDou.png", true);
        // Leaving here also matters because loseHp may have removed the card from the list being
        // walked. The mark stays, so a card with 250 base HP goes to 150 now and to 50 at the next
        // fight start.
        return;  // one card a fight start
    }
}

void TreasureEffects::atFightStart(Battle& battle) {
    std::vector<int>& used = battle.usedTreasures();
    // Poison runs before the other treasures and once, however many times 490 is in the list.
    if (std::find(used.begin(), used.end(), kPoison) != used.end()) poison(battle);
    // Entries act in list order, and by reference so that 220 can mark its own as spent. An
    // earlier effect may decide the battle, hence the test on every pass.
    for (int& entry : used) {
        if (battle.over()) return;
        if (entry == kZhaoHunFan) {
            // The summoned card takes the first free box from 2 up. With none free there is
            // neither a banner nor a summon.
            for (int box = 2; box <= Battle::kBoxes; ++box) {
                if (battle.cardInBox(true, box)) continue;
                if (battle.recording())
                    battle.queueStep({PlaybackRecord::name(RecordTag::banner, 0, 0, ActionCode::centreBanner,
                                                           "battle/skillName/ZhaoHunFan.png")});
                battle.summon(true, kSummonedType, box);
                break;
            }
        } else if (entry == kZanXinDing) {
            BattleCard* weakest = nullptr;
            for (int id : battle.side(false).field) {
                BattleCard* card = battle.card(id);
                // The strict comparison keeps the earlier card on a tie: with HP 300, 200 and 200
                // the second is struck. An empty field leaves null and nothing happens.
                if (!weakest || card->hp < weakest->hp) weakest = card;
            }
            if (weakest) loseHp(battle, *weakest, 250, "battle/skillName/ZanXinDing.png", false);
        } else if (entry == kDaShenBian) {
            for (int id : battle.side(false).field) {
                BattleCard& card = *battle.card(id);
                if (!TreasureRules::immune(card.cardId)) card.sealed = true;
            }
            // The changed number no longer equals 220, so later fight starts pass over it, even
            // when every card was immune this time.
            entry += TreasureRules::kSpentMark;  // it acts once
        }
    }
}

}  // namespace battle
