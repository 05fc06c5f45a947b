// The key-by-key reading of a GainsDictionary: the cells in table order, what reaches the
// player's data, the title rules, the dice-treasure rule and the experience with its unlock.
#include <vector>

#include "Other/DiceTreasureRule.h"
#include "Other/GainsApplier.h"
#include "RewardsFixture.h"

using rewardstest::parseObject;
using Cell = GainsApplier::Cell;

// Declared at global scope because the registry's slots are pointers to these types. Inside the
// unnamed namespace below they would be different classes and the casts would not fit the slots.
class MainInterface;
class MainMapLayer;

namespace {

class GainsApplierTest : public rewardstest::RewardsFixture {
protected:
    // A new applier per call, but the same player: what one call adds is still there for the next,
    // unless the test calls givePlayer() in between.
    static GainsApplier::Outcome applyPopup(int title, const std::string& json) {
        return GainsApplier(GainsVariant::rewardPopup(), title).apply(parseObject(json));
    }
};

// Cells are compared as text of the form (kind,count,id), so a failure prints both lists in full.
std::string describe(const std::vector<Cell>& cells) {
    std::string out;
    for (const Cell& c : cells)
        out += "(" + std::to_string(c.kind) + "," + std::to_string(c.count) + "," + std::to_string(c.id) + ")";
    return out;
}

struct GainsCase {
    const char* name;
    int title;
    const char* gains;
    std::vector<Cell> cells;
    int gold, copper, dices;  // the player's amounts afterwards (from 100, 1000, 5)
    const char* specials;     // the player's specialty list afterwards
};

// The player starts with specialties [3,7,3]. A robbed 3 removes the first match only and leaves
// [7,3], and one that is not held, such as 99, still gets its cell. In the last case 7 goes and 6
// and 8 are appended, giving [3,3,6,8].
const GainsCase kCases[] = {
    {"copper and its extra", 7, R"({"addedCopper": 100, "cszCopper": 20})", {{2, 120, 0}}, 100, 1120, 5, "[3,7,3]"},
    {"boundary stone shows copper only", 4, R"({"addedCopper": 100, "cszCopper": 20})", {{2, 120, 0}}, 100, 1000, 5,
     "[3,7,3]"},
    {"extra copper alone is ignored", 7, R"({"cszCopper": 20})", {}, 100, 1000, 5, "[3,7,3]"},
    {"zero gold is neither added nor shown", 7, R"({"addedGold": 0})", {}, 100, 1000, 5, "[3,7,3]"},
    {"negative gold is neither added nor shown", 7, R"({"addedGold": -5})", {}, 100, 1000, 5, "[3,7,3]"},
    {"small box shows no gold", 9, R"({"addedGold": 50})", {}, 100, 1000, 5, "[3,7,3]"},
    {"gold", 7, R"({"addedGold": 50})", {{3, 50, 0}}, 150, 1000, 5, "[3,7,3]"},
    {"vigour", 1, R"({"addedDices": 3})", {{4, 3, 0}}, 100, 1000, 8, "[3,7,3]"},
    {"one robbed specialty", 7, R"({"robbedSpecial": 3})", {{6, -1, 3}}, 100, 1000, 5, "[7,3]"},
    {"robbed specialties as a list, one not held", 7, R"({"robbedSpecial": [3, 3, 99]})",
     {{6, -1, 3}, {6, -1, 3}, {6, -1, 99}}, 100, 1000, 5, "[7]"},
    {"specialties gained", 7, R"({"specials": [8, 9], "specialId": 6})", {{6, 0, 6}, {6, 0, 8}, {6, 0, 9}}, 100,
     1000, 5, "[3,7,3,6,8,9]"},
    {"every key, applied in table order whatever the dictionary's order", 7,
     R"({"addedScore": 5, "addedZxzPoint": 12, "addedPvpPoint": 11, "cards": [{"card": 12}],
         "addSoul": 1011, "soulNum": 7, "card": 13, "treasures": [{"id": 70, "num": 2}], "treasureId": 90,
         "specials": [8], "specialId": 6, "robbedSpecial": 7, "addedEarthEle": 1, "addedWaterEle": 4,
         "addedGoldEle": 2, "addedDices": 3, "addedGold": 1, "addedCopper": 10, "addedGuExp": 30,
         "guExp": 40, "guLevel": 5})",
     {{1, 30, 0}, {2, 10, 0}, {3, 1, 0}, {4, 3, 0}, {5, 2, 10}, {5, 4, 30}, {5, 1, 50}, {6, -1, 7}, {6, 0, 6},
      {6, 0, 8}, {7, 1, 90}, {7, 2, 70}, {8, 0, 13}, {10, 7, 1011}, {8, 0, 12}, {11, 11, 0}, {12, 12, 0},
      {13, 5, 0}},
     101, 1010, 8, "[3,3,6,8]"},
};

