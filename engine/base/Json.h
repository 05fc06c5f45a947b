#pragma once
// JSON text <-> engine values. Objects become dictionaries (key order kept, a repeated key
// keeps its first place and its last value), arrays arrays, numbers doubles, strings strings
// (cut at a NUL character), true/false bools; null is dropped.
//
// Text is parsed by simdjson; whatever simdjson refuses (invalid UTF-8, numbers out of
// range, trailing text, deep nesting, the laxer shapes cJSON reads) goes to cJSON, so the
// result is always the one cJSON would give. cJSON also prints.
#include <string>

#include "engine/base/Values.h"

namespace eng {

namespace json {
// Parses exactly `length` bytes (table files carry no terminating zero). Returns an
// autoreleased Dictionary, Array, String, Double or Bool; null on a syntax error.
Object* parse(const char* text, std::size_t length);
// The same; a text with kPadding bytes of spare capacity is parsed where it lies, uncopied.
Object* parse(const std::string& text);
constexpr std::size_t kPadding = 64;
// Compact text for payloads, pretty text for logs. Unknown object kinds print as null.
std::string print(const Object* value, bool pretty = false);

// One road only, for the tests that hold the two roads equal and for the benchmark.
// Simdjson answers false when simdjson refuses the text (parse then takes cJSON); cJSON
// answers false on a syntax error. `value` is autoreleased, null for a top-level null.
enum class Road { Simdjson, Cjson };
bool parseThrough(Road road, const char* text, std::size_t length, Object*& value);
}  // namespace json

}  // namespace eng
