// The rules behind the gods and the city dialog, alone: the gods' texts, where the attached god
// stands, which dialog buttons show where, and the city battle's entry and fight again.
#include <gtest/gtest.h>

#include <array>

#include "Map/CityBattleEntry.h"
#include "Map/CityDialogRules.h"
#include "Map/GodBeside.h"
#include "Map/MapGodTexts.h"
#include "support/GameStateFixture.h"

namespace {
using eng::Point;

// Checks pure rule functions against tables of inputs and expected results, without opening a map.
// Most tests walk a local array of cases and stream an id or label after the assertion, so a
// failure names its row. The dialog tests fill a Context, pass it to plan and flatten the result
// through shown, so one comparison covers both visibility and position. The battle tests parse
// small JSON replies into containers that a RefPtr keeps alive while the rules read them through
// raw pointers. No test leaves state for another, so their order does not matter.
TEST(MapGodTextsTest, TheStatusTellsStepsOrTheTimeLeftInHoursAndMinutes) {
    const struct {
        // A counter that does not apply is -1: timed gods carry seconds, the others steps, and god
        // 70 neither.
        int god, steps;
        long long seconds;
        const char* status;
    } cases[] = {
        {80, -1, 12300, "仙长\n期间每10分钟增长1点体力\n剩余时间:3小时25分钟"},
        {110, -1, 59, "衰神\n期间每20分钟增长1点体力,降低获得高星卡牌几率\n剩余时间:0小时0分钟"},
        // Read as a time of day: a day and an hour show as one hour.
        {80, -1, 25 * 3600 + 60, "仙长\n期间每10分钟增长1点体力\n剩余时间:1小时1分钟"},
        {10, 7, -1, "小财神\n战斗获得铜钱增加50％\n剩余行动次数:7"},
        {130, 20, -1, "穷神\n战斗获得铜钱减少20％,城市钱庄获得铜钱减半\n剩余行动次数:20"},
        {70, -1, -1, "天将\n下一场城战时每张卡牌攻击力+200"},
        {999, 3, 3, ""},
    };
    // Seconds are cut down to whole minutes: 12300 = 3 x 3600 + 25 x 60 gives 3 hours 25, and 59
    // gives 0 and 0. An unknown id such as 999 gives an empty text even when both counters are
    // set.
    for (const auto& c : cases) EXPECT_EQ(MapGodTexts::status(c.god, c.steps, c.seconds), c.status) << c.god;
}

TEST(MapGodTextsTest, EveryKindHasItsDescriptionAndOtherIdsNone) {
    EXPECT_EQ(MapGodTexts::description(510), "百宝箱\n打开可随机获得多件物品,且必出铜钱。");
    // God 70 reads differently here than in its status, so neither text can stand in for the
    // other.
    EXPECT_EQ(MapGodTexts::description(70), "天将\n下一场城战后造成的城防伤害翻倍");
    EXPECT_EQ(MapGodTexts::description(0), "");
    EXPECT_EQ(MapGodTexts::description(15), "");
    // Walks the thirteen ids 10, 20 up to 130. Ids match exactly, which is why 15 above finds
    // nothing instead of falling back to 10 or 20.
    for (int id = 10; id <= 130; id += 10) EXPECT_NE(MapGodTexts::find(id), nullptr) << id;
}

TEST(GodBesideTest, TheGodStandsInFrontWhenWalkingUpAndBehindMirroredWhenWalkingDown) {
    const Point piece(1000, 2000);
    // Half of this width, 35, goes into each expected x, so a placement that ignored the picture's
    // width would fail.
    const float width = 70;
    const struct {
        int direction;
        Point at;
        bool mirrored;
        int z;
    } cases[] = {
        {1, {1000 - 40 + 35 + 20, 2005}, false, +1},
        {2, {1000 + 40 + 35 + 20, 2005}, true, +1},
        {3, {1000 - 40 + 35 + 20, 2045}, true, -1},
        {4, {1000 + 40 + 35 + 15, 2045}, false, -1},
        {0, {1000 + 40 + 35 + 15, 2045}, false, -1},
        {9, {1000 + 40 + 35 + 15, 2045}, false, -1},
    };
    // Directions 1 and 3 shift 40 to the left, 2 and 4 to the right; 1 and 2 raise y by 5, 3 and 4
    // by 45. For direction 1, x is 1000 - 40 + 35 + 20 = 1015. Only 2 and 3 are mirrored, and
    // direction 4 adds 15 where the others add 20. Values outside 1 to 4 are placed as 4.
    for (const auto& c : cases) {
        const GodBeside::Placement p = GodBeside::place(c.direction, piece, width);
        EXPECT_EQ(p.at, c.at) << c.direction;
        EXPECT_EQ(p.mirrored, c.mirrored) << c.direction;
        EXPECT_EQ(p.zFromPlayer, c.z) << c.direction;
    }
}

// Which buttons show and at which x: enter, trade, attack, training, fight again, revitalise,
// deck; 0 means hidden.
using Shown = std::array<int, CityDialogRules::kButtonCount>;
// Hidden is written as 0, so a visible button at x 0 could not be told from a hidden one.
// Fractions of x are dropped before the comparison.
Shown shown(const CityDialogRules::Plan& plan) {
    Shown xs{};
    for (int i = 0; i < CityDialogRules::kButtonCount; ++i)
        xs[i] = plan.buttons[i].visible ? static_cast<int>(plan.buttons[i].x) : 0;
    return xs;
}

TEST(CityDialogRulesTest, TheButtonsFitTheCityTheContextAndTheBattlesOutcome) {
    const struct {
        const char* what;
        bool own, revitalise;
        // As the labels use them, scene 5 is an arrival, 6 a return from trade and 7 a battle;
        // status 1 is a battle asked for, 2 won and 3 lost.
        int scene, status;
        // Visible buttons close up from the right in steps of 95: 482, 387, 292, 197. A foreign
        // city has no enter button, so trade moves up to 482, and after a lost battle fight again
        // takes that place. The deck button keeps 96 whatever else shows.
        Shown buttons;
        bool blinks;
    } cases[] = {
        {"own city on arrival", true, false, 5, 0, {482, 387, 0, 292, 0, 0, 96}, false},
        {"own city that can be revitalised", true, true, 5, 0, {482, 387, 0, 292, 0, 197, 96}, false},
        {"own city back from trade", true, true, 6, 0, {482, 387, 0, 292, 0, 0, 0}, false},
        {"own city, trade after a won battle", true, true, 6, 2, {482, 387, 0, 0, 0, 0, 0}, false},
        {"own city, trade after a lost battle", true, true, 6, 3, {482, 387, 0, 0, 292, 0, 0}, false},
        {"own city, battle won", true, true, 7, 2, {482, 387, 0, 0, 0, 0, 0}, false},
        {"own city, battle lost", true, true, 7, 3, {482, 387, 0, 0, 292, 0, 96}, false},
        {"own city, battle asked for", true, true, 7, 1, {482, 387, 0, 292, 0, 197, 96}, false},
        {"foreign city on arrival", false, true, 5, 0, {0, 482, 387, 0, 0, 0, 96}, false},
        {"foreign city back from trade", false, false, 6, 0, {0, 482, 0, 0, 0, 0, 0}, false},
        {"foreign city, battle won", false, false, 7, 2, {0, 0, 0, 0, 0, 0, 0}, false},
        {"foreign city, battle lost", false, false, 7, 3, {0, 0, 0, 0, 482, 0, 96}, true},
        {"foreign city, battle asked for", false, false, 7, 1, {0, 0, 482, 0, 0, 0, 96}, false},
    };
    for (const auto& c : cases) {
        CityDialogRules::Context context;
        context.ownCity = c.own;
        context.canRevitalise = c.revitalise;
        context.sceneCode = c.scene;
        context.battleStatus = c.status;
        const CityDialogRules::Plan plan = CityDialogRules::plan(context);
        EXPECT_EQ(shown(plan), c.buttons) << c.what;
        EXPECT_EQ(plan.deckBlinks, c.blinks) << c.what;
        // The crest depends on ownership alone, whatever the scene or the battle's outcome.
        EXPECT_EQ(plan.ownCrest, c.own) << c.what;
    }
}

TEST(CityDialogRulesTest, TheTradeButtonShowsTheDemandExceptWhileTrading) {
    CityDialogRules::Context context;
    context.wantsSpecialties = true;
    EXPECT_TRUE(CityDialogRules::plan(context).tradeWanted);
    // The demand is still set here, so the trade scene by itself must suppress the mark.
    context.sceneCode = 6;
    EXPECT_FALSE(CityDialogRules::plan(context).tradeWanted);
    // Leaves the trade scene before clearing the demand, so the false result can only come from
    // the demand.
    context.sceneCode = 7;
    context.wantsSpecialties = false;
    EXPECT_FALSE(CityDialogRules::plan(context).tradeWanted);
}

TEST(CityDialogRulesTest, GradeAndElementTexts) {
    EXPECT_EQ(CityDialogRules::gradeText(210), "初级城");
    EXPECT_EQ(CityDialogRules::gradeText(250), "主城");
    // Codes match exactly: 215 lies between two grades and 10 below them, and both give an empty
    // text. Elements do the same with 0 and 60.
    EXPECT_EQ(CityDialogRules::gradeText(215), "");
    EXPECT_EQ(CityDialogRules::gradeText(10), "");
    EXPECT_EQ(CityDialogRules::elementName(40), "火");
    EXPECT_EQ(CityDialogRules::elementEffect(50), "(30％概率矿场双份收成)");
    EXPECT_EQ(CityDialogRules::elementName(0), "");
    EXPECT_EQ(CityDialogRules::elementEffect(60), "");
}

// With the flag false the choice has no effect and the kind is "20". With it true, choice 2 gives
// "60", while 1 and 3 give "30".
TEST(CityBattleEntryTest, TheAttackKindFollowsTheCityAndTheChoice) {
    EXPECT_EQ(CityBattleEntry::attackType(false, 3), "20");
    EXPECT_EQ(CityBattleEntry::attackType(false, 2), "20");
    EXPECT_EQ(CityBattleEntry::attackType(true, 1), "30");
    EXPECT_EQ(CityBattleEntry::attackType(true, 2), "60");
    EXPECT_EQ(CityBattleEntry::attackType(true, 3), "30");
}

TEST(CityBattleEntryTest, TheReplyBecomesACityBattleSetUp) {
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(
        R"({"res": 0, "cards": [{"baseId": 4, "level": 3, "hierarchy": 0}], "level": 12, "nickname": "守将",
            "remainBlood": 800, "other": 1})"));
    eng::RefPtr<eng::Dictionary> setup(CityBattleEntry::setupFrom(reply.get()));
    ASSERT_NE(setup, nullptr);
    // Compares the arrays by identity: the set-up refers to the reply's own cards instead of a
    // copy.
    EXPECT_EQ(setup->get<eng::Array>("cards"), reply->get<eng::Array>("cards"));
    EXPECT_EQ(setup->intForKey("level"), 12);
    // The reply carries no type; the conversion supplies this one itself.
    EXPECT_EQ(setup->intForKey("type"), 60);
    EXPECT_EQ(setup->stringForKey("nickname"), "守将");
    EXPECT_EQ(setup->intForKey("remainBlood"), 800);
    // Optional fields are taken over by name: one the reply lacks stays absent, and an unknown one
    // is dropped.
    EXPECT_FALSE(setup->hasKey("head"));
    EXPECT_FALSE(setup->hasKey("other"));

