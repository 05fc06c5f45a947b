#include "Frame/NumberedName.h"

#include <initializer_list>

namespace {

// Only "%d" is read, so a pattern can never make the formatter read past its numbers.
std::string substitute(const char* pattern, std::initializer_list<int> numbers) {
    std::string name = pattern ? pattern : "";
    std::size_t from = 0;
    for (int number : numbers) {
        const std::size_t at = name.find("%d", from);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(number);
        name.replace(at, 2, digits);
        from = at + digits.size();
    }
    return name;
}

}  // namespace

std::string numberedName(const char* pattern, int number) { return substitute(pattern, {number}); }

std::string numberedName(const char* pattern, int first, int second) { return substitute(pattern, {first, second}); }
