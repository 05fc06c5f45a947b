/*
 * Turns JSON text into the engine's object tree and back. Reading tries simdjson first and falls
 * back to cJSON when that road declines or fails; both converters build the same kinds of objects,
 * so callers need not know which one ran. The resulting tree is autoreleased as a whole through
 * its top value. Writing goes through a temporary cJSON tree only.
 */
#include "engine/base/Json.h"

#include <cJSON.h>
#include <simdjson.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

namespace eng {
namespace json {
namespace {

// Values are made with `new` and handed to their container, which then holds the only
// reference: nothing but the top-level value goes through the autorelease pool.
template <class Container, class... Key>
void adopt(Container* container, Object* value, Key&&... key) {
    // Later array items move up: [1, null, 2] becomes two entries, with 2 at index 1.
    if (!value) return;  // null and invalid entries are dropped
    // No key means an array, a key means a dictionary; the branch is settled at compile time, so
    // each container needs only its own method.
    if constexpr (sizeof...(Key) == 0) container->addObject(value);
    else container->setObject(value, std::forward<Key>(key)...);
    value->release();
}

// cJSON's strings are C strings: text after a NUL character is not part of them.
std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Walks the linked list once so that the container can reserve its room up front. Dropped nulls
// are counted too, which makes this an upper bound.
std::size_t countChildren(const cJSON* item) {
    std::size_t count = 0;
    for (const cJSON* child = item->child; child; child = child->next) ++count;
    return count;
}

// A new value with one reference owned by the caller, or null.
Object* fromCjson(const cJSON* item) {
    if (cJSON_IsObject(item)) {
        auto* dict = new Dictionary();
        dict->reserve(countChildren(item));
        for (const cJSON* child = item->child; child; child = child->next)
            if (child->string) adopt(dict, fromCjson(child), std::string_view(child->string));
        return dict;
    }
    if (cJSON_IsArray(item)) {
        auto* array = new Array();
        array->reserve(countChildren(item));
        for (const cJSON* child = item->child; child; child = child->next) adopt(array, fromCjson(child));
        return array;
    }
    if (cJSON_IsString(item)) return new String(item->valuestring ? item->valuestring : "");
    if (cJSON_IsNumber(item)) return new Double(item->valuedouble);
    if (cJSON_IsBool(item)) return new Bool(cJSON_IsTrue(item));
    return nullptr;
}

Object* fromSimdjson(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::OBJECT: {
            // The switch has already established the type, so the unchecked accessors here and in
            // the cases below read what is really there.
            const simdjson::dom::object object = element.get_object().value_unsafe();
            auto* dict = new Dictionary();
            dict->reserve(object.size());
            for (const auto field : object) adopt(dict, fromSimdjson(field.value), untilNul(field.key));
            return dict;
        }
        case element_type::ARRAY: {
            const simdjson::dom::array list = element.get_array().value_unsafe();
            auto* array = new Array();
            array->reserve(list.size());
            for (const simdjson::dom::element item : list) adopt(array, fromSimdjson(item));
            return array;
        }
        case element_type::STRING: return new String(std::string(untilNul(element.get_string().value_unsafe())));
        // Integers become Double as on the cJSON road. Beyond 2^53 a double cannot hold every
        // integer, so large ids may be rounded.
        case element_type::INT64: return new Double(static_cast<double>(element.get_int64().value_unsafe()));
        case element_type::UINT64: return new Double(static_cast<double>(element.get_uint64().value_unsafe()));
        case element_type::DOUBLE: return new Double(element.get_double().value_unsafe());
        case element_type::BOOL: return new Bool(element.get_bool().value_unsafe());
        case element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

Object* autoreleased(Object* owned) { return owned ? owned->autorelease() : nullptr; }

// Returns whether the text was valid, not whether there is a value: the text "null" succeeds and
// leaves value null.
bool parseWithCjson(const char* text, std::size_t length, Object*& value) {
    cJSON* root = cJSON_ParseWithLength(text, length);
    if (!root) return false;
    // The conversion reads strings inside the cJSON tree, so it has to finish before the tree is
    // deleted.
    value = autoreleased(fromCjson(root));
    cJSON_Delete(root);
    return true;
}

// Deeper text goes to cJSON, whose own nesting limit then decides.
constexpr std::size_t kSimdjsonDepth = 512;

// simdjson reads the integer "-0" as 0, cJSON as the double -0. Texts that may hold one go
// to cJSON (a "-0" inside a string only costs the faster road).
bool mayHoldNegativeZero(const char* text, std::size_t length) {
    const char* const end = text + length;
    // Jumps from one minus sign to the next; at the end of the text the remaining length is 0 and
    // memchr ends the loop with null.
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '-', static_cast<std::size_t>(end - at))));) {
        ++at;
        if (at == end || *at != '0') continue;
        // A minus at the very end of the text, as in "-0", is judged as if a space followed. "-0,"
        // and "-0" count, while "-0.5" and "-0e1" go on to the next minus.
        const char next = at + 1 < end ? at[1] : ' ';
        if (!std::isdigit(static_cast<unsigned char>(next)) && next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

static_assert(kPadding >= simdjson::SIMDJSON_PADDING, "simdjson reads up to its padding beyond the text");

// `padded`: kPadding readable bytes follow the text, so simdjson needs no copy of it.
bool parseWithSimdjson(const char* text, std::size_t length, Object*& value, bool padded = false) {
    // One parser per thread, so its buffers are reused without locking. The parsed root lives in
    // those buffers until the next parse, which is why it is converted before returning.
    thread_local simdjson::dom::parser parser;
    thread_local bool sized = false;
    // Runs until it succeeds once, mainly to set the depth limit; a failed allocation sends the
    // text to cJSON instead.
    if (!sized) sized = parser.allocate(4096, kSimdjsonDepth) == simdjson::SUCCESS;
    if (!sized || mayHoldNegativeZero(text, length)) return false;
    simdjson::dom::element root;
    // The last argument lets simdjson copy the text into a padded buffer of its own when the
    // caller has not vouched for the padding.
    if (parser.parse(text, length, !padded).get(root) != simdjson::SUCCESS) return false;
    value = autoreleased(fromSimdjson(root));
    return true;
}

// The caller owns the returned tree until it is attached to a parent. A null pointer or an unknown
// type matches no cast and comes out as JSON null, which reading would drop again.
cJSON* toJson(const Object* value) {
    if (auto dict = dynamic_cast<const Dictionary*>(value)) {
        cJSON* object = cJSON_CreateObject();
        for (const auto& entry : *dict) cJSON_AddItemToObject(object, entry.first.c_str(), toJson(entry.second.get()));
        return object;
    }
    if (auto array = dynamic_cast<const Array*>(value)) {
        cJSON* list = cJSON_CreateArray();
        for (const auto& item : *array) cJSON_AddItemToArray(list, toJson(item.get()));
        return list;
    }
    if (auto s = dynamic_cast<const String*>(value)) return cJSON_CreateString(s->c_str());
    if (auto b = dynamic_cast<const Bool*>(value)) return cJSON_CreateBool(b->value());
    if (dynamic_cast<const Double*>(value) || dynamic_cast<const Float*>(value) ||
        dynamic_cast<const Integer*>(value)) {
        const double d = readDouble(value);
        // JSON has no form for infinity or NaN, so these are written as null.
        return std::isfinite(d) ? cJSON_CreateNumber(d) : cJSON_CreateNull();
    }
    return cJSON_CreateNull();
}

}  // namespace

bool parseThrough(Road road, const char* text, std::size_t length, Object*& value) {
    // Cleared first, so a false return leaves null here and not the caller's old pointer.
    value = nullptr;
    if (!text || length == 0) return false;
    return road == Road::Simdjson ? parseWithSimdjson(text, length, value) : parseWithCjson(text, length, value);
}

// Null can mean either invalid text or the valid text "null"; parseThrough tells the two apart.
// Invalid text is tried on both roads before it is given up.
Object* parse(const char* text, std::size_t length) {
    Object* value = nullptr;
    if (!parseThrough(Road::Simdjson, text, length, value)) parseThrough(Road::Cjson, text, length, value);
    return value;
}

Object* parse(const std::string& text) {
    // The spare capacity behind the text serves as padding: 900 bytes in a string of capacity 1000
    // leave 100. With too little of it, the overload above lets simdjson make a copy.
    if (text.capacity() - text.size() < kPadding) return parse(text.data(), text.size());
    Object* value = nullptr;
    if (text.empty() || !parseWithSimdjson(text.data(), text.size(), value, true))
        parseThrough(Road::Cjson, text.data(), text.size(), value);
    return value;
}

std::string print(const Object* value, bool pretty) {
    cJSON* root = toJson(value);
    char* text = pretty ? cJSON_Print(root) : cJSON_PrintUnformatted(root);
    // cJSON gives null when printing fails, which becomes an empty string.
    std::string out = text ? text : "";
    // The text came from cJSON's allocator and must go back through it; the tree is freed
    // separately.
    cJSON_free(text);
    cJSON_Delete(root);
    return out;
}

}  // namespace json
}  // namespace eng
