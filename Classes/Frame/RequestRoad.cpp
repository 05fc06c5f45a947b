// The HTTP request road: sending, the retry store, the shared waiting layer and the reading of
// every reply up to the router.
#include "Frame/RequestRoad.h"

#include <cstring>

#include "Frame/Configuration.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PendingReceipt.h"
#include "Frame/ReplyRoutes.h"
#include "Frame/UserInfo.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/PopupLayer.h"
#include "Other/WaitingLayer.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"

using eng::Array;
using eng::Dictionary;

namespace {

constexpr const char* kRetryPassKey = "dataErrorRetryRequest";
constexpr const char* kServerListTag = RetryStore::kServerListTag;

// Replies that nobody reads: the online flag and the device link.
bool isUnreadTag(const std::string& tag) {
    return tag == "gu!updateOnlineStatus" || tag == "account!linkDevice";
}

// The tags the game routes but never sends: the replies of the channel builds' own logins and
// payments, the city collection no screen here asks for, the deer mesa's bribe and the
// ignored fight status. Should a server send one of these of its own accord, it is taken
// without an outstanding send; any other reply needs one.
bool arrivesUnasked(const std::string& tag) {
    static const char* const kTags[] = {
        "account!validLoginForHuawei3", "account!validLoginForYyb", "account!validLoginFor6kw",
        "account!validLoginForVivo2",   "account!validLoginForUCNew", "product!buyYYB",
        "buy!buyHuawei",                "product!gainHuaweiPrivateKey", "cityIn!dcPromote",
        "city!enterLT",                 "zxz!setFightStatus",
    };
    for (const char* unasked : kTags)
        if (tag == unasked) return true;
    return false;
}

// Requests of the login road that run without covering the screen.
bool sendsWithoutWaitingLayer(const std::string& tag) {
    return tag == kServerListTag || tag == "account!validLoginForHuawei3" || tag == "account!validLoginForYyb";
}

void logValue(const char* begin, const eng::Object* value, const char* end) {
    if (!eng::logTakes(eng::LogLevel::Detail)) return;  // printing a whole reply is costly
    eng::log("%s", begin);
    eng::log("%s", eng::maskSecrets(eng::json::print(value, true)).c_str());
    eng::log("%s", end);
}

eng::Scene* runningScene() { return eng::Director::instance().runningScene(); }

}  // namespace

void RequestRoad::sendRequest(const std::string& url, const std::string& tag, bool isPost,
                             const std::string& body) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(isPost ? eng::HttpRequest::Type::POST : eng::HttpRequest::Type::GET);
    request->setTag(tag);
    eng::logMasked(eng::LogLevel::Info, "通讯请求url:", url);
    copyCommunicationDataStorage(url, tag, isPost, body);
    countSend(tag);
    // The body is text: its bytes up to a terminating zero.
    const std::string data(body.c_str(), std::strlen(body.c_str()));
    if (!data.empty()) {
        request->setRequestData(data);
        eng::logMasked(eng::LogLevel::Detail, "通讯请求data:", data);  // a whole request: opt-in
    }
    request->setResponseCallback(&l_, [this](eng::HttpResponse* response) {
        responseCallback(eng::HttpClient::getInstance(), response);
    });
    eng::HttpClient::getInstance()->send(request);
    if (!sendsWithoutWaitingLayer(tag)) addCurrentSceneWaitingLayer();
}

void RequestRoad::copyCommunicationDataStorage(const std::string& url, const std::string& tag, bool isPost,
                                              const std::string& body) {
    retryStore_.record(RetryStore::Request{url, tag, isPost, body});
}

void RequestRoad::deleteCommunicationEntry(const std::string& tag) { retryStore_.remove(tag); }

int RequestRoad::outstandingSends(const std::string& tag) const {
    const auto found = outstanding_.find(tag);
    return found == outstanding_.end() ? 0 : found->second;
}

bool RequestRoad::takeOutstandingSend(const std::string& tag) {
    const auto found = outstanding_.find(tag);
    if (found == outstanding_.end()) return arrivesUnasked(tag);
    if (--found->second == 0) outstanding_.erase(found);
    return true;
}

void RequestRoad::addCurrentSceneWaitingLayer() {
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildByTag(MyListener::kWaitingLayerTag)) return;  // one layer for every request
    WaitingLayer* layer = WaitingLayer::create();
    if (!layer) return;
    layer->setAnchorPoint(eng::Point(0, 0));
    layer->setPosition(0, 0);
    scene->addChild(layer, layer->getZOrder(), MyListener::kWaitingLayerTag);
}

