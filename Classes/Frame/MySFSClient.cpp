/*
 * Turns each operation of the real-time client into one static Java call through the bridge and
 * keeps no connection state of its own. Outgoing dictionaries are printed to JSON text, and
 * incoming text is parsed and copied into a container the caller supplies. The look-ups pass a
 * fallback value along with the call, and these values differ from method to method. In each call
 * the method name, the signature string and the order of the arguments have to agree with the Java
 * class.
 */
#include "Frame/MySFSClient.h"

#include "Frame/GlobalHelpers.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"

// Written with slashes, the form JNI uses for class names. Moving or renaming the Java class means
// changing this text too.
const char* const MySFSClient::kJavaClass = "org/larchfield/saga/SFSClient";

namespace {

// Asked for on each call, so no pointer to a bridge is kept between calls.
eng::JavaBridge& bridge() { return eng::JavaBridge::current(); }

// An absent dictionary travels as "{}".
std::string payloadText(const eng::Dictionary* params) {
    if (params == nullptr) return "{}";
    return eng::json::print(params);
}

// Deep-copies the JSON object text into out; keys already in out stay beside the new ones.
void mergeObjectText(const std::string& text, eng::Dictionary* out) {
    if (out == nullptr) return;
    // Text that does not parse to an object fails the cast, and out stays untouched.
    auto* parsed = dynamic_cast<eng::Dictionary*>(eng::json::parse(text));
    if (parsed != nullptr) copyOtherDic(parsed, out);
}

}  // namespace

MySFSClient* MySFSClient::getInstance() {
    // A function-local static is initialised once, even with several threads calling, so the log
    // line appears once. The instance is never deleted.
    static MySFSClient* instance = [] {
        eng::log("MySFSClient::getInstance");
        return new MySFSClient();
    }();
    return instance;
}

// The signature reads as a string and an int, returning nothing; the braced values must follow
// that order.
void MySFSClient::connect(const std::string& host, int port) {
    bridge().callStaticVoid(kJavaClass, "connect", "(Ljava/lang/String;I)V", {host, port});
}

void MySFSClient::disconnectNet() { bridge().callStaticVoid(kJavaClass, "disconnectNet", "()V"); }

void MySFSClient::sendLoginRequest(const std::string& userName, const std::string& password,
                                   const std::string& zoneName, int serverId) {
    eng::log("userName=%s zoneName=%s serverId=%d", userName.c_str(), zoneName.c_str(), serverId);
    bridge().callStaticVoid(kJavaClass, "sendLoginRequest",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                            {userName, password, zoneName, serverId});
}

void MySFSClient::sendPublicMessage(const std::string& message, const std::string& roomName) {
    bridge().callStaticVoid(kJavaClass, "sendPublicMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
                            {message, roomName});
}

void MySFSClient::sendPrivateMessage(const std::string& message, int userId) {
    bridge().callStaticVoid(kJavaClass, "sendPrivateMessage", "(Ljava/lang/String;I)V", {message, userId});
}

// The dictionary is printed to text before the call, so the Java side never holds it and it stays
// the caller's.
void MySFSClient::sendExtensionMessage(const std::string& cmd, const eng::Dictionary* params) {
    eng::log("主通讯发送");
    bridge().callStaticVoid(kJavaClass, "sendExtensionMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
                            {cmd, payloadText(params)});
}

// The Java method takes the room id last, although it stands in the middle here. The values follow
// the Java order: command, JSON text, room id.
void MySFSClient::sendExtensionRoomMessage(const std::string& cmd, int roomId, const eng::Dictionary* params) {
    bridge().callStaticVoid(kJavaClass, "sendExtensionRoomMessage", "(Ljava/lang/String;Ljava/lang/String;I)V",
                            {cmd, payloadText(params), roomId});
}

int MySFSClient::getMyUserId() { return bridge().callStaticInt(kJavaClass, "getMyUserId", "()I", {}, -1); }

int MySFSClient::getMySeatId(int roomId) {
    return bridge().callStaticInt(kJavaClass, "getMySeatId", "(I)I", {roomId}, -1);
}

// The fallback here is 0, while the user and seat look-ups above use -1, so callers must test for
// a different value.
int MySFSClient::getUserId(const std::string& userName) {
    return bridge().callStaticInt(kJavaClass, "getUserId", "(Ljava/lang/String;)I", {userName}, 0);
}

// The fallback is true, so true can also mean that the look-up could not be made.
bool MySFSClient::checkRoomById(int roomId) {
    return bridge().callStaticBool(kJavaClass, "checkRoomById", "(I)Z", {roomId}, true);
}

// The answer is merged into out in place. The empty fallback text holds no object and therefore
// adds nothing.
void MySFSClient::roomIdGetBattleRivalInfo(int roomId, eng::Dictionary* out) {
    mergeObjectText(
        bridge().callStaticString(kJavaClass, "roomIdGetBattleRivalInfo", "(I)Ljava/lang/String;", {roomId}, ""),
        out);
}

void MySFSClient::removeRoom(int roomId) { bridge().callStaticVoid(kJavaClass, "removeRoom", "(I)V", {roomId}); }

void MySFSClient::getUserInfo(int userId, eng::Dictionary* out) {
    mergeObjectText(bridge().callStaticString(kJavaClass, "getUserInfo", "(I)Ljava/lang/String;", {userId}, ""), out);
}

// Appends to out and keeps what it already holds. A null out returns before Java is called, and
// text that is not a JSON array adds nothing.
void MySFSClient::getJoinedRooms(eng::Array* out) {
    if (out == nullptr) return;
    const std::string text = bridge().callStaticString(kJavaClass, "getJoinedRooms", "()Ljava/lang/String;", {}, "");
    auto* rooms = dynamic_cast<eng::Array*>(eng::json::parse(text));
    if (rooms != nullptr) out->addObjectsFromArray(rooms);
}

// The two overloads call differently named Java methods, getSFSRoomGroupId for a name and
// getRoomGroupId for an id. Each name must stay with its own signature.
std::string MySFSClient::getRoomGroupId(const std::string& roomName) {
    return bridge().callStaticString(kJavaClass, "getSFSRoomGroupId", "(Ljava/lang/String;)Ljava/lang/String;",
                                     {roomName}, "");
}

std::string MySFSClient::getRoomGroupId(int roomId) {
    return bridge().callStaticString(kJavaClass, "getRoomGroupId", "(I)Ljava/lang/String;", {roomId}, "");
}

// Writes a log line and leaves the connection as it is.
void MySFSClient::testkillConnection() { eng::log("不用实现"); }
