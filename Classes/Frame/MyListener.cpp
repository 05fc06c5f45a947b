// The listener facade: its creation, the screen-change clean-up, and the one-line forwards
// to the parts that own each operation's state.
#include "Frame/MyListener.h"

#include "Frame/ChannelGlue.h"
#include "Frame/GainsDisplay.h"
#include "Frame/GlobalTick.h"
#include "Frame/GodPresence.h"
#include "Frame/GodTable.h"
#include "Frame/ReplyRoutes.h"
#include "Frame/RequestRoad.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/TextureCache.h"

namespace {
// Identifies the one-shot callback that removeTexturesScheduler() registers for this object.
constexpr const char* kDeferredSetUpKey = "removeMyUnusedTextures";
}  // namespace

// The first call runs the whole constructor, including the channel hook-up, so whoever calls first
// decides when that happens. The object is held by a plain pointer, so its destructor and those of
// its parts do not run at process exit.
MyListener* MyListener::sharedListener() {
    // Lives for the process: never released.
    static MyListener* listener = new MyListener();
    return listener;
}

// Each part receives a reference to a listener that is still being built. The members are
// initialised in the order the header declares them, so a part's constructor may keep the
// reference but must not call a forward whose part comes later: the pointer behind it is still
// null. Code running in here must also use that reference rather than listener(), because entering
// sharedListener() again while its static is being initialised is undefined behaviour.
MyListener::MyListener()
    : requests_(std::make_unique<RequestRoad>(*this)),
      routes_(std::make_unique<ReplyRoutes>(*this)),
      channel_(std::make_unique<ChannelGlue>(*this)),
      gains_(std::make_unique<GainsDisplay>(*this)),
      gods_(std::make_unique<GodPresence>(*this)),
      tick_(std::make_unique<GlobalTick>(*this)) {
    // Both calls wait for the constructor body, when all six parts exist, so a handler or a
    // channel result can reach any of them. The registry reference is declared before the parts
    // and is therefore already bound.
    routes_->build(registry);
    channel_->attachChannelListener();
}

// Defaulted here and not in the header, where the parts are only forward-declared: unique_ptr
// needs the complete types to delete them.
MyListener::~MyListener() = default;

// The period is looked up afresh and overwritten, not adjusted: changing from god 80 to god 110
// sets 20 minutes whatever stood before.
void MyListener::setVigourPeriodForGod(int god) {
    // Any other god (or none) regenerates at the normal pace: a god that left while the game
    // was closed must not keep its period.
    tick_->setVigourPeriod(GodTable::vigourPeriodFor(god));
}

// Screens call this from their destructors, when their members may still hold textures. Waiting
// 0.05 s lets the destruction finish, so those textures can count as unused by then. The lambda
// may capture this because the listener outlives the timer.
void MyListener::removeTexturesScheduler() {
    eng::Director::instance().scheduler().scheduleOnce(
        this, kDeferredSetUpKey, [this](float) { removeMyUnusedTextures(); }, kDeferredSetUpDelay);
}

// Also callable directly, in which case the postponed set-up runs at once, without the delay.
void MyListener::removeMyUnusedTextures() {
    eng::TextureCache::instance().removeUnusedTextures();
    // The heavy set-up that screens postpone until the previous screen's textures are gone.
    routes_->runDeferredSetUp();
}

// ---- Request road ----
void MyListener::sendRequest(const std::string& url, const std::string& tag, bool isPost, const std::string& body) {
    requests_->sendRequest(url, tag, isPost, body);
}
// Takes the same four values as sendRequest(), enough to send the request again; the tag is the
// key by which deleteCommunicationEntry() drops it.
void MyListener::copyCommunicationDataStorage(const std::string& url, const std::string& tag, bool isPost,
                                              const std::string& body) {
    requests_->copyCommunicationDataStorage(url, tag, isPost, body);
}
void MyListener::deleteCommunicationEntry(const std::string& tag) { requests_->deleteCommunicationEntry(tag); }
void MyListener::addCurrentSceneWaitingLayer() { requests_->addCurrentSceneWaitingLayer(); }
void MyListener::deleteCurrentSceneWaitingLayer() { requests_->deleteCurrentSceneWaitingLayer(); }
void MyListener::delayedDeletionWaitLayer() { requests_->delayedDeletionWaitLayer(); }
void MyListener::responseCallback(eng::HttpClient* client, eng::HttpResponse* response) {
    requests_->responseCallback(client, response);
}
void MyListener::dataErrorRetryRequest() { requests_->dataErrorRetryRequest(); }
void MyListener::responseArrayCallback(const std::string& tag, eng::Array* array) {
    requests_->responseArrayCallback(tag, array);
}
// Hands out the part's own store, not a copy, so changes made through it affect later retries.
RetryStore& MyListener::retryStore() { return requests_->retryStore(); }
const std::string& MyListener::failedTag() const { return requests_->failedTag(); }
void MyListener::applyPlayerChanges(const UserInfoChanges& changes) { requests_->applyPlayerChanges(changes); }