    // Without cards there is no battle to set up, so the result is null even though a level is
    // present.
    eng::RefPtr<eng::Dictionary> none(testkit::parseObject(R"({"res": 0, "level": 12})"));
    EXPECT_EQ(CityBattleEntry::setupFrom(none.get()), nullptr);
    EXPECT_EQ(CityBattleEntry::setupFrom(nullptr), nullptr);
}

TEST(CityBattleEntryTest, TheFightAgainTellsTheItemsNeededOwnedAndToBuy) {
    // The wanted goods_id 170 comes second, so taking the first offer would give the wrong price.
    // Unit 1 is priced in gold, unit 2 in copper.
    eng::RefPtr<eng::Array> goldMall(testkit::parseArray(R"([{"goods_id": 10, "price": 5, "unit": 1},
                                                             {"goods_id": 170, "price": 20, "unit": 1}])"));
    eng::RefPtr<eng::Array> copperMall(testkit::parseArray(R"([{"goods_id": 170, "price": 300, "unit": 2}])"));
    eng::RefPtr<eng::Array> one(testkit::parseArray(R"([{"baseId": 30, "quantity": 9}, {"baseId": 170, "quantity": 1}])"));
    eng::RefPtr<eng::Array> five(testkit::parseArray(R"([{"baseId": 170, "quantity": 5}])"));
    eng::RefPtr<eng::Array> none(testkit::parseArray(R"([{"baseId": 30, "quantity": 9}])"));
    const struct {
        const char* what;
        // Counts the uses already made, so 2 announces the third use, which costs 3 items.
        int useTimes;
        const eng::Array* mall;
        const eng::Array* owned;
        const char* text;
        bool buys;
    } cases[] = {
        {"third use, one owned, 20 gold each", 2, goldMall.get(), one.get(),
         "此次战斗第3次使用醒酒毡,需消耗3个\n当前拥有1个醒酒毡,需额外40元宝", true},
        {"first use, none owned, copper price", 0, copperMall.get(), none.get(),
         "此次战斗第1次使用醒酒毡,需消耗1个\n当前没有醒酒毡,需额外300铜钱", true},
        {"enough owned", 1, goldMall.get(), five.get(), "此次战斗第2次使用醒酒毡,需消耗2个\n当前拥有5个醒酒毡", false},
        {"no mall offer", 0, nullptr, nullptr, "此次战斗第1次使用醒酒毡,需消耗1个\n当前没有醒酒毡,需额外0", true},
    };
    for (const auto& c : cases) {
        // In the first case 3 are needed and 1 is owned, so 2 x 20 = 40 gold. Without a mall the
        // purchase is still flagged, but the price is 0 and no currency is named.
        const CityBattleEntry::Offer offer = CityBattleEntry::offer(c.useTimes, c.mall, c.owned);
        EXPECT_EQ(offer.text, c.text) << c.what;
        EXPECT_EQ(offer.needsItemPurchase, c.buys) << c.what;
    }
    // The copper test counts 5000 a missing item whatever the mall says: (2 - 1 + 1) x 5000.
    EXPECT_FALSE(CityBattleEntry::copperEnough(2, 1, 9999));
    EXPECT_TRUE(CityBattleEntry::copperEnough(2, 1, 10000));
    // Only baseId 170 counts, so the 9 items of baseId 30 in the same list are left out. A null
    // list counts as none.
    EXPECT_EQ(CityBattleEntry::ownedItems(one.get()), 1);
    EXPECT_EQ(CityBattleEntry::ownedItems(nullptr), 0);
}

}  // namespace
