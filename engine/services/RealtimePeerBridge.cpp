/*
 * Registers one handler for each client method it plays, in two groups. The sending handlers pack
 * the positional Java arguments into a RealtimeSend and pass it to the sink before the Java call
 * returns. The look-ups read the peer's state at the moment of the call, so a state merged later
 * shows in the next answer without installing again.
 */
#include "engine/services/RealtimePeerBridge.h"

#include "engine/base/Json.h"
#include "engine/services/RealtimeClientStandIn.h"

namespace eng {

namespace {

// Handlers read arguments by position; an index past the end gives an empty text, or 0 from intAt,
// instead of reading beyond the list.
std::string textAt(const JavaCall& call, std::size_t i) { return i < call.args.size() ? call.args[i].text : ""; }
int intAt(const JavaCall& call, std::size_t i) {
    return i < call.args.size() ? static_cast<int>(call.args[i].integer) : 0;
}

// JSON that is not an object, an array for instance, ends as a new empty dictionary, so callers
// can rely on a non-null result.
Dictionary* paramsOf(const std::string& text) {
    auto* parsed = dynamic_cast<Dictionary*>(json::parse(text));
    return parsed ? parsed : Dictionary::create();
}

RealtimeSend sendOf(const std::string& kind, const std::string& cmd, int room, Dictionary* params) {
    RealtimeSend send;
    send.kind = kind;
    send.cmd = cmd;
    send.room = room;
    send.params = params ? params : Dictionary::create();
    return send;
}

}  // namespace

void RealtimePeerBridge::install(RecordingJavaBridge& bridge, const RealtimePeerState* state, SendSink onSend) {
    const std::string cls = RealtimeClientStandIn::kClassName;
    // `sends` is copied into every sending handler; shared storage lets the copies use one sink,
    // which lives as long as a handler still holds it.
    auto sink = std::make_shared<SendSink>(std::move(onSend));
    // Holds references to the bridge and to the local class name, so it must not be kept past
    // install; the stored handlers do not capture it.
    auto on = [&bridge, &cls](const char* method, RecordingJavaBridge::Handler handler) {
        bridge.setHandler(cls, method, std::move(handler));
    };
    // An empty sink is allowed: the send is dropped and the call still answers a default
    // JavaValue.
    auto sends = [sink](RealtimeSend send) {
        if (*sink) (*sink)(send);
        return JavaValue();
    };

    on("connect", [sends](const JavaCall& c) { return sends(sendOf("connect", textAt(c, 0), intAt(c, 1), nullptr)); });
    on("disconnectNet", [sends](const JavaCall&) { return sends(sendOf("disconnect", "", -1, nullptr)); });
    on("sendLoginRequest", [sends](const JavaCall& c) {
        Dictionary* params = Dictionary::create();
        params->setString(textAt(c, 2), "zone");  // the password stays out of the record
        params->setDouble(intAt(c, 3), "serverId");
        return sends(sendOf("login", textAt(c, 0), -1, params));
    });
    on("sendPublicMessage", [sends](const JavaCall& c) {
        Dictionary* params = Dictionary::create();
        params->setString(textAt(c, 1), "room");
        return sends(sendOf("public", textAt(c, 0), -1, params));
    });
    on("sendPrivateMessage",
       [sends](const JavaCall& c) { return sends(sendOf("private", textAt(c, 0), intAt(c, 1), nullptr)); });
    on("sendExtensionMessage", [sends](const JavaCall& c) {
        return sends(sendOf("zone", textAt(c, 0), -1, paramsOf(textAt(c, 1))));
    });
    // The room id comes last here, after the command and the parameters, hence argument 2.
    on("sendExtensionRoomMessage", [sends](const JavaCall& c) {
        return sends(sendOf("room", textAt(c, 0), intAt(c, 2), paramsOf(textAt(c, 1))));
    });
    on("removeRoom", [sends](const JavaCall& c) { return sends(sendOf("removeRoom", "", intAt(c, 0), nullptr)); });

    // The look-ups keep the raw `state` pointer and use it without a null check, so it must point
    // to a live state whenever one is called.
    on("getMyUserId", [state](const JavaCall&) { return JavaValue(state->myUserId); });
    on("getMySeatId", [state](const JavaCall& c) {
        const RealtimePeerState::Room* room = state->room(intAt(c, 0));
        // An unknown room and a known room without a seat both answer -1.
        return JavaValue(room ? room->seat : -1);
    });
    on("getUserId", [state](const JavaCall& c) { return JavaValue(state->userIdNamed(textAt(c, 0))); });
    on("checkRoomById",
       [state](const JavaCall& c) { return JavaValue::ofBool(state->room(intAt(c, 0)) != nullptr); });
    on("roomIdGetBattleRivalInfo", [state](const JavaCall& c) { return JavaValue(state->rivalInfoText(intAt(c, 0))); });
    on("getUserInfo", [state](const JavaCall& c) { return JavaValue(state->userInfoText(intAt(c, 0))); });
    on("getJoinedRooms", [state](const JavaCall&) { return JavaValue(state->joinedRoomsText()); });
    on("getSFSRoomGroupId", [state](const JavaCall& c) {
        const RealtimePeerState::Room* room = state->roomNamed(textAt(c, 0));
        return JavaValue(room ? room->group : std::string());
    });
    on("getRoomGroupId", [state](const JavaCall& c) {
        const RealtimePeerState::Room* room = state->room(intAt(c, 0));
        return JavaValue(room ? room->group : std::string());
    });
}

}  // namespace eng
