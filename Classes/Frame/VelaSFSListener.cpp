/*
 * Drives a real-time session in both directions. Requests go out through MySFSClient and mostly
 * cover the running scene with a waiting overlay; an incoming event enters at onSFSResponse, which
 * takes the overlay away and picks a handler by the event's type. Extension replies split once
 * more by command: three are handled here, the rest go through the route table to the screens. A
 * successful connection leads to the zone login, and joining the lobby room opens the duel hall.
 * loginFlag decides whether a later disconnect is reported, while duelRoomId, battleBoutInfo_dic
 * and the screen slots carry state from one event to the next.
 */
#include "Frame/VelaSFSListener.h"

#include <cstdlib>

#include "Frame/GlobalHelpers.h"
#include "Frame/LoginLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/MySFSClient.h"
#include "Frame/RealtimeEvent.h"
#include "Frame/RealtimeRouteTable.h"
#include "Frame/RealtimeSettings.h"
#include "Frame/UserInfo.h"
#include "Other/WaitingLayer1.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/RealtimeEventEntry.h"

namespace {

const char* const kDashes = "-------------------------------";
constexpr float kCrossFade = 0.2f;
// LoginMode values kept under "lastTimeSelectLoginMode".
constexpr int kLoginModeMessaging = 1;
constexpr int kLoginModeGuest = 3;

// Commands whose screens show their own waiting box, or that get no reply.
bool zoneCommandSkipsOverlay(const std::string& cmd) {
    // These requests go out without the overlay; any other zone command puts it up, and it then
    // stays until the next event comes in or the scene is replaced.
    return cmd == "room.toCJDF" || cmd == "room.join" || cmd == "room.cancelMatching";
}
bool roomCommandSkipsOverlay(const std::string& cmd) { return cmd == "game.takingCardPos" || cmd == "game.takingPos"; }

void logParams(const std::string& cmd, const eng::Dictionary* params) {
    eng::log("%s", kDashes);
    eng::log("cmd:%s", cmd.c_str());
    eng::log("%s", eng::maskSecrets(eng::json::print(params, true)).c_str());
    eng::log("%s", kDashes);
}

void logEvent(const char* head, const eng::Dictionary* event, const char* tail) {
    eng::log("%s", head);
    eng::log("%s", eng::maskSecrets(eng::json::print(event, true)).c_str());
    eng::log("%s", tail);
}

// Callers may pass null for a command without parameters; the client is still handed a real, empty
// dictionary.
eng::Dictionary* orEmpty(eng::Dictionary* params) { return params ? params : eng::Dictionary::create(); }

std::string decimal(int value) { return std::to_string(value); }

// Both helpers go to the shared MyListener on each call and no screen pointer is kept here, so a
// screen that opened or closed between two events is seen correctly by the next check.
const ScreenRegistry& slots() { return MyListener::sharedListener()->registry; }
const ScreenLinks& links() { return MyListener::sharedListener()->links; }

}  // namespace

// Builds the route table once and registers the sink for Java events. Until the first call of
// sharedListener() has run this constructor, the sink is not set from here.
VelaSFSListener::VelaSFSListener()
    : routes_(RealtimeRouteTable::rows(slots())), battleData_(RealtimeRouteTable::battleData(slots())) {
    eng::RealtimeEventEntry::setSink(&VelaSFSListener::dispatchJavaEvent);
}

VelaSFSListener* VelaSFSListener::sharedListener() {
    // Created on first use and never deleted, so the sink and the client can hold on to it until
    // the process ends.
    static VelaSFSListener* instance = new VelaSFSListener();
    return instance;
}

void VelaSFSListener::dispatchJavaEvent(const std::string& type, const std::string& jsonText) {
    // Type and text are logged before the event is built, so an event that create() turns down
    // with null still leaves a trace in the log.
    eng::log("strType=%s", type.c_str());
    eng::log("strJson=%s", eng::maskSecrets(jsonText).c_str());
    eng::Dictionary* event = RealtimeEvent::create(type, jsonText);
    if (event == nullptr) return;
    logEvent("----------------SFS---------------", event, "----------------SFS---------------");
    sharedListener()->onSFSResponse(event);
}

// ---- sending ----

void VelaSFSListener::connectSFS(const std::string& host, int port) {
    // The listener is set before connecting, so the connection event already has a receiver.
    MySFSClient::getInstance()->setListener(this);
    MySFSClient::getInstance()->connect(host, port);
    showWaitingOverlay();
}

