/*
 * Turns a received round into something the card battle's player can show. The constructor fills a
 * stage with the screen's nodes and callbacks. A round then runs in two stretches: the newly
 * placed cards first, and after them the steps built from the record, which end in roundAgain or
 * battleOver on the screen. Both completion callbacks hold a weak reference to the screen and do
 * nothing once it has gone.
 */
#include "Battle/DuelPlayback.h"

#include "Battle/BattlePlayback.h"
#include "Battle/DuelRoundEvents.h"
#include "Other/BattleCardLayer.h"
#include "engine/core/Director.h"

DuelPlayback::DuelPlayback(PVPBattleLayer& duel, eng::Node* bannerLeft, eng::Node* bannerRight) : duel_(duel) {
    BattlePlayback::Stage stage;
    stage.layer = &duel;
    stage.board = duel.battleField();
    stage.bannerLeft = bannerLeft;
    stage.bannerRight = bannerRight;
    stage.window = eng::Director::instance().winSize();
    stage.bannerWait = 2.0f;
    // The callbacks keep this plain pointer and look a card up when they are called, so they see
    // the model and the nodes as they are at that moment.
    PVPBattleLayer* screen = &duel;
    stage.face = [screen](int instance) -> PlayedCardFace* {
        return screen->cardNode(DuelRoundEvents::isOwnInstance(instance), DuelRoundEvents::typeOfInstance(instance));
    };
    stage.card = [screen](int instance) -> std::optional<BattlePlayback::CardValues> {
        const DuelCard* card = screen->model().side(DuelRoundEvents::isOwnInstance(instance))
                                   .card(DuelRoundEvents::typeOfInstance(instance));
        if (!card) return std::nullopt;
        return BattlePlayback::CardValues{card->hp, card->attack, card->startHp, card->startAttack};
    };
    stage.refreshCounters = [screen] {
        screen->updateStackCount(true);
        screen->updateStackCount(false);
        screen->updateGraveCardCount(-1, true);
    };
    stage.refreshPower = [screen](bool) { screen->powerUpdate(); };
    player_ = std::make_unique<BattlePlayback>(stage);
}

// Defined here because the header only declares BattlePlayback, and unique_ptr needs the complete
// type to delete it.
DuelPlayback::~DuelPlayback() = default;

std::vector<battle::PlacementRecord> DuelPlayback::placements(const DuelModel& model) {
    std::vector<battle::PlacementRecord> records;
    for (bool own : {true, false}) {
        const DuelSide& side = model.side(own);
        for (int id : side.field) {
            const DuelCard* card = side.card(id);
            // A card that already stood through a round has a count other than 0 and is not placed
            // again.
            if (!card || card->roundsOnField != 0) continue;
            battle::PlacementRecord record;
            record.player = own ? battle::PlacementRecord::kOwn : battle::PlacementRecord::kOpponent;
            record.cardId = id;
            record.instance = DuelRoundEvents::instanceOf(own, id);
            record.cardTag = card->slot;
            records.push_back(record);
        }
    }
    return records;
}

void DuelPlayback::play(PVPBattleLayer& duel, const duel::RoundRecord& record) {
    player_->setSpeed(duel.playSpeed);
    // The steps are built only after the placements have played, when the caller's record may be
    // gone, so the callback carries its own copy.
    const duel::RoundRecord copy = record;
    eng::WeakRef<PVPBattleLayer> alive(&duel);
    player_->playPlacements(placements(duel.model()), [this, alive, copy] {
        if (alive.get()) playSteps(copy);
    });
}

void DuelPlayback::playSteps(const duel::RoundRecord& record) {
    DuelModel& model = duel_.model();
    duel_.layOutHands();
    DuelRoundEvents events(model, duel_.battleStyle);
    steps_ = events.build(record);
    // build has to run before createdCards and duelEnded are asked. The new cards get their nodes
    // here, ahead of the steps that may look up their faces.
    for (const auto& [own, typeId] : events.createdCards()) duel_.createSoulCard(own, typeId);
    if (events.duelEnded()) {
        duel_.battleOver();
        return;
    }
    // The player starts from the values on the screen, which can differ from the model's blood and
    // power.
    player_->setShownHeroHp(model.own.bloodShown, model.rival.bloodShown);
    player_->setShownPower(true, model.own.powerShown, model.own.powerMax);
    player_->setShownPower(false, model.rival.powerShown, model.rival.powerMax);
    eng::WeakRef<PVPBattleLayer> alive(&duel_);
    player_->play(steps_, [this, alive](BattlePlayback::End end) {
        // This check comes before the first use of this or duel_, since the callback runs later.
        if (!alive.get()) return;
        DuelModel& m = duel_.model();
        m.own.bloodShown = player_->shownHeroHp(true);
        m.rival.bloodShown = player_->shownHeroHp(false);
        // Shown hit points are read back from the player, while shown power is simply brought
        // level with the model.
        m.own.powerShown = m.own.power;
        m.rival.powerShown = m.rival.power;
        if (end == BattlePlayback::End::Finished) duel_.roundAgain();
        else duel_.battleOver();
    });
}