TEST_F(GainsApplierTest, TableOfGainsAgainstCellsAndPlayerData) {
    for (const GainsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases state absolute amounts, so each needs the untouched starting player.
        givePlayer();
        const GainsApplier::Outcome out = applyPopup(c.title, c.gains);
        EXPECT_EQ(describe(out.cells), describe(c.cells));
        EXPECT_EQ(player()->gold, c.gold);
        EXPECT_EQ(player()->copper, c.copper);
        EXPECT_EQ(player()->dices, c.dices);
        EXPECT_EQ(jsonOf(player()->specials.get()), c.specials);
    }
}

TEST_F(GainsApplierTest, EveryKeyReachesItsStock) {
    // Treasure 820 is listed like any other treasure but is really a universal soul, so it has to
    // end up in a stock of its own and not in the bag.
    const GainsApplier::Outcome out = applyPopup(7, R"({"addedGoldEle": 2, "addedWoodEle": 3, "addedWaterEle": 4,
        "addedFireEle": 5, "addedEarthEle": 6, "treasureId": 70, "treasures": [{"id": 90, "num": 2},
        {"id": 820, "num": 4}], "addSoul": 1011, "soulNum": 7, "addedPvpPoint": 9})");
    EXPECT_EQ(player()->goldEle, 2);
    EXPECT_EQ(player()->woodEle, 3);
    EXPECT_EQ(player()->waterEle, 4);
    EXPECT_EQ(player()->fireEle, 5);
    EXPECT_EQ(player()->earthEle, 6);
    // A single treasureId is worth one piece: 2 + 1 = 3.
    EXPECT_EQ(treasureQuantity(70), 3);
    EXPECT_EQ(treasureQuantity(90), 2);
    EXPECT_EQ(jsonOf(player()->universalSouls.get()), R"([{"baseId":820,"quantity":4}])");
    // The souls go to the owned card itself, 5 + 7 = 12.
    EXPECT_EQ(ownedCard(11)->intForKey("soul"), 12);
    EXPECT_EQ(out.cells.back(), (Cell{11, 9, 0}));  // duel points are shown only
}

TEST_F(GainsApplierTest, CardsNewAndOwned) {
    // An owned card with its level and experience: updated, shown with count 1, not new.
    GainsApplier::Outcome out = applyPopup(7, R"({"card": 11, "cardLevel": 6, "cardExp": 40})");
    // The values of an owned card are set, not added: they are the state after the reward.
    EXPECT_EQ(describe(out.cells), "(8,1,11)");
    EXPECT_TRUE(out.newCards.empty());
    EXPECT_EQ(ownedCard(11)->intForKey("level"), 6);
    EXPECT_EQ(ownedCard(11)->intForKey("experience"), 40);

    // A list: new five-star, souls of a card not owned, new four-star, owned card's experience.
    out = applyPopup(7, R"({"cards": [{"card": 12}, {"addSoul": 1099, "soulNum": 3}, {"card": 13},
                                     {"card": 11, "cardExp": 55}]})");
    // Souls take kind 9 when the card is not owned and kind 10 when it is; 1099 belongs to a card
    // the player lacks. Entries of cards and souls keep their order in the list.
    EXPECT_EQ(describe(out.cells), "(8,0,12)(9,3,1099)(8,0,13)(8,1,11)");
    EXPECT_EQ(out.newCards, (std::vector<int>{12, 13}));
    EXPECT_TRUE(out.fiveStarNewCard);
    EXPECT_EQ(player()->cards->count(), 3u);
    // Card 12 was put in front first, then 13 in front of it, so the latest comes first.
    EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("baseId"), 13);  // new cards go first
    EXPECT_EQ(ownedCard(11)->intForKey("experience"), 55);

    // A new four-star card, and a card missing from the table, do not turn sharing on.
    out = applyPopup(7, R"({"card": 13, "cards": [{"card": 77}]})");
    // Card 13 was added by the previous step and still counts as new. What decides is that the
    // entry has no cardLevel or cardExp, not whether the player holds the card.
    EXPECT_EQ(out.newCards, (std::vector<int>{13, 77}));
    // The flag belongs to one outcome, so the five-star card of the previous step leaves no trace
    // here.
    EXPECT_FALSE(out.fiveStarNewCard);
    // The reward list has no share button to turn on.
    out = GainsApplier(GainsVariant::rewardList(), 7).apply(parseObject(R"({"card": 12})"));
    EXPECT_FALSE(out.fiveStarNewCard);
    EXPECT_EQ(out.newCards, (std::vector<int>{12}));
}