// ---- Reply routes ----
void MyListener::responseDicCallback(const std::string& tag, eng::Dictionary* reply) { routes_->route(tag, reply); }
// A reference into the router: copy the record if it must outlast the next routed reply.
const RouteRecord& MyListener::lastRoute() const { return routes_->lastRoute(); }
unsigned long MyListener::routedCount() const { return routes_->routedCount(); }

// ---- Tick ----
int MyListener::vigourPeriod() const { return tick_->vigourPeriod(); }
// Sets the minutes directly; setVigourPeriodForGod() reaches the same setter with a value from the
// god table.
void MyListener::setVigourPeriod(int minutes) { tick_->setVigourPeriod(minutes); }
void MyListener::restartGlobalTick() { tick_->restart(); }
// Passes one step to the tick part by hand; unlike restartGlobalTick() it does not ask for a
// restart.
void MyListener::globalSchedule(float dt) { tick_->step(dt); }

// ---- Channel SDK, share, pay and web ----
void MyListener::attachChannelListener() { channel_->attachChannelListener(); }
void MyListener::onActionResult(eng::ChannelUserPlugin* plugin, int code, const std::string& message) {
    channel_->onActionResult(plugin, code, message);
}
void MyListener::omniKitLoginFail(float dt) { channel_->omniKitLoginFail(dt); }
// The float gives it the shape of a scheduler callback; the header defaults it to 0 so a screen
// can also call it plainly.
void MyListener::loginOmniKitUser(float dt) { channel_->loginOmniKitUser(dt); }
void MyListener::submitRolesInfoOmnikit(int type) { channel_->submitRolesInfoOmnikit(type); }
void MyListener::closeGame(eng::Object* sender) { channel_->closeGame(sender); }
void MyListener::shareMenuItemClick(eng::Object* sender) { channel_->shareMenuItemClick(sender); }
// This and the next two handlers share one parameter list, so the compiler would not notice if two
// of them were swapped; each must forward to its namesake.
void MyListener::shareContentResultHandler(int request, int state, int platform, eng::Dictionary* result) {
    channel_->shareContentResultHandler(request, state, platform, result);
}
void MyListener::authResultHandler(int request, int state, int platform, eng::Dictionary* result) {
    channel_->authResultHandler(request, state, platform, result);
}
void MyListener::getUserResultHandler(int request, int state, int platform, eng::Dictionary* result) {
    channel_->getUserResultHandler(request, state, platform, result);
}
void MyListener::authMenuItemClick(eng::Object* sender) { channel_->authMenuItemClick(sender); }
void MyListener::cancelWeiBoAuth(eng::Object* sender) { channel_->cancelWeiBoAuth(sender); }
void MyListener::hasAuthMenuItemClick(eng::Object* sender) { channel_->hasAuthMenuItemClick(sender); }
void MyListener::getUserInfoMenuItemClick(eng::Object* sender) { channel_->getUserInfoMenuItemClick(sender); }
// Seven strings in a row: a swapped pair still compiles, so the order here must match the part's
// declaration exactly.
void MyListener::buyTheGlodForWX(const std::string& sign, const std::string& timestamp, const std::string& nonce,
                                 const std::string& partnerId, const std::string& prepayId, const std::string& package,
                                 const std::string& appId) {
    channel_->buyTheGlodForWX(sign, timestamp, nonce, partnerId, prepayId, package, appId);
}
void MyListener::buyTheGlodForAliPay(const std::string& order) { channel_->buyTheGlodForAliPay(order); }
// The address defaults to empty, so a call that only closes the page can pass just the flag.
void MyListener::androidWeb(bool open, const std::string& url) { channel_->androidWeb(open, url); }
void MyListener::closeAlipayWap() { channel_->closeAlipayWap(); }
void MyListener::upDateVersion(const std::string& link) { channel_->upDateVersion(link); }
void MyListener::wxLogin(const std::string& account, const std::string& unionId) { channel_->wxLogin(account, unionId); }
void MyListener::wxUserInfoName(const std::string& name) { channel_->wxUserInfoName(name); }
void MyListener::buyTheGlod(const std::string& text) { channel_->buyTheGlod(text); }
void MyListener::openKuaiYongAccount(eng::Object* sender) { channel_->openKuaiYongAccount(sender); }
void MyListener::userInfoToVivoBackstage() { channel_->userInfoToVivoBackstage(); }
std::string MyListener::gainIosAdId() { return channel_->gainIosAdId(); }
std::string MyListener::getVivoSdkToken() { return channel_->getVivoSdkToken(); }
void MyListener::reyunStatistics(const std::string& event, eng::Dictionary* data) {
    channel_->reyunStatistics(event, data);
}
// The arguments are told apart by position alone; keep the order unchanged through the forward.
void MyListener::vivoPrepaidCallingPay(const std::string& a, const std::string& b, const std::string& c,
                                       const std::string& d, const std::string& e) {
    channel_->vivoPrepaidCallingPay(a, b, c, d, e);
}

