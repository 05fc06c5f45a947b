/*
 * Splits nested message texts into lists of text fields, one separator per level, and converts to
 * integers only when field() is called. Two splitters with different rules sit underneath:
 * nonEmptyPieces() drops empty pieces, so later pieces move up, while strtokDetailToArray() keeps
 * them, so an index always matches the position in the text. The round record and card parsers
 * build on the second, through itemOf(), groupOf() and sectionOf().
 */
#include "Battle/DuelTexts.h"

#include <cstdlib>

namespace duel {

namespace {

// Pieces between separators, the empty ones dropped.
std::vector<std::string> nonEmptyPieces(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // find() matches an empty separator at start itself, so the loop below would never advance.
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    // A trailing separator leaves start equal to the size, where substr() still yields an empty
    // piece; past the size it would throw.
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
    // The size check comes first because the unsigned subtraction would wrap for a text shorter
    // than the part.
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
    // Only one empty piece is restored, however many separators lead: "##a" gives "", "a".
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
    // A text that is just the separator already got its empty piece at the front, so the size test
    // keeps it at one group instead of two.
    if (endsWith(text, first) && text.size() > first.size()) pieces.push_back("");
    std::vector<std::vector<Item>> groups;
    for (const std::string& piece : pieces) {
        std::vector<Item> items;
        for (const std::string& inner : nonEmptyPieces(piece, second)) items.push_back(nonEmptyPieces(inner, third));
        groups.push_back(items);
    }
    return groups;
}

namespace {

Item itemOf(const std::string& text) { return strtokDetailToArray(text, ','); }

Group groupOf(const std::string& text) {
    Group group;
    for (const std::string& piece : strtokDetailToArray(text, '!')) group.push_back(itemOf(piece));
    return group;
}

Section sectionOf(const std::string& text) {
    Section section;
    for (const std::string& piece : strtokDetailToArray(text, '@')) section.push_back(groupOf(piece));
    return section;
}

}  // namespace

RoundRecord strtokBattleDetailToArray(const std::string& text) {
    RoundRecord record;
    const std::vector<std::string> sections = strtokDetailToArray(text, '#');
    constexpr std::size_t kWithAttacks = 7;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections.size() == kWithAttacks && i == kWithAttacks - 1) {
            // The placeholder keeps indexes in sections equal to the positions in the text.
            record.sections.emplace_back();
            for (const std::string& group : strtokDetailToArray(sections[i], '@')) {
                std::vector<Group> subGroups;
                // An empty group still adds an entry without sub-groups, so group positions hold;
                // "1,2!3,4;5,6" gives two sub-groups, of two items and one.
                for (const std::string& sub : strtokDetailToArray(group, ';')) subGroups.push_back(groupOf(sub));
                record.attacks.push_back(subGroups);
            }
            continue;
        }
        record.sections.push_back(sectionOf(sections[i]));
    }
    return record;
}

std::vector<Section> strtokHandleCardToArray(const std::string& text) {
    std::vector<Section> sections;
    // Seven sections get no special treatment here, and ";" stays inside the field text.
    for (const std::string& piece : strtokDetailToArray(text, '#')) sections.push_back(sectionOf(piece));
    return sections;
}

std::vector<std::pair<int, int>> getRandDateFromBattleDetailArray(const RoundRecord& record, int a, int b, int c) {
    std::vector<std::pair<int, int>> pairs;
    for (const Section& section : record.sections) {
        // Skips sections without a first item, such as the placeholder left for the attacks.
        if (section.empty() || section[0].empty()) continue;
        const Item& first = section[0][0];
        if (field(first, 0) != a || field(first, 1) != b || field(first, 2) != c) continue;
        // Item 0 is the marker just matched, so "3,0,1!5,2!7,4" searched for 3, 0, 1 gives (5,2)
        // and (7,4).
        for (std::size_t i = 1; i < section[0].size(); ++i) pairs.push_back({field(section[0][i], 0), field(section[0][i], 1)});
        return pairs;
    }
    return pairs;
}

int field(const Item& item, std::size_t index) {
    // atoi() stops at the first character that is no digit, so "12x" reads 12.
    return index < item.size() ? std::atoi(item[index].c_str()) : 0;
}

}  // namespace duel
