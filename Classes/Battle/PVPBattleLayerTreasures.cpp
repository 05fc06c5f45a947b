// The duel screen's battle treasures in the placing phase: the chooser's picks, the treasures
// that act at once, aiming a treasure at a card with its confirm and cancel, the preview of a
// gain, and the uses recorded for the round's placement. The real effect is the server's.
#include <string>

#include "Battle/BattleActions.h"
#include "Battle/BattleProps.h"
#include "Battle/DuelControlPanel.h"
#include "Battle/DuelTreasureIcons.h"
#include "Battle/DuelTreasureRules.h"
#include "Battle/PVPBattleLayer.h"
#include "Battle/Rules/TreasureRules.h"
#include "Battle/TreasureAimBox.h"
#include "Frame/MyListener.h"
#include "Frame/VelaSFSListener.h"
#include "Other/BattleCardLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"

namespace {

using Local = DuelTreasureRow::Local;
using Target = battle::TreasureRow::Target;

constexpr int kChooserZ = 200;
constexpr int kReady = 3;
constexpr int kRedraw = 460;
constexpr int kRevival = 230;
// Lies outside the own boxes 1 to 6, so usingChoosePropCallback does not take it for an own card.
constexpr int kNoTarget = 10;
constexpr int kEffectTag = 131;
constexpr int kEffectZ = 110;
constexpr int kGrowCode = 134;
constexpr int kRiseCode = 132;
const eng::Color3B kRaisedAttack(54, 173, 195);
const eng::Color3B kRaisedHp(77, 215, 40);

void message(const std::string& text) { MyListener::sharedListener()->addPopBox(text); }

// A treasure without a row counts as having no target: aimedTap ignores taps for it and battleProp
// goes on to the local effects.
Target targetOf(int propId) {
    const battle::TreasureRow* row = battle::TreasureRules::row(propId);
    return row ? row->target : Target::None;
}

// An animation of the battle's table at a speed, the node leaving when it is done.
void playOnce(eng::Node* node, int code, float speed) {
    const BattleActions motions(eng::Director::instance().winSize());
    auto* interval = dynamic_cast<eng::ActionInterval*>(motions.actionPlay(code));
    if (!interval) return;
    // The removal sits inside the sequence, so the speed scales the animation and the node leaves
    // when it ends: at speed 2 it is gone in half the time.
    node->runAction(eng::Speed::create(eng::Sequence::create(interval, eng::RemoveSelf::create()), speed));
}

}  // namespace

bool PVPBattleLayer::isQuickProp(int propId) { return battle::TreasureRules::isQuick(propId); }

void PVPBattleLayer::openTreasureChooser() {
    if (BattleProps* chooser = BattleProps::create(this)) addChild(chooser, kChooserZ);
}

// Records one use for the round's placement. Index 0 stands for a treasure used without a chosen
// card; an aimed one passes the last digit of its target's tag.
void PVPBattleLayer::addPropIdToArray(int propId, int index) {
    eng::Dictionary* used = eng::Dictionary::create();
    used->setObject(eng::Integer::create(propId), "propId");
    used->setObject(eng::Integer::create(index), "index");
    usedProps->addObject(used);
}

// The chooser has appended its pick; the pick counts even when it is refused here.
void PVPBattleLayer::afterUseProp(eng::Object*) {
    // Reading the last pick of an empty list would be undefined.
    if (pickedProps.empty()) return;
    const int propId = pickedProps.back();
    if (model_.own.readyState == kReady) {
        message("请在布阵时间使用法宝！");
        return;
    }
    // The redraw goes straight to the server and is not entered in usedProps, unlike the treasures
    // handled below.
    if (propId == kRedraw) {
        VelaSFSListener::sharedListener()->sendSFSExtensionRoomMessage("game.useRYQKD", model_.roomId, nullptr);
        return;
    }
    // Quick treasures are recorded at once; the others wait until a card is tapped and the
    // question confirmed.
    if (isQuickProp(propId)) usingQuickPropCallback(propId);
    else initUseChooseProp(propId);
}

