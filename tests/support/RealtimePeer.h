#pragma once
// A scripted real-time server for tests: it plays the Java real-time client on a recording
// bridge, records every send the game makes (kind, command, room, parsed params), answers the
// synchronous look-ups from its state table, and plays rules: expect(cmd[, room][, predicate])
// followed by the events that answer it, each delayed on the engine clock (advance the
// director to receive them). In strict mode a send that no rule takes fails the test. The same
// rules load from a script file (engine/services/RealtimeScript.h), the format the local
// server plays. Events reach the game through RealtimeClientStandIn::inject.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/services/RealtimeClientStandIn.h"
#include "engine/services/RealtimeScript.h"

namespace testkit {

class RealtimePeer {
public:
    using Predicate = std::function<bool(const eng::RealtimeSend&)>;

    // The answer of one rule; its methods add to it and return it.
    class Rule {
    public:
        // An event of any type with its param object (JSON text).
        Rule& then(const std::string& type, const std::string& paramJson, double after = 0);
        // An "extensionResponse" of the command with its params (JSON text).
        Rule& reply(const std::string& cmd, const std::string& paramsJson, double after = 0);
        // The rule stays for every later matching send.
        Rule& repeat();
        // Merged into the peer's state when the rule fires, before its events.
        Rule& state(const std::string& stateJson);

    private:
        friend class RealtimePeer;
        eng::RealtimeRule rule_;
        Predicate predicate_;
    };

    // Installs itself as the real-time client on the bridge (which the test makes current).
    explicit RealtimePeer(std::shared_ptr<eng::RecordingJavaBridge> bridge);
    ~RealtimePeer();
    RealtimePeer(const RealtimePeer&) = delete;
    RealtimePeer& operator=(const RealtimePeer&) = delete;

    // The look-up answers: own user id, rooms (group, own seat, rival variables), users.
    eng::RealtimePeerState& state() { return state_; }
    void mergeState(const std::string& stateJson);
    // A room the look-ups know, with the own seat and the rival's variables (JSON text).
    void addRoom(int id, const std::string& group, int seat, const std::string& rivalJson = "{}",
                 const std::string& name = "");

    Rule& expect(const std::string& cmd, int room = -1, Predicate predicate = {});
    // Reads a script's state, its connection events and its rules; false with the message.
    bool loadScript(const std::string& text, std::string* error);
    void setStrict(bool strict) { strict_ = strict; }

    const std::vector<eng::RealtimeSend>& sends() const { return sends_; }
    // The sends of one command (or kind: "public", "removeRoom", ...), in order.
    std::vector<eng::RealtimeSend> sendsOf(const std::string& key) const;
    void clearSends() { sends_.clear(); }
    // Rules not yet fired (one-shot rules only).
    std::vector<std::string> unfired() const;

    // Delivers an event now, or later on the engine clock.
    void inject(const std::string& type, const std::string& paramJson) const;
    void injectLater(const std::string& type, const std::string& paramJson, double after);
    eng::RealtimeClientStandIn& client() { return client_; }

private:
    void onSend(const eng::RealtimeSend& send);
    void play(const std::vector<eng::RealtimeScriptEvent>& events);

    std::shared_ptr<eng::RecordingJavaBridge> bridge_;
    eng::RealtimeClientStandIn client_;
    eng::RealtimePeerState state_;
    std::vector<std::unique_ptr<Rule>> rules_;
    std::vector<eng::RealtimeScriptEvent> onConnect_;
    std::vector<eng::RealtimeSend> sends_;
    eng::RefPtr<eng::Object> timers_;  // the scheduler target of delayed events
    unsigned nextTimer_ = 0;
    bool strict_ = false;
};

// Builders of the duel's texts and events, as the real-time server writes them.
namespace duel {

using Fields = std::vector<int>;
using Items = std::vector<Fields>;

// A round text ("battle"): seven sections by "#", groups by "@", items by "!", fields by
// ","; the groups of the attack section (6) hold one or two sub-groups joined by ";".
class RoundText {
public:
    RoundText& group(int section, const Items& items);
    RoundText& attack(const std::vector<Items>& subGroups);
    std::string text() const;

private:
    std::vector<std::string> sections_ = std::vector<std::string>(7);
};

std::string joinItems(const Items& items);
// "embattle" of a ready message: treasures (id, index) "!"-joined, "@", cards (type id, box).
std::string embattle(const std::vector<std::pair<int, int>>& treasures, const std::vector<std::pair<int, int>>& cards);
// Dealt cards of a round: seat 1's ids, "!", seat 2's ids.
std::string dealt(const std::vector<int>& seat1, const std::vector<int>& seat2);
// A deck ("cards"): id, level and grade "!"-joined.
std::string deck(const Items& cards);
// The param of an "extensionResponse" event.
std::string replyParam(const std::string& cmd, const std::string& paramsJson);
// The param of a "roomJoin" event.
std::string roomJoinParam(const std::string& room, const std::string& group, int id);
// The param of a "publicMessage" or "privateMessage" event.
std::string chatParam(int senderId, const std::string& message, bool isMe);

}  // namespace duel

}  // namespace testkit
