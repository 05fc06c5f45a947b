#pragma once
// The name dice of role creation: a family name and two given-name syllables drawn from the
// random-name table, the men's syllables for sex 1 and the women's otherwise. The dice reach
// the first 255 family names, 150 men's and 100 women's syllables; a shorter list is drawn
// over the entries it holds, and a missing or empty list adds nothing.
#include <functional>
#include <string>

#include "engine/base/Values.h"

class RandomName {
public:
    static constexpr std::size_t kFamilyNames = 0;
    static constexpr std::size_t kMenSyllables = 1;
    static constexpr std::size_t kWomenSyllables = 2;
    static constexpr std::size_t kFamilyNameReach = 255;
    static constexpr std::size_t kMenSyllableReach = 150;
    static constexpr std::size_t kWomenSyllableReach = 100;

    // `uniform` gives draws in [0, 1).
    static std::string draw(const eng::Array* table, int sex, const std::function<double()>& uniform);

private:
    static std::string pick(const eng::Array* list, std::size_t reach, double r);
};