void VelaSFSListener::disconnectSFS() { MySFSClient::getInstance()->disconnectNet(); }

void VelaSFSListener::sendSFSLoginRequest(const std::string& userName, const std::string& password,
                                          const std::string& zoneName, int serverId) {
    MySFSClient::getInstance()->sendLoginRequest(userName, password, zoneName, serverId);
    showWaitingOverlay();
}

void VelaSFSListener::sendSFSPublicMessage(const std::string& message, const std::string& roomName) {
    MySFSClient::getInstance()->sendPublicMessage(message, roomName);
    showWaitingOverlay();
}

void VelaSFSListener::sendSFSPrivateMessage(const std::string& message, int userId) {
    MySFSClient::getInstance()->sendPrivateMessage(message, userId);
    showWaitingOverlay();
}

void VelaSFSListener::sendSFSExtensionMessage(const std::string& cmd, eng::Dictionary* params) {
    // Only parameters the caller supplied are logged; a command sent with null goes out without a
    // log entry from here.
    if (params != nullptr) logParams(cmd, params);
    MySFSClient::getInstance()->sendExtensionMessage(cmd, orEmpty(params));
    if (!zoneCommandSkipsOverlay(cmd)) showWaitingOverlay();
}

void VelaSFSListener::sendSFSExtensionRoomMessage(const std::string& cmd, int roomId, eng::Dictionary* params) {
    if (params != nullptr) logParams(cmd, params);
    MySFSClient::getInstance()->sendExtensionRoomMessage(cmd, roomId, orEmpty(params));
    if (!roomCommandSkipsOverlay(cmd)) showWaitingOverlay();
}

// ---- look-ups ----

int VelaSFSListener::getMyUserId() { return MySFSClient::getInstance()->getMyUserId(); }
int VelaSFSListener::getMySeatId(int roomId) { return MySFSClient::getInstance()->getMySeatId(roomId); }
int VelaSFSListener::getSFSUserId(const std::string& userName) { return MySFSClient::getInstance()->getUserId(userName); }
// The answer is written into the caller's dictionary instead of being returned; onChat uses this
// to start a chat record from the sender's data.
void VelaSFSListener::getSFSUserInfo(int userId, eng::Dictionary* out) {
    MySFSClient::getInstance()->getUserInfo(userId, out);
}
void VelaSFSListener::roomIdGetBattleRivalInfo(int roomId, eng::Dictionary* out) {
    MySFSClient::getInstance()->roomIdGetBattleRivalInfo(roomId, out);
}
void VelaSFSListener::getSFSJoinedRooms(eng::Array* out) { MySFSClient::getInstance()->getJoinedRooms(out); }
std::string VelaSFSListener::getSFSRoomGroupId(const std::string& roomName) {
    return MySFSClient::getInstance()->getRoomGroupId(roomName);
}
std::string VelaSFSListener::getSFSRoomGroupId(int roomId) { return MySFSClient::getInstance()->getRoomGroupId(roomId); }
bool VelaSFSListener::checkRoomById(int roomId) { return MySFSClient::getInstance()->checkRoomById(roomId); }
void VelaSFSListener::byRoomIdExitCurrentRoom(int roomId) { MySFSClient::getInstance()->removeRoom(roomId); }

// Maps level 1 to the first title and level 20 to the last, hence the index level - 1. Any level
// outside 1 to 20 gives an empty string, so the array is never read out of bounds.
std::string VelaSFSListener::levelConvertTitle(int level) {
    static const char* const titles[] = {"凡人", "道童", "道人", "道士", "道长", "教众", "教首", "真人", "散仙", "真仙",
                                         "大师", "上师", "神仙", "上仙", "道师", "飞仙", "长老", "元神", "教主", "天尊"};
    if (level < 1 || level > 20) return "";
    return titles[level - 1];
}

// Hands the stored round to the battle-data step. The float is ignored, and onRound calls this
// directly with 0 after filling battleBoutInfo_dic. The delivery list is cleared first, so it
// stays empty when no duel screen is registered to take the round.
void VelaSFSListener::battleDataDelayedAfferent(float) {
    lastDeliveries_.clear();
    if (!battleData_.isRegistered()) return;
    lastDeliveries_.push_back({battleData_.handler, false});
    battleData_.deliver(battleBoutInfo_dic.get());
}

