/*
 * Renders a value as short text, reading just the field that its kind selects.
 */
#include "engine/services/JavaValue.h"

namespace eng {

std::string JavaValue::describe() const {
    switch (kind) {
    case Kind::None: return "void";
    case Kind::Bool: return integer ? "true" : "false";
    case Kind::Int:
    case Kind::Long: return std::to_string(integer);
    case Kind::Float:
    // std::to_string prints six decimals, so 1.5 becomes 1.500000.
    case Kind::Double: return std::to_string(real);
    case Kind::String: return "\"" + text + "\"";
    case Kind::Object: return object ? "<" + object->className() + ">" : "null";
    }
    return "?";
}

}  // namespace eng
