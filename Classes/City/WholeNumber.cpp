/*
 * Turns a server or table value into an int by parsing text or range-checking a number, and gives
 * none unless the value is exactly whole.
 */
#include "City/WholeNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

std::optional<int> wholeNumber(const eng::Object* value) {
    if (const auto* text = dynamic_cast<const eng::String*>(value)) {
        const std::string& digits = text->str();
        int parsed = 0;
        const char* end = digits.data() + digits.size();
        const auto [at, error] = std::from_chars(digits.data(), end, parsed);
        // The parse must reach the end of the text: "12a" stops at 'a' and is refused, as are ""
        // and "+12".
        if (digits.empty() || error != std::errc() || at != end) return std::nullopt;
        return parsed;
    }
    if (dynamic_cast<const eng::Integer*>(value) || dynamic_cast<const eng::Double*>(value) ||
        dynamic_cast<const eng::Float*>(value)) {
        const double number = eng::readDouble(value);
        if (!std::isfinite(number) || std::floor(number) != number || number < INT_MIN || number > INT_MAX)
            return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}
