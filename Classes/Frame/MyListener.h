#pragma once
// The central listener: the one object that sends every HTTP request and receives every reply.
// It keeps the retry store and the shared waiting layer, parses replies, applies the keys any
// reply may carry, handles the central result codes and routes each reply by its tag to the
// screen registered in the ScreenRegistry. Created on first use, kept for the process; main
// thread only.
//
// The class is split over several files by job: MyListener.cpp (creation, screen changes),
// MyListenerRequests.cpp (sending, retry store, reply parsing), MyListenerRoutes.cpp (the route
// tables and the central routes), MyListenerPopups.cpp (message and confirm boxes, logout),
// MyListenerTick.cpp (the one-second tick), MyListenerGains.cpp (player-data gains),
// MyListenerQueue.cpp (the presentation queue), MyListenerGods.cpp (the attached god),
// MyListenerServices.cpp (quit, online flag, purchase confirmation, shares).
#include <string>
#include <vector>

#include "Frame/KeyedSteps.h"
#include "Frame/PresentationQueue.h"
#include "Frame/ReplyRouter.h"
#include "Frame/RetryStore.h"
#include "Frame/ScreenLinks.h"
#include "Frame/ScreenRegistry.h"
#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"
#include "engine/services/ChannelActionListener.h"

namespace eng {
class HttpClient;
class HttpResponse;
class Node;
class Sprite;
}

class MyListener : public eng::Object, public eng::ChannelActionListener {
public:
    static MyListener* sharedListener();

    // ---- Screen slots ----
    ScreenRegistry registry;

    // ---- Request road ----
    static constexpr int kWaitingLayerTag = 99;
    static constexpr float kRetryDelay = 3.0f;

    // isPost true sends `body` as the form body; GET senders pass no body.
    void sendRequest(const std::string& url, const std::string& tag, bool isPost,
                     const std::string& body = std::string());
    void copyCommunicationDataStorage(const std::string& url, const std::string& tag, bool isPost,
                                      const std::string& body);
    void deleteCommunicationEntry(const std::string& tag);
    void addCurrentSceneWaitingLayer();
    void deleteCurrentSceneWaitingLayer();
    void delayedDeletionWaitLayer();
    void responseCallback(eng::HttpClient* client, eng::HttpResponse* response);
    void dataErrorRetryRequest();
    // Replies whose JSON is an array are read by nobody.
    void responseArrayCallback(const std::string& tag, eng::Array* array);
    // The router: hands the reply to the handler its tag names; no reply shows the data error.
    void responseDicCallback(const std::string& tag, eng::Dictionary* reply);

    RetryStore& retryStore() { return retryStore_; }
    const std::string& failedTag() const { return failedTag_; }

    // What the router did with the latest reply (logs and tests).
    struct RouteRecord {
        std::string tag;
        bool hadReply = false;
        std::vector<std::string> handlers;  // empty: dropped
    };
    const RouteRecord& lastRoute() const { return lastRoute_; }
    unsigned long routedCount() const { return routedCount_; }

    // ---- Screen changes ----
    // Every full screen calls this from its destructor: 0.05 s later the unused textures are
    // freed and the screens that postponed their heavy set-up get it.
    void removeTexturesScheduler();
    void removeMyUnusedTextures();
    static constexpr float kDeferredSetUpDelay = 0.05f;

    // ---- Vigour period and tick ----
    int vigourPeriod() const { return vigourPeriod_; }
    void setVigourPeriod(int minutes) { vigourPeriod_ = minutes; }
    // 10 minutes with god 80 attached, 20 with god 110, 15 otherwise.
    void setVigourPeriodForGod(int god);
    // (Re)starts the one-second tick; UserInfo calls it when the server time arrives.
    void restartGlobalTick();
    void globalSchedule(float dt);

    // ---- Central popups ----
    // The message box: closes by itself after 2.0 s unless an event title or stayOpen is
    // asked for; `onClose` (the button's callback, sender = the button) replaces the box's own
    // close. Goes into `parent` at z-order 101, else into the running scene at z-order 9998.
    void addPopBox(const std::string& text, eng::MenuItem::Callback onClose = nullptr,
                   bool eventTitle = false, int tag = 0, bool stayOpen = false,
                   eng::Node* parent = nullptr);
    // The confirm box on the running scene at z-order 9999.
    void addWarnBox(const std::string& text, eng::MenuItem::Callback onConfirm = nullptr,
                    eng::MenuItem::Callback onCancel = nullptr);
    // Logout after "res" 10: back to the login scene.
    void resTen(eng::Object* sender);

