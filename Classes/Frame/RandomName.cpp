/*
 * Joins three independent picks into one name, each turning a uniform draw into an index within
 * the list's reachable part.
 */
#include "Frame/RandomName.h"

#include <algorithm>

std::string RandomName::pick(const eng::Array* list, std::size_t reach, double r) {
    if (!list || list->empty()) return std::string();
    const std::size_t bound = std::min(reach, list->count());
    // With r 0.5 and bound 150 the index is 75; a draw of 1.0 would give 150 and is held at 149.
    std::size_t index = static_cast<std::size_t>(r * static_cast<double>(bound));
    if (index >= bound) index = bound - 1;
    return eng::readString(list->objectAtIndex(index));
}

std::string RandomName::draw(const eng::Array* table, int sex, const std::function<double()>& uniform) {
    const bool man = sex == 1;
    const eng::Array* families = table ? table->at<eng::Array>(kFamilyNames) : nullptr;
    const eng::Array* syllables = table ? table->at<eng::Array>(man ? kMenSyllables : kWomenSyllables) : nullptr;
    const std::size_t syllableReach = man ? kMenSyllableReach : kWomenSyllableReach;
    // Separate statements fix the order of the draws; a missing list still uses one up.
    const std::string family = pick(families, kFamilyNameReach, uniform());
    const std::string first = pick(syllables, syllableReach, uniform());
    const std::string second = pick(syllables, syllableReach, uniform());
    return family + first + second;
}