// The box's button: the box goes with it (button -> menu -> box), then the board map comes.
void VelaSFSListener::jumpToWorldFromBox(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    // Both parents are checked because a sender that is no node, or one already detached, must not
    // stop the jump: the box is then left alone and the scene still changes.
    if (button != nullptr && button->getParent() != nullptr && button->getParent()->getParent() != nullptr)
        button->getParent()->getParent()->removeFromParent();
    sfsDisconnectionWarnJumpWorld();
}

void VelaSFSListener::sfsDisconnectionWarnJumpWorld() { replaceScene(links().boardMapScene(), true); }

void VelaSFSListener::killConnect() { MySFSClient::getInstance()->testkillConnection(); }

void VelaSFSListener::deleteLabelInfo() {
    // There may be no running scene, and the label may already be gone; in both cases nothing
    // happens, so this can be called repeatedly.
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene != nullptr && scene->getChildByTag(kLabelInfoTag) != nullptr) scene->removeChildByTag(kLabelInfoTag);
}

// ---- dispatch ----

void VelaSFSListener::onSFSResponse(eng::Dictionary* event) {
    logEvent("---------onSFSResponse---------", event, kDashes);
    // Cleared for each event, so lastDeliveries() does not show the rows of an earlier reply
    // after, say, a chat message.
    lastDeliveries_.clear();
    // Comes before the param check: even an event that is ignored below uncovers the scene. It
    // also runs before the handlers, so an overlay put up by a request they send is not removed
    // again by the same event.
    removeWaitingOverlay();
    eng::Dictionary* param = RealtimeEvent::param(event);
    if (param == nullptr) {
        eng::log("实时事件缺少param, 忽略");
        return;
    }
    const std::string type = RealtimeEvent::type(event);
    // The type strings are compared exactly and the first match wins. The types from
    // connectionRetry on are only logged, and an unknown type falls through without any effect.
    if (type == "connection") onConnection(param);
    else if (type == "roomJoin") onRoomJoin(param);
    else if (type == "loginError") onLoginError(param);
    else if (type == "disconnect") onDisconnect();
    else if (type == "extensionResponse") onExtensionResponse(event, param);
    else if (type == "publicMessage") onChat(param, true);
    else if (type == "privateMessage") onChat(param, false);
    else if (type == "WARN") onWarn(param);
    else if (type == "connectionRetry") eng::log("断线尝试连接");
    else if (type == "connectionResume") eng::log("断线重新连接成功");
    else if (type == "login") eng::log("登入成功 login success");
    else if (type == "userVariablesUpdate") eng::log("玩家信息 user info");
    else if (type == "userCountChange") eng::log("大厅数量变化 room count change");
    else if (type == "connectionLost") eng::log("连接失败 connect lost");
    else if (type == "userEnterRoom" || type == "roomAdd") eng::log("新用户进入房间");
    else if (type == "userExitRoom") eng::log("对手离开房间");
}

// Guest and messaging logins share one fixed password; any other mode, including 0 when nothing
// was stored, reads the player's own from the secure store.
std::string VelaSFSListener::zonePassword() {
    const int mode = eng::UserDefault::instance().getIntegerForKey("lastTimeSelectLoginMode", 0);
    if (mode == kLoginModeGuest || mode == kLoginModeMessaging) return RealtimeSettings::kSharedPassword;
    return eng::SecureStore::instance().getString(LoginLayer::kPasswordKey);
}

std::string VelaSFSListener::zoneUserName() {
    // A build without a channel user plug-in falls back on the stored account of the login mode.
    const int mode = eng::UserDefault::instance().getIntegerForKey("lastTimeSelectLoginMode", 0);
    const char* storedKey = mode == kLoginModeGuest       ? "quickAccountString"
                            : mode == kLoginModeMessaging ? "weChatUnionidString"
                                                            : "email_string_key";
    std::string name = eng::UserDefault::instance().getStringForKey(storedKey);
    // The channel plug-in, when present, replaces the stored name even if one was found, so the
    // stored keys count only in builds without it.
    if (auto* user = eng::ChannelSdk::instance().getUserPlugin()) name = user->getUserID();
    return name;
}

