// The HUD's vigour strip and counters: the timer panel, the jade-qilin refill, the salary and
// the dice count of the dice box.
#include <string>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/Saturating.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Map/JadeQilinRefill.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/VigourTimerPanel.h"
#include "Other/GainBoxLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {
MyListener* listener() { return MyListener::sharedListener(); }

const char* const kUseTreasureTag = "treasure!useTreasure";
const char* const kTooLittleGold = "您的元宝数量不够,是否前往充值?";
constexpr int kRewardTitle = 7;

// The dice box's layout for each count: die pictures with their frame rectangles, places
// relative to the box's centre, and how far below its die each shade lies.
const char* const kDieOne = "MainUI/Dice/main_dice1.png";
const char* const kDieTwo = "MainUI/Dice/main_dice2.png";
const char* const kShadeOne = "MainUI/Dice/main_diceShade1.png";
const char* const kShadeTwo = "MainUI/Dice/main_diceShade2.png";
const eng::Rect kDieOneRect{0, 0, 82, 92};
const eng::Rect kDieTwoRect{0, 0, 74, 79};
const eng::Rect kShadeOneRect{0, 0, 88, 68};
const eng::Rect kShadeTwoRect{0, 0, 62, 48};
struct DiceLayout {
    int count;
    eng::Point dieFromCentre[3];
    float shadeBelow;
};
const DiceLayout kDiceLayouts[] = {
    {1, {{0, 0}, {0, 0}, {0, 0}}, 19},
    {2, {{-30, 0}, {30, 0}, {0, 0}}, 10},
    {3, {{-38, -8}, {38, -8}, {0, 20}}, 10},
};

void setPicture(eng::Sprite* sprite, const char* file, const eng::Rect& rect) {
    sprite->setTexture(eng::TextureCache::instance().addImage(file));
    sprite->setTextureRect(rect);
}

// Closes the confirm box whose button was pressed: item, menu, the box's frame layer, the box.
void closeConfirmBoxOf(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    eng::Node* frame = menu ? menu->getParent() : nullptr;
    eng::Node* box = frame ? frame->getParent() : nullptr;
    if (!box) return;
    frame->stopAllActions();
    box->removeFromParent();
}
}  // namespace

// ---- The vigour timer panel ----

void MainInterface::selectTiLiTime(eng::Object*) {
    if (timerPopupOpen) {
        timerPopupOpen = false;
        removeChildByTag(kTimerPanelTag, true);
        return;
    }
    timerPopupOpen = true;
    if (getChildByTag(kTimerPanelTag)) return;
    if (VigourTimerPanel* panel = VigourTimerPanel::create()) addChild(panel, kTimerPanelZ, kTimerPanelTag);
}

// ---- The jade-qilin refill ----

void MainInterface::selectAddVigour(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item && item->getTag() < 0) closeConfirmBoxOf(sender);
    const UserInfo* player = UserInfo::shareSingleton();
    const JadeQilinRefill::Offer offer =
        JadeQilinRefill::offer(player->yqlUseTimes, player->userTreasures.get(), mallGlobal_array.get());
    refillPays = offer.pays;
    refillPropId = kRefillTreasure;
    listener()->addWarnBox(offer.question, eng::bindWeak(this, &MainInterface::userYuQiLin));
}

void MainInterface::userYuQiLin(eng::Object* sender) {
    const UserInfo* player = UserInfo::shareSingleton();
    if (refillPays) {
        const JadeQilinRefill::Offer offer =
            JadeQilinRefill::offer(player->yqlUseTimes, player->userTreasures.get(), mallGlobal_array.get());
        if (player->gold < offer.goldNeeded()) {
            // The question stays open behind the top-up question.
            listener()->addWarnBox(kTooLittleGold, eng::bindWeak(listener(), &MyListener::toRechargeScene));
            return;
        }
    }
    RequestParam params;
    params.addParam("proId", std::to_string(refillPropId));
    const std::string body = params.toString("&");
    eng::log("%s", body.c_str());
    listener()->registry.mainInterface = this;
    currentScene_int = SceneCode::kTreasureFromHud;
    listener()->sendRequest(serverUrl_str + kUseTreasureTag, kUseTreasureTag, true, body);
    closeConfirmBoxOf(sender);
}

