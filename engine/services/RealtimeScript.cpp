/*
 * Turns the JSON script into rules and events, picks the rule that answers a send, and keeps the
 * peer state that the look-ups print. A script is parsed first, then asked once per send through
 * take. That only returns the matching rule: merging the rule's state and sending out its events
 * are left to the caller. Parsing stops at the first error with a message, and whatever was read
 * before it stays in the output.
 */
#include "engine/services/RealtimeScript.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Json.h"

namespace eng {

namespace {

// Texts and numbers compare by their text ("1" and 1 are one value); the rest by their JSON.
bool sameValue(const Object* a, const Object* b) {
    const bool aPlain = dynamic_cast<const String*>(a) || dynamic_cast<const Double*>(a) ||
                        dynamic_cast<const Integer*>(a) || dynamic_cast<const Bool*>(a);
    const bool bPlain = dynamic_cast<const String*>(b) || dynamic_cast<const Double*>(b) ||
                        dynamic_cast<const Integer*>(b) || dynamic_cast<const Bool*>(b);
    // Both sides must be plain for the text comparison; a text against a dictionary goes by JSON
    // like two dictionaries.
    if (aPlain && bPlain) return readString(a) == readString(b);
    return json::print(a) == json::print(b);
}

Dictionary* dictionaryOr(Object* value) {
    auto* dictionary = dynamic_cast<Dictionary*>(value);
    return dictionary ? dictionary : Dictionary::create();
}

// Optional keys that are absent keep the rule's defaults: without "room" it stays -1, which
// takes() reads as any room.
bool parseRule(const Dictionary* object, RealtimeRule* rule, std::string* error) {
    rule->expect = object->stringForKey("expect");
    if (rule->expect.empty()) {
        *error = "a rule without \"expect\"";
        return false;
    }
    if (object->hasKey("room")) rule->room = object->intForKey("room");
    rule->with = object->get<Dictionary>("with");
    rule->repeat = readBool(object->objectForKey("repeat"));
    rule->state = object->get<Dictionary>("state");
    const auto* events = object->get<Array>("events");
    // A rule without "events" is valid: it takes its send and has nothing to play.
    return events == nullptr || RealtimeScript::parseEvents(events, &rule->events, error);
}

}  // namespace

// A rule expecting "game.bReady" in room 42 with {"round": "1"} takes that command from room 42
// when round is "1" or the number 1, and refuses it when round is "2" or absent. Parameters the
// rule does not name are ignored.
bool RealtimeRule::takes(const RealtimeSend& send) const {
    if (used && !repeat) return false;
    if (expect != send.key()) return false;
    // A rule naming room 0 or above refuses sends that carry -1, such as a login.
    if (room >= 0 && room != send.room) return false;
    if (!with) return true;
    for (const auto& [key, value] : *with) {
        const Object* sent = send.params ? send.params->objectForKey(key) : nullptr;
        if (sent == nullptr || !sameValue(sent, value.get())) return false;
    }
    return true;
}

void RealtimePeerState::merge(const Dictionary* state) {
    if (state == nullptr) return;
    // Without this check, a state that leaves the id out would overwrite the known one.
    if (state->hasKey("myUserId")) myUserId = state->intForKey("myUserId");
    if (const auto* list = state->get<Array>("rooms")) {
        for (const auto& entry : *list) {
            const auto* object = dynamic_cast<const Dictionary*>(entry.get());
            if (object == nullptr) continue;
            Room room;
            room.id = object->intForKey("id");
            room.name = object->stringForKey("name");
            room.group = object->stringForKey("group");
            room.seat = object->hasKey("seat") ? object->intForKey("seat") : -1;
            room.rival = object->get<Dictionary>("rival");
            // Removing the old entry first keeps ids unique and also serves "left". The room is
            // replaced whole, so a seat or rival the new entry omits is not carried over, and it
            // moves to the end: merging 42 into 42, 43 gives 43, 42.
            leave(room.id);
            if (!readBool(object->objectForKey("left"))) rooms.push_back(room);
        }
    }
    if (const auto* list = state->get<Dictionary>("users"))
        for (const auto& [id, variables] : *list) users->setObject(variables.get(), id);
}

// An id that is not in the list changes nothing.
void RealtimePeerState::leave(int roomId) {
    rooms.erase(std::remove_if(rooms.begin(), rooms.end(), [roomId](const Room& r) { return r.id == roomId; }),
                rooms.end());
}

// The pointer leads into `rooms`, so use it before the next merge or leave, which may move or
// remove the entry.
const RealtimePeerState::Room* RealtimePeerState::room(int id) const {
    for (const Room& r : rooms)
        if (r.id == id) return &r;
    return nullptr;
}

const RealtimePeerState::Room* RealtimePeerState::roomNamed(const std::string& name) const {
    for (const Room& r : rooms)
        if (r.name == name) return &r;
    return nullptr;
}

// Users are keyed by the decimal text of their id, so 7 is looked up as "7"; an unknown user
// answers an empty JSON object.
std::string RealtimePeerState::userInfoText(int userId) const {
    const Object* variables = users->objectForKey(std::to_string(userId));
    return variables ? json::print(variables) : "{}";
}

std::string RealtimePeerState::rivalInfoText(int roomId) const {
    const Room* r = room(roomId);
    // An unknown room and a room without a rival answer alike.
    return r && r->rival ? json::print(r->rival.get()) : "{}";
}

// The keys written here differ from the script's "id", "name" and "group", and seat and rival are
// left out.
std::string RealtimePeerState::joinedRoomsText() const {
    Array* list = Array::create();
    for (const Room& r : rooms) {
        Dictionary* object = Dictionary::create();
        object->setObject(Double::create(r.id), "Id");
        object->setString(r.name, "Room");
        object->setString(r.group, "GroupId");
        list->addObject(object);
    }
    return json::print(list);
}

// The id is read back from the dictionary key, so a matching user whose key is not a number also
// gives 0.
int RealtimePeerState::userIdNamed(const std::string& name) const {
    for (const auto& [id, variables] : *users) {
        const auto* object = dynamic_cast<const Dictionary*>(variables.get());
        if (object && object->stringForKey("nickname") == name) return std::atoi(id.c_str());
    }
    return 0;
}

// Appends to `out` without clearing it; `list` must not be null, which both callers check first.
bool RealtimeScript::parseEvents(const Array* list, std::vector<RealtimeScriptEvent>* out, std::string* error) {
    for (const auto& entry : *list) {
        const auto* object = dynamic_cast<const Dictionary*>(entry.get());
        if (object == nullptr || object->stringForKey("type").empty()) {
            *error = "an event without \"type\"";
            return false;
        }
        RealtimeScriptEvent event;
        // A negative delay counts as none: -2 becomes 0.
        event.after = std::max(0.0, object->doubleForKey("after"));
        event.type = object->stringForKey("type");
        // An absent or non-object "param" becomes an empty dictionary, so parsed events never hold
        // null here.
        event.param = dictionaryOr(object->objectForKey("param"));
        out->push_back(event);
    }
    return true;
}

// Events and rules are added to what `out` already holds, so pass a fresh script.
bool RealtimeScript::parse(const std::string& text, RealtimeScript* out, std::string* error) {
    const auto* root = dynamic_cast<const Dictionary*>(json::parse(text));
    if (root == nullptr) {
        *error = "the script is not a JSON object";
        return false;
    }
    // Without "state" the script keeps the empty dictionary it was created with.
    if (auto* state = root->get<Dictionary>("state")) out->state = state;
    if (const auto* events = root->get<Array>("onConnect"))
        if (!parseEvents(events, &out->onConnect, error)) return false;
    if (const auto* rules = root->get<Array>("rules")) {
        for (const auto& entry : *rules) {
            const auto* object = dynamic_cast<const Dictionary*>(entry.get());
            RealtimeRule rule;
            if (object == nullptr) {
                *error = "a rule that is not an object";
                return false;
            }
            if (!parseRule(object, &rule, error)) return false;
            out->rules.push_back(rule);
        }
    }
    return true;
}

// Script order decides, so a narrow rule has to stand before a general one for the same command.
// Two one-shot rules with equal conditions answer the first and the second matching send in turn.
// A repeating rule is marked too, but takes() disregards the mark there.
RealtimeRule* RealtimeScript::take(const RealtimeSend& send) {
    for (RealtimeRule& rule : rules) {
        if (!rule.takes(send)) continue;
        rule.used = true;
        return &rule;
    }
    return nullptr;
}

// Writes the same three keys that parseEvents reads. The setters take the value first and the key
// second.
Dictionary* RealtimeScript::eventObject(const RealtimeScriptEvent& event) {
    Dictionary* object = Dictionary::create();
    object->setDouble(event.after, "after");
    object->setString(event.type, "type");
    object->setObject(event.param ? event.param.get() : Dictionary::create(), "param");
    return object;
}

}  // namespace eng
