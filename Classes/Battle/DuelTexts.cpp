#include "Battle/DuelTexts.h"

#include <cstdlib>

namespace duel {

namespace {

// Pieces between separators, the empty ones dropped.
std::vector<std::string> nonEmptyPieces(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    return pieces;
}

bool startsWith(const std::string& text, const std::string& part) {
    return !part.empty() && text.compare(0, part.size(), part) == 0;
}

bool endsWith(const std::string& text, const std::string& part) {
    return !part.empty() && text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}

}  // namespace

std::vector<std::string> strtokDetailToArray(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

std::vector<std::string> strtokToArray(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces = nonEmptyPieces(text, separator);
    if (startsWith(text, separator)) pieces.insert(pieces.begin(), "");
    return pieces;
}

std::vector<Item> strtokToArray(const std::string& text, const std::string& first, const std::string& second) {
    std::vector<Item> items;
    for (const std::string& piece : strtokToArray(text, first)) items.push_back(nonEmptyPieces(piece, second));
    return items;
}

std::vector<std::vector<Item>> strtokToArray(const std::string& text, const std::string& first,
                                             const std::string& second, const std::string& third) {
    std::vector<std::string> pieces = strtokToArray(text, first);
    if (endsWith(text, first) && text.size() > first.size()) pieces.push_back("");
    std::vector<std::vector<Item>> groups;
    for (const std::string& piece : pieces) {
        std::vector<Item> items;
        for (const std::string& inner : nonEmptyPieces(piece, second)) items.push_back(nonEmptyPieces(inner, third));
        groups.push_back(items);
    }
    return groups;
}

int field(const Item& item, std::size_t index) {
    return index < item.size() ? std::atoi(item[index].c_str()) : 0;
}

}  // namespace duel
