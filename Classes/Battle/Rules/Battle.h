#pragma once
// A card battle against the computer, fought on the device: both sides' heroes and zones, the
// round cycle and the box fight. Every change is made at once on this state, and what the
// player is to see is appended to the playback queue, which a screen may play or ignore: skip
// mode fights exactly the battle the player would have watched. The battle ends once.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleCard.h"
#include "BattleSetup.h"
#include "BattleSide.h"
#include "BattleTables.h"
#include "HpLogEntry.h"
#include "PlacementRecord.h"
#include "PlaybackRecord.h"
#include "Rand48.h"
#include "SkillId.h"

namespace battle {

class BattleClock;
class BattleObserver;
class PlacementPolicy;
class SkillHook;
class TreasureHook;

class Battle {
public:
    // Placing: manual play waits for the player's start; ReadyToFight: the placements are made
    // and wait to be shown; Playback: the fight is computed and waits to be shown; Over.
    enum class Phase { Placing, ReadyToFight, Playback, Over };
    // How a phase reads a card's skill slots: sealing empties them always, the skill phases
    // also for a locked or charmed card, the WangZhe phase also for a charmed one.
    enum class SlotRead { Strike, SkillPhase, WangZhe };

    static constexpr int kHandLimit = 5;
    static constexpr int kRoundLimit = 30;
    static constexpr int kBoxes = 6;
    static constexpr int kNoZuanDi = 10;

    // The set-up is kept whole; a caller done with its own may move it in.
    Battle(BattleSetup setup, const BattleTables& tables, BattleClock& clock);
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    void setSkillHook(SkillHook* hook) { skills_ = hook; }
    void setPlacementPolicy(PlacementPolicy* policy) { policy_ = policy; }
    void setTreasureHook(TreasureHook* hook) { treasures_ = hook; }
    void setObserver(BattleObserver* observer) { observer_ = observer; }

    // Fills the own stack, draws both first hands and lets the sides plan round 1.
    void start();
    // Auto mode from manual: the own side is planned by the policy from now on.
    void switchToAuto();
    // Skip mode from manual: plans the own side and fights to the end in this one call.
    void skip();
    // The start of the round's fight once the placements are made (and shown).
    void fight();
    // The round's fight has been shown: the next round starts, or, when a hero fell in it,
    // the battle ends as the playback would have ended it.
    void playbackDone();
    // The playback reached a step with that hero's shown HP below 1: the battle ends there.
    void heroFellInPlayback(bool ownHero);

    Phase phase() const { return phase_; }
    int mode() const { return mode_; }
    int round() const { return round_; }
    bool over() const { return phase_ == Phase::Over; }
    bool won() const { return won_; }
    // In manual and auto play a hero's fall decides the battle but the round is fought on to
    // its end; the playback then ends the battle. Whether a hero fell, and which fell first.
    bool heroFell() const { return fallen_ != Fallen::None; }
    bool ownHeroFellFirst() const { return fallen_ == Fallen::Own; }
    bool boxOpen(int box) const {
        const int b = box > 10 ? box - 10 : box;
        return b >= 1 && b <= kBoxes && boxOpen_[b];
    }
    int tutorialStep() const { return tutorialStep_; }
    void setTutorialStep(int step) { tutorialStep_ = step; }
    const BattleSetup& setup() const { return setup_; }
    const BattleTables& tables() const { return tables_; }

    // Places a hand card of the side into box 1-6: pays its cost, joins the field and queues
    // its placement record; the card takes its box tag when the fight starts.
    bool place(bool isUser, int instance, int box);

