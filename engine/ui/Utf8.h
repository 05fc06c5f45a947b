#pragma once
// UTF-8 splitting for text widgets: code points, with each invalid byte taken as one unit.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct Utf8Unit {
    char32_t codePoint;   // U+FFFD for an invalid byte
    std::string bytes;    // the unit's bytes in the text
};

class Utf8 {
public:
    static std::vector<Utf8Unit> split(const std::string& text);
    static std::size_t length(const std::string& text);
    // The first `count` code points.
    static std::string prefix(const std::string& text, std::size_t count);
};

}  // namespace eng
