// The HUD's vigour strip: its gauges, the timer panel, the jade-qilin refill and the point a
// throw takes.
#include "Map/HudVigourPanel.h"

#include <string>
#include <vector>

#include "Frame/BarPercent.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Map/JadeQilinRefill.h"
#include "Map/MainInterface.h"
#include "Map/VigourTimerPanel.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu4.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// This names the server action and is used twice in a request: appended to the server's URL and
// passed as the request's tag.
const char* const kUseTreasureTag = "treasure!useTreasure";
const char* const kTooLittleGold = "您的元宝数量不够,是否前往充值?";
constexpr int kRewardTitle = 7;

// The strip at the lower right; its plus button sits on the strip's left end.
const eng::Point kVigourStripAt{layout::kDesignWidth - 101, 28};
// These are indices into kVigourRows, so the table must keep the same order.
enum VigourRow { kVigourBackRow, kVigourLabelBackRow };
const std::vector<layout::Row> kVigourRows = {
    layout::picture("MainUI/main_vigBg.png", kVigourStripAt),
    layout::picture("MainUI/main_vigLabelBg.png", kVigourStripAt, 1),
};
// The point is a placeholder; build() sets it once the strip's width is known.
const layout::Row kPlusRow =
    layout::button("MainUI/main_addvigBt1.png", "MainUI/main_addvigBt2.png", {0, 0}, 0, MainInterface::kAddVigourTag);
// The strip's layers stack as background and bar at 0, the figures' backing at 1, and figures and
// buttons at 2. A lower value here would put the figures level with their backing or under it.
constexpr int kButtonsZ = 2;
constexpr int kButtonsPriority = 0;
const char* const kVigourBarPicture = "MainUI/main_vigpro.png";
const eng::Size kVigourButtonSize{201, 45};
constexpr float kVigourLabelScale = 0.5f;
const char* const kDigits = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
constexpr char kFirstDigit = '/';
constexpr float kBarSeconds = 0.1f;

// Closes the confirm box whose button was pressed: item, menu, the box's frame layer, the box.
void closeConfirmBoxOf(eng::Object* sender) {
    // The walk climbs exactly three parents, so it depends on how the confirm box nests its nodes.
    // If the sender is null or no node, or a parent is missing, nothing is closed. After a
    // successful call the sender may be gone with its box, so callers must not use it again.
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    eng::Node* frame = menu ? menu->getParent() : nullptr;
    eng::Node* box = frame ? frame->getParent() : nullptr;
    if (!box) return;
    frame->stopAllActions();
    box->removeFromParent();
}
}  // namespace

// ---- The strip ----

