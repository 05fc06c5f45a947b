/*
 * Answers questions about the city's buildings, elements and prices from two constant tables and
 * the arguments passed in; it keeps no state, so calls can come in any order. Levels arrive as an
 * array indexed by building number, with place 0 unused. The upgrade arrow and the dialog judge
 * the same prerequisites separately: the office caps the others, the manor also waits for the shop
 * and the furnace for the mine. A change to one of these rules has to be made in both functions.
 */
#include "City/CityInRules.h"

#include <cmath>

#include "Frame/RuleFormulas.h"

namespace {
struct BuildingRow {
    int number;
    const char* ruleKey;
    eng::Point position;
};
// Rows must stay in building number order without gaps, because ruleKey and position index by
// building - 1 and don't look at the number field.
const std::array<BuildingRow, CityInRules::kBuildingCount> kBuildings = {{
    {1, "fyRules", {495, 717}},   // government office
    {2, "kcRules", {680, 270}},   // mine
    {3, "qzRules", {207, 659}},   // bank
    {4, "tcpRules", {377, 529}},  // specialty shop
    {5, "jxzRules", {240, 821}},  // recruiting manor
    {6, "lblRules", {665, 640}},  // treasure furnace
    {7, "dcRules", {505, 430}},   // training ground
    {8, "ldfRules", {191, 411}},  // alchemy room
}};

struct ElementRow {
    int property;
    const char* label;
    const char* bonus;
};
const std::array<ElementRow, 5> kElements = {{
    {10, "金", "(钱庄出产+30%)"},
    {20, "木", "(练兵经验+30%)"},
    {30, "水", "(建设费用-20%)"},
    {40, "火", "(炼丹房经验+30%)"},
    {50, "土", "(30%矿场双份收成)"},
}};

// Returns null for a code without a row; elementLabel and bonusText turn that into an empty
// string.
const ElementRow* elementRow(int property) {
    for (const ElementRow& row : kElements) {
        if (row.property == property) return &row;
    }
    return nullptr;
}

constexpr int kLastSingleStage = 4;
constexpr int kTopStage = 5;
// The bonus text of element 30 promises 20% off, so this factor and that text must change
// together.
constexpr double kWaterDiscount = 0.8;
constexpr int kElementCodeStep = 10;
}  // namespace

const char* CityInRules::ruleKey(int building) {
    if (building < 1 || building > kBuildingCount) return "";
    return kBuildings[static_cast<std::size_t>(building - 1)].ruleKey;
}

eng::Point CityInRules::position(int building) {
    if (building < 1 || building > kBuildingCount) return {};
    return kBuildings[static_cast<std::size_t>(building - 1)].position;
}

std::string CityInRules::elementLabel(int property) {
    const ElementRow* row = elementRow(property);
    return row ? row->label : "";
}

std::string CityInRules::bonusText(int property) {
    const ElementRow* row = elementRow(property);
    return row ? row->bonus : "";
}

// Levels of 1 and below share picture 1, levels 2 to 4 have their own, and 5 and up share the
// last: level 0 gives 1, level 3 gives 3, level 8 gives 5.
int CityInRules::pictureStage(int level) {
    if (level <= 1) return 1;
    if (level <= kLastSingleStage) return level;
    return kTopStage;
}

// An upgrade needs the limiting buildings to be strictly higher. With the office at 4, the shop at
// 3 and the manor at 3, the manor passes the office test but shows no arrow, since 3 >= 3 against
// the shop.
bool CityInRules::arrowShown(int building, const Levels& levels, int upgradesLeft) {
    if (building < 1 || building > kBuildingCount) return false;
    const int level = levels[static_cast<std::size_t>(building)];
    if (level > kMaxLevel - 1 || upgradesLeft < 1) return false;
    if (building != kOffice && level >= levels[kOffice]) return false;
    if (building == kManor && level >= levels[kShop]) return false;
    if (building == kFurnace && level >= levels[kMine]) return false;
    return true;
}

