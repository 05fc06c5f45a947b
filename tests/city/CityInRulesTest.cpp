// The city interior's rules alone: arrows, the dialog's text and state, prices, the element
// texts, the mine's choice and an alchemy card's experience.
#include <gtest/gtest.h>

#include "City/CityInRules.h"
#include "CityInFixture.h"

namespace {

using Levels = CityInRules::Levels;

// Levels by building: office, mine, bank, shop, manor, furnace, training, alchemy.
Levels levels(std::initializer_list<int> byBuilding) {
    // All entries start at 0. Filling begins at index 1 because buildings are numbered from 1, so
    // index 0 is unused and a short list leaves the remaining buildings unbuilt.
    Levels l{};
    int b = 1;
    for (const int level : byBuilding) l[static_cast<std::size_t>(b++)] = level;
    return l;
}

// One row gives the inputs and what both functions must answer. State 0 means the levels allow the
// upgrade, 1 that a requirement is unmet, 2 the maximum. A used-up upgrade is still state 0: only
// the text and the arrow tell it apart.
struct DialogCase {
    const char* name;
    int building;
    Levels levels;
    int upgradesLeft;
    int cityGrade;
    bool arrow;
    const char* description;
    bool red;
    int state;
};

TEST(CityInRulesTest, ArrowsAndDialogFollowTheLevelsTheOfficeAndTheVisitsUpgrade) {
    const DialogCase cases[] = {
        {"bank below the office", 3, levels({3, 1, 2, 0, 0, 0, 0, 0}), 1, 1, true, "可以升级", false, 0},
        {"bank at the office", 3, levels({3, 1, 3, 0, 0, 0, 0, 0}), 1, 1, false, "府衙4级", true, 1},
        {"upgrade used", 3, levels({3, 1, 2, 0, 0, 0, 0, 0}), 0, 1, false, "升级次数已用完", false, 0},
        {"office free", 1, levels({3, 0, 0, 0, 0, 0, 0, 0}), 1, 1, true, "可以升级", false, 0},
        {"office at grade + 5", 1, levels({6, 0, 0, 0, 0, 0, 0, 0}), 1, 1, true, "需【振兴】提高等级", true, 1},
        {"maximum", 1, levels({10, 0, 0, 0, 0, 0, 0, 0}), 1, 1, false, "已经满级", false, 2},
        {"manor at the shop", 5, levels({4, 0, 0, 3, 3, 0, 0, 0}), 1, 1, false, "府衙4级\n特产铺4级", true, 1},
        {"manor below both", 5, levels({4, 0, 0, 3, 2, 0, 0, 0}), 1, 1, true, "可以升级", false, 0},
        {"furnace at the mine", 6, levels({4, 2, 0, 0, 0, 2, 0, 0}), 1, 1, false, "府衙3级\n矿场3级", true, 1},
        {"furnace below both", 6, levels({4, 3, 0, 0, 0, 2, 0, 0}), 1, 1, true, "可以升级", false, 0},
        {"alchemy room", 8, levels({2, 0, 0, 0, 0, 0, 0, 1}), 1, 1, true, "可以升级", false, 0},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrow does not take the city grade. An office at 6 in a city of grade 1 therefore
        // keeps its arrow, while the dialog, which knows the limit of 1 + 5, turns red.
        EXPECT_EQ(CityInRules::arrowShown(c.building, c.levels, c.upgradesLeft), c.arrow);
        const CityInRules::Dialog d = CityInRules::dialog(c.building, c.levels, c.upgradesLeft, c.cityGrade);
        EXPECT_EQ(d.description, c.description);
        EXPECT_EQ(d.red, c.red);
        EXPECT_EQ(d.upgradeState, c.state);
        // An unmet requirement leaves the button in place; only the maximum hides it.
        EXPECT_EQ(d.upgradeShown, c.state != CityInRules::kAtMaximum);
    }
    // The buttons by building: the mine's settings, the two buildings that can be entered.
    const Levels some = levels({5, 1, 1, 1, 1, 1, 1, 1});
    for (int b = 1; b <= 8; ++b) {
        const CityInRules::Dialog d = CityInRules::dialog(b, some, 1, 1);
        EXPECT_EQ(d.settingsShown, b == 2) << b;
        EXPECT_EQ(d.enterShown, b == 5 || b == 8) << b;
        // The upgrade button moves exactly where a second button, settings or enter, needs the
        // room beside it.
        EXPECT_EQ(d.upgradeMovedLeft, b == 2 || b == 5 || b == 8) << b;
    }
}

class CityInPriceTest : public testkit::GameStateFixture {
protected:
    // The prices and experience tables are read from this global, not passed in, so it must be
    // filled before each test. The base set-up runs first so that it cannot undo the assignment.
    void SetUp() override {
        GameStateFixture::SetUp();
        dataGlobal_dic = testkit::parseObject(cityintest::kCityRules);
    }
};

TEST_F(CityInPriceTest, PricesDoubleByLevelAndAWaterCityPaysFourFifths) {
    EXPECT_EQ(CityInRules::priceText(3, 0, 10), "3000");
    // Two doublings of the level 0 price: 3000 x 2 x 2.
    EXPECT_EQ(CityInRules::priceText(3, 2, 10), "12000");
    EXPECT_EQ(CityInRules::priceText(1, 0, 30), "800");
    EXPECT_EQ(CityInRules::priceText(7, 1, 30), "11200");
    // Level 10 is the maximum, so there is no next price and the water discount has nothing to
    // apply to.
    EXPECT_EQ(CityInRules::priceText(3, 10, 30), "-");
}

TEST_F(CityInPriceTest, AnAlchemyCardRisingTwoLevelsCountsWhatItPassedThrough) {
    // Star 1, from level 3 with 100 of 320 to level 5 with 50: 220 + 460 + 50; 650 - 50 to go.
    const CityInRules::AlchemyGain rose = CityInRules::alchemyGain(3, 100, 5, 50, 1);
    // 220 is what was left of level 3 (320 - 100), 460 the whole of level 4, and 50 what is
    // already in level 5.
    EXPECT_EQ(rose.gained, 730);
    EXPECT_EQ(rose.stillNeeded, 600);
    EXPECT_EQ(rose.text, "本次获得【730】经验，等级提升至5级！");
    // -1 stands for no new level, so the gain is just 180 - 100. At star 2 level 3 takes 640,
    // twice the 320 of star 1.
    const CityInRules::AlchemyGain same = CityInRules::alchemyGain(3, 100, -1, 180, 2);
    EXPECT_EQ(same.gained, 80);
    EXPECT_EQ(same.stillNeeded, 640 - 180);
    EXPECT_EQ(same.text, "本次获得【80】经验");
    // A level the server repeats is no rise: only the experience counts.
    EXPECT_EQ(CityInRules::alchemyGain(3, 100, 3, 180, 1).gained, 80);
}

TEST(CityInRulesTest, ElementTextsPicturesAndTheMinesChoice) {
    EXPECT_EQ(CityInRules::elementLabel(30), "水");
    EXPECT_EQ(CityInRules::bonusText(30), "(建设费用-20%)");
    EXPECT_EQ(CityInRules::bonusText(50), "(30%矿场双份收成)");
    EXPECT_EQ(CityInRules::elementLabel(0), "");
    // Codes outside the five elements, like 0 above and 60 here, give empty text and no error.
    EXPECT_EQ(CityInRules::bonusText(60), "");
    // Pairs of level and picture stage: level 0 borrows stage 1, and levels past 5 stay at stage
    // 5.
    const int stages[][2] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {10, 5}};
    for (const auto& s : stages) EXPECT_EQ(CityInRules::pictureStage(s[0]), s[1]) << s[0];
    // Empty slots, marked 0, are left out, and each chosen code brings its own comma, so the text
    // ends with one.
    EXPECT_EQ(CityInRules::chosenElementsText({{10, 0, 0, 40, 0}}), "10,40,");
    EXPECT_EQ(CityInRules::chosenElementsText({{0, 0, 0, 0, 0}}), "");
    EXPECT_EQ(CityInRules::elementSlot(40), 3);
    // An unknown code falls to the last slot, so the result is a usable index whatever comes in.
    EXPECT_EQ(CityInRules::elementSlot(77), 4);
    EXPECT_STREQ(CityInRules::ruleKey(6), "lblRules");
    // A building without rules gets an empty string, not null, so callers can use it directly as
    // text.
    EXPECT_STREQ(CityInRules::ruleKey(9), "");
}

}  // namespace