void HudVigourPanel::build() {
    const UserInfo* player = UserInfo::shareSingleton();
    // The cap depends on the player's level, so it is worked out anew wherever the figures are
    // shown instead of being stored.
    const int cap = backVigorCaps(player->level);
    const layout::Placed strip = layout::place(&hud_, kVigourRows);
    vigourBar_ = eng::ProgressTimer::create(eng::Sprite::create(kVigourBarPicture));
    vigourBar_->setType(eng::ProgressTimerType::Bar);
    vigourBar_->setMidpoint(eng::Point(0, 0));
    vigourBar_->setBarChangeRate(eng::Point(1, 0));
    vigourBar_->setPercentage(BarPercent::of(player->dices, cap));
    vigourBar_->setPosition(kVigourStripAt);
    hud_.addChild(vigourBar_, 0);
    vigourText_ = std::to_string(player->dices) + "/" + std::to_string(cap);
    vigourLabel_ = eng::LabelAtlas::create(vigourText_, kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    vigourLabel_->setAnchorPoint(layout::kCentre);
    vigourLabel_->setScale(kVigourLabelScale);
    vigourLabel_->setPosition(kVigourStripAt);
    hud_.addChild(vigourLabel_, kButtonsZ);
    eng::log("vig = %d", player->dices);

    // Holding the strip shows the timer panel (the menu fires on press and on release).
    eng::MenuItem* timerButton = eng::MenuItem::createWithSize(kVigourButtonSize);
    timerButton->setTarget(&hud_, &MainInterface::selectTiLiTime);
    timerButton->setPosition(kVigourStripAt);
    hud_.addChild(layout::menuAtOrigin(MyMenu4::createWithItem(timerButton), kButtonsPriority), kButtonsZ);

    const float stripWidth = strip.at(kVigourBackRow)->getContentSize().width;
    layout::Row plusRow = kPlusRow;
    // The plus button is centred on the strip's left end: for a strip 200 wide it stands 100
    // points left of kVigourStripAt, at the same height.
    plusRow.at = kVigourStripAt - eng::Point(stripWidth / 2, 0);
    const layout::Placed plus = layout::place(&hud_, {plusRow}, layout::MenuPlacement(kButtonsZ, kButtonsPriority));
    plus.get<eng::MenuItem>(0)->setTarget(&hud_, &MainInterface::selectAddVigour);
}

void HudVigourPanel::fill(HudGauges& gauges) const {
    gauges.vigourLabel = vigourLabel_;
    gauges.vigourBar = vigourBar_;
    // The timer panel is looked up at this moment and is null while it is closed, unlike the label
    // and bar, which stay the same from build() on.
    gauges.vigourPanel = hud_.getChildByTag(MainInterface::kTimerPanelTag);
}

// ---- The vigour timer panel ----

void HudVigourPanel::selectTiLiTime() {
    // The flag, not the panel's presence, decides the direction, so press and release alternate.
    // The lookup by tag further down keeps a second panel from being added if one is already
    // there.
    if (timerPopupOpen_) {
        timerPopupOpen_ = false;
        hud_.removeChildByTag(MainInterface::kTimerPanelTag, true);
        return;
    }
    timerPopupOpen_ = true;
    if (hud_.getChildByTag(MainInterface::kTimerPanelTag)) return;
    if (VigourTimerPanel* panel = VigourTimerPanel::create())
        hud_.addChild(panel, MainInterface::kTimerPanelZ, MainInterface::kTimerPanelTag);
}

// ---- The jade-qilin refill ----

void HudVigourPanel::selectAddVigour(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A negative tag marks the confirm button of the no-vigour box, which has to go before the
    // refill's question appears. The sender isn't touched after this.
    if (item && item->getTag() < 0) closeConfirmBoxOf(sender);
    const UserInfo* player = UserInfo::shareSingleton();
    const JadeQilinRefill::Offer offer =
        JadeQilinRefill::offer(player->yqlUseTimes, player->userTreasures.get(), mallGlobal_array.get());
    // Whether this refill costs gold is remembered with the question, because userYuQiLin() runs
    // later and needs it to decide on the gold test. The prop id is kept likewise for the request
    // and for the reply.
    refillPays_ = offer.pays;
    refillPropId_ = MainInterface::kRefillTreasure;
    listener()->addWarnBox(offer.question, eng::bindWeak(&hud_, &MainInterface::userYuQiLin));
}

void HudVigourPanel::userYuQiLin(eng::Object* sender) {
    const UserInfo* player = UserInfo::shareSingleton();
    if (refillPays_) {
        // The price is worked out again at confirmation, from the player's present counters and
        // treasures. Holding exactly the gold needed is enough: with 20 needed, 20 passes and 19
        // leads to the top-up question.
        const JadeQilinRefill::Offer offer =
            JadeQilinRefill::offer(player->yqlUseTimes, player->userTreasures.get(), mallGlobal_array.get());
        if (player->gold < offer.goldNeeded()) {
            // The question stays open behind the top-up question.
            listener()->addWarnBox(kTooLittleGold, eng::bindWeak(listener(), &MyListener::toRechargeScene));
            return;
        }
    }
    RequestParam params;
    params.addParam("proId", std::to_string(refillPropId_));
    const std::string body = params.toString("&");
    eng::log("%s", body.c_str());
    // The hud and the scene code are recorded before sendRequest(), so they are in place whenever
    // the reply comes.
    listener()->registry.mainInterface = &hud_;
    currentScene_int = SceneCode::kTreasureFromHud;
    listener()->sendRequest(serverUrl_str + kUseTreasureTag, kUseTreasureTag, true, body);
    // Closing comes last because it can destroy the sender along with the box.
    closeConfirmBoxOf(sender);
}

// Applies a use reply to the player's record and then to the strip. A null reply changes nothing.
// Any prop other than the refill treasure takes the short branch, where gold, copper and using up
// one prop exclude each other; for the refill, the wallet gains and the props used are applied
// independently.
void HudVigourPanel::userPropCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    MyListener* l = listener();
    if (refillPropId_ != MainInterface::kRefillTreasure) {
        l->addPopBox("使用成功");
        if (reply->hasKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
        else if (reply->hasKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
        else l->useProps(refillPropId_, 1);
        return;
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (reply->hasKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
    if (reply->hasKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
    if (reply->intForKey("useNum") > 0) l->useProps(MainInterface::kRefillTreasure, reply->intForKey("useNum"));
    // The count goes up only once the reply is in, and the next offer() is worked out from it.
    player->yqlUseTimes += 1;
    // The popup credits what it reads itself; the wallet's part is applied above, once.
    eng::Dictionary* gains = eng::Dictionary::create();
    for (const auto& entry : *reply) {
        if (entry.first != "addedGold" && entry.first != "addedCopper") gains->setObject(entry.second.get(), entry.first);
    }
    // The old vigour must be read before the popup is created, since the popup credits gains to
    // the player itself. With 10 before, a cap of 50 and 20 gained, the label becomes "30/50" and
    // the bar runs from the share of 10 to that of 30. If the vigour was already at the cap, the
    // bar stays put.
    const int before = player->dices;
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        hud_.addChild(popup, MainInterface::kRewardPopupZ);
    }
    const int cap = backVigorCaps(player->level);
    showVigour(before, before < cap);
}

// ---- The point a throw takes ----

void HudVigourPanel::deductOneVigor() {
    UserInfo* player = UserInfo::shareSingleton();
    // The point is taken without a test here, so callers must make sure there is one. With a cap
    // of 50, going from 51 to 50 changes only the label, while going from 50 to 49 also moves the
    // bar.
    player->dices -= 1;
    showVigour(player->dices + 1, player->dices < backVigorCaps(player->level));
}

// The player's record must already hold the new vigour; `before` serves only as the bar's starting
// point. Label and bar are used unchecked, so build() must have run.
void HudVigourPanel::showVigour(int before, bool moveBar) {
    const UserInfo* player = UserInfo::shareSingleton();
    const int cap = backVigorCaps(player->level);
    vigourText_ = std::to_string(player->dices) + "/" + std::to_string(cap);
    vigourLabel_->setString(vigourText_);
    if (moveBar) {
        vigourBar_->runAction(
            eng::ProgressFromTo::create(kBarSeconds, BarPercent::of(before, cap), BarPercent::of(player->dices, cap)));
    }
}