    // ---- Channel SDK hooks (MyListenerChannel.cpp) ----
    // Takes the user plug-in's action results; called from the constructor.
    void attachChannelListener();
    void onActionResult(eng::ChannelUserPlugin* plugin, int code, const std::string& message) override;
    void omniKitLoginFail(float dt);
    // Account switch, or the login dialog when nobody is logged in.
    void loginOmniKitUser(float dt = 0);
    void submitRolesInfoOmnikit(int type);
    // The channel's exit page, or quitting at once.
    void closeGame(eng::Object* sender);

    // ---- Share, pay and web-page glue (MyListenerShare.cpp) ----
    static constexpr int kNewCardShareTag = 7210;
    void shareMenuItemClick(eng::Object* sender);
    void shareContentResultHandler(int request, int state, int platform, eng::Dictionary* result);
    void authResultHandler(int request, int state, int platform, eng::Dictionary* result);
    void getUserResultHandler(int request, int state, int platform, eng::Dictionary* result);
    void authMenuItemClick(eng::Object* sender);
    void cancelWeiBoAuth(eng::Object* sender);
    void hasAuthMenuItemClick(eng::Object* sender);
    void getUserInfoMenuItemClick(eng::Object* sender);
    void buyTheGlodForWX(const std::string& sign, const std::string& timestamp, const std::string& nonce,
                         const std::string& partnerId, const std::string& prepayId, const std::string& package,
                         const std::string& appId);
    void buyTheGlodForAliPay(const std::string& order);
    void androidWeb(bool open, const std::string& url = std::string());
    void closeAlipayWap();
    void upDateVersion(const std::string& link);
    void wxLogin(const std::string& account, const std::string& unionId);
    void wxUserInfoName(const std::string& name);
    void buyTheGlod(const std::string& text);
    void openKuaiYongAccount(eng::Object* sender);
    void userInfoToVivoBackstage();
    std::string gainIosAdId();
    std::string getVivoSdkToken();
    void reyunStatistics(const std::string& event, eng::Dictionary* data);
    void vivoPrepaidCallingPay(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                               const std::string& e);
    // The foreground follow-up 0.1 s after the activity returns; it belongs with the gains.
    void enterForegroundYanChi(float dt);

    // ======== Gains, presentation queue, gods and the tick's effects ========
    // (MyListenerGains.cpp, MyListenerQueue.cpp, MyListenerGods.cpp, MyListenerTick.cpp,
    // MyListenerServices.cpp)

    // What screens built elsewhere offer to the operations below (see ScreenLinks.h).
    ScreenLinks links;

    // ---- Gains: change UserInfo and refresh the wallet bars and the HUD ----
    void gainGold(int n);
    void gainCopper(int n);
    void gainEle(int kind, int n);
    void gainDices(int n);
    void gainGoods(int specialtyId);
    void gainProps(int propId, int n);
    int useProps(int propId, int n);
    void gainCardSoul(int soulId, int n);
    // A CardLevelUpRecord when an owned card's level rose, otherwise null. Level and
    // experience -1 both: a new card.
    eng::Dictionary* gainCard(int cardId, int level, int experience);
    // The PlayerLevelUpRecord, or an empty dictionary when the level did not rise.
    eng::Dictionary* gainExp(int experience, int level, int expRate, eng::Dictionary* rewards);

    // ---- Presentation queue ----
    PresentationQueue& presentationQueue() { return presentationQueue_; }
    // Plays the next record; from a button, the popup holding it goes first.
    void upLvAndNewCardAction(eng::Object* sender);
    static constexpr int kNewCardZOrder = 8888;
    static constexpr int kLastLevelUpInBattleTag = 88887;

