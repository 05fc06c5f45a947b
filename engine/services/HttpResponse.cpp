/*
 * Finds a header by scanning the raw block anew on each call, ignoring case in names.
 */
#include "engine/services/HttpResponse.h"

#include <cctype>
#include <sstream>

namespace eng {
namespace {
std::string lower(std::string text) {
    // tolower is undefined for most negative values, which a plain char may hold.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
}  // namespace

std::string HttpResponse::headerValue(const std::string& name) const {
    const std::string wanted = lower(name);
    std::istringstream lines(header_);
    std::string line, value;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Cutting at the first colon keeps later ones: "Date: 10:30" gives "10:30". Trimming also
        // drops the carriage return getline leaves.
        if (lower(trim(line.substr(0, colon))) == wanted) value = trim(line.substr(colon + 1));
    }
    return value;
}

}  // namespace eng
