#pragma once
// Turns a duel round's record into playback steps, section by section (treasures, summons,
// formations, training, two waves of skills, attacks), applying each event to the duel model
// as it goes: the server decided everything, the model follows and the steps say what the
// player is to see. The steps are the card battle's playback records; cards are named by an
// instance number that tells the side (instanceOf), so a round's steps can be checked without
// playing them. Plain code: no node.
#include <string>
#include <utility>
#include <vector>

#include "Battle/DuelModel.h"
#include "Battle/DuelTexts.h"
#include "Battle/Rules/PlacementRecord.h"
#include "Battle/Rules/PlaybackRecord.h"

class DuelRoundEvents {
public:
    static constexpr int kRivalInstance = 1000000;
    static constexpr int kSoulCardOffset = 1000;  // ids above it name the field card at tag id - 1000
    static int instanceOf(bool own, int typeId) { return own ? typeId : typeId + kRivalInstance; }
    static bool isOwnInstance(int instance) { return instance < kRivalInstance; }
    static int typeOfInstance(int instance) { return isOwnInstance(instance) ? instance : instance - kRivalInstance; }

    // A card found in the model, with its side.
    struct Found {
        DuelCard* card = nullptr;
        bool own = true;
        explicit operator bool() const { return card != nullptr; }
    };

    // battleStyle 2 (instant) ends the duel at once when a hero falls.
    DuelRoundEvents(DuelModel& model, int battleStyle) : m_(model), style_(battleStyle) {}

    // Every section of the record in order; the steps built.
    std::vector<battle::PlaybackStep> build(const duel::RoundRecord& record);
    const std::vector<battle::PlaybackStep>& steps() const { return steps_; }
    // A hero fell in instant style: the duel ends without more records.
    bool duelEnded() const { return ended_; }
    // Soul cards the treasure 280 called up: the screen makes their faces (own side, type id).
    const std::vector<std::pair<bool, int>>& createdCards() const { return created_; }

    // ---- Records ----
    static battle::PlaybackRecord actionDicSet(int cardTag, int cardId, int actionTag, int attackAdd, int hpSub);
    static battle::PlaybackRecord actionDicSet(int cardTag, int cardId, int actionTag, const std::string& nameStr);
    static battle::PlaybackRecord actionDicSet(int cardTag, int actionTag, int attackAdd, int hpSub);
    static battle::PlaybackRecord moveActionDicSet(int cardTag, int cardId, int cardId2, int actionTag);

    // ---- Step builders ----
    void addCardDotShakeAction(const Found& card, int damage);
    void addCardNumAddAction(const Found& card, int kind, int value);
    void addCardReleaseSkillAction(const Found& card, int skill, int nameCode, bool end);
    void addDefSkillAction(const Found& card, int kind);
    void addBattleSkillAction(const Found& card, int skill, int value);
    void addPropertyAction(bool preferOwn, int cardId, int value);

    // ---- Model moves, each queuing its motion ----
    void sentToGrave(const Found& card);
    void sentToStack(const Found& card);
    void sentToBattle(const Found& card, int box);
    void bloodUpdate(bool own, int change);
    void powerAction(bool own, int change);

    // ---- Look-ups ----
    // The card of the type in the preferred side's field, hand and grave, then the other's;
    // an id above 1000 names the field card at tag id - 1000. None: logged.
    Found getCardById(bool preferOwn, int cardId);
    Found getCardByPosIdx(bool own, int box);

    // ---- Sections ----
    void addPropAction(const duel::Group& group);
    void addWangZheSkillAction(const duel::Group& group);
    void addEmbattleAction(const duel::Group& group);
    void addLianGongSkillAction(const duel::Group& group);
    void addSkillAction(const duel::Group& group);
    void addNormalAttackAction(const std::vector<duel::Group>& subGroups);
    // kind 1 an actor item (fields 5, 6), 2 a skill target (3, 4), 3 an attack target (2, 3).
    void checkDeathCard(int kind, const duel::Item& item, const Found& card);
    void addDeathSkillAction(const duel::Item& item, int kind, const Found& card);

private:
    DuelModel& m_;
    int style_;
    std::vector<battle::PlaybackStep> steps_;
    std::vector<std::pair<bool, int>> created_;
    bool ended_ = false;

    void step(battle::PlaybackStep records) { steps_.push_back(std::move(records)); }
    bool ownSeat(int seat) const { return seat == m_.mySeat; }
    static battle::PlaybackRecord on(const Found& card, int code, int attackAdd = 0, int hpSub = 0);
    static battle::PlaybackRecord nameOn(const Found& card, int code, const std::string& picture);
    static int rise(bool own) { return own ? 101 : 106; }
    static int settle(bool own) { return own ? 102 : 107; }
    static int shake(bool own) { return own ? 103 : 108; }
    static int heroTag(bool own) { return own ? 60 : 70; }
    // The frame of a named skill: rise, name, flash; and its settle.
    void releaseSteps(const Found& card, int nameCode, const std::string& picture);
    void revive(const Found& card, int state);
    void hitCard(const Found& card, int damage, bool alsoBase);
    void raise(const Found& card, int attack, int hp, bool alsoBase);
    void treasure(int propId, bool userOwn, const duel::Group& group);
    void formation(int code, bool own, const duel::Group& group);
    void skill(int id, const Found& caster, const duel::Group& group);
};
