// The battle's treasures: the picker's host, target mode, the use request and its reply, and
// what the screen shows of an effect the rules engine applied.
#include "Battle/BattleActions.h"
#include "Battle/BattleBoardPanel.h"
#include "Battle/BattleControlPanel.h"
#include "Battle/BattleHeroPanel.h"
#include "Battle/BattleLayer.h"
#include "Battle/BattlePlayback.h"
#include "Battle/BattleProps.h"
#include "Battle/TreasureAimBox.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/TreasureEffects.h"
#include "Battle/Rules/TreasureRules.h"
#include "Frame/Globals.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {
constexpr int kPickerZ = 200;
constexpr int kLabelZ = 110;
// Used twice in a request: as the tail of the address and as the request's own tag.
constexpr const char* kUseTag = "treasure!useFightTreasure";
}  // namespace

bool BattleLayer::isQuickProp(int propId) { return battle::TreasureRules::isQuick(propId); }

void BattleLayer::openTreasurePicker() {
    // The layer registers itself before the picker is created.
    MyListener::sharedListener()->registry.battleLayer = this;
    if (BattleProps* picker = BattleProps::create()) addChild(picker, kPickerZ);
}

// A reference to the battle's own list: what the caller adds or removes changes the battle.
std::vector<int>& BattleLayer::usedTreasureIds() { return battle_->usedTreasures(); }

std::string BattleLayer::revivalRefusal() const { return battle::TreasureEffects::revivalRefusal(*battle_); }

void BattleLayer::afterUseProp(eng::Object*) {
    // The last id in the list is the treasure just picked. A quick one is requested at once, any
    // other first goes into target mode.
    const std::vector<int>& used = battle_->usedTreasures();
    if (used.empty()) return;
    const int id = used.back();
    if (isQuickProp(id))
        userBattleProps(id);
    else
        initUseChooseProp(id);
}

void BattleLayer::initUseChooseProp(int propId) {
    usingPropBox(TreasureAimBox::aimingText(propId), TreasureAimBox::cancelOffset(propId));
    battleProp(propId);
}

void BattleLayer::battleProp(int propId) {
    // A nonzero value here is what puts chooseTreasureTarget() into target mode.
    treasureInUse_ = propId;
    const battle::TreasureRow* row = battle::TreasureRules::row(propId);
    if (!row) return;
    // The side that cannot be chosen is shaded.
    shadeSide(row->target == battle::TreasureRow::Target::Opponent, true);
}

void BattleLayer::shadeSide(bool isUser, bool shaded) {
    for (int id : battle_->side(isUser).field)
        if (CardLayer* face = faceOf(id)) face->setCardShade(shaded);
}

void BattleLayer::usingPropBox(const std::string& text, float cancelOffset) {
    TreasureAimBox::open(board_->board(), text, cancelOffset, eng::bindWeak(this, &BattleLayer::giveUpUseProps));
    menuEnbale(BattleControlPanel::kStartMenu, false);
    menuEnbale(BattleControlPanel::kSideMenu, false);
}

// Takes back everything target mode set up: box, shading, pick, target and disabled menus. The
// pick leaves the used list because it was never spent, and the picker opens again for another
// choice.
void BattleLayer::giveUpUseProps(eng::Object*) {
    TreasureAimBox::close(board_->board());
    shadeSide(true, false);
    shadeSide(false, false);
    if (!battle_->usedTreasures().empty()) battle_->usedTreasures().pop_back();
    treasureInUse_ = 0;
    targetTag_ = kNoTarget;
    menuEnbale(BattleControlPanel::kStartMenu, true);
    menuEnbale(BattleControlPanel::kSideMenu, true);
    if (BattleProps* picker = BattleProps::create()) addChild(picker, kPickerZ);
}

// Returns true when the tap belonged to target mode, even if the target was refused, and false
// when the caller may treat it as an ordinary tap. Tags 1 to 6 are the player's own places and 11
// to 16 the opponent's; a picked hand card counts as own whatever its tag. Tag 12 with an own-side
// treasure shows a refusal and returns true, while tag 7 returns false.
bool BattleLayer::chooseTreasureTarget(int tag, bool pickedHandCard) {
    if (treasureInUse_ == 0) return false;
    const battle::TreasureRow* row = battle::TreasureRules::row(treasureInUse_);
    if (!row) return false;
    MyListener* listener = MyListener::sharedListener();
    const bool own = (tag >= 1 && tag <= 6) || pickedHandCard;
    const bool opponent = tag >= 11 && tag <= 16;
    if (!own && !opponent) return false;
    if (own && row->target == battle::TreasureRow::Target::Opponent) {
        listener->addPopBox("不能向己方卡牌使用该法宝");
        return true;
    }
    if (opponent) {
        if (row->target == battle::TreasureRow::Target::Own) {
            listener->addPopBox("不能向对方卡牌使用该法宝");
            return true;
        }
        // Immunity is tested for the opponent's cards alone.
        const battle::BattleCard* card = battle_->cardAt(tag);
        if (card && battle::TreasureRules::immune(card->cardId)) {
            listener->addPopBox("该卡牌免疫所有法宝，请重新选择其他卡牌！");
            return true;
        }
    }
    // The target is stored before the question is asked, since the confirm callback carries no
    // tag. Picking another card overwrites it.
    targetTag_ = tag;
    listener->addWarnBox("确定要选择这张卡牌？", eng::bindWeak(this, &BattleLayer::makeSureUseProp));
    return true;
}