CityInRules::Dialog CityInRules::dialog(int building, const Levels& levels, int upgradesLeft, int cityGrade) {
    Dialog d;
    const int level = building >= 1 && building <= kBuildingCount ? levels[static_cast<std::size_t>(building)] : 0;
    const int office = levels[kOffice];
    // Sets text, colour and state together, so a missing prerequisite can't be shown in red while
    // the state still allows the upgrade.
    const auto missing = [&d](std::string text) {
        d.description = std::move(text);
        d.red = true;
        d.upgradeState = kPrerequisiteMissing;
    };
    // Tested first, so a building at level 10 is never told to raise another one.
    if (level == kMaxLevel) {
        d.description = "已经满级";
        d.upgradeShown = false;
        d.upgradeState = kAtMaximum;
    } else if (building == kOffice) {
        // With a city grade of 2 the office stops at level 7, where the text asks for the city's
        // grade to be raised.
        if (level == cityGrade + kOfficeAboveGrade) {
            missing("需【振兴】提高等级");
        } else {
            d.description = "可以升级";
        }
    } else if (building == kManor || building == kFurnace) {
        const int other = levels[building == kManor ? kShop : kMine];
        if (level < other && level < office) {
            d.description = "可以升级";
        } else {
            // Both requirements are named even if just one is short: a manor at 3 with the shop at
            // 4 and the office at 3 asks for office 4 and shop 4.
            const std::string next = std::to_string(level + 1);
            missing("府衙" + next + "级\n" + (building == kManor ? "特产铺" : "矿场") + next + "级");
        }
    } else if (level < office) {
        d.description = "可以升级";
    } else {
        missing("府衙" + std::to_string(level + 1) + "级");
    }
    // Works by comparing the text, so the literal must match the branches above exactly. It
    // replaces the description alone: upgradeState stays kCanUpgrade and red stays false.
    if (d.description == "可以升级" && upgradesLeft < 1) d.description = "升级次数已用完";
    d.settingsShown = building == kMine;
    d.upgradeMovedLeft = building == kMine || building == kManor || building == kAlchemy;
    d.enterShown = building == kManor || building == kAlchemy;
    return d;
}

std::string CityInRules::priceText(int building, int level, int property) {
    if (level >= kMaxLevel) return "-";
    const int price = backCityBuildUpPrice(building, level);
    if (property != kWaterCity) return std::to_string(price);
    // The fraction is dropped, not rounded: a price of 99 becomes 79.2 and is shown as 79.
    return std::to_string(static_cast<int>(std::trunc(price * kWaterDiscount)));
}

std::string CityInRules::chosenElementsText(const std::array<int, 5>& chosen) {
    std::string text;
    for (const int code : chosen) {
        if (code != 0) text += std::to_string(code) + ",";
    }
    return text;
}

// Code 30 gives 30 / 10 - 1 = 2. Code 35 fails the remainder test, and 0 gives slot -1, so both
// end up in earth's place 4.
int CityInRules::elementSlot(int code) {
    const int slot = code / kElementCodeStep - 1;
    if (code % kElementCodeStep != 0 || slot < 0 || slot > 4) return 4;
    return slot;
}

CityInRules::AlchemyGain CityInRules::alchemyGain(int oldLevel, long long oldExp, int newLevel, long long newExp,
                                                  int star) {
    AlchemyGain gain;
    gain.gained = backExperienceGained(oldLevel, oldExp, newLevel, newExp, star);
    const bool rose = newLevel > oldLevel;
    // A new level of -1 never counts as a rise, so the requirement is then looked up for the old
    // level.
    gain.stillNeeded = backNeedExp(rose ? newLevel : oldLevel, star) - newExp;
    if (newLevel == -1) {
        gain.text = "本次获得【" + std::to_string(gain.gained) + "】经验";
    } else {
        gain.text = "本次获得【" + std::to_string(gain.gained) + "】经验，等级提升至" + std::to_string(newLevel) + "级！";
    }
    return gain;
}