void VelaSFSListener::onConnection(eng::Dictionary* param) {
    const bool success = readBool(param->objectForKey("success"));
    eng::log("连接成功 connect success");
    eng::log("success_bool === %d", success ? 1 : 0);
    // A failed attempt ends here: no login is sent and loginFlag keeps its value. The overlay is
    // already gone, since onSFSResponse removed it.
    if (!success) return;
    const std::string password = zonePassword();
    const std::string userName = zoneUserName();
    // Set before the login request goes out, so a connection that drops while the login is still
    // awaited is reported by onDisconnect.
    loginFlag = true;
    // The server id is kept as text; atoi turns text without leading digits into 0.
    sendSFSLoginRequest(userName, password, RealtimeSettings::kZoneName, std::atoi(serverID_str.c_str()));
}

void VelaSFSListener::onRoomJoin(eng::Dictionary* param) {
    eng::log("进入大厅房间 join room");
    eng::Dictionary* room = RealtimeEvent::dictionaryAt(param, "room");
    if (room == nullptr) {
        eng::log("roomJoin缺少room, 忽略");
        return;
    }
    const std::string roomName = room->stringForKey("Room");
    const std::string groupId = room->stringForKey("GroupId");
    eng::log("room=%s group=%s", roomName.c_str(), groupId.c_str());
    // The lobby leads to the duel hall. Another room is taken as the player's duel room, and its
    // Id is remembered because onRejoin and onRound need it later; a room without an Id leaves the
    // earlier value in place.
    if (roomName == RealtimeSettings::kLobbyRoom) {
        replaceScene(links().duelHallScene(), true);
    } else if (room->hasKey("Id")) {
        UserInfo::shareSingleton()->duelRoomId = room->intForKey("Id");
    }
}

void VelaSFSListener::onLoginError(eng::Dictionary* param) {
    eng::log("登入失败 login error");
    if (!param->hasKey("errorMessage")) return;
    // The flag is cleared before disconnecting, so the disconnect event that may follow finds it
    // false and puts no second box over the error message.
    loginFlag = false;
    disconnectSFS();
    showMessage(param->stringForKey("errorMessage"), false);
}

void VelaSFSListener::onDisconnect() {
    eng::log("掉线 disconnect");
    // Reports a drop only while a session is believed to be open. Clearing the flag right after
    // also means that repeated disconnect events show one box, not several.
    if (!loginFlag) return;
    loginFlag = false;
    showMessage("您已断线请重新连接！", true);
}

void VelaSFSListener::onWarn(eng::Dictionary* param) {
    if (!param->hasKey("message")) return;
    removeWaitingOverlay();
    showMessage("请重新登陆", false);
    // As with a login error, the flag goes down before the connection is closed, which keeps
    // onDisconnect quiet about a disconnect started here.
    loginFlag = false;
    disconnectSFS();
    // A player already on the main map stays there with the message; from elsewhere the board map
    // is opened.
    if (!slots().mainMapLayer) replaceScene(links().boardMapScene(), true);
}

void VelaSFSListener::onExtensionResponse(eng::Dictionary* event, eng::Dictionary* param) {
    eng::log("房间ID get room ID");
    // The typed lookup gives null when cmd is absent or no string, and such a reply is dropped
    // together with one that has no params.
    const auto* cmdText = param->get<eng::String>("cmd");
    eng::Dictionary* params = RealtimeEvent::dictionaryAt(param, "params");
    if (cmdText == nullptr || params == nullptr) {
        eng::log("extensionResponse缺少cmd或params, 忽略");
        return;
    }
    const std::string cmd = cmdText->str();
    // These three need decisions about scenes or stored state before a screen can take them, so
    // they bypass the route table. The other commands depend on the rows registered for them.
    if (cmd == "room.rejoin") onRejoin(params);
    else if (cmd == "game.toContinueChooseCard") onContinueChooseCard(param, params);
    else if (cmd == "game.round") onRound(params);
    else route(cmd, event, params);
}