void RequestRoad::deleteCurrentSceneWaitingLayer() {
    eng::Scene* scene = runningScene();
    if (scene && scene->getChildByTag(MyListener::kWaitingLayerTag)) scene->removeChildByTag(MyListener::kWaitingLayerTag);
}

void RequestRoad::delayedDeletionWaitLayer() { deleteCurrentSceneWaitingLayer(); }

void RequestRoad::responseCallback(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    if (!response || !response->getHttpRequest()) return;
    eng::KeepAlive alive(response);
    const std::string tag = response->getHttpRequest()->getTag();
    eng::logMasked(eng::LogLevel::Detail, "通讯返回数据：", response->getResponseHeader());
    if (!takeOutstandingSend(tag)) {
        eng::log("reply of %s answers no send outstanding, dropped", tag.c_str());
        return;
    }
    if (isUnreadTag(tag)) {
        // Not read at all, but answered: its entry goes so it cannot pile up sends.
        retryStore_.remove(tag);
        return;
    }
    if (!response->isSucceed()) {
        handleTransportFailure(tag, response);
        return;
    }
    const std::vector<char>& text = response->getResponseData();
    if (eng::logTakes(eng::LogLevel::Detail)) eng::logMasked(eng::LogLevel::Detail, "", std::string(text.begin(), text.end()));
    if (tag != kServerListTag) deleteCurrentSceneWaitingLayer();

    eng::Object* parsed = eng::json::parse(text.data(), text.size());
    if (!parsed) {
        // Not JSON: the entry stays for a later send of the same tag.
        l_.responseDicCallback(tag, nullptr);
        return;
    }
    if (auto* array = dynamic_cast<Array*>(parsed)) {
        logValue("服务器返回array打印-------------------------------开始", array,
                 "服务器返回array打印-------------------------------结束");
        retryStore_.remove(tag);
        responseArrayCallback(tag, array);
        return;
    }
    auto* reply = dynamic_cast<Dictionary*>(parsed);
    if (!reply) {
        eng::log("接受的数据不属于array或dic类型");
        if (eng::Scene* scene = runningScene()) {
            if (PopupLayer* toast = PopupLayer::create()) {
                toast->setPopupLabel("服务器异常");
                toast->setAnchorPoint(eng::Point(0, 0));
                toast->setPosition(0, 0);
                scene->addChild(toast);
            }
        }
        retryStore_.remove(tag);
        l_.responseDicCallback(tag, nullptr);
        return;
    }
    logValue("服务器返回数据打印-------------------------------开始", reply,
             "服务器返回数据打印-------------------------------结束");
    retryStore_.remove(tag);
    handleParsedObject(tag, reply);
}

void RequestRoad::handleTransportFailure(const std::string& tag, eng::HttpResponse* response) {
    eng::log("网络出现异常error buffer: %s,%ld", response->getErrorBuffer().c_str(), response->getResponseCode());
    l_.routes().transportFailed(tag);  // e.g. the HUD's answer to a failed throw
    if (retryStore_.empty()) return;
    if (tag == kServerListTag) l_.addPopBox(std::string("服务器请求错误！\n") + tag);
    failedTag_ = tag;
    // Every failed entry is marked, so two tags failing within one window are both retried.
    retryStore_.markFailed(tag);
    eng::Scheduler& scheduler = eng::Director::instance().scheduler();
    if (!scheduler.isScheduled(&l_, kRetryPassKey)) {
        scheduler.scheduleOnce(&l_, kRetryPassKey, [this](float) { dataErrorRetryRequest(); }, MyListener::kRetryDelay);
    }
}

void RequestRoad::dataErrorRetryRequest() {
    const RetryStore::Pass pass = retryStore_.takeRetryPass(l_.registry.loginLayer != nullptr);
    // Give-ups first: their removal of the waiting layer must not uncover a request that this
    // pass sends again.
    for (const std::string& tag : pass.givenUp) giveUp(tag);
    if (pass.switchToUrgent) {
        Configuration::shareSingleton()->urgentServerConfiguration();
        // The login scene asks the urgent server for the list again.
        l_.routes().askServerList();
    }
    for (const RetryStore::Request& request : pass.resend) {
        sendRequest(request.url, request.tag, request.isPost, request.body);
    }
}