void PVPBattleLayer::usingQuickPropCallback(int propId) {
    const DuelTreasureRow* row = DuelTreasureRules::row(propId);
    // A revival needs a card in the grave and fewer than six cards on the field. When both hold,
    // just the use and its icon are entered here; no card moves on this screen.
    if (row && row->local == Local::Revival) {
        const char* refusal = nullptr;
        if (model_.own.grave.empty()) refusal = "墓地没有卡牌，阴阳镜使用失败！";
        else if (model_.own.field.size() >= 6) refusal = "战场没有空余位置，阴阳镜使用失败！";
        if (refusal) {
            // A refused revival does not count against the duel's uses.
            if (!pickedProps.empty()) pickedProps.pop_back();
            message(refusal);
            return;
        }
        addPropIdToArray(kRevival, 0);
        icons_->addSmallIconOnHead(kRevival, false, 0);
        message("阴阳镜使用成功！");
        return;
    }
    // Recorded before the row is checked, so a quick treasure that has no local row still enters
    // the round's uses.
    addPropIdToArray(propId, 0);
    if (!row) return;
    // A treasure with a head icon shows just that; the rest go through battleProp for their effect
    // on the own side.
    if (row->icon == DuelTreasureRow::Icon::Head) icons_->addSmallIconOnHead(propId, row->permanent, 0);
    else battleProp(propId);
    if (row->announces) message("成功使用法宝！");
    if (row->spends) MyListener::sharedListener()->useProps(propId, 1);
}

// Starts the aiming: the box with its cancel button opens, ready and auto are switched off so that
// the round is not closed from them meanwhile, and battleProp remembers the treasure.
// makeSureUseProp or giveUpUseProps switches the two buttons on again.
void PVPBattleLayer::initUseChooseProp(int propId) {
    usingPropBox(TreasureAimBox::aimingText(propId), TreasureAimBox::cancelOffset(propId));
    menuEnbale(DuelControlPanel::kReadyMenu, false);
    menuEnbale(DuelControlPanel::kAutoMenu, false);
    battleProp(propId);
}

void PVPBattleLayer::usingPropBox(const std::string& text, float cancelOffset) {
    TreasureAimBox::open(battleField(), text, cancelOffset, eng::bindWeak(this, &PVPBattleLayer::giveUpUseProps));
}

void PVPBattleLayer::battleProp(int propId) {
    const Target target = targetOf(propId);
    if (target != Target::None) {
        // aimedTap and the confirmation read this id later; nothing is recorded or spent until
        // then.
        usingPropId = propId;
        // The side that cannot be chosen is dimmed.
        shadeFields(target == Target::Opponent, target == Target::Own);
        return;
    }
    const DuelTreasureRow* row = DuelTreasureRules::row(propId);
    if (!row) return;
    DuelSide& own = model_.own;
    if (row->local == Local::AllFly) {
        for (DuelCard& card : own.cards) {
            const DuelZone zone = own.zoneOf(card.typeId);
            // Cards outside the hand and the field, such as those in the grave, do not gain
            // flight.
            if (zone != DuelZone::Hand && zone != DuelZone::Field) continue;
            // The model is marked even when the card has no face, and addCard later shows the mark
            // from this flag.
            card.flying = true;
            BattleCardLayer* face = cardNode(true, card.typeId);
            if (!face) continue;
            face->isFlying = 1;
            if (zone == DuelZone::Hand) face->setFlyVisible(true);
        }
    } else if (row->local == Local::CostCut) {
        // Adds up with each use; handCostOf passes the total on to the cost rule.
        ++own.costCut;
        updateCampCardEnable();
    }
}

// Sets both sides at once, so a call with false for both clears the dimming.
void PVPBattleLayer::shadeFields(bool ownSide, bool rivalSide) {
    for (bool own : {true, false})
        for (int id : model_.side(own).field)
            if (BattleCardLayer* face = cardNode(own, id)) face->setCardShade(own ? ownSide : rivalSide);
}