TEST_F(GainsApplierTest, NullOrEmptyGainsChangeNothing) {
    EXPECT_TRUE(GainsApplier(GainsVariant::rewardPopup(), 7).apply(nullptr).cells.empty());
    EXPECT_TRUE(applyPopup(7, "{}").cells.empty());
    EXPECT_EQ(player()->gold, 100);
    EXPECT_EQ(player()->experience, 10);
}

// inUse and inUseAfter are the player's list of treasures in use, as JSON, before and after the
// gains.
struct DiceCase {
    const char* name;
    int title;
    const char* inUse;
    int treasure;
    const char* inUseAfter;
    bool isBuShuAfter;
    int bagAfter;  // quantity of the treasure in the bag
};

// A dice treasure starts with 10 steps, and the steps left on one of the same kind are added: 4 +
// 10 = 14. The new entry is appended at the end. Only the first dice entry is taken out, so with
// 130 and 150 in use a new 130 carries its 2 steps to 12 and leaves 150 alone.
const DiceCase kDiceCases[] = {
    {"nothing in use", 2, "[]", 150, R"([{"steps":10,"treasureId":150}])", false, 0},
    {"same kind carries its steps", 2, R"([{"treasureId":150,"steps":4}])", 150, R"([{"steps":14,"treasureId":150}])",
     true, 0},
    {"other kind is replaced", 2, R"([{"treasureId":130,"steps":6}])", 150, R"([{"steps":10,"treasureId":150}])",
     false, 0},
    {"three dice over two", 2, R"([{"treasureId":150,"steps":6}])", 130, R"([{"steps":10,"treasureId":130}])", false,
     0},
    {"first dice entry only, other treasures stay", 2,
     R"([{"treasureId":10,"steps":3},{"treasureId":130,"steps":2},{"treasureId":150,"steps":5}])", 130,
     R"([{"treasureId":10,"steps":3},{"treasureId":150,"steps":5},{"steps":12,"treasureId":130}])", true, 0},
    {"another title puts it in the bag", 7, R"([{"treasureId":150,"steps":4}])", 150,
     R"([{"treasureId":150,"steps":4}])", true, 1},
    {"another treasure under the event title goes to the bag", 2, "[]", 70, "[]", true, 3},
};

TEST_F(GainsApplierTest, DiceTreasureRuleUnderTheEventTitle) {
    int hudDice = 0, mapRefreshes = 0;
    static int hud = 0, map = 0;  // stand-ins: the links only pass the slots back
    // Only the address matters: the slot is passed back to the link as it is and never
    // dereferenced, so any distinct non-null pointer will do.
    listener()->registry.mainInterface = reinterpret_cast<MainInterface*>(&hud);
    listener()->registry.mainMapLayer = reinterpret_cast<MainMapLayer*>(&map);
    listener()->links.settingVigour = [&hudDice](MainInterface*, int dice) { hudDice = dice; };
    listener()->links.refreshUseingProp = [&mapRefreshes](MainMapLayer*, int) { ++mapRefreshes; };
    for (const DiceCase& c : kDiceCases) {
        SCOPED_TRACE(c.name);
        givePlayer();
        // Starts as true, so a false afterwards shows that the rule cleared it, while a true means
        // that it was left alone, as when steps are carried over.
        isBuShu_bool = true;
        hudDice = mapRefreshes = 0;
        player()->usedTreasures.reset(rewardstest::parseArray(c.inUse));
        const GainsApplier::Outcome out = applyPopup(c.title, "{\"treasureId\": " + std::to_string(c.treasure) + "}");
        EXPECT_EQ(describe(out.cells), "(7,1," + std::to_string(c.treasure) + ")");
        EXPECT_EQ(jsonOf(player()->usedTreasures.get()), c.inUseAfter);
        EXPECT_EQ(isBuShu_bool, c.isBuShuAfter);
        EXPECT_EQ(treasureQuantity(c.treasure), c.bagAfter);
        // A treasure that went into use has left nothing in the bag, so bagAfter also tells which
        // cases should reach the map and the dice display.
        const bool inUse = c.bagAfter == 0;
        // The count was reset to 0 before the case, so 0 stands for a link that was not called.
        EXPECT_EQ(hudDice, inUse ? DiceTreasureRule::diceCount(c.treasure) : 0);
        EXPECT_EQ(mapRefreshes, inUse ? 1 : 0);
    }
}

