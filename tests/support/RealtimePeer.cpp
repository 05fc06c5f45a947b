/*
 * Plays the server side of a real-time connection inside a test. The constructor hooks onSend into
 * the bridge; each send reported there is recorded, may change the look-up state, and is matched
 * against the rules in the order they were added. A matching rule's events go to play, which puts
 * them on the engine scheduler, and from there they reach the game through client_. The duel
 * helpers at the end build the texts such events carry.
 */
#include "RealtimePeer.h"

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/core/Director.h"
#include "engine/services/RealtimePeerBridge.h"

namespace testkit {

namespace {

// Text that is not a JSON object fails the test but still yields an empty dictionary, so callers
// can use the result without a null check.
eng::Dictionary* objectOf(const std::string& json) {
    auto* parsed = dynamic_cast<eng::Dictionary*>(eng::json::parse(json));
    EXPECT_NE(parsed, nullptr) << "not a JSON object: " << json;
    return parsed ? parsed : eng::Dictionary::create();
}

std::string describe(const eng::RealtimeSend& send) {
    return send.kind + " " + send.cmd + " room=" + std::to_string(send.room) + " " +
           eng::json::print(send.params.get());
}

// The separator goes before each part but the first, and empty parts still count: {"a", "", "b"}
// with "#" gives "a##b". RoundText relies on this to keep its sections in position.
template <class Part>
std::string joined(const std::vector<Part>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

std::string fieldsText(const duel::Fields& fields) {
    std::vector<std::string> parts;
    for (int f : fields) parts.push_back(std::to_string(f));
    return joined(parts, ",");
}

}  // namespace

RealtimePeer::Rule& RealtimePeer::Rule::then(const std::string& type, const std::string& paramJson, double after) {
    rule_.events.push_back({after, type, objectOf(paramJson)});
    return *this;
}

// Wraps the command and params into one param object with duel::replyParam, then queues it like an
// event given to then().
RealtimePeer::Rule& RealtimePeer::Rule::reply(const std::string& cmd, const std::string& paramsJson, double after) {
    return then("extensionResponse", duel::replyParam(cmd, paramsJson), after);
}

RealtimePeer::Rule& RealtimePeer::Rule::repeat() {
    rule_.repeat = true;
    return *this;
}

// Assigns rather than merges, so a second call on the same rule replaces the first state.
RealtimePeer::Rule& RealtimePeer::Rule::state(const std::string& stateJson) {
    rule_.state = objectOf(stateJson);
    return *this;
}

// client_ is built from the member bridge_, which is declared before it, because the parameter has
// already been moved from. The bridge receives a pointer to state_ and a callback holding this, so
// the peer must stay at one address; the deleted copy operations ensure that.
RealtimePeer::RealtimePeer(std::shared_ptr<eng::RecordingJavaBridge> bridge)
    : bridge_(std::move(bridge)), client_(bridge_), timers_(new eng::Object()) {
    timers_->release();  // the RefPtr holds the only reference
    eng::RealtimePeerBridge::install(*bridge_, &state_, [this](const eng::RealtimeSend& send) { onSend(send); });
}

RealtimePeer::~RealtimePeer() {
    // Waiting events hold a raw pointer to client_, so they must be cancelled before the members
    // are destroyed.
    eng::Director::instance().scheduler().unscheduleAllForTarget(timers_.get());
    bridge_->reset();
}

void RealtimePeer::mergeState(const std::string& stateJson) { state_.merge(objectOf(stateJson)); }

void RealtimePeer::addRoom(int id, const std::string& group, int seat, const std::string& rivalJson,
                           const std::string& name) {
    eng::RealtimePeerState::Room room;
    room.id = id;
    room.group = group;
    room.seat = seat;
    // Without a name the room is called by group and id: group "duel" with id 7 gives "duel7".
    room.name = name.empty() ? group + std::to_string(id) : name;
    room.rival = objectOf(rivalJson);
    // Any room already held under this id is left first, so adding it again replaces the old
    // entry.
    state_.leave(id);
    state_.rooms.push_back(room);
}

RealtimePeer::Rule& RealtimePeer::expect(const std::string& cmd, int room, Predicate predicate) {
    // Rules live on the heap so that the returned reference stays valid for chaining while rules_
    // grows.
    rules_.push_back(std::make_unique<Rule>());
    Rule& rule = *rules_.back();
    rule.rule_.expect = cmd;
    rule.rule_.room = room;
    rule.predicate_ = std::move(predicate);
    return rule;
}

// Parsing goes into a local script first, so a bad text changes nothing in the peer. On success
// the state is merged and the rules are added behind existing ones, but the connection events
// replace earlier ones.
bool RealtimePeer::loadScript(const std::string& text, std::string* error) {
    eng::RealtimeScript script;
    if (!eng::RealtimeScript::parse(text, &script, error)) return false;
    state_.merge(script.state.get());
    onConnect_ = script.onConnect;
    for (const eng::RealtimeRule& rule : script.rules) {
        rules_.push_back(std::make_unique<Rule>());
        rules_.back()->rule_ = rule;
    }
    return true;
}

std::vector<eng::RealtimeSend> RealtimePeer::sendsOf(const std::string& key) const {
    std::vector<eng::RealtimeSend> picked;
    for (const auto& send : sends_)
        if (send.key() == key) picked.push_back(send);
    return picked;
}

std::vector<std::string> RealtimePeer::unfired() const {
    std::vector<std::string> names;
    for (const auto& rule : rules_)
        if (!rule->rule_.used && !rule->rule_.repeat) names.push_back(rule->rule_.expect);
    return names;
}

// Delivers within the call and fails the test when no listener takes the event; delayed events go
// through play, which does not check this.
void RealtimePeer::inject(const std::string& type, const std::string& paramJson) const {
    EXPECT_TRUE(client_.inject(type, paramJson)) << "no real-time listener took " << type;
}

void RealtimePeer::injectLater(const std::string& type, const std::string& paramJson, double after) {
    play({{after, type, objectOf(paramJson)}});
}

void RealtimePeer::onSend(const eng::RealtimeSend& send) {
    // Recording comes before matching, so sends() also shows the sends that no rule took.
    sends_.push_back(send);
    if (send.kind == "removeRoom") state_.leave(send.room);
    // Connection events do not end the handling: a connect still goes through the rules, and in
    // strict mode it needs one of its own.
    if (send.kind == "connect") play(onConnect_);
    for (const auto& rule : rules_) {
        if (!rule->rule_.takes(send) || (rule->predicate_ && !rule->predicate_(send))) continue;
        rule->rule_.used = true;
        state_.merge(rule->rule_.state.get());
        play(rule->rule_.events);
        // One send fires at most one rule, so when two rules match, the one added earlier wins.
        return;
    }
    if (strict_) ADD_FAILURE() << "unexpected real-time send: " << describe(send);
}

// Each event waits for its delay on the engine clock: a send's answer never arrives inside
// the send, as from the real client.
void RealtimePeer::play(const std::vector<eng::RealtimeScriptEvent>& events) {
    for (const eng::RealtimeScriptEvent& event : events) {
        const std::string type = event.type;
        // Type and param are copied as text because the event list may be gone when the timer
        // fires; injectLater passes a temporary one.
        const std::string param = eng::json::print(event.param.get());
        const eng::RealtimeClientStandIn* client = &client_;
        // The running number gives each event its own key under the shared target, so several
        // events can wait side by side.
        eng::Director::instance().scheduler().scheduleOnce(
            timers_.get(), "event" + std::to_string(nextTimer_++),
            [client, type, param](float) { client->inject(type, param); }, static_cast<float>(event.after));
    }
}

namespace duel {

// A later call on the same section adds a group: {{1,2},{3}} and then {{4}} give "1,2!3@4".
// Sections run from 0 to 6; at() throws for others.
RoundText& RoundText::group(int section, const Items& items) {
    std::string& text = sections_.at(static_cast<std::size_t>(section));
    if (!text.empty()) text += "@";
    text += joinItems(items);
    return *this;
}

// Each call adds one group to section 6, its sub-groups split by ";": {{{1,2}}, {{3,4}}} gives
// "1,2;3,4".
RoundText& RoundText::attack(const std::vector<Items>& subGroups) {
    std::vector<std::string> parts;
    for (const Items& items : subGroups) parts.push_back(joinItems(items));
    std::string& text = sections_[6];
    if (!text.empty()) text += "@";
    text += joined(parts, ";");
    return *this;
}

// Unused sections stay as empty text, so there are six "#" whatever was filled: "5" in section 0
// alone gives "5######".
std::string RoundText::text() const { return joined(sections_, "#"); }

std::string joinItems(const Items& items) {
    std::vector<std::string> parts;
    for (const Fields& fields : items) parts.push_back(fieldsText(fields));
    return joined(parts, "!");
}

// The "@" is written even when a side is empty: treasure (5,0) with card (101,3) gives
// "5,0@101,3", and no treasures give "@101,3".
std::string embattle(const std::vector<std::pair<int, int>>& treasures, const std::vector<std::pair<int, int>>& cards) {
    Items t, c;
    for (const auto& [id, index] : treasures) t.push_back({id, index});
    for (const auto& [id, box] : cards) c.push_back({id, box});
    return joinItems(t) + "@" + joinItems(c);
}

std::string dealt(const std::vector<int>& seat1, const std::vector<int>& seat2) {
    return fieldsText(seat1) + "!" + fieldsText(seat2);
}

std::string deck(const Items& cards) { return joinItems(cards); }

// The params are parsed and nested as an object, not as quoted text: "go" with "{}" becomes an
// object with cmd "go" and empty params.
std::string replyParam(const std::string& cmd, const std::string& paramsJson) {
    eng::Dictionary* param = eng::Dictionary::create();
    param->setString(cmd, "cmd");
    param->setObject(objectOf(paramsJson), "params");
    return eng::json::print(param);
}

std::string roomJoinParam(const std::string& room, const std::string& group, int id) {
    eng::Dictionary* inner = eng::Dictionary::create();
    inner->setString(room, "Room");
    inner->setString(group, "GroupId");
    inner->setDouble(id, "Id");
    eng::Dictionary* param = eng::Dictionary::create();
    param->setObject(inner, "room");
    return eng::json::print(param);
}

// Id and isMe belong to the nested sender object, while the message sits beside it at the top
// level.
std::string chatParam(int senderId, const std::string& message, bool isMe) {
    eng::Dictionary* sender = eng::Dictionary::create();
    sender->setDouble(senderId, "Id");
    sender->setObject(eng::Bool::create(isMe), "isMe");
    eng::Dictionary* param = eng::Dictionary::create();
    param->setObject(sender, "sender");
    param->setString(message, "message");
    return eng::json::print(param);
}

}  // namespace duel

}  // namespace testkit