// Handles a tap on a card while a treasure is aimed. It checks the zone, the side and the immunity
// in turn, and a tap that passes only stores the target and asks for confirmation. The effect
// comes from makeSureUseProp.
void PVPBattleLayer::aimedTap(bool own, bool inHand, int typeId) {
    const Target target = targetOf(usingPropId);
    if (target == Target::None) return;
    const bool aimsAtRival = target == Target::Opponent;
    if (own && inHand) {
        message(aimsAtRival ? "不能向己方卡牌使用该法宝!" : "未出战卡牌不能使用该法宝!");
        return;
    }
    // True for either wrong side: an own card when the treasure aims at the rival, or a rival card
    // when it aims at the own side.
    if (own == aimsAtRival) {
        message(own ? "不能向己方卡牌使用该法宝" : "不能向对方卡牌使用该法宝");
        return;
    }
    // A type id of 0 means that no card was hit, and the tap passes without a message.
    const DuelCard* card = typeId ? model_.side(own).card(typeId) : nullptr;
    if (!card || model_.side(own).zoneOf(typeId) != DuelZone::Field) return;
    if (!own && battle::TreasureRules::immune(card->typeId)) {
        message("该卡牌免疫所有法宝，请重新选择其他卡牌！");
        return;
    }
    // The slot is kept, not the card, so the confirmation looks up whatever stands there by then.
    propTargetTag = card->slot;
    MyListener::sharedListener()->addWarnBox("确定要选择这张卡牌？", eng::bindWeak(this, &PVPBattleLayer::makeSureUseProp));
}

void PVPBattleLayer::makeSureUseProp(eng::Object* sender) {
    // The sender is needed again for closing the question after the treasure has run, so it is
    // held until the end.
    eng::KeepAlive keep(sender);
    usingChoosePropCallback(usingPropId);
    // This and the lines below run however the callback ended, its early returns included.
    shadeFields(false, false);
    WarnBox::closeHolding(sender);
    menuEnbale(DuelControlPanel::kReadyMenu, true);
    menuEnbale(DuelControlPanel::kAutoMenu, true);
}

void PVPBattleLayer::usingChoosePropCallback(int propId) {
    eng::Node* field = battleField();
    if (model_.own.readyState == kReady) {
        // Too late for this round: the treasure stays aimed for the next placing phase.
        message("请在布阵时间使用法宝！");
        TreasureAimBox::close(field);
        return;
    }
    // The aiming may have ended (a replay began) or the card left while the question was open.
    const bool own = propTargetTag >= 1 && propTargetTag <= 6;
    // An id of 0 is what giveUpUseProps and endAimingUnused leave behind; no card is then looked
    // up and the use ends in the log branch below.
    DuelCard* card = propId ? model_.side(own).cardAtSlot(propTargetTag) : nullptr;
    BattleCardLayer* face = card ? cardNode(own, card->typeId) : nullptr;
    const DuelTreasureRow* row = DuelTreasureRules::row(propId);
    if (!face || !row) {
        eng::log("duel: treasure %d has no card at tag %d, not used", propId, propTargetTag);
        TreasureAimBox::close(field);
        return;
    }
    // Keeps the last digit of the tag: 3 and 13 both record 3.
    addPropIdToArray(propId, propTargetTag % 10);
    if (row->local == Local::Gain) {
        // playPropAction clears the aimed id and spends the treasure itself, so this branch does
        // neither.
        playPropAction(propTargetTag, row->attackGain, row->hpGain, propId);
    } else if (row->local == Local::Heal) {
        usingPropId = 0;
        MyListener::sharedListener()->useProps(propId, 1);
        heal(*card, *face);
    } else {
        if (row->icon == DuelTreasureRow::Icon::Card) icons_->addSmallIconOnCard(propId, face, row->permanent, 0);
        if (row->local == Local::Seal) card->sealed = true;
        if (row->spends) MyListener::sharedListener()->useProps(propId, 1);
        usingPropId = 0;
    }
    TreasureAimBox::close(field);
}

// The herb clears the card's marks and brings its hit points back up to where it started.
void PVPBattleLayer::heal(DuelCard& card, BattleCardLayer& face) {
    eng::Sprite* picture = eng::Sprite::create("OtherPic/PropPic/Prop450.png");
    picture->setPosition({80, 100});
    face.addChild(picture, kEffectZ, kEffectTag);
    playOnce(picture, kGrowCode, playSpeed);
    card.dazed = card.halved = card.locked = false;
    // The marks above are cleared in any case, but points at or over the start stay as they are.
    // With a start of 100, a card at 60 goes to 100 and one at 149 keeps 149.
    if (card.hpShown >= card.startHp) return;
    card.hp = card.hpShown = card.baseHp = card.startHp;
    face.hp = face.shownHp = face.baseHp = card.startHp;
    // The points are the starting ones again, so the raised colour must go.
    face.setDefColor(eng::Color3B::white());
    face.attAndHpSet();
}

