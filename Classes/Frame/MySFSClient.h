#pragma once
// Native side of the Java real-time client: every operation is one call of a static method of
// "org/larchfield/saga/SFSClient"; dictionaries travel as JSON object text.
#include <string>

#include "Frame/IMySFSListener.h"

namespace eng {
class Array;
class Dictionary;
}

class MySFSClient {
public:
    static MySFSClient* getInstance();

    void setListener(IMySFSListener* listener) { listener_ = listener; }
    IMySFSListener* getListener() const { return listener_; }

    void connect(const std::string& host, int port);
    void disconnectNet();
    // The password is passed on but never logged.
    void sendLoginRequest(const std::string& userName, const std::string& password, const std::string& zoneName,
                          int serverId);
    void sendPublicMessage(const std::string& message, const std::string& roomName);
    void sendPrivateMessage(const std::string& message, int userId);
    void sendExtensionMessage(const std::string& cmd, const eng::Dictionary* params);
    void sendExtensionRoomMessage(const std::string& cmd, int roomId, const eng::Dictionary* params);

    // Look-ups; each answers its fallback when the Java method cannot be found.
    int getMyUserId();
    int getMySeatId(int roomId);
    int getUserId(const std::string& userName);
    bool checkRoomById(int roomId);
    void roomIdGetBattleRivalInfo(int roomId, eng::Dictionary* out);
    void removeRoom(int roomId);
    void getUserInfo(int userId, eng::Dictionary* out);
    void getJoinedRooms(eng::Array* out);
    std::string getRoomGroupId(const std::string& roomName);
    std::string getRoomGroupId(int roomId);
    void testkillConnection();

    static const char* const kJavaClass;

private:
    MySFSClient() = default;
    IMySFSListener* listener_ = nullptr;
};
