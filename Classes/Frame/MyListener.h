#pragma once
// The central listener: the one object every screen calls to send a request, show a box,
// change the player's gains or ask the channel SDK, by the names the screens know. It is a
// facade: each operation forwards in one line to the part that owns its state, so that a
// change inside one part recompiles that part and not every screen. Created on first use,
// kept for the process; main thread only.
//
// The parts, each its own class and file:
//   RequestRoad   sending, the retry store and pass, the waiting layer, the reply steps
//   ReplyRoutes   the routers and their rows (the route table, App/MyListenerRoutes.cpp), the
//                 deferred set-up after a screen change
//   ChannelGlue   the channel SDK's user plug-in, the share kit, payments and web pages
//   GainsDisplay  the gains with their wallet and HUD refresh, the vigour display, the
//                 presentation queue
//   GodPresence   the attached god's arrival and farewell
//   GlobalTick    the one-second tick and the vigour period
// The facade itself keeps the message boxes and logout (MyListenerPopups.cpp) and the small
// services (MyListenerServices.cpp, MyListenerForeground.cpp).
#include <memory>
#include <string>

#include "Frame/RouteRecord.h"
#include "Frame/ScreenLinks.h"
#include "Frame/ScreenRegistry.h"
#include "engine/base/Object.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Array;
class ChannelUserPlugin;
class Dictionary;
class HttpClient;
class HttpResponse;
class Node;
}  // namespace eng

class ChannelGlue;
class GainsDisplay;
class GlobalTick;
class GodPresence;
class PresentationQueue;
class ReplyRoutes;
class RequestRoad;
class RetryStore;
struct UserInfoChanges;

class MyListener : public eng::Object {
public:
    static MyListener* sharedListener();
    ~MyListener() override;

    // ---- Screen slots, and what screens built elsewhere offer (the seam) ----
    // Both live for the process; a widget that needs no more reaches them through
    // screenRegistry() and screenLinks() without this facade.
    ScreenRegistry& registry = screenRegistry();
    ScreenLinks& links = screenLinks();

    // ---- The parts ----
    RequestRoad& requests() { return *requests_; }
    ReplyRoutes& routes() { return *routes_; }
    ChannelGlue& channel() { return *channel_; }
    GainsDisplay& gains() { return *gains_; }
    GodPresence& gods() { return *gods_; }
    GlobalTick& tick() { return *tick_; }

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
    RetryStore& retryStore();
    const std::string& failedTag() const;
    // Shows what a refresh of the player's record changed (UserInfo answers it).
    void applyPlayerChanges(const UserInfoChanges& changes);

    // ---- Reply routes ----
    // The router: hands the reply to the handler its tag names; no reply shows the data error.
    void responseDicCallback(const std::string& tag, eng::Dictionary* reply);
    using RouteRecord = ::RouteRecord;
    const RouteRecord& lastRoute() const;
    unsigned long routedCount() const;

    // ---- Screen changes ----
    // Every full screen calls this from its destructor: 0.05 s later the unused textures are
    // freed and the screens that postponed their heavy set-up get it.
    void removeTexturesScheduler();
    void removeMyUnusedTextures();
    static constexpr float kDeferredSetUpDelay = 0.05f;

    // ---- Vigour period and tick ----
    int vigourPeriod() const;
    void setVigourPeriod(int minutes);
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

    // ---- Channel SDK hooks ----
    // Takes the user plug-in's action results; called from the constructor.
    void attachChannelListener();
    void onActionResult(eng::ChannelUserPlugin* plugin, int code, const std::string& message);
    void omniKitLoginFail(float dt);
    // Account switch, or the login dialog when nobody is logged in.
    void loginOmniKitUser(float dt = 0);
    void submitRolesInfoOmnikit(int type);
    // The channel's exit page, or quitting at once.
    void closeGame(eng::Object* sender);

    // ---- Share, pay and web-page glue ----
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
    // The foreground follow-up 0.1 s after the activity returns.
    void enterForegroundYanChi(float dt);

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
    PresentationQueue& presentationQueue();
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

private:
    MyListener();

    std::unique_ptr<RequestRoad> requests_;
    std::unique_ptr<ReplyRoutes> routes_;
    std::unique_ptr<ChannelGlue> channel_;
    std::unique_ptr<GainsDisplay> gains_;
    std::unique_ptr<GodPresence> gods_;
    std::unique_ptr<GlobalTick> tick_;
};

// The central listener, as every screen reaches it.
inline MyListener* listener() { return MyListener::sharedListener(); }
