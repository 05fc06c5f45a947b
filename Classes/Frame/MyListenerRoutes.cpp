// The route tables of every reply, and the routes the listener handles itself.
//
// One row per tag (or group of tags sharing a handler): the slots are tried in the order
// written and the first registered one gets the reply; `also` steps get it too when registered.
// A screen adds its rows here when it is built, one line each, for example:
//     r.add({"mall!buy"}, {VIA(s.shopLayer, ShopLayer::getBuyBack), VIA(s.hotelInn, HotelInn::buyBalerTwineCallBack)});
//     r.add({"activity!joinActivity"}, {}, {VIA(s.activityLayer, ActivityLayer::receiveAwardsServerCallBack),
//                                          VIA(s.chargeActivityView, ChargeActivityView::getAwardBack)});
// The tags chosen by SceneCode or by the reply's contents ("treasure!useTreasure",
// "activity!listActivities", "zxz!gainNewZXZ", "city!openBox") are custom rows; the ordered
// rules among screens are KeyedSteps, e.g. the treasure use by SceneCode:
//     byScene.add({16}, VIA(s.zhuXianZhen, ZhuXianZhen::userPropCallBack)).add({2}, VIA(s.wildCase, ...)) ...
//            .add({KeyedSteps::kAnyKey}, VIA(s.monsterInfested, MonsterInfested::userWuCaiShiCallBack));
//     r.addCustom({"treasure!useTreasure"}, [byScene](Dictionary* d) { return byScene.deliver(currentScene_int, d); });
// A postponed set-up is a step whose test also reads the screen's own flag:
//     deferredSetUp_.push_back(RouteStep{"CardPackageLayer::delayInit",
//         [&s] { return s.cardPackageLayer && !s.cardPackageLayer->delayInitDone(); },
//         [&s](Dictionary*) { s.cardPackageLayer->delayInit(); }});
#include "Frame/CreateRoles.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"

using eng::Dictionary;

void MyListener::buildRoutes() {
    ScreenRegistry& s = registry;

    // ---- Every reply that the central steps let through ----
    ReplyRouter& r = replyRoutes_;
    r.addIgnored({"card!setDefaultDeck", "zxz!setFightStatus"});
    // The login scene.
    r.add({"servers!showServers"}, {VIA(s.loginLayer, LoginLayer::getServerListCall)});
    r.add({"account!login"}, {VIA(s.loginLayer, LoginLayer::loginCallBack)});
    r.add({"account!makeGuestAccount"}, {VIA(s.loginLayer, LoginLayer::quickRegistrationCallBack)});
    r.add({"account!bindAccount"}, {VIA(s.loginLayer, LoginLayer::touristsBindWxCallBack)});
    r.add({"account!isValid"}, {VIA(s.loginLayer, LoginLayer::accountLoginVerification)});
    r.add({"account!register"}, {VIA(s.loginLayer, LoginLayer::registerCallBack)});
    r.add({"account!modify"}, {VIA(s.loginLayer, LoginLayer::changePasswordCallBack)});
    r.add({"account!forget"}, {VIA(s.loginLayer, LoginLayer::forgotPasswordCallBack)});
    r.addIgnored({"account!linkUser"});
    r.add({"gu!createRole"}, {VIA(s.createRoles, CreateRoles::roleCallBack)});
    r.addCustom({"gu!gainUserInfo"}, [this](Dictionary* reply) { return gainUserInfoRoute(reply); });
    r.addCustom({"gu!gainNewInfo"}, [this](Dictionary* reply) { return gainNewInfoRoute(reply); });
    r.addCustom({""}, [this](Dictionary* reply) {
        buyGlodCompleteCallBack(reply);
        return std::string("MyListener::buyGlodCompleteCallBack");
    });
    r.addCustom({"gu!gainShareAward"}, [this](Dictionary* reply) {
        shareRemindCallBack(reply);
        return std::string("MyListener::shareRemindCallBack");
    });
    r.addCustom({"account!validLoginForUCNew"},
                [this](Dictionary* reply) { return validLoginForUCNewRoute(reply); });

    // ---- "res" 1 replies that their screen reads instead of a message box ----
    // ReplyRouter& one = resultOneRoutes_;

    // ---- A screen's answer to a transport failure (called with no reply) ----
    // ReplyRouter& failed = failureAnswers_;

    // ---- A screen's answer to a request given up after six sends (no reply) ----
    // ReplyRouter& gaveUp = giveUpAnswers_;

    // ---- Deferred set-up after a screen change: deferredSetUp_.push_back(step) ----
}

void MyListener::responseDicCallback(const std::string& tag, Dictionary* reply) {
    ++routedCount_;
    lastRoute_ = RouteRecord{tag, reply != nullptr, {}};
    if (!reply) {
        addPopBox("数据异常，请重试，如果仍然不能正常游戏请联系客服");
        return;
    }
    lastRoute_.handlers = replyRoutes_.route(tag, reply);
    if (lastRoute_.handlers.empty()) eng::log("reply %s reached no screen, dropped", tag.c_str());
}

std::string MyListener::gainUserInfoRoute(Dictionary* reply) {
    UserInfo::shareSingleton()->refreshTimeInfo(reply);
    // The map redraws its gods (that call joins here with the map); the god at the player's
    // side and the vigour gauges follow the fresh data.
    showGodAtPlayersSide();
    showVigour(true);
    sendRequest(serverUrl_str + "gu!gainNewInfo", "gu!gainNewInfo", false);
    return "MyListener::gainUserInfo";
}

std::string MyListener::gainNewInfoRoute(Dictionary* reply) {
    UserInfo::shareSingleton()->refreshActivityInfo(reply);
    // The HUD's activity icon follows here with the HUD.
    return "MyListener::gainNewInfo";
}

std::string MyListener::validLoginForUCNewRoute(Dictionary* reply) {
    eng::log("UC登入回调");
    const std::string message = reply->stringForKey("message");
    if (reply->hasKey("message") && !message.empty()) {
        addPopBox(message);
    } else if (reply->hasKey("accountId")) {
        sidForUC = reply->stringForKey("accountId");
    }
    return "MyListener::validLoginForUCNew";
}
