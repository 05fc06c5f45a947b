// The listener's small services: the quit confirmation, the online flag, the purchase
// confirmation, the top-up screen, reached achievements and the share reminders.
#include "Frame/ChannelGlue.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"

#include "Frame/PendingReceipt.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kQuitQuestion = "您是否要退出游戏?";
const char* const kNetworkError = "网络异常";
const char* const kRechargeDone = "\t充值成功";
const char* const kShareDone = "分享成功";
const char* const kOnlineAccountKey = "onlineAccount";
constexpr int kRechargePopupTitle = 7;
constexpr int kRechargePopupZOrder = 9999;
constexpr int kShopZOrder = 999;
constexpr int kRechargeTab = 5;
constexpr int kShareHintTag = 1234;
constexpr int kWheelTreasure = 60;
constexpr int kFastWheelTreasure = 110;

// An absent key leaves the field as it was, so a reply that carries one of the counters does not
// zero the other.
void copyIntIfPresent(const eng::Dictionary* reply, const char* key, int& field) {
    if (reply->hasKey(key)) field = reply->intForKey(key);
}
}  // namespace

// The flag is raised before the box is built, so another quit request while it is set returns at
// once instead of stacking a second box.
void MyListener::isExcGame() {
    if (isClose_bool) return;
    isClose_bool = true;
    addWarnBox(kQuitQuestion, eng::bindWeak(this, &MyListener::closeGame));
}

// Needs a saved account name; without one nothing is sent. resTen reports false through here, and
// the return to the foreground reports true.
void MyListener::onIsLine(bool online) {
    const std::string account = eng::UserDefault::instance().getStringForKey(kOnlineAccountKey);
    if (account.empty()) return;
    RequestParam param;
    param.addParam("online", online ? "1" : "0");
    param.addParam("account", account);
    sendRequest(serverUrl_str + "gu!updateOnlineStatus", "gu!updateOnlineStatus", true, param.toString("&"));
}

void MyListener::buyGlodComplete(const std::string& receipt) {
    // A payment credential: kept in the protected store and never written to the log.
    PendingReceipt::store(receipt);
    receipt_string = receipt;
    eng::log("purchase receipt stored (%zu bytes)", receipt.size());
    // The empty tag is what brings the answer back: buildRoutes registers "" for
    // buyGlodCompleteCallBack. The receipt is stored before this line, so it is already kept while
    // the request is under way.
    sendRequest(serverUrl_str, "", true, "");
}

void MyListener::buyGlodCompleteCallBack(eng::Dictionary* reply) {
    PendingReceipt::clear();
    if (!reply || reply->empty()) {
        addPopBox(kNetworkError);
        return;
    }
    receipt_string.clear();
    eng::Scene* scene = eng::Director::instance().runningScene();
    // The popup is optional: without a scene, a link or a node from the factory, the refreshes
    // below still run.
    if (scene && links.gainBox) {
        if (eng::Node* popup = links.gainBox(kRechargePopupTitle, reply, kRechargeDone, nullptr))
            scene->addChild(popup, kRechargePopupZOrder);
    }
    if (registry.rechargeLayer && links.getServersRechargeList) links.getServersRechargeList(registry.rechargeLayer);
    UserInfo* player = UserInfo::shareSingleton();
    // The player's fields are written before the activity screen is refreshed, so whatever it
    // reads from UserInfo is already current.
    copyIntIfPresent(reply, "ykRemainDays", player->ykRemainDays);
    copyIntIfPresent(reply, "ableEndFight", player->ableEndFight);
    if (registry.activityLayer && links.cumulativeRechargeRefreshInterface)
        links.cumulativeRechargeRefreshInterface(registry.activityLayer);
}

void MyListener::toRechargeScene(eng::Object* sender) {
    // Removing the popup below can release the button that sent this call, so the sender is held
    // until the method ends.
    eng::KeepAlive alive(sender);
    // Climbs from the button to its menu, then to the inner node, then to the popup. Each step is
    // checked for null, since the sender may be no node or may hang less deep. The inner node's
    // actions stop before the popup is removed.
    if (auto* button = dynamic_cast<eng::Node*>(sender)) {
        eng::Node* menu = button->getParent();
        eng::Node* inner = menu ? menu->getParent() : nullptr;
        if (inner) {
            inner->stopAllActions();
            if (eng::Node* popup = inner->getParent()) popup->removeFromParent();
        }
    }
    // With 60 or 110 as the prop in use, the map is told to give up that use before the shop
    // opens. Another id leaves the map alone.
    if ((useingPropId_int == kWheelTreasure || useingPropId_int == kFastWheelTreasure) && registry.mainMapLayer &&
        links.giveUpUseFengHuoLun) {
        links.giveUpUseFengHuoLun(registry.mainMapLayer);
    }
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene || !links.shopLayer) return;
    if (eng::Node* shop = links.shopLayer(kRechargeTab)) scene->addChild(shop, kShopZOrder);
}

// The scene is checked before the factory is called, so no list is built that could not be
// attached.
void MyListener::getAchievementAwards(eng::Array* ids) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene || !links.achievementList) return;
    if (eng::Node* list = links.achievementList(ids)) scene->addChild(list);
}

void MyListener::shareResultHandler0(eng::Dictionary*) {
    if (eng::Scene* scene = eng::Director::instance().runningScene()) {
        if (scene->getChildByTag(kShareHintTag)) scene->removeChildByTag(kShareHintTag);
    }
    // State 1 leads on to the award request through the box's button. States 2 to 4 only show the
    // channel's own message, and other values show nothing.
    switch (channel_->shareState) {
        case 1:
            // The award is requested from the button's callback, so the box is asked to stay open
            // (the last argument) until the player presses it.
            addPopBox(kShareDone, eng::bindWeak(this, &MyListener::shareRemind), false, 0, true);
            break;
        case 2:
        case 3:
        case 4:
            addPopBox(channel_->shareMessage);
            break;
        default:
            break;
    }
}

// Finds the box two parents above the button, as the wrapper in addPopBox does. That wrapper runs
// its own removal afterwards and checks for a parent first, so a box removed here is not removed
// twice.
void MyListener::shareRemind(eng::Object* sender) {
    eng::KeepAlive alive(sender);
    if (auto* button = dynamic_cast<eng::Node*>(sender)) {
        eng::Node* menu = button->getParent();
        if (menu && menu->getParent()) menu->getParent()->removeFromParent();
    }
    const std::string url = serverUrl_str + "gu!gainShareAward";
    // Both branches use the same tag, so shareRemindCallBack gets either reply. Just the new-card
    // share adds type=newCard.
    if (shareCardSuccess_int == 1) {
        RequestParam param;
        param.addParam("type", "newCard");
        sendRequest(url, "gu!gainShareAward", true, param.toString("&"));
    } else {
        sendRequest(url, "gu!gainShareAward", false);
    }
    // Reset after either branch, so the new-card type goes with one request and a later plain
    // share does not repeat it.
    shareCardSuccess_int = 0;
}

// The gain box is cleared whatever the reply holds; gold is added when the reply has "addedGold".
void MyListener::shareRemindCallBack(eng::Dictionary* reply) {
    if (registry.gainBoxLayer && links.clearGainBoxShare) links.clearGainBoxShare(registry.gainBoxLayer);
    if (reply && reply->hasKey("addedGold")) gainGold(reply->intForKey("addedGold"));
}

// Exact substring search, so a term is found at any position in the text. Empty text gives false.
bool MyListener::isSensitiveWordsDetect(const std::string& text) {
    return text.find("钓鱼岛") != std::string::npos || text.find("尖阁列岛") != std::string::npos;
}