// The gain shows at once, its numbers float at half the playback's speed.
void PVPBattleLayer::playPropAction(int cardTag, int attackAdd, int hpAdd, int propId) {
    // Looks on the own side only, by the last digit of the tag. Without a card and its face it
    // returns before anything is raised or spent.
    DuelCard* card = model_.own.cardAtSlot(cardTag % 10);
    BattleCardLayer* face = card ? cardNode(true, card->typeId) : nullptr;
    if (!card || !face) {
        eng::log("duel: no own card in box %d for treasure %d", cardTag, propId);
        return;
    }
    icons_->addSmallIconOnCard(propId, face, true, 0);
    auto floatLabel = [&](int value, const eng::Point& offset) {
        eng::Node* label = eng::LabelAtlas::create("+" + std::to_string(value), "battle/greenFont.png", 33, 44, '+');
        label->setScale(0.7f);
        label->setPosition({face->getPosition().x + offset.x, face->getPosition().y + offset.y});
        battleField()->addChild(label, kEffectZ, kEffectTag);
        playOnce(label, kRiseCode, playSpeed * 0.5f);
    };
    if (attackAdd > 0) {
        // The base rises together with the current figure, unlike the box bonus in placeByTouch.
        // Attack 137 over a base of 125 with a gain of 20 becomes 157 over 145. A gain of 0 skips
        // the block, so no "+0" floats up.
        card->attack += attackAdd;
        card->attackShown += attackAdd;
        card->baseAttack += attackAdd;
        face->attack = face->shownAttack = card->attack;
        face->baseAttack = card->baseAttack;
        face->setAtkColor(kRaisedAttack);
        floatLabel(attackAdd, {40, 60});
    }
    if (hpAdd > 0) {
        card->hp += hpAdd;
        card->hpShown += hpAdd;
        card->baseHp += hpAdd;
        face->hp = face->shownHp = card->hp;
        face->baseHp = card->baseHp;
        face->setDefColor(kRaisedHp);
        floatLabel(hpAdd, {30, 15});
    }
    face->attAndHpSet();
    usingPropId = 0;
    MyListener::sharedListener()->useProps(propId, 1);
}

// The cancel button: the pick does not count and the chooser opens again.
void PVPBattleLayer::giveUpUseProps(eng::Object*) {
    // Called from the box's own cancel button; the layer is held while that box closes and the
    // chooser opens.
    eng::KeepAlive keep(this);
    TreasureAimBox::close(battleField());
    shadeFields(false, false);
    // Taking the pick back keeps a cancelled treasure from counting as used.
    if (!pickedProps.empty()) pickedProps.pop_back();
    usingPropId = 0;
    propTargetTag = kNoTarget;
    menuEnbale(DuelControlPanel::kReadyMenu, true);
    menuEnbale(DuelControlPanel::kAutoMenu, true);
    openTreasureChooser();
}

void PVPBattleLayer::endAimingUnused() {
    // Without an open box there is no pending pick, and the removal below would take back a
    // treasure that was really used.
    if (!TreasureAimBox::isOpen(battleField())) return;
    TreasureAimBox::close(battleField());
    shadeFields(false, false);
    if (!pickedProps.empty()) pickedProps.pop_back();
    usingPropId = 0;
    propTargetTag = kNoTarget;
}

// A new round: icons that are not permanent expire; a card no longer on the field loses all.
void PVPBattleLayer::expireIcons() {
    icons_->removeSmallIconOnHead(0);
    // Walks all cards of the model and not just the field lists, because cards that have left the
    // field must lose their icons too.
    for (bool own : {true, false})
        for (const DuelCard& card : model_.side(own).cards) {
            BattleCardLayer* face = cardNode(own, card.typeId);
            if (!face || !face->duelArray || face->duelArray->count() == 0) continue;
            const bool onField = model_.side(own).zoneOf(card.typeId) == DuelZone::Field;
            icons_->removeSmallIconOnCard(face, onField ? DuelTreasureIcons::kExpire : DuelTreasureIcons::kAll);
        }
}