void RequestRoad::giveUp(const std::string& tag) {
    deleteCurrentSceneWaitingLayer();
    l_.addWarnBox(std::string("数据异常，如尝试后未能解决！请截屏联系相关客服协助处理。\n") + tag);
    l_.routes().gaveUp(tag);  // the HUD or the city screen restores itself
}

void RequestRoad::applyPlayerChanges(const UserInfoChanges& changes) {
    UserInfo* player = UserInfo::shareSingleton();
    if (changes.has(UserInfoChanges::kGod)) l_.setVigourPeriodForGod(player->god);
    if (changes.has(UserInfoChanges::kServerTime)) l_.restartGlobalTick();
    ScreenRegistry& slots = l_.registry;
    if (changes.has(UserInfoChanges::kGold) && slots.rechargeLayer) {
        if (slots.coinAnGoldLayer) slots.coinAnGoldLayer->refreshGoldQty();
        // A rise while the top-up screen is open is a purchase completing: it is credited (and
        // shown) through the purchase confirmation.
        if (player->gold > changes.previousGold) {
            const int added = player->gold - changes.previousGold;
            player->gold = changes.previousGold;
            Dictionary* gains = Dictionary::create();
            gains->setDouble(added, "addedGold");
            l_.buyGlodCompleteCallBack(gains);
        }
    }
    InfoScrollbar* bar = slots.infoScrollbar;
    if (changes.has(UserInfoChanges::kNotices) && bar && player->broadcast && !player->broadcast->empty()) {
        bar->setVisible(true);
        bar->updateScrollingContent();
    }
}

void RequestRoad::responseArrayCallback(const std::string& tag, Array* array) {
    (void)tag;
    (void)array;
}

void RequestRoad::handleParsedObject(const std::string& tag, Dictionary* reply) {
    if (reply->empty()) {
        l_.addPopBox("数据异常,请重新操作");
        // A screen that waits for this reply (the HUD's throw) gets the answer it gives to a
        // lost one, so that it does not stay blocked.
        l_.routes().transportFailed(tag);
        return;
    }
    l_.routes().channelReply(tag, reply);
    applyCentralKeys(reply);
    if (!reply->hasKey("res")) {
        l_.responseDicCallback(tag, reply);
        return;
    }
    const int result = reply->intForKey("res");
    if (result == 10) {
        l_.addPopBox(reply->stringForKey("message"), eng::bindWeak(&l_, &MyListener::resTen));
        retryStore_.clear();
        return;
    }
    if (result == 1) {
        handleResultOne(tag, reply);
        return;
    }
    // Only 0, 1 and 10 are known codes; any other goes to its screen like a success, noted here.
    if (result != 0) eng::log("reply of %s with res %d routed", tag.c_str(), result);
    l_.responseDicCallback(tag, reply);
}

void RequestRoad::applyCentralKeys(Dictionary* reply) {
    UserInfo* user = UserInfo::shareSingleton();
    bool badgesChanged = false;
    if (reply->hasKey("dailyTaskStatus")) {
        const int status = reply->intForKey("dailyTaskStatus");
        badgesChanged = status != user->dailyTaskStatus;
        user->dailyTaskStatus = status;
    }
    if (reply->hasKey("task")) {
        const int task = reply->intForKey("task");
        Array* flags = user->taskStatus.get();
        const int count = flags ? static_cast<int>(flags->count()) : 0;
        if (task >= 1 && task <= count) {
            flags->replaceObjectAtIndex(static_cast<std::size_t>(task - 1), eng::Double::create(1));
            badgesChanged = true;
        } else {
            eng::log("guided task %d is outside the %d known tasks, ignored", task, count);
        }
    }
    if (Array* reached = reply->get<Array>("taskIds")) {
        user->awardTaskNum += static_cast<int>(reached->count());
        l_.getAchievementAwards(reached);
    }
    if (badgesChanged && l_.registry.mainInterface) l_.links.refreshActivityIcon(l_.registry.mainInterface);
}

void RequestRoad::handleResultOne(const std::string& tag, Dictionary* reply) {
    if (l_.routes().resultOne(tag, reply)) return;
    const std::string message = reply->stringForKey("message");
    if (tag.empty()) {
        // The purchase confirmation failed for good: forget the stored receipt.
        PendingReceipt::clear();
        l_.addPopBox(message, nullptr, false, 0, true);
        return;
    }
    l_.addPopBox(message);
}
