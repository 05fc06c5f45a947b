#include "Frame/RandomName.h"

std::string RandomName::pick(const eng::Array* list, double r) {
    if (!list || list->empty()) return std::string();
    std::size_t index = static_cast<std::size_t>(r * static_cast<double>(list->count()));
    if (index >= list->count()) index = list->count() - 1;
    return eng::readString(list->objectAtIndex(index));
}

std::string RandomName::draw(const eng::Array* table, int sex, const std::function<double()>& uniform) {
    const eng::Array* families = table ? table->at<eng::Array>(kFamilyNames) : nullptr;
    const eng::Array* syllables = table ? table->at<eng::Array>(sex == 1 ? kMenSyllables : kWomenSyllables) : nullptr;
    const std::string family = pick(families, uniform());
    const std::string first = pick(syllables, uniform());
    const std::string second = pick(syllables, uniform());
    return family + first + second;
}
