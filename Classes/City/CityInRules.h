#pragma once
// The city interior's rules, apart from its nodes: the eight buildings (number, rule key,
// position), the city element's texts, the building picture's stage, when a building shows
// its upgrade arrow, what its dialog says and whether it can be upgraded, the upgrade price,
// the mine's element choice and the experience an alchemy card gained.
#include <array>
#include <string>

#include "engine/base/Geometry.h"

class CityInRules {
public:
    static constexpr int kOffice = 1;
    static constexpr int kMine = 2;
    static constexpr int kBank = 3;
    static constexpr int kShop = 4;
    static constexpr int kManor = 5;
    static constexpr int kFurnace = 6;
    static constexpr int kTraining = 7;
    static constexpr int kAlchemy = 8;
    static constexpr int kBuildingCount = 8;
    static constexpr int kMaxLevel = 10;
    static constexpr int kWaterCity = 30;
    // The office may rise at most this far above the city's grade before it must be revitalised.
    static constexpr int kOfficeAboveGrade = 5;

    // Levels by building number (index 0 unused); a building without a record is level 0.
    using Levels = std::array<int, kBuildingCount + 1>;

    // The help text key of the building's rules; "" outside 1..8.
    static const char* ruleKey(int building);
    // Where the building stands on the 860 x 1150 city picture.
    static eng::Point position(int building);
    // The city element's label ("金" ...) and its bonus text; "" for other values.
    static std::string elementLabel(int property);
    static std::string bonusText(int property);
    // Which of the five pictures a building of this level shows.
    static int pictureStage(int level);
    // Whether the building's upgrade arrow shows.
    static bool arrowShown(int building, const Levels& levels, int upgradesLeft);

    enum UpgradeState { kCanUpgrade = 0, kPrerequisiteMissing = 1, kAtMaximum = 2 };
    struct Dialog {
        std::string description;
        bool red = false;            // the description is shown in red
        int upgradeState = kCanUpgrade;
        bool upgradeShown = true;    // the upgrade button
        bool settingsShown = false;  // the mine's other-settings button
        bool enterShown = false;     // the manor and the alchemy room can be entered
        bool upgradeMovedLeft = false;
    };
    // The dialog of building b: its description, state and buttons.
    static Dialog dialog(int building, const Levels& levels, int upgradesLeft, int cityGrade);
    // The upgrade price as shown: "-" at the maximum level, a fifth off in a water city.
    static std::string priceText(int building, int level, int property);

    // The mine's element choice: per element metal, wood, water, fire, earth its code when
    // chosen, else 0; "eles" is every chosen code followed by ",".
    static std::string chosenElementsText(const std::array<int, 5>& chosen);
    // The element's place 0..4 in the choice (10 metal ... 50 earth; any other code is earth).
    static int elementSlot(int code);

    // The experience an alchemy card gained from its old (level, experience) to the new one
    // (-1 for a value the server left out), what it still needs for its next level and the
    // text the card box shows.
    struct AlchemyGain {
        long long gained = 0;
        long long stillNeeded = 0;
        std::string text;
    };
    static AlchemyGain alchemyGain(int oldLevel, long long oldExp, int newLevel, long long newExp, int star);
};
