/*
 * Sells and spends treasure 80 for vigour and draws the popup of vigour times. offer() prices the
 * next use and asks the player; the OK comes back through the screen to use(), which checks the
 * gold again and posts the request; used() then books the reply into wallet, bag and use count and
 * shows the gains. usesAsked_ ties the last two together: each post raises it, each accepted reply
 * lowers it. togglePopup() stands apart and only reads the player's values.
 */
#include "Events/ZhuXianZhenVigourPanel.h"

#include <string>

#include "Events/ZhuXianZhen.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SceneCode.h"
#include "Frame/ServerClock.h"
#include "Frame/UserInfo.h"
#include "Map/JadeQilinRefill.h"
#include "Map/VigourTimerPanel.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kUseTreasureTag = "treasure!useTreasure";
const char* const kTooLittleGold = "您的元宝数量不够,是否前往充值?";
// Both z values are for children of the screen, so the reward at 101 covers the vigour popup at
// 10.
constexpr int kRewardTitle = 7, kUseRewardZ = 101, kVigourPopupZ = 10;
constexpr float kFont = 26;

void addLabel(eng::Node* parent, const std::string& text, const eng::Point& at, int tag = layout::kNoTag) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", kFont);
    label->setPosition(at);
    parent->addChild(label, 0, tag);
}
}  // namespace

void ZhuXianZhenVigourPanel::offer() {
    const UserInfo* player = UserInfo::shareSingleton();
    const JadeQilinRefill::Offer offer =
        JadeQilinRefill::offer(player->yqlUseTimes, player->userTreasures.get(), mallGlobal_array.get());
    // Kept for use(), which checks the gold only when this is set, so offer() has to run before
    // use().
    buyWithGold_ = offer.pays;
    treasureInUse_ = kTreasure;
    std::string question = offer.question;
    // Only a negative owned count gets the full stop added here; with 0 or more the question is
    // shown as the offer worded it.
    if (offer.owned < 0) question += "。";
    listener()->addWarnBox(question, eng::bindWeak(&screen_, &ZhuXianZhen::userYuQiLin));
}

void ZhuXianZhenVigourPanel::use(eng::Object* sender) {
    const UserInfo* player = UserInfo::shareSingleton();
    if (buyWithGold_) {
        // The price is worked out afresh because the gold, the bag or the use count may have
        // changed while the question stood open. With 50 gold needed, a player holding 49 is sent
        // to the top-up question and one holding exactly 50 goes on.
        const JadeQilinRefill::Offer offer =
            JadeQilinRefill::offer(player->yqlUseTimes, player->userTreasures.get(), mallGlobal_array.get());
        if (player->gold < offer.goldNeeded()) {
            // The purchase box stays open beneath the top-up question.
            listener()->addWarnBox(kTooLittleGold, [](eng::Object* button) { listener()->toRechargeScene(button); });
            return;
        }
    }
    // Holds the screen for the rest of the call, so nothing set off by the send or by the closing
    // box can free it half-way.
    eng::KeepAlive alive(&screen_);
    RequestParam params;
    params.addParam("proId", std::to_string(treasureInUse_));
    // Raised before the send, so that a reply handled during the send would already find a use
    // waiting.
    ++usesAsked_;
    currentScene_int = SceneCode::kZhuXianZhen;
    screen_.send(kUseTreasureTag, true, params.toString("&"));
    // A null sender means there is no box to close. Since the close comes last, the early return
    // above leaves the question standing.
    if (sender) WarnBox::closeHolding(sender);
}

void ZhuXianZhenVigourPanel::used(eng::Dictionary* reply) {
    // A null reply leaves the count untouched, so a proper reply can still be taken afterwards. At
    // 0 nothing is waiting, and booking a repeated reply would pay the same gains twice.
    if (!reply || usesAsked_ <= 0) {
        eng::log("诛仙阵：没有等待中的玉麒麟使用，回复不处理");
        return;
    }
    --usesAsked_;
    MyListener* l = listener();
    if (reply->hasKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
    if (reply->hasKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
    // The bag loses useNum pieces, but the day's count below rises by one whatever that number is:
    // useNum 3 takes three pieces and counts as one use.
    if (reply->intForKey("useNum") > 0) l->useProps(kTreasure, reply->intForKey("useNum"));
    UserInfo::shareSingleton()->yqlUseTimes += 1;
    // The popup credits what it reads; the wallet's part was applied above, once.
    eng::Dictionary* gains = eng::Dictionary::create();
    // Builds a filtered copy and leaves the reply itself unchanged. A reply with addedGold 50 and
    // useNum 1 gives the popup useNum alone.
    for (const auto& entry : *reply) {
        if (entry.first != "addedGold" && entry.first != "addedCopper") gains->setObject(entry.second.get(), entry.first);
    }
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        screen_.addChild(popup, kUseRewardZ);
    }
    // Comes after the wallet, bag and count have changed so the screen is redrawn from the new
    // values, and it runs even when no popup could be made.
    screen_.showVigour();
}

// ---- The vigour-time popup (no control opens it) ----

void ZhuXianZhenVigourPanel::togglePopup() {
    // The flag, not a search for the child, decides between opening and closing, so the tagged
    // popup should be added and removed only through here.
    if (popupOpen_) {
        popupOpen_ = false;
        screen_.removeChildByTag(ZhuXianZhen::kVigourPopupTag);
        return;
    }
    popupOpen_ = true;
    const eng::Size w = eng::Director::instance().winSize();
    eng::Layer* popup = eng::Layer::create();
    screen_.addChild(popup, kVigourPopupZ, ZhuXianZhen::kVigourPopupTag);
    eng::Sprite* back = eng::Sprite::create("InterfaceUI/ControlPic/PopupBoxBg.png");
    back->setFlipY(true);
    // With the anchor at the top left, the position names the upper edge and the box hangs down
    // from it: at window height 960 that edge lies at y = 818.
    back->setAnchorPoint({0, 1});
    back->setPosition(70, w.height - 142);
    popup->addChild(back);
    const UserInfo* player = UserInfo::shareSingleton();
    const ServerClock::TimeOfDay now = ServerClock::breakDown(player->serverTime);
    const VigourTimerPanel::Values values = VigourTimerPanel::values(listener()->vigourPeriod(), now.minute, now.second,
                                                                     player->dices, backVigorCaps(player->level));
    // captions, shown and tags are read with one index, so a new row needs an entry in all three
    // and a higher loop bound.
    const char* captions[] = {"已买体力次数:", "下点体力恢复:", "全部体力恢复:", "恢复时间间隔:"};
    const std::string shown[] = {std::to_string(player->yqlUseTimes) + "次", values.nextPoint, values.untilFull,
                                 values.period};
    // The global tick rewrites the three timed values by their tags.
    const int tags[] = {layout::kNoTag, VigourTimerPanel::kNextPointTag, VigourTimerPanel::kUntilFullTag,
                        VigourTimerPanel::kPeriodTag};
    for (int k = 0; k < 4; ++k) {
        // Rows go down in steps of 40: at window height 960 they stand at 760, 720, 680 and 640.
        const float y = w.height - 200 - 40.0f * static_cast<float>(k);
        addLabel(popup, captions[k], {173, y});
        addLabel(popup, shown[k], {340, y}, tags[k]);
    }
}