// ---- Gains and the presentation queue ----
void MyListener::gainGold(int n) { gains_->gainGold(n); }
void MyListener::gainCopper(int n) { gains_->gainCopper(n); }
void MyListener::gainEle(int kind, int n) { gains_->gainEle(kind, n); }
void MyListener::gainDices(int n) { gains_->gainDices(n); }
void MyListener::gainGoods(int specialtyId) { gains_->gainGoods(specialtyId); }
void MyListener::gainProps(int propId, int n) { gains_->gainProps(propId, n); }
// Unlike the gain calls for gold, copper and props, this one returns the part's result, which the
// caller can act on.
int MyListener::useProps(int propId, int n) { return gains_->useProps(propId, n); }
void MyListener::gainCardSoul(int soulId, int n) { gains_->gainCardSoul(soulId, n); }
// Signals "no level-up" with null, whereas gainExp() answers with an empty dictionary, so a caller
// must test the two results differently: a null check here, an emptiness check there.
eng::Dictionary* MyListener::gainCard(int cardId, int level, int experience) {
    return gains_->gainCard(cardId, level, experience);
}
eng::Dictionary* MyListener::gainExp(int experience, int level, int expRate, eng::Dictionary* rewards) {
    return gains_->gainExp(experience, level, expRate, rewards);
}
// The queue itself, shared by everyone who asks; upLvAndNewCardAction() plays from it, so a record
// added through this reference is one that call can reach.
PresentationQueue& MyListener::presentationQueue() { return gains_->presentationQueue(); }
void MyListener::upLvAndNewCardAction(eng::Object* sender) { gains_->upLvAndNewCardAction(sender); }

// ---- The attached god ----
void MyListener::gainGod(eng::Dictionary* reply, bool animate, eng::MenuItem::Callback onClose) {
    // The callback arrives by value and is moved on, so it is empty or unspecified here afterwards
    // and must not be used after this line. It may be null, the default in the header.
    gods_->gainGod(reply, animate, std::move(onClose));
}
void MyListener::gainGodCallBack(eng::Array* items) { gods_->gainGodCallBack(items); }
void MyListener::farewellGod(eng::MenuItem::Callback onClose) { gods_->farewellGod(std::move(onClose)); }
void MyListener::farewellGodCallBack(eng::Array* items) { gods_->farewellGodCallBack(items); }
// Static and answered straight from the table, so asking for a name neither needs nor creates the
// listener.
std::string MyListener::godName(int godId) { return GodTable::name(godId); }
