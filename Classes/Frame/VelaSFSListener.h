#pragma once
// The system's one contact with the real-time server: connects, sends commands and chat,
// looks up users and rooms through MySFSClient, covers the scene while a reply is awaited,
// and receives every RealtimeEvent (onSFSResponse): zone login, lobby, errors, the chat store
// and the routing of extension replies to the duel screens.
#include <string>
#include <vector>

#include "Frame/ChatStore.h"
#include "Frame/RealtimeRouteTable.h"
#include "Frame/IMySFSListener.h"
#include "engine/base/Object.h"

namespace eng {
class Array;
class Dictionary;
class Scene;
}

class VelaSFSListener : public IMySFSListener, public eng::Object {
public:
    static constexpr int kWaitingOverlayTag = 7777;
    static constexpr int kLabelInfoTag = 8899;

    static VelaSFSListener* sharedListener();
    // The event entry of the Java client: logs, builds the RealtimeEvent and dispatches it.
    static void dispatchJavaEvent(const std::string& type, const std::string& jsonText);

    static constexpr int kChatPublicPage = 999;
    static constexpr int kChatPrivatePage = 888;

    // What the latest extension reply or stored round reached: the handlers of the rows
    // taken, in call order, and whether each got the whole event (logs and tests).
    struct Delivery {
        std::string handler;
        bool wholeEvent = false;
    };
    const std::vector<Delivery>& lastDeliveries() const { return lastDeliveries_; }

    void connectSFS(const std::string& host, int port);
    void disconnectSFS();
    void sendSFSLoginRequest(const std::string& userName, const std::string& password, const std::string& zoneName,
                             int serverId);
    void sendSFSPublicMessage(const std::string& message, const std::string& roomName);
    void sendSFSPrivateMessage(const std::string& message, int userId);
    void sendSFSExtensionMessage(const std::string& cmd, eng::Dictionary* params);
    void sendSFSExtensionRoomMessage(const std::string& cmd, int roomId, eng::Dictionary* params);

    int getMyUserId();
    int getMySeatId(int roomId);
    int getSFSUserId(const std::string& userName);
    void getSFSUserInfo(int userId, eng::Dictionary* out);
    void roomIdGetBattleRivalInfo(int roomId, eng::Dictionary* out);
    void getSFSJoinedRooms(eng::Array* out);
    std::string getSFSRoomGroupId(const std::string& roomName);
    std::string getSFSRoomGroupId(int roomId);
    bool checkRoomById(int roomId);
    void byRoomIdExitCurrentRoom(int roomId);

    static std::string levelConvertTitle(int level);
    void battleDataDelayedAfferent(float dt);
    void sfsDisconnectionWarnJumpWorld();
    void killConnect();
    void deleteLabelInfo();

    void onSFSResponse(eng::Dictionary* event) override;

    bool loginFlag = false;
    bool slideRunning = false;
    ChatStore chat;

private:
    VelaSFSListener();

    void onConnection(eng::Dictionary* param);
    void onRoomJoin(eng::Dictionary* param);
    void onLoginError(eng::Dictionary* param);
    void onDisconnect();
    void onExtensionResponse(eng::Dictionary* event, eng::Dictionary* param);
    void onChat(eng::Dictionary* param, bool isPublic);
    void onWarn(eng::Dictionary* param);

    void onRejoin(eng::Dictionary* params);
    void onContinueChooseCard(eng::Dictionary* param, eng::Dictionary* params);
    void onRound(eng::Dictionary* params);
    void route(const std::string& cmd, eng::Dictionary* event, eng::Dictionary* params);

    // The zone login's password by the stored login mode; never logged.
    static std::string zonePassword();
    // The zone login's user name: the channel user's id.
    static std::string zoneUserName();

    void showWaitingOverlay();
    void removeWaitingOverlay();
    void showMessage(const std::string& text, bool withJumpToWorld);
    void jumpToWorldFromBox(eng::Object* sender);
    void replaceScene(eng::Scene* scene, bool crossFade);

    // The real-time routes, their steps reading the central listener's screen slots.
    std::vector<RealtimeRoute> routes_;
    RouteStep battleData_;
    std::vector<Delivery> lastDeliveries_;
};
