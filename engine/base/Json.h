#pragma once
// JSON text <-> engine values, on cJSON. Objects become dictionaries (key order kept),
// arrays arrays, numbers doubles, strings strings, true/false bools; null is dropped.
#include <string>

#include "engine/base/Values.h"

namespace eng {

namespace json {
// Parses exactly `length` bytes (table files carry no terminating zero). Returns an
// autoreleased Dictionary, Array, String, Double or Bool; null on a syntax error.
Object* parse(const char* text, std::size_t length);
inline Object* parse(const std::string& text) { return parse(text.data(), text.size()); }
// Compact text for payloads, pretty text for logs. Unknown object kinds print as null.
std::string print(const Object* value, bool pretty = false);
}  // namespace json

}  // namespace eng
