#pragma once
// A real-time event as the listener receives it: a dictionary {"type": string, "param":
// dictionary}, "param" made from the JSON object text the Java client delivered.
#include <string>

namespace eng {
class Dictionary;
}

class RealtimeEvent {
public:
    // An autoreleased event. Blank text gives an empty "param"; text that is not a JSON object
    // gives null (logged), so the event is ignored.
    static eng::Dictionary* create(const std::string& type, const std::string& jsonText);

    // The type name, "" when absent.
    static std::string type(const eng::Dictionary* event);
    // The "param" dictionary; null when absent or not a dictionary.
    static eng::Dictionary* param(const eng::Dictionary* event);
    // A dictionary entry of a dictionary; null when absent or of another kind.
    static eng::Dictionary* dictionaryAt(const eng::Dictionary* owner, const char* key);
};
