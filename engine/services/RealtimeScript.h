#pragma once
// A scripted real-time server: what a peer knows (the state the look-ups of the real-time
// client answer from) and what it answers (rules: a send the game makes, and the events that
// follow it, each after a delay on the engine clock). The test kit's peer and the desktop
// host's local server read the same JSON script:
//
//   {"state": {"myUserId": 7,
//              "rooms": [{"id": 42, "name": "game42", "group": "game", "seat": 1,
//                         "rival": {"nickname": "Star", "head": 3, "level": 20}}],
//              "users": {"7": {"nickname": "me"}}},
//    "onConnect": [{"after": 0, "type": "connection", "param": {"success": true}}],
//    "rules": [{"expect": "game.bReady", "room": 42, "with": {"round": "1"}, "repeat": false,
//               "state": {...},
//               "events": [{"after": 0.5, "type": "extensionResponse",
//                           "param": {"cmd": "game.round", "params": {"round": "2"}}}]}]}
//
// "expect" names a command, or one of the other kinds of send ("connect", "login",
// "public", "private", "removeRoom", "disconnect"). "room" and "with" are optional: "with"
// holds parameters the send must carry with the same text. A rule fires once unless
// "repeat" is true; its "state" is merged into the peer's state before its events go out.
#include <string>
#include <vector>

#include "engine/base/Values.h"

namespace eng {

// One call the game made on the real-time client.
struct RealtimeSend {
    // "zone" and "room" (extension commands), "public", "private", "connect", "login",
    // "removeRoom", "disconnect".
    std::string kind;
    // The command; the chat text of "public" and "private"; the host of "connect"; the user
    // name of "login".
    std::string cmd;
    // The room of a room command or of "removeRoom"; the receiver of "private"; the port of
    // "connect"; -1 otherwise.
    int room = -1;
    // The parameters (an empty dictionary when none or not a JSON object); the room name of
    // "public" under "room".
    RefPtr<Dictionary> params;
    // The rule key this send answers to: the command for "zone" and "room", else the kind.
    const std::string& key() const { return kind == "zone" || kind == "room" ? cmd : kind; }
};

struct RealtimeScriptEvent {
    double after = 0;
    std::string type;
    RefPtr<Dictionary> param;
};

struct RealtimeRule {
    std::string expect;
    int room = -1;  // any room
    RefPtr<Dictionary> with;
    bool repeat = false;
    bool used = false;
    RefPtr<Dictionary> state;
    std::vector<RealtimeScriptEvent> events;

    bool takes(const RealtimeSend& send) const;
};

// What the look-ups of the real-time client answer.
class RealtimePeerState {
public:
    struct Room {
        int id = 0;
        std::string name;
        std::string group;
        int seat = -1;
        RefPtr<Dictionary> rival;
    };

    int myUserId = -1;
    std::vector<Room> rooms;
    RefPtr<Dictionary> users = Dictionary::create();  // user id text -> user variables

    // Merges a state object of the script: "myUserId" replaces, rooms replace those of the
    // same id (a room with "left": true is removed), users replace by id.
    void merge(const Dictionary* state);
    void leave(int roomId);

    const Room* room(int id) const;
    const Room* roomNamed(const std::string& name) const;
    // The JSON texts the client's look-ups answer.
    std::string userInfoText(int userId) const;
    std::string rivalInfoText(int roomId) const;
    std::string joinedRoomsText() const;
    // The id of the user whose "nickname" is the name, 0 when none.
    int userIdNamed(const std::string& name) const;
};

struct RealtimeScript {
    RefPtr<Dictionary> state = Dictionary::create();
    std::vector<RealtimeScriptEvent> onConnect;
    std::vector<RealtimeRule> rules;

    // False with a message when the text is not a script.
    static bool parse(const std::string& text, RealtimeScript* out, std::string* error);
    static bool parseEvents(const Array* list, std::vector<RealtimeScriptEvent>* out, std::string* error);
    // The first rule that takes the send (a one-shot rule is marked used); null when none.
    RealtimeRule* take(const RealtimeSend& send);
    // Events as the script writes them, and back.
    static Dictionary* eventObject(const RealtimeScriptEvent& event);
};

}  // namespace eng