void BattleLayer::makeSureUseProp(eng::Object* sender) {
    // Closing the box below may release the sender, which has to last until this handler returns.
    eng::KeepAlive keep(sender);
    // treasureInUse_ and targetTag_ stay set after this call, because the reply handler reads
    // both.
    userBattleProps(treasureInUse_);
    shadeSide(true, false);
    shadeSide(false, false);
    WarnBox::closeHolding(sender);
    menuEnbale(BattleControlPanel::kStartMenu, true);
    menuEnbale(BattleControlPanel::kSideMenu, true);
}

void BattleLayer::userBattleProps(int propId) {
    MyListener* listener = MyListener::sharedListener();
    listener->registry.battleLayer = this;
    const std::string fightType = battle::TreasureRules::fightType(currentScene_int, isCityInto_bool);
    // An empty fight type means that treasures cannot be used in the current scene, so no request
    // goes out.
    if (fightType.empty()) {
        listener->addPopBox("当前不能使用法宝");
        return;
    }
    // The reply handler takes the treasure id from here, not from the reply.
    awaitingTreasure_ = propId;
    RequestParam params;
    params.addParam("proId", std::to_string(propId));
    params.addParam("fightType", fightType);
    listener->sendRequest(serverUrl_str + kUseTag, kUseTag, true, params.toString("&"));
}

// The effect is applied to the battle only once the server has answered. A null or empty reply
// counts as a failed connection and changes nothing, and a reply that comes after the battle's end
// is dropped.
void BattleLayer::userBattlePropsCallBack(eng::Dictionary* reply) {
    if (!reply || reply->count() == 0) {
        MyListener::sharedListener()->addPopBox(lang("connect.error1"));
        return;
    }
    if (ended_) return;
    if (isQuickProp(awaitingTreasure_))
        usingQuickPropCallback(awaitingTreasure_);
    else
        usingChoosePropCallback(awaitingTreasure_);
}

void BattleLayer::usingQuickPropCallback(int propId) {
    const battle::TreasureOutcome outcome = effects_->applyQuick(*battle_, propId);
    // A refused treasure leaves the used list again, as if it had not been picked.
    if (outcome.refused && !battle_->usedTreasures().empty()) battle_->usedTreasures().pop_back();
    if (outcome.applied) MyListener::sharedListener()->useProps(propId, 1);
    showTreasureOutcome(propId, outcome);
    if (!outcome.message.empty()) MyListener::sharedListener()->addPopBox(outcome.message);
    // Comes last, so the outcome is on the screen before the battle can be closed.
    finishIfOver();
}

void BattleLayer::usingChoosePropCallback(int) {
    // Copied before the reset below, because the picture still needs the id. The reset to 0 ends
    // target mode.
    const int propId = treasureInUse_;
    const battle::TreasureOutcome outcome = effects_->applyTarget(*battle_, propId, targetTag_);
    if (outcome.applied) MyListener::sharedListener()->useProps(propId, 1);
    treasureInUse_ = 0;
    showTreasureOutcome(propId, outcome);
    TreasureAimBox::close(board_->board());
}

// What the player sees of an applied treasure: the treasure's picture on its card, the gain
// and loss labels, the board and the heroes as the battle now stands.
void BattleLayer::showTreasureOutcome(int propId, const battle::TreasureOutcome& outcome) {
    const BattleActions positions(eng::Director::instance().winSize());
    // A target of 0, or a card without a face, skips the picture and the gain labels; the losses
    // and the refresh below still run.
    if (CardLayer* face = outcome.target ? faceOf(outcome.target) : nullptr) {
        eng::Sprite* picture = eng::Sprite::create("OtherPic/PropPic/Prop" + std::to_string(propId) + ".png");
        picture->setPosition({80, 100});
        picture->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::RemoveSelf::create()));
        face->addChild(picture, kLabelZ);
        const eng::Point at = face->getPosition();
        if (outcome.attackGain) {
            face->setAtkColor(eng::Color3B(54, 173, 195));
            showLabel(outcome.attackGain, {at.x + 40, at.y + 60}, 0.7f);
        }
        if (outcome.hpGain) {
            face->setDefColor(eng::Color3B(77, 215, 40));
            showLabel(outcome.hpGain, {at.x + 30, at.y + 15}, 0.7f);
        }
    }
    // Losses are negated for showLabel(): a loss of 300 appears as a red -300.
    for (const auto& [instance, lost] : outcome.losses)
        if (CardLayer* face = faceOf(instance)) showLabel(-lost, {face->getPositionX() + 45, face->getPositionY() + 15}, 0.7f);
    syncFaces();
    showHeroes();
    // The playback adds HP changes to its own shown totals, so it is given the new ones; the next
    // change then starts from the right value.
    playback_->setShownHeroHp(battle_->side(true).hp, battle_->side(false).hp);
}

// The sign is written apart from the digits: 250 gives a green +250, -250 a red -250, and 0 a
// green +0. The label rises by 40 and then removes itself.
void BattleLayer::showLabel(int value, const eng::Point& at, float scale) {
    const std::string text = (value >= 0 ? "+" : "-") + std::to_string(value >= 0 ? value : -value);
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(text, value >= 0 ? "battle/greenFont.png" : "battle/redFont.png", 33, 44, '+');
    if (!label) return;
    label->setScale(scale);
    label->setPosition(at);
    label->runAction(eng::Sequence::create(eng::MoveBy::create(0.6f, {0, 40}), eng::RemoveSelf::create()));
    board_->board()->addChild(label, kLabelZ);
}
