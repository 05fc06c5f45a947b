// The fight of a round: the skill phases at its start, then the box fights, each recorded for
// the playback as it is computed.
#include <array>

#include "ActionCode.h"
#include "Battle.h"
#include "BattleObserver.h"
#include "SkillHook.h"
#include "SkillId.h"
#include "TreasureHook.h"

namespace battle {
namespace {
// Goes into baseAttack alone, so the attack value used in the running round does not change when
// the bonus is paid.
constexpr int kBothSurviveBonus = 30;
// The HP log's cause for an opponent card that struck its own hero while charmed.
constexpr int kCharmedCause = 1;

int strikeCode(bool isUser) { return isUser ? ActionCode::ownStrike : ActionCode::oppStrike; }
int shakeCode(bool isUser) { return isUser ? ActionCode::ownShake : ActionCode::oppShake; }
int heroTag(bool ownHero) { return ownHero ? RecordTag::ownHero : RecordTag::oppHero; }
}  // namespace

// Gate for the card skills: without a hook, or once the battle is over, the release is dropped
// silently. A release can itself end the battle through bloodUpdate, so callers test over() again
// before they go on. In watched play a fallen hero only sets fallen_, so over() stays false and
// skills are still released to the end of the round.
void Battle::skill(int skillId, int kind, bool isUser, int box) {
    if (skills_ && !over()) skills_->cardSkill(*this, skillId, kind, isUser, box);
}

void Battle::afterStrike(int attackerTag, int targetTag, bool attackerIsUser) {
    if (skills_ && !over()) skills_->afterStrike(*this, attackerTag, targetTag, attackerIsUser);
}

// Has no check of its own for a missing hook: the inline longXi tests skills_ and the card's slots
// first, so call this only through it.
void Battle::longXiSplash(bool isUser, int box, PlaybackStep& step, int phase) {
    skills_->specialSkill(*this, SkillId::longXi, isUser, box, step, phase);
}


// Reseeding comes before anything in the fight can roll, so the round's rolls follow from the
// clock's reading here. The box loop stops early only on over(). In watched play a hero's fall
// does not set that, and the remaining boxes are still fought.
void Battle::goBattle() {
    reseed();
    own_.costDiscount = opponent_.costDiscount = 0;
    if (observer_) observer_->fightStarted(*this);
    skillPhases();
    for (int box = 1; box <= kBoxes && !over(); ++box) boxFight(box);
}

void Battle::skillPhases() {
    const bool training = setup_.trainingFight;
    // WangZhe strikes before everything else, unless this is a training fight.
    for (int box = 1; box <= kBoxes && !training && !over(); ++box) {
        // The WangZhe read ignores a lock: a locked opponent card still releases here, while a
        // sealed or charmed one does not. Only the opponent's side is searched; an own WangZhe
        // waits for the magic phase.
        const BattleCard* king = cardInBox(false, box);
        if (king && carries(*king, SkillId::wangZhe, SlotRead::WangZhe)) skill(SkillId::wangZhe, SkillKind::magic, false, box);
    }
    if (skills_) {
        skills_->formations(*this, false);
        skills_->formations(*this, true);
    }
    if (treasures_ && !usedTreasures_.empty()) treasures_->atFightStart(*this);

    // The cards in their boxes that take part in a phase, box by box, the opponent's first.
    // Only a release can end the battle, so the end is checked after each.
    const auto eachCard = [&](unsigned char phase, auto&& release) {
        if (over()) return;
        for (int box = 1; box <= kBoxes; ++box)
            for (int isUser = 0; isUser < 2; ++isUser) {
                // Looked up only when its turn comes, so a card that an earlier release took out
                // of its box is passed over, and one that was put into a later box takes part.
                const BattleCard* fielded = cardInBox(isUser, box);
                if (!fielded || !(fielded->phases & phase)) continue;
                release(*fielded, isUser, box);
                if (over()) return;
            }
    };
    // The slots as the phase reads them, taken before the card releases anything.
    const auto slotsOf = [&](const BattleCard& fielded) {
        // A copy, so a skill that seals, locks or charms its own card midway does not stop the
        // card's remaining slots. A card already sealed, locked or charmed yields three zeros,
        // which match no skill in the loops below.
        std::array<int, BattleCard::kSlots> held{};
        if (!slotsEmpty(fielded, SlotRead::SkillPhase)) held = {fielded.skills[0], fielded.skills[1], fielded.skills[2]};
        return held;
    };
    // Pre-auto skills.
    eachCard(BattleCard::kPreAuto, [&](const BattleCard& fielded, bool isUser, int box) {
        // Goes slot by slot, so a skill held in two slots is released twice. The has() test of the
        // befall phase releases its two auto skills once, however many slots hold them.
        for (int skillId : slotsOf(fielded))
            if (skillId == SkillId::lianGong || skillId == SkillId::zhaoCai || skillId == SkillId::jinGang)
                skill(skillId, SkillKind::autoSkill, isUser, box);
    });
    // Befall skills, only for cards placed this round.
    eachCard(BattleCard::kBefall, [&](const BattleCard& fielded, bool isUser, int box) {
        // Zero rounds on the field marks a card placed this round; sentToHand also resets the
        // count, so a card that returns to the hand and is placed again counts as new.
        if (fielded.roundsOnField != 0) return;
        const std::array<int, BattleCard::kSlots> held = slotsOf(fielded);
        const auto has = [&](int id) { return held[0] == id || held[1] == id || held[2] == id; };
        if (has(SkillId::jinGang)) skill(SkillId::jinGang, SkillKind::autoSkill, isUser, box);
        if (has(SkillId::huiGuang)) skill(SkillId::huiGuang, SkillKind::autoSkill, isUser, box);
        for (int slot = 0; slot < BattleCard::kSlots; ++slot)
            if (held[slot] != 0 && fielded.skillKinds[slot] == SkillKind::befall)
                skill(held[slot], SkillKind::befall, isUser, box);
    });
    // Magic skills; the opponent's WangZhe was released first, except in a training fight.
    eachCard(BattleCard::kMagic, [&](const BattleCard& fielded, bool isUser, int box) {
        const std::array<int, BattleCard::kSlots> held = slotsOf(fielded);
        for (int slot = 0; slot < BattleCard::kSlots; ++slot) {
            const int skillId = held[slot];
            if (skillId == 0 || fielded.skillKinds[slot] != SkillKind::magic) continue;
            // Without this skip the opponent's WangZhe would strike twice, once in the opening
            // pass and once here. A training fight leaves out the opening pass, so there it is
            // released at this point like other magic.
            if (!isUser && skillId == SkillId::wangZhe && !training) continue;
            skill(skillId, SkillKind::magic, isUser, box);
        }
    });
}

// A card whose HP is already 0 can still stand in its box. It counts as absent here, so the card
// facing it acts alone and goes for the hero instead of fighting a duel.
void Battle::boxFight(int box) {
    BattleCard* own = cardInBox(true, box);
    BattleCard* opp = cardInBox(false, box);
    const bool ownHere = own && own->alive();
    const bool oppHere = opp && opp->alive();
    if (ownHere && oppHere)
        duel(*own, *opp, box);
    else if (ownHere)
        soloAction(*own, true, box);
    else if (oppHere)
        soloAction(*opp, false, box);
}

// Queues the swing and the shake before bloodUpdate, which appends the HP bar's step itself, so
// the playback shows the hit before the loss. The striker's attack is passed as a negative change,
// and bloodUpdate clamps the hero's HP at 0.
void Battle::strikeHero(const BattleCard& striker, bool isUser, bool ownHero, int cause) {
    // A card striking the hero it faces swings as its side does; a charmed one turns round.
    const bool facing = ownHero != isUser;
    // An own card striking the opposing hero uses ownStrike; charmed, it strikes its own hero and
    // uses oppStrike, the swing of the other direction.
    const int swing = facing ? strikeCode(isUser) : strikeCode(!isUser);
    if (recording()) queueStep({cardRecord(striker, isUser, swing), PlaybackRecord::hero(heroTag(ownHero), ActionCode::attacked)});
    if (recording()) queueStep({PlaybackRecord::hero(heroTag(ownHero), shakeCode(ownHero))});
    if (ownHero)
        bloodUpdate(true, -striker.attack, 0, 0);
    else
        bloodUpdate(false, -striker.attack, striker.cardId, cause);
}

void Battle::soloAction(BattleCard& striker, bool isUser, int box) {
    if (striker.locked) return;
    // The hasZuanDi flag is read past the slots, so it works even on a sealed card, whose slots
    // read as empty.
    const bool zuanDi = carries(striker, SkillId::zuanDi, SlotRead::Strike) || striker.hasZuanDi;
    bool targetBelow = false;
    for (int id : side(!isUser).field) {
        const int otherBox = card(id)->tag % 10;
        // Box 1 does not count as a target: an opposing card with tag 11 leaves this false, one
        // with tag 12 sets it, since 12 % 10 is 2.
        if (otherBox >= 2 && otherBox <= kBoxes) targetBelow = true;
    }
    // The ZuanDi skill stands for the whole action, so the hero is not struck as well. A charmed
    // card does not dig and goes on to strike its own hero.
    if (zuanDi && targetBelow && !striker.charmed) {
        skill(SkillId::zuanDi, SkillKind::battleSkill, isUser, box);
        return;
    }
    if (carries(striker, SkillId::tuXi, SlotRead::Strike)) skill(SkillId::tuXi, SkillKind::battleSkill, isUser, box);
    if (over()) return;
    // The cause reaches the HP log only when the opponent's hero is hit. An uncharmed opponent
    // card passes kCharmedCause too, but it hits the own hero, and strikeHero drops the cause
    // there.
    strikeHero(striker, isUser, striker.charmed ? isUser : !isUser, isUser ? 0 : kCharmedCause);
}

// Settles everything that changes the two cards' values first, then decides who strikes and in
// which order, and leaves the dead to duelOutcome. The references stay valid even if a skill moves
// a card out of the box, because cards live in blocks that do not move.
void Battle::duel(BattleCard& own, BattleCard& opp, int box) {
    if (skills_) skills_->elementCounters(*this, box);
    if (carries(own, SkillId::wuXiang, SlotRead::Strike) || own.hasWuXiang) skill(SkillId::wuXiang, SkillKind::autoSkill, true, box);
    if (carries(opp, SkillId::wuXiang, SlotRead::Strike) || opp.hasWuXiang) skill(SkillId::wuXiang, SkillKind::autoSkill, false, box);
    // Released when the coming hit exceeds the card's HP: 300 HP against 400 attack qualifies, 400
    // against 400 does not. The opponent's test comes second and so reads whatever the own card's
    // skill has changed.
    if (own.hp < opp.attack && carries(own, SkillId::siDou, SlotRead::Strike)) skill(SkillId::siDou, SkillKind::autoSkill, true, box);
    if (opp.hp < own.attack && carries(opp, SkillId::siDou, SlotRead::Strike)) skill(SkillId::siDou, SkillKind::autoSkill, false, box);
    // Has to be taken before any strike lowers the HP: 500 attack against 350 HP gives 150. When
    // the attack does not exceed the HP, the earlier overflow is left standing.
    if (own.attack > opp.hp) own.overflow = own.attack - opp.hp;
    if (opp.attack > own.hp) opp.overflow = opp.attack - own.hp;
    if (over()) return;

    if (own.locked || opp.locked) {
        // The free card is passed as the first striker, and checkAttack then gives the locked one
        // no strike back. If both are locked nobody strikes, yet duelOutcome still runs, and two
        // living cards get the survivors' bonus.
        if (own.locked && !opp.locked) checkAttack(box, false);
        if (opp.locked && !own.locked) checkAttack(box, true);
        if (!over()) duelOutcome(own, opp, box);
        return;
    }
    if (carries(own, SkillId::longXi, SlotRead::Strike) && !own.charmed) skill(SkillId::longXi, SkillKind::battleSkill, true, box);
    if (carries(opp, SkillId::longXi, SlotRead::Strike) && !opp.charmed) skill(SkillId::longXi, SkillKind::battleSkill, false, box);
    if (over()) return;

    const bool ownQiXi = carries(own, SkillId::qiXi, SlotRead::Strike);
    const bool oppQiXi = carries(opp, SkillId::qiXi, SlotRead::Strike);
    // QiXi gives the first strike only when one side alone has it; held by both, it cancels out
    // and the charm tests below decide.
    const bool ownFirst = ownQiXi && !oppQiXi;
    const bool oppFirst = oppQiXi && !ownQiXi;
    if (own.charmed && opp.charmed) {
        strikeHero(own, true, true, 0);
        if (!over()) strikeHero(opp, false, false, kCharmedCause);
    } else if (ownFirst) {
        // checkAttack handles charm only in its first striker, so a charmed opponent goes first
        // even against QiXi. The branches below keep the same rule by passing a charmed card as
        // the first.
        checkAttack(box, !opp.charmed);
    } else if (oppFirst) {
        checkAttack(box, own.charmed);
    } else if (own.charmed) {
        checkAttack(box, true);
    } else if (opp.charmed) {
        checkAttack(box, false);
    } else {
        exchange(own, opp, box);
    }
    if (!over()) duelOutcome(own, opp, box);
}

// Both cards strike at once; ZuanDi lets a card strike from below instead.
void Battle::exchange(BattleCard& own, BattleCard& opp, int box) {
    // Both flags are read before either skill runs, so one card's dig cannot change whether the
    // other digs. If both dig, the two skills replace the exchange entirely.
    const bool ownDug = carries(own, SkillId::zuanDi, SlotRead::Strike) || own.hasZuanDi;
    const bool oppDug = carries(opp, SkillId::zuanDi, SlotRead::Strike) || opp.hasZuanDi;
    if (ownDug) skill(SkillId::zuanDi, SkillKind::battleSkill, true, box);
    if (oppDug) skill(SkillId::zuanDi, SkillKind::battleSkill, false, box);
    if (over() || (ownDug && oppDug)) return;

    // One card's hit on the other. LingDong in the target replaces it whole: no XiaoHun, no HP
    // loss, and the loss step is not queued. It does not ask whether the striker is still alive,
    // which is what lets two cards kill each other.
    const auto hit = [&](BattleCard& striker, bool strikerIsUser, BattleCard& target, PlaybackStep& lossStep,
                         const BattleCard& longXiOwner, bool longXiIsUser) {
        if (carries(target, SkillId::lingDong, SlotRead::Strike)) {
            skill(SkillId::lingDong, SkillKind::autoSkill, !strikerIsUser, box);
            return;
        }
        if (carries(striker, SkillId::xiaoHun, SlotRead::Strike)) skill(SkillId::xiaoHun, SkillKind::battleSkill, strikerIsUser, box);
        target.hp -= striker.attack;
        longXi(longXiOwner, longXiIsUser, box, lossStep, 2);
        if (recording()) lossStep.push_back(cardRecord(target, !strikerIsUser, ActionCode::lossLabel, 0, striker.attack));
        queueStep(std::move(lossStep));
    };

    if (ownDug || oppDug) {
        // One card went below: the other, if still in its box, strikes it alone.
        BattleCard& striker = ownDug ? opp : own;
        BattleCard& target = ownDug ? own : opp;
        const bool strikerIsUser = !ownDug;
        // Compares the card itself, not just whether the box is filled, so a different card that
        // came into the box during the dig does not strike in its place.
        if (cardInBox(strikerIsUser, box) != &striker) return;
        PlaybackStep swing = stepOf([&] { return PlaybackStep{cardRecord(striker, strikerIsUser, strikeCode(strikerIsUser)),
                           cardRecord(target, !strikerIsUser, ActionCode::attacked)}; });
        longXi(striker, strikerIsUser, box, swing, 1);
        queueStep(std::move(swing));
        if (recording()) queueStep({cardRecord(target, !strikerIsUser, shakeCode(!strikerIsUser))});
        PlaybackStep loss;
        hit(striker, strikerIsUser, target, loss, striker, strikerIsUser);
        // Follows even when LingDong replaced the hit; in checkAttack the call is made only after
        // HP was actually taken.
        afterStrike(strikerIsUser ? box : box + 10, strikerIsUser ? box + 10 : box, strikerIsUser);
        return;
    }

    PlaybackStep swings = stepOf([&] { return PlaybackStep{cardRecord(opp, false, ActionCode::oppStrike), cardRecord(own, true, ActionCode::attacked)}; });
    longXi(opp, false, box, swings, 1);
    if (recording()) swings.push_back(cardRecord(own, true, ActionCode::ownStrike));
    if (recording()) swings.push_back(cardRecord(opp, false, ActionCode::attacked));
    longXi(own, true, box, swings, 1);
    queueStep(std::move(swings));
    if (recording()) queueStep({cardRecord(opp, false, ActionCode::oppShake), cardRecord(own, true, ActionCode::ownShake)});
    // Here each card's second LongXi effect stands in the step of its own loss.
    PlaybackStep ownLoss;
    // The order does not favour a side, as a card brought to 0 still hits. With own 200 HP and 300
    // attack against 250 HP and 400 attack, the own card ends at -200 and the opponent at -50, and
    // both die.
    hit(opp, false, own, ownLoss, own, true);
    PlaybackStep oppLoss;
    hit(own, true, opp, oppLoss, opp, false);
    // Held back until both losses are applied, so nothing that follows one strike can alter the
    // other card's hit.
    afterStrike(box + 10, box, false);
    afterStrike(box, box + 10, true);
}

// Both life flags are taken before either death skill runs, so what the own card's death skill
// does to the opponent's HP does not change the second decision.
void Battle::duelOutcome(BattleCard& own, BattleCard& opp, int box) {
    const bool ownAlive = own.alive();
    const bool oppAlive = opp.alive();
    if (ownAlive && oppAlive) {
        own.baseAttack += kBothSurviveBonus;
        opp.baseAttack += kBothSurviveBonus;
        return;
    }
    // The tag shows whether the card is still on the field. One already sent to the grave in box 3
    // has tag 53, or 63 for the opponent, and is not sent through its death a second time.
    if (!ownAlive && own.tag <= 9) checkDeathSkill(box + 10, box, true, false);
    if (!oppAlive && opp.tag <= 19) checkDeathSkill(box, box + 10, false, false);
}

// The two cards of a box strike one after the other; the second strikes back only if it
// survived and is not locked.
void Battle::checkAttack(int box, bool ownFirst) {
    BattleCard* ownCard = cardInBox(true, box);
    BattleCard* oppCard = cardInBox(false, box);
    if (!ownCard || !oppCard) return;
    BattleCard& first = ownFirst ? *ownCard : *oppCard;
    BattleCard& second = ownFirst ? *oppCard : *ownCard;
    const bool firstIsUser = ownFirst;
    const bool secondIsUser = !ownFirst;
    const int firstTag = firstIsUser ? box : box + 10;
    const int secondTag = secondIsUser ? box : box + 10;
    const auto dug = [&](const BattleCard& c) { return carries(c, SkillId::zuanDi, SlotRead::Strike) || c.hasZuanDi; };

    // A charmed first striker hits its own hero, and the other card then strikes it without
    // LingDong being asked. If that other card digs, its ZuanDi replaces both of these strikes.
    if (first.charmed) {
        if (carries(second, SkillId::xiaoHun, SlotRead::Strike)) skill(SkillId::xiaoHun, SkillKind::battleSkill, secondIsUser, box);
        if (dug(second)) {
            skill(SkillId::zuanDi, SkillKind::battleSkill, secondIsUser, box);
            return;
        }
        strikeHero(first, firstIsUser, firstIsUser, 0);
        // The hero's fall may have ended the battle in skip mode, and a locked card does not make
        // use of the charmed one's turned back.
        if (over() || second.locked) return;
        first.hp -= second.attack;
        PlaybackStep swing = stepOf([&] { return PlaybackStep{cardRecord(second, secondIsUser, strikeCode(secondIsUser)),
                           cardRecord(first, firstIsUser, ActionCode::attacked)}; });
        longXi(second, secondIsUser, box, swing, 1);
        queueStep(std::move(swing));
        PlaybackStep shake = stepOf([&] { return PlaybackStep{cardRecord(first, firstIsUser, shakeCode(firstIsUser))}; });
        longXi(second, secondIsUser, box, shake, 2);
        queueStep(std::move(shake));
        if (recording()) queueStep({cardRecord(first, firstIsUser, ActionCode::lossLabel, 0, second.attack)});
        afterStrike(secondTag, firstTag, secondIsUser);
        return;
    }

    if (dug(first)) {
        // The dig takes the place of the first strike only; the second card still gets its turn
        // below if it passes the test there.
        skill(SkillId::zuanDi, SkillKind::battleSkill, firstIsUser, box);
    } else {
        if (carries(first, SkillId::qiXi, SlotRead::Strike)) skill(SkillId::qiXi, SkillKind::battleSkill, firstIsUser, box);
        PlaybackStep swing = stepOf([&] { return PlaybackStep{cardRecord(first, firstIsUser, strikeCode(firstIsUser)),
                           cardRecord(second, secondIsUser, ActionCode::attacked)}; });
        longXi(first, firstIsUser, box, swing, 1);
        queueStep(std::move(swing));
        if (recording()) queueStep({cardRecord(second, secondIsUser, shakeCode(secondIsUser))});
        if (carries(second, SkillId::lingDong, SlotRead::Strike)) {
            skill(SkillId::lingDong, SkillKind::autoSkill, secondIsUser, box);
        } else {
            if (carries(first, SkillId::xiaoHun, SlotRead::Strike)) skill(SkillId::xiaoHun, SkillKind::battleSkill, firstIsUser, box);
            second.hp -= first.attack;
            PlaybackStep loss;
            longXi(first, firstIsUser, box, loss, 2);
            if (recording()) loss.push_back(cardRecord(second, secondIsUser, ActionCode::lossLabel, 0, first.attack));
            queueStep(std::move(loss));
            afterStrike(firstTag, secondTag, firstIsUser);
        }
    }
    // Tested only now, because the first strike and its skills may have killed or locked the
    // second card. A card with 250 HP hit for 250 stands at 0 and does not strike back.
    if (over() || second.hp < 1 || second.locked) return;
    if (dug(second)) {
        skill(SkillId::zuanDi, SkillKind::battleSkill, secondIsUser, box);
        return;
    }
    PlaybackStep back;
    // The two sides differ only in the order of the records within the step; the LongXi part comes
    // after the attacked record in both.
    if (secondIsUser) {
        if (recording()) back.push_back(cardRecord(first, firstIsUser, ActionCode::attacked));
        longXi(second, secondIsUser, box, back, 1);
        if (recording()) back.push_back(cardRecord(second, secondIsUser, strikeCode(secondIsUser)));
    } else {
        if (recording()) back.push_back(cardRecord(second, secondIsUser, strikeCode(secondIsUser)));
        if (recording()) back.push_back(cardRecord(first, firstIsUser, ActionCode::attacked));
        longXi(second, secondIsUser, box, back, 1);
    }
    queueStep(std::move(back));
    if (recording()) queueStep({cardRecord(first, firstIsUser, shakeCode(firstIsUser))});
    // LingDong in the first card ends the exchange here: the strike back has been shown, but it
    // takes no HP and afterStrike is not called.
    if (carries(first, SkillId::lingDong, SlotRead::Strike)) {
        skill(SkillId::lingDong, SkillKind::autoSkill, firstIsUser, box);
        return;
    }
    if (carries(second, SkillId::xiaoHun, SlotRead::Strike)) skill(SkillId::xiaoHun, SkillKind::battleSkill, secondIsUser, box);
    first.hp -= second.attack;
    PlaybackStep loss;
    longXi(second, secondIsUser, box, loss, 2);
    if (recording()) loss.push_back(cardRecord(first, firstIsUser, ActionCode::lossLabel, 0, second.attack));
    queueStep(std::move(loss));
    afterStrike(secondTag, firstTag, secondIsUser);
}

}  // namespace battle