// Brings a returning player back to where the duel stood. With isFighting set, a duel scene is
// built from the reply; otherwise the hall is opened if needed and the server is asked for the
// state of the card choice, whose reply arrives in onContinueChooseCard.
void VelaSFSListener::onRejoin(eng::Dictionary* params) {
    if (params->intForKey("isFighting") != 0) {
        eng::Dictionary* setup = eng::Dictionary::create();
        setup->setObject(eng::Integer::create(params->intForKey("roomId")), "roomId");
        setup->setObject(eng::Integer::create(1), "isReconnect");
        eng::Dictionary* opponent = RealtimeEvent::dictionaryAt(params, "opponent");
        // The opponent is copied into the setup, and a missing one becomes an empty dictionary, so
        // the key is present either way.
        setup->setObject(opponent ? copyOtherDic(opponent) : eng::Dictionary::create(), "opponent");
        // A value the reply lacks is left out instead of being set to an empty string, so the duel
        // scene can tell the two apart.
        for (const char* key : {"level", "totalBlood1", "totalBlood2", "magic"})
            if (params->hasKey(key)) setup->setString(params->stringForKey(key), key);
        eng::log("进入战斗000000000001");
        replaceScene(links().duelScene(setup), false);
        eng::log("进入战斗000000000002");
        eng::log("进入战斗000000000003");
        return;
    }
    if (!slots().immortalAssembly) replaceScene(links().duelHallScene(), true);
    sendSFSExtensionRoomMessage("game.toContinueChooseCard", UserInfo::shareSingleton()->duelRoomId, nullptr);
}

void VelaSFSListener::onContinueChooseCard(eng::Dictionary* param, eng::Dictionary* params) {
    eng::log("阐截斗法选牌断线后重进");
    ImmortalAssembly* hall = slots().immortalAssembly;
    // Without scores there is nothing to restore, and without the hall there is no screen to
    // restore it on.
    if (!params->hasKey("userScores") || !hall) return;
    links().hallSetMyUserId(hall, getMyUserId());
    // The picking layer is added only if none is open, so a repeated reply does not stack a second
    // one. It receives the outer param, which still holds cmd, and not the inner params.
    if (!slots().selectedCardPK) links().hallAddCardPicking(hall, param);
}

// Either stores a round and passes it on, or opens the duel. Round 0 with no duel screen opens
// one; round 0 with the screen open, or round 3 with or without it, is stored and delivered.
void VelaSFSListener::onRound(eng::Dictionary* params) {
    if (!battleBoutInfo_dic) battleBoutInfo_dic = eng::Dictionary::create();
    // The dictionary is reused, so it is emptied first; otherwise keys missing from the new round
    // would survive from the last one. A reply without a round number therefore leaves it empty.
    battleBoutInfo_dic->removeAllObjects();
    if (!params->hasKey("round")) return;
    const int round = params->intForKey("round");
    const bool duelOpen = slots().pvpBattleLayer != nullptr;
    if (round != 0 || duelOpen) {
        copyOtherDic(params, battleBoutInfo_dic.get());
        battleDataDelayedAfferent(0);
        return;
    }
    // First round with no duel screen yet: open it. Without the hall its advanced-duel values
    // are unknown and stay out of the setup.
    eng::Dictionary* setup = params;
    // setup is the reply's own dictionary, not a copy, so the hall's values are written straight
    // into it and replace entries of the same name.
    if (ImmortalAssembly* hallScreen = slots().immortalAssembly) {
        const DuelHallValues hall = links().hallAdvancedValues(hallScreen);
        setup->setString(decimal(hall.level), "level");
        setup->setString(decimal(hall.totalBlood1), "totalBlood1");
        setup->setString(decimal(hall.totalBlood2), "totalBlood2");
        setup->setString(decimal(hall.magic), "magic");
    }
    UserInfo* user = UserInfo::shareSingleton();
    // The room comes from the earlier roomJoin event, which is why that has to be handled before
    // the first round arrives.
    setup->setObject(eng::Integer::create(user->duelRoomId), "roomId");
    // The wheel's answer stands in only for a round that does not say who moves first.
    if (!setup->hasKey("fightFirst")) setup->setString(decimal(user->firstMove), "fightFirst");
    replaceScene(links().duelScene(setup), false);
}

// Walks the rows for the command in table order and stops after the first delivered row marked
// endsChain. Each row decides whether its step gets the whole event or just params.
void VelaSFSListener::route(const std::string& cmd, eng::Dictionary* event, eng::Dictionary* params) {
    lastDeliveries_.clear();
    for (const RealtimeRoute& row : RealtimeRouteTable::routesFor(routes_, cmd)) {
        // A row whose screen is not registered is passed over entirely, so its endsChain does not
        // count and a later row can still take the reply.
        if (!row.step.isRegistered()) continue;
        const bool wholeEvent = row.gets == RealtimeRoute::Gets::Event;
        // Noted before the call, so the list keeps call order and already names the handler while
        // it runs.
        lastDeliveries_.push_back({row.step.handler, wholeEvent});
        row.step.deliver(wholeEvent ? event : params);
        if (row.endsChain) return;
    }
}

