/*
 * Wraps a type name and its JSON text into one event dictionary, and reads such events back with
 * null-tolerant lookups. Text is parsed once, at creation, so readers get a ready dictionary.
 */
#include "Frame/RealtimeEvent.h"

#include <cctype>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

namespace {
// Empty text is blank too. The cast is needed because isspace is undefined for negative char
// values.
bool isBlank(const std::string& text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

eng::Dictionary* RealtimeEvent::create(const std::string& type, const std::string& jsonText) {
    eng::Dictionary* param = nullptr;
    if (isBlank(jsonText)) {
        param = eng::Dictionary::create();
    } else {
        // Valid JSON of another kind, such as an array, fails the cast and is refused like a null
        // result.
        param = dynamic_cast<eng::Dictionary*>(eng::json::parse(jsonText));
        if (param == nullptr) {
            eng::log("实时事件不是JSON对象, 忽略: type=%s", type.c_str());
            return nullptr;
        }
    }
    eng::Dictionary* event = eng::Dictionary::create();
    event->setObject(eng::String::create(type), "type");
    event->setObject(param, "param");
    return event;
}

std::string RealtimeEvent::type(const eng::Dictionary* event) {
    if (event == nullptr) return "";
    const auto* text = event->get<eng::String>("type");
    return text ? text->str() : "";
}

eng::Dictionary* RealtimeEvent::param(const eng::Dictionary* event) { return dictionaryAt(event, "param"); }

eng::Dictionary* RealtimeEvent::dictionaryAt(const eng::Dictionary* owner, const char* key) {
    // The lookup is typed, so callers can chain it through nested dictionaries and test only the
    // final result.
    return owner ? owner->get<eng::Dictionary>(key) : nullptr;
}