    BattleSide& side(bool isUser) { return isUser ? own_ : opponent_; }
    const BattleSide& side(bool isUser) const { return isUser ? own_ : opponent_; }
    BattleCard* card(int instance) {
        // An instance below 1 wraps round to an index past every card.
        const std::size_t index = static_cast<std::size_t>(static_cast<unsigned>(instance) - 1u);
        if (index >= cardCount_) return nullptr;
        return reinterpret_cast<BattleCard*>(&cardBlocks_[index / kCardBlock][index % kCardBlock]);
    }
    const BattleCard* card(int instance) const { return const_cast<Battle*>(this)->card(instance); }
    // The field card standing at a field tag (1-6, 11-16), or the card that died there last
    // when asked for the dead tag (51-56, 61-66); null when none.
    BattleCard* cardAt(int tag) {
        if (tag >= 1 && tag <= 16 && tag % 10 != 0 && tag % 10 <= kBoxes) return cardInBox(tag < 10, tag % 10);
        return deadCardAt(tag);
    }
    const BattleCard* cardAt(int tag) const { return const_cast<Battle*>(this)->cardAt(tag); }
    // The card in box 1-6 of the side, alive or not, still on the field.
    BattleCard* cardInBox(bool isUser, int box) {
        if (box < 1 || box > kBoxes) return nullptr;
        BattleCard* standing = boxCards_[isUser][box];
        return standing && standing->tag == (isUser ? box : box + 10) ? standing : nullptr;
    }
    // A card of the side takes another tag outside the zone moves: the player's placements by
    // hand take their box at once, and a take-back leaves it for the hand.
    void retag(BattleCard& card, bool isUser, int tag);
    bool carries(const BattleCard& card, int skillId, SlotRead read) const {
        if (read == SlotRead::Strike && isStrikeSkill(skillId) && !(card.phases & BattleCard::kStrike)) return false;
        if (slotsEmpty(card, read)) return false;
        return card.skills[0] == skillId || card.skills[1] == skillId || card.skills[2] == skillId;
    }
    int slotSkill(const BattleCard& card, int slot, SlotRead read) const {
        if (slot < 0 || slot >= BattleCard::kSlots || slotsEmpty(card, read)) return 0;
        return card.skills[slot];
    }
    static bool slotsEmpty(const BattleCard& card, SlotRead read) {
        return card.sealed || (read == SlotRead::SkillPhase && (card.locked || card.charmed)) ||
               (read == SlotRead::WangZhe && card.charmed);
    }
    std::size_t cardCount() const { return cardCount_; }

    const std::vector<PlaybackStep>& playback() const { return playback_; }
    const std::vector<PlacementRecord>& placements() const { return placements_; }
    void queueStep(PlaybackStep&& step) {
        if (!step.empty() && recording()) playback_.push_back(std::move(step));
    }
    void queueStep(const PlaybackStep& step) {
        if (!step.empty() && recording()) playback_.push_back(step);
    }
    // Whether the playback is kept: skip mode shows nothing, so nothing is recorded.
    bool recording() const { return mode_ != 2; }
    void queuePlacement(PlacementRecord record) { placements_.push_back(std::move(record)); }

    // Zone moves; each does nothing for a card that is not where the move takes it from.
    void sentToBattle(int instance, int boxTag, bool isUser);
    void sentToGrave(int instance, bool isUser);
    void sentToStack(int instance, bool isUser);
    // Back to the first free hand place, or to the stack when the hand is full.
    void sentToHand(int instance, bool isUser);

    void bloodUpdate(bool isUser, int delta, int sourceCardId, int causeId);
    void powerUpdate(bool isUser);
    // An MP change of a skill: applied at once, and shown by a power record.
    void powerAction(bool isUser, int value);
    void checkDeathSkill(int killerTag, int deadTag, bool deadIsUser, bool noRevive);
    void checkAttack(int box, bool ownFirst);
    // Ends the battle; later calls change nothing.
    void endBattle(bool win);

    // Moves the treasures make outside the fight (BattleTreasureMoves.cpp): a hero's HP
    // changed by a treasure (an opponent loss is logged with source and cause 0; the battle
    // ends when a hero falls), a card killed without a playback record, a card summoned into
    // a box, and the own hand drawn anew with the old cards shuffled back into the stack.
    void treasureBlood(bool isUser, int delta);
    void treasureKill(int instance, bool isUser);
    bool treasureRevive(int instance, int box, bool isUser);
    int summon(bool isUser, int valuesFrom, int box);
    void redrawHand(bool isUser);

    void reseed();
    int roll(int n) { return random_.roll(n); }

    const std::vector<HpLogEntry>& hpLog() const { return hpLog_; }
    std::string hpLogText() const;
    std::vector<int>& usedTreasures() { return usedTreasures_; }
    int zhaoCaiCount = 0;
    std::vector<int> zhaoCaiIds;  // the card types whose ZhaoCai has been counted
    int zuanDiIdx = kNoZuanDi;

private:
    BattleSetup setup_;
    const BattleTables& tables_;
    BattleClock& clock_;
    SkillHook* skills_ = nullptr;
    PlacementPolicy* policy_ = nullptr;
    TreasureHook* treasures_ = nullptr;
    BattleObserver* observer_ = nullptr;