void MainInterface::userPropCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    MyListener* l = listener();
    if (refillPropId != kRefillTreasure) {
        l->addPopBox("使用成功");
        if (reply->hasKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
        else if (reply->hasKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
        else l->useProps(refillPropId, 1);
        return;
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (reply->hasKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
    if (reply->hasKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
    if (reply->intForKey("useNum") > 0) l->useProps(kRefillTreasure, reply->intForKey("useNum"));
    player->yqlUseTimes += 1;
    // The popup credits what it reads itself; the wallet's part is applied above, once.
    eng::Dictionary* gains = eng::Dictionary::create();
    for (const auto& entry : *reply) {
        if (entry.first != "addedGold" && entry.first != "addedCopper") gains->setObject(entry.second.get(), entry.first);
    }
    const int before = player->dices;
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardPopupZ);
    }
    const int cap = backVigorCaps(player->level);
    showVigour(before, before < cap);
}

// ---- Salary ----

void MainInterface::salaryCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    const bool hasLevel = reply->hasKey("levelCopper");
    const bool hasManor = reply->hasKey("manorCopper");
    const int level = reply->intForKey("levelCopper");
    const int manor = reply->intForKey("manorCopper");
    std::string text = "      ";
    text += hasLevel ? "等级收益" + std::to_string(level) : std::string("等级收益0");
    text += hasManor ? ",领地收益" + std::to_string(manor) : std::string("领地收益0");
    UserInfo::shareSingleton()->getCopper = 0;
    eng::Dictionary* gains = eng::Dictionary::create();
    // Both figures come from the reply: their sum is held at the integer's bound.
    gains->setDouble(Saturating::toInt(Saturating::sum(level, manor)), "addedCopper");
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, eng::String::create(text))) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardPopupZ);
    }
    refreshActivityIcon();
}

// ---- The dice count ----

void MainInterface::updateDiceNum() {
    for (eng::Sprite* die : diceSprites) die->setScale(1.0f);
    const DiceLayout* chosen = nullptr;
    for (const DiceLayout& layout : kDiceLayouts) {
        if (layout.count == selectDice_int) chosen = &layout;
    }
    if (!chosen) return;
    const bool one = chosen->count == 1;
    for (int i = 0; i < 3; ++i) {
        const bool shown = i < chosen->count;
        eng::Sprite* die = diceSprites[i];
        eng::Sprite* shade = diceShades[i];
        die->setVisible(shown);
        shade->setVisible(shown);
        if (!shown) continue;
        die->setOpacity(255);
        die->setPosition(diceBoxCentre + chosen->dieFromCentre[i]);
        shade->setPosition(die->getPosition() - eng::Point(0, chosen->shadeBelow));
    }
    // Die 1 and shade 1 change pictures with the count; the others keep theirs.
    setPicture(diceSprites[0], one ? kDieOne : kDieTwo, one ? kDieOneRect : kDieTwoRect);
    setPicture(diceShades[0], one ? kShadeOne : kShadeTwo, one ? kShadeOneRect : kShadeTwoRect);
}

void MainInterface::settingVigour(int n) {
    for (int k = 1; k <= 3; ++k) diceMarkerMenu->getChildByTag(kDiceMarkerTag + k)->setVisible(false);
    if (n >= 1 && n <= 3) {
        selectDice_int = n;
        diceMarkerMenu->getChildByTag(kDiceMarkerTag + n)->setVisible(true);
    }
    updateDiceNum();
}

void MainInterface::selectDice(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    auto showOnly = [this](int count) {
        for (int k = 1; k <= 3; ++k) diceMarkerMenu->getChildByTag(kDiceMarkerTag + k)->setVisible(k == count);
    };
    if (tag >= 1 && tag <= 3) {
        selectDice_int = tag;
        showOnly(tag);
    } else if (mapLayer && mapLayer->twoDiceActive) {
        item->setVisible(false);
        selectDice_int = selectDice_int == 1 ? 2 : 1;
        showOnly(selectDice_int);
    } else if (mapLayer && mapLayer->threeDiceActive) {
        item->setVisible(false);
        selectDice_int = selectDice_int % 3 + 1;
        showOnly(selectDice_int);
    }
    updateDiceNum();
}
