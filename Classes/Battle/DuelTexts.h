#pragma once
// The structured texts of the duel's round messages, split into nested lists of text
// fields: the dealt cards, the decks, the placements, the round record and the redraw reply.
// Every reader of a field goes through field(): a field past an item's end reads 0, as does
// an empty or non-numeric one.
#include <string>
#include <vector>

namespace duel {

using Item = std::vector<std::string>;    // fields
using Group = std::vector<Item>;          // items
using Section = std::vector<Group>;       // groups
using Record = std::vector<Section>;      // sections

// Splits at every separator, keeping empty pieces ("a,,b" gives "a", "", "b"); "" gives
// nothing.
std::vector<std::string> strtokDetailToArray(const std::string& text, char separator);
// The older splitter of one to four separator texts: pieces between consecutive separators
// vanish, except at the first level a text that begins with the separator gets a leading empty
// piece and, with three separators, a text that ends with it a trailing one.
std::vector<std::string> strtokToArray(const std::string& text, const std::string& separator);
std::vector<Item> strtokToArray(const std::string& text, const std::string& first, const std::string& second);
std::vector<std::vector<Item>> strtokToArray(const std::string& text, const std::string& first,
                                             const std::string& second, const std::string& third);

// The round record ("battle"): sections by "#", groups by "@", items by "!", fields by ",",
// empty pieces kept. With exactly seven sections the groups of the last (the attacks) are
// first split by ";" into one or two sub-groups; they stand in `attacks`, and that section's
// entry in `sections` stays empty. With fewer sections there is no sub-group level.
struct RoundRecord {
    std::vector<Section> sections;
    std::vector<std::vector<Group>> attacks;  // group -> sub-groups
    bool hasAttacks() const { return !attacks.empty(); }
};
RoundRecord strtokBattleDetailToArray(const std::string& text);
// Sections by "#", groups by "@", items by "!", fields by ",", empty pieces kept: the later
// rounds' "handleCard" and the resume snapshot.
std::vector<Section> strtokHandleCardToArray(const std::string& text);
// From the first section whose first item starts with the fields a, b, c: the (first, second)
// fields of its later items.
std::vector<std::pair<int, int>> getRandDateFromBattleDetailArray(const RoundRecord& record, int a, int b, int c);

// The integer of a field; 0 for an index past the item's end, an empty or non-numeric field.
int field(const Item& item, std::size_t index);

}  // namespace duel