    BattleSide own_;
    BattleSide opponent_;
    // Instance i at index i - 1, in blocks that never move, so references stay valid and a
    // card drawn costs no allocation of its own. A place is made a card only when drawn.
    static constexpr std::size_t kCardBlock = 64;
    struct CardPlace {
        alignas(BattleCard) unsigned char bytes[sizeof(BattleCard)];
    };
    std::vector<std::unique_ptr<CardPlace[]>> cardBlocks_;
    std::size_t cardCount_ = 0;
    BattleCard* boxCards_[2][kBoxes + 1] = {};         // [isUser][box]: the card standing there
    BattleCard* lastDead_[2][kBoxes + 1] = {};         // [isUser][box]: the card that died there last
    std::vector<PlaybackStep> playback_;
    std::vector<PlacementRecord> placements_;
    std::vector<HpLogEntry> hpLog_;
    std::vector<int> usedTreasures_;
    Rand48 random_;
    Phase phase_ = Phase::Placing;
    enum class Fallen { None, Own, Opponent };
    Fallen fallen_ = Fallen::None;
    int mode_ = 0;
    int round_ = 1;
    int tutorialStep_ = 0;
    int deaths_ = 0;
    int sentToStack_ = 0;  // cards given a stack tag since the round began
    bool won_ = false;
    bool boxOpen_[kBoxes + 1] = {false, true, false, true, false, false, false};

    // Set-up and drawing.
    BattleCard& newCard();
    // Every card made, in instance order, block by block.
    template <typename Visit>
    void forEachCard(Visit&& visit) {
        std::size_t left = cardCount_;
        for (auto& block : cardBlocks_)
            for (std::size_t i = 0; i < kCardBlock && left > 0; ++i, --left)
                visit(*reinterpret_cast<BattleCard*>(&block[i]));
    }
    // cardAt for any tag but a field tag: the dead tags, or nothing.
    BattleCard* deadCardAt(int tag);
    static void markSkills(BattleCard& made);
    void fillSide(BattleSide& side, const SideSetup& setup, bool isUser);
    int makeCard(const StackEntry& entry, bool isUser);
    void drawCards(bool isUser);
    int drawIndex(bool isUser, int drawNumber);
    int wangZheIndex() const;
    void addCards();
    void addHand(bool isUser);
    void planPlacements();
    int costAt(const BattleCard& card, int handPlace, const BattleSide& side) const;

    // The round.
    void applyPlacements();
    void goBattle();
    void skillPhases();
    void boxFight(int box);
    void soloAction(BattleCard& card, bool isUser, int box);
    void duel(BattleCard& own, BattleCard& opp, int box);
    void exchange(BattleCard& own, BattleCard& opp, int box);
    void strikeHero(const BattleCard& card, bool isUser, bool ownHero, int cause);
    void duelOutcome(BattleCard& own, BattleCard& opp, int box);
    void roundAgain();
    static bool onWayToStack(int tag) { return (tag > 70 && tag < 80) || (tag > 80 && tag < 90); }
    void resetFieldCard(BattleCard& card, bool isUser);
    void resetHandCard(BattleCard& card);
    bool sideEmpty(const BattleSide& side) const;

    // Records.
    static int sideCode(bool isUser) { return isUser ? 0 : 10; }
    PlaybackRecord cardRecord(const BattleCard& card, bool isUser, int action, int attackAdd = 0, int hpSub = 0) const;
    void queueBlood(bool isUser, int delta, float fromPercent);
    void enterBox(BattleCard& card, bool isUser);
    void leaveBox(const BattleCard& card, bool isUser);
    // The step `build` makes, or an empty one without building it when nothing is recorded.
    template <typename Build>
    PlaybackStep stepOf(Build&& build) const {
        return recording() ? build() : PlaybackStep();
    }
    // LongXi's part of a strike step; most strikers hold no LongXi and pass here at once.
    void longXi(const BattleCard& card, bool isUser, int box, PlaybackStep& step, int phase) {
        if (phase == 1 && !recording()) return;  // the first phase only marks
        if (skills_ && carries(card, SkillId::longXi, SlotRead::Strike)) longXiSplash(isUser, box, step, phase);
    }
    void longXiSplash(bool isUser, int box, PlaybackStep& step, int phase);
    void skill(int skillId, int kind, bool isUser, int box);
    void afterStrike(int attackerTag, int targetTag, bool attackerIsUser);

    // Labels never show a negative value, and the battle then uses what they show.
    static void clampLabels(BattleCard& card) {
        card.attack = std::max(card.attack, 0);
        card.hp = std::max(card.hp, 0);
        card.shownAttack = std::max(card.shownAttack, 0);
        card.shownHp = std::max(card.shownHp, 0);
    }
    static float barPercent(int value, int maximum);
    static void removeFrom(std::vector<int>& zone, int instance) {
        const auto found = std::find(zone.begin(), zone.end(), instance);
        if (found != zone.end()) zone.erase(found);
    }
    static bool contains(const std::vector<int>& zone, int instance) {
        return std::find(zone.begin(), zone.end(), instance) != zone.end();
    }
};

}  // namespace battle