TEST_F(GainsApplierTest, ExperienceRiseKeepsTheRewardAndNamesOneUnlock) {
    // Set below the guLevel of 11, since the record depends on the difference between the player's
    // level and the one in the gains.
    player()->level = 9;
    const GainsApplier::Outcome out = applyPopup(
        7, R"({"addedGuExp": 500, "guExp": 20, "guLevel": 11, "expRate": 300, "updateAward": {"addedGold": 8}})");
    EXPECT_EQ(describe(out.cells), "(1,500,0)");
    EXPECT_TRUE(out.experienceApplied);
    EXPECT_EQ(out.oldLevel, 9);
    EXPECT_EQ(out.newLevel, 11);
    // The experience is replaced by guExp; the addedGuExp of 500 is only what the cell shows.
    EXPECT_EQ(player()->experience, 20);
    EXPECT_EQ(player()->expRate, 300);
    // Has to stop the test if there is no record, because the lines below read from it.
    ASSERT_TRUE(out.levelUpRecord);
    EXPECT_EQ(out.levelUpRecord->stringForKey("lv"), "11");
    // The copy keeps the level-up reward for the level-up popup.
    ASSERT_NE(out.levelUpRecord->get<eng::Dictionary>("getDic"), nullptr);
    EXPECT_EQ(out.levelUpRecord->get<eng::Dictionary>("getDic")->intForKey("addedGold"), 8);
    EXPECT_EQ(player()->gold, 100);  // the reward is the level-up popup's to apply

    // No rise: no record; experience still set, rate kept when absent.
    const GainsApplier::Outcome same = applyPopup(7, R"({"addedGuExp": 5, "guExp": 25, "guLevel": 11})");
    // The first call already raised the player to 11, so the same guLevel is no rise any more.
    EXPECT_FALSE(same.levelUpRecord);
    EXPECT_EQ(player()->experience, 25);
    EXPECT_EQ(player()->expRate, 300);
}

TEST_F(GainsApplierTest, UnlockLevelsInTheirOrder) {
    // The levels are strings and their order here differs from the order of checking, so the
    // result cannot come from the dictionary's own order.
    eng::Dictionary* help =
        parseObject(R"({"fstUnlockLv": "11", "zxzUnlockLv": "15", "jjcUnlockLv": "10", "szkUnlockLv": "20"})");
    struct Case { int from, to, unlock; };
    // A level counts when it is above from and not above to: 10 to 11 unlocks 11, while 10 to 10
    // unlocks nothing. When several are passed, the first in the order of checking wins, so 14 to
    // 30 gives 15 and not 20.
    const Case cases[] = {{9, 11, 10}, {10, 11, 11}, {10, 10, 0}, {11, 14, 0}, {14, 30, 15}, {19, 20, 20}, {0, 60, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_EQ(GainsApplier::unlockedFeatureLevel(c.from, c.to, help), c.unlock);
    }
    // Without help texts there is nothing to compare with, and 0 means no unlock.
    EXPECT_EQ(GainsApplier::unlockedFeatureLevel(1, 60, nullptr), 0);
}

// A variant is plain data: the keys it reads, the rule for putting a treasure straight into use,
// and switches. The same applier then serves the new box without a change to its code.
TEST_F(GainsApplierTest, AnotherBoxIsOneMoreRow) {
    // A box that reads the taken-away specialties and tells the walk about carried steps.
    const GainsVariant wildLand{{GainKey::SupSpecialId, GainKey::TreasureId},
                                false,
                                [](int event, int treasure) { return event == 4 && treasure == 150; },
                                true,
                                false,
                                false};
    // The treasure in use is of the same kind as the one gained, so its 4 steps are carried over,
    // and that is the case this variant reports.
    player()->usedTreasures.reset(rewardstest::parseArray(R"([{"treasureId":150,"steps":4}])"));
    // Cleared first, so that the true below can come only from this call.
    isGet_SBX_QL_bool = false;
    const GainsApplier::Outcome out =
        GainsApplier(wildLand, 4).apply(parseObject(R"({"supSpecialId": 3, "treasureId": 150, "addedGold": 9})"));
    EXPECT_EQ(describe(out.cells), "(6,-2,3)(7,1,150)");
    // Both 3s are gone, unlike a robbed specialty, which takes a single one.
    EXPECT_EQ(jsonOf(player()->specials.get()), "[7]");
    EXPECT_TRUE(isGet_SBX_QL_bool);
    EXPECT_TRUE(isBuShu_bool);
    // The gains do contain gold, but the variant does not list that key, so it is neither added
    // nor shown.
    EXPECT_EQ(player()->gold, 100);
    // Nothing held: no cell.
    EXPECT_TRUE(GainsApplier(wildLand, 4).apply(parseObject(R"({"supSpecialId": 3})")).cells.empty());
}

}  // namespace