    // ---- The attached god ----
    // A god (or the chest 510) of reply["godId"] joins the player; `animate` plays the arrival
    // on the registered board map first. `onClose` runs when the player closes the popup.
    void gainGod(eng::Dictionary* reply, bool animate, eng::MenuItem::Callback onClose = nullptr);
    void gainGodCallBack(eng::Array* items);
    // The attached god leaves; `onClose` runs when the farewell box closes.
    void farewellGod(eng::MenuItem::Callback onClose = nullptr);
    void farewellGodCallBack(eng::Array* items);
    static std::string godName(int godId);

    // ---- Quit, online state, purchases, shares ----
    void isExcGame();
    void onIsLine(bool online);
    void buyGlodComplete(const std::string& receipt);
    void buyGlodCompleteCallBack(eng::Dictionary* reply);
    void toRechargeScene(eng::Object* sender);
    void getAchievementAwards(eng::Array* ids);
    void shareResultHandler0(eng::Dictionary* results);
    void shareRemind(eng::Object* sender);
    void shareRemindCallBack(eng::Dictionary* reply);
    static bool isSensitiveWordsDetect(const std::string& text);
    // Set by the share result handlers; the text shown for states 2 to 4.
    int shareState = 0;
    std::string shareMessage;

private:
    // Shows vigour on the HUD and the challenge screen; `runBar` animates the HUD's bar.
    void showVigour(bool runBar);
    void refreshVigourCountdown(int minute, int second);
    void refreshWalletGold();
    void refreshWalletCopper();
    void showGodPopup(eng::Dictionary* reply, eng::MenuItem::Callback onClose);
    // The map's god sprite at the player's side shows the attached god (or none) facing the
    // player's direction; answers the sprite, null without the map.
    eng::Sprite* showGodAtPlayersSide();
    void attachGodFromTable(int godId, eng::Dictionary* reply);
    void detachGod();
    void sendTimedRequest(const char* tag);

    PresentationQueue presentationQueue_;
    eng::MenuItem::Callback godArrivalCallback_;
    eng::MenuItem::Callback godFarewellCallback_;
    // ======== end of gains block ========
private:
    MyListener();
    // The route table, one function a subsystem (MyListenerRoutes.cpp).
    void buildRoutes();
    void addCentralRoutes(ScreenRegistry& s);
    void addChannelRoutes(ScreenRegistry& s);
    void addLoginRoutes(ScreenRegistry& s);
    void addMapRoutes(ScreenRegistry& s);
    void addBattleRoutes(ScreenRegistry& s);
    void addCardRoutes(ScreenRegistry& s);
    void addCityRoutes(ScreenRegistry& s);
    void addEventRoutes(ScreenRegistry& s);
    void addPlayerRoutes(ScreenRegistry& s);
    void addTutorialRoutes(ScreenRegistry& s);

    // Reply steps, in the order responseCallback takes them.
    void handleTransportFailure(const std::string& tag, eng::HttpResponse* response);
    void handleParsedObject(const std::string& tag, eng::Dictionary* reply);
    void applyChannelReply(const std::string& tag, eng::Dictionary* reply);
    void applyCentralKeys(eng::Dictionary* reply);
    void handleResultOne(const std::string& tag, eng::Dictionary* reply);
    void giveUp(const std::string& tag);

    // Central routes.
    std::string gainUserInfoRoute(eng::Dictionary* reply);
    std::string gainNewInfoRoute(eng::Dictionary* reply);
    std::string validLoginForUCNewRoute(eng::Dictionary* reply);

    int vigourPeriod_ = 15;
    std::string failedTag_;
    RetryStore retryStore_;
    RouteRecord lastRoute_;
    unsigned long routedCount_ = 0;

    // Route tables (MyListenerRoutes.cpp).
    ReplyRouter channelReplies_;   // the channels' replies, read before the central steps
    ReplyRouter replyRoutes_;      // every reply the central steps let through
    ReplyRouter resultOneRoutes_;  // "res" 1 replies that go to their screen instead of a box
    ReplyRouter failureAnswers_;   // a screen's answer to a transport failure, with no reply
    ReplyRouter giveUpAnswers_;    // a screen's answer to a given-up request, with no reply
    KeyedSteps useTreasureByScene_;  // "treasure!useTreasure" by the SceneCode
    std::vector<RouteStep> deferredSetUp_;
    // The login scene asks for the server list again (urgent server, account switch).
    RouteStep askServerList_;
};