void VelaSFSListener::onChat(eng::Dictionary* param, bool isPublic) {
    if (isPublic) eng::log("大厅聊天 public message");
    eng::Dictionary* sender = RealtimeEvent::dictionaryAt(param, "sender");
    if (sender == nullptr || !sender->hasKey("Id")) {
        eng::log("聊天缺少sender或Id, 忽略");
        return;
    }
    const bool isMe = readBool(sender->objectForKey("isMe"));
    eng::Dictionary* record = eng::Dictionary::create();
    // The looked-up user data goes in first; the fields set below come from the message itself and
    // win over entries of the same name.
    getSFSUserInfo(sender->intForKey("Id"), record);
    record->setObject(sender->objectForKey("Id"), "Id");
    record->setObject(eng::Bool::create(isMe), "isMe");
    record->setObject(eng::String::create(param->stringForKey("message")), "message");
    record->setObject(eng::Bool::create(isPublic), "isPublicBool");
    UserChat* chatPopup = slots().userChat;
    const bool chatOpen = chatPopup != nullptr;
    // For a private message the open popup knows the partner, so name, server and title are added
    // from it. With the popup closed these keys are not set here.
    if (!isPublic && chatOpen) {
        const ChatPartner partner = links().chatPartner(chatPopup);
        record->setString(partner.name, "nameReceiving");
        record->setString(partner.serverName, "chatServerName");
        record->setString(partner.title, "titleName");
    }
    eng::log("chat: %s", eng::maskSecrets(eng::json::print(record)).c_str());
    // Stored before any screen is told, so a page that redraws from the store already finds the
    // new message.
    chat.store(record, isPublic, isMe);

    ImmortalAssembly* hall = slots().immortalAssembly;
    // The flag keeps further messages from starting a second slide. Without the hall it stays
    // false, so the next message tries again.
    if (!slideRunning && hall) {
        slideRunning = true;
        links().hallCreateLabelSlide(hall);
    }
    // A closed popup gives page 0, which is neither the public (999) nor the private (888) page.
    const int page = chatOpen ? links().chatPage(chatPopup) : 0;
    if (isPublic) {
        if (chatOpen && page == kChatPublicPage) links().chatSwitchToPublicInterface(chatPopup);
        return;
    }
    if (chatOpen && page == kChatPrivatePage) links().chatSwitchToPrivateInterface(chatPopup);
    // A private message that arrives while the public page is showing only sets a marker; the page
    // is not switched under the player.
    if (chatOpen && page == kChatPublicPage) links().chatShowPrivateMarker(chatPopup);
    if (hall) links().hallMarkNewPrivateMessage(hall);
}

// ---- scene helpers ----

void VelaSFSListener::showWaitingOverlay() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    // The tag doubles as the check for an overlay that is already up: several requests in a row
    // share one, so a single removal uncovers the scene.
    if (scene == nullptr || scene->getChildByTag(kWaitingOverlayTag) != nullptr) return;
    WaitingLayer1* overlay = WaitingLayer1::create();
    if (overlay == nullptr) return;
    overlay->setAnchorPoint({0, 0});
    overlay->setPosition({0, 0});
    scene->addChild(overlay, overlay->getZOrder(), kWaitingOverlayTag);
}

void VelaSFSListener::removeWaitingOverlay() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (scene != nullptr && scene->getChildByTag(kWaitingOverlayTag) != nullptr)
        scene->removeChildByTag(kWaitingOverlayTag);
}

void VelaSFSListener::showMessage(const std::string& text, bool withJumpToWorld) {
    // The box with the jump button gets a weak binding to this object; the plain box gets no
    // callback and leaves the player on the current scene.
    if (withJumpToWorld)
        MyListener::sharedListener()->addPopBox(text, eng::bindWeak(this, &VelaSFSListener::jumpToWorldFromBox));
    else
        MyListener::sharedListener()->addPopBox(text);
}

void VelaSFSListener::replaceScene(eng::Scene* scene, bool crossFade) {
    // The scene builders are reached through links, and a null result leaves the current scene
    // running.
    if (scene == nullptr) return;
    if (crossFade) eng::Director::instance().replaceSceneWithFade(scene, kCrossFade);
    else eng::Director::instance().replaceScene(scene);
}
