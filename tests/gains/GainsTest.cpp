// The gain operations: wallet floors, treasures and souls, card rises with their records, and
// the player's level-up from one large experience gain.
#include <climits>

#include "Frame/CardLevelUp.h"
#include "Frame/PlayerLevelUp.h"
#include "Frame/PlayerStock.h"
#include "GainsFixture.h"
#include "engine/core/HasText.h"
#include "engine/ui/LabelTTF.h"

using gainstest::GainsFixture;
using gainstest::parseObject;

namespace {

// Adds two helpers to the shared fixture: one looks up an entry in the player's treasure list, the
// other plants a card without going through the gain code. The tests then call the listener and
// read the player's fields, or the record it returns, to see what changed.
class GainsTest : public GainsFixture {
protected:
    // Walks the list and returns the first entry with this baseId, or null when there is none.
    // Elements that are not dictionaries are skipped by the cast. The pointer is borrowed from the
    // list, so look it up again after a call that may remove the entry.
    static eng::Dictionary* treasure(int baseId) {
        for (const auto& item : *player()->userTreasures) {
            auto* entry = dynamic_cast<eng::Dictionary*>(item.get());
            if (entry && entry->intForKey("baseId") == baseId) return entry;
        }
        return nullptr;
    }
    // Appends a card with fixed experience 120 and no souls, so a test can tell kept experience
    // from a newly written one. setDouble takes the value first and the key second.
    static void ownCard(int baseId, int level, int hierarchy = 0) {
        eng::Dictionary* card = eng::Dictionary::create();
        card->setDouble(baseId, "baseId");
        card->setDouble(level, "level");
        card->setDouble(120, "experience");
        card->setDouble(hierarchy, "hierarchy");
        card->setDouble(0, "soul");
        // The list is created on first use, which lets a test drop all cards with reset() and
        // start again.
        if (!player()->cards) player()->cards.reset(eng::Array::create());
        player()->cards->addObject(card);
    }
};

TEST_F(GainsTest, GoldAndCopperNeverFallBelowZero) {
    player()->gold = 30;
    // 30 - 50 would be -20; the wallet stops at 0.
    listener()->gainGold(-50);
    EXPECT_EQ(player()->gold, 0);
    player()->copper = 100;
    listener()->gainCopper(-30);
    EXPECT_EQ(player()->copper, 70);
    // The sum would be 2147484000, which is 353 beyond what an int holds, so the result is the
    // bound itself.
    EXPECT_EQ(PlayerStock::addClamped(2147483000, 1000), 2147483647);
}

TEST_F(GainsTest, TreasuresSoulsAndTheirUse) {
    // Id 820 lands in universalSouls, not in the treasure list, and the second gain joins the same
    // entry: 2 + 1 = 3.
    listener()->gainProps(820, 2);
    listener()->gainProps(820, 1);
    ASSERT_TRUE(player()->universalSouls);
    EXPECT_EQ(player()->universalSouls->at<eng::Dictionary>(0)->intForKey("quantity"), 3);
    listener()->gainProps(70, 1);
    ASSERT_NE(treasure(70), nullptr);
    EXPECT_EQ(treasure(70)->intForKey("quantity"), 1);
    EXPECT_EQ(listener()->useProps(70, 1), 1);
    EXPECT_EQ(treasure(70), nullptr);  // quantity 1: the entry goes
    listener()->gainProps(70, 3);
    EXPECT_EQ(listener()->useProps(70, 1), 1);
    EXPECT_EQ(treasure(70)->intForKey("quantity"), 2);
    EXPECT_EQ(listener()->useProps(820, 1), 0);  // souls are not used up here
    // An id the player does not hold gives 0, the same answer as for souls.
    EXPECT_EQ(listener()->useProps(99, 1), 0);
    // A count far beyond the game's (a reply's) holds the quantity at the integer's bound.
    listener()->gainProps(70, 2147483647);
    // 2 were left, so a plain addition of the largest int would overflow.
    EXPECT_EQ(treasure(70)->intForKey("quantity"), 2147483647);
}

TEST_F(GainsTest, ElementsGoodsAndCardSouls) {
    listener()->gainEle(3, 5);
    // 9 is no element: water keeps exactly the 5 from the call before, and the other four stay at
    // 0.
    listener()->gainEle(9, 5);
    EXPECT_EQ(player()->waterEle, 5);
    EXPECT_EQ(player()->goldEle + player()->woodEle + player()->fireEle + player()->earthEle, 0);
    listener()->gainGoods(44);
    EXPECT_EQ(eng::readInt(player()->specials->objectAtIndex(0)), 44);
    ownCard(7, 1);
    // The soul's id is the card's baseId plus 1000, so 1007 feeds card 7.
    listener()->gainCardSoul(1007, 4);
    listener()->gainCardSoul(1008, 4);  // not owned: nothing
    EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("soul"), 4);
}

// Figures far outside the game's, as a reply may carry them: stocks stay within 0..INT_MAX
// like the wallet, souls at the integer's bounds.
TEST_F(GainsTest, ElementStocksAndSoulsStayWithinTheIntegersRange) {
    player()->fireEle = 5;
    listener()->gainEle(4, 2147483647);
    EXPECT_EQ(player()->fireEle, 2147483647);
    listener()->gainEle(4, 1);
    EXPECT_EQ(player()->fireEle, 2147483647);
    player()->woodEle = 3;
    listener()->gainEle(2, -10);  // an upgrade spending more than is held
    EXPECT_EQ(player()->woodEle, 0);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // Its negation does not fit either, so code that flips the sign of an amount must not do so in
    // int.
    listener()->gainEle(2, -2147483647 - 1);
    EXPECT_EQ(player()->woodEle, 0);
    ownCard(7, 1);
    listener()->gainCardSoul(1007, 2147483647);
    listener()->gainCardSoul(1007, 5);
    EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("soul"), 2147483647);
}

TEST_F(GainsTest, ANewCardGoesToTheFront) {
    ownCard(7, 3);
    // Gaining a card not yet owned with level -1 gives no record. Card 9 goes in before card 7 and
    // starts at level 0, not -1.
    EXPECT_EQ(listener()->gainCard(9, -1, -1), nullptr);
    auto* front = player()->cards->at<eng::Dictionary>(0);
    EXPECT_EQ(front->intForKey("baseId"), 9);
    EXPECT_EQ(front->intForKey("level"), 0);
    EXPECT_EQ(front->intForKey("joinSerial"), 0);
}

TEST_F(GainsTest, CardRisesUnlockTheirSkills) {
    cardGlobal_array = dynamic_cast<eng::Array*>(eng::json::parse(
        R"([{"id": 7, "attack": 100, "hp": 200, "star": 3, "five_skill": 501, "ten_skill": 1001},
            {"id": 8, "attack": 100, "hp": 200, "star": 2, "five_skill": 0, "ten_skill": 0}])"));
    struct Case {
        int from, to;
        std::vector<int> skills;
    };
    // A skill unlocks when the rise crosses its level: the old level is below 5 or 10 and the new
    // one reaches it. 4 to 6 crosses 5; 5 to 6 crosses neither and yields a single 0; 3 to 12
    // crosses both, the lower skill first.
    const Case cases[] = {{4, 6, {501}}, {5, 6, {0}}, {8, 10, {1001}}, {3, 12, {501, 1001}}};
    for (const Case& c : cases) {
        // Each case needs a list with one card only, since the level is read back at index 0.
        player()->cards.reset();
        ownCard(7, c.from, 1);
        eng::Dictionary* record = listener()->gainCard(7, c.to, -1);
        ASSERT_NE(record, nullptr) << c.from << "->" << c.to;
        EXPECT_EQ(record->stringForKey("oldLv"), std::to_string(c.from));
        EXPECT_EQ(record->stringForKey("newLv"), std::to_string(c.to));
        EXPECT_EQ(record->stringForKey("exp"), "120");  // the card's own when -1 is given
        // The new figures use the target level and the old ones the starting level, both with the
        // card's hierarchy of 1.
        EXPECT_EQ(record->stringForKey("newAtt"), std::to_string(backCardAtt(100, c.to, 1)));
        EXPECT_EQ(record->stringForKey("oldHp"), std::to_string(backCardHp(200, c.from, 1)));
        auto* skills = record->get<eng::Array>("jiNeng");
        // The count must match before the loop, which indexes the record's list by the expected
        // length.
        ASSERT_EQ(skills->count(), c.skills.size());
        for (std::size_t i = 0; i < c.skills.size(); ++i) EXPECT_EQ(eng::readInt(skills->objectAtIndex(i)), c.skills[i]);
        EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("level"), c.to);
    }
    // Not higher: no record, the level is still written.
    EXPECT_EQ(listener()->gainCard(7, 2, 55), nullptr);
    // The last case left the card at 12, so this is a real drop to 2.
    EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("level"), 2);
    EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("experience"), 55);
    EXPECT_EQ(listener()->gainCard(99, 6, 0), nullptr);  // not owned
}

TEST_F(GainsTest, AThreeStarCardAboveLevelFourMarksGuidedTaskEleven) {
    cardGlobal_array = dynamic_cast<eng::Array*>(eng::json::parse(R"([{"id": 7, "star": 3}])"));
    player()->taskStatus = dynamic_cast<eng::Array*>(eng::json::parse("[0,0,0,0,0,0,0,0,0,0,0,0]"));
    ownCard(7, 4);
    // Task eleven sits at index 10. Rising from 4 to 5 with star 3 turns its 0 into 1.
    listener()->gainCard(7, 5, -1);
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(10)), 1);
    player()->taskStatus->replaceObjectAtIndex(10, eng::Double::create(2));  // claimed stays claimed
    listener()->gainCard(7, 6, -1);
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(10)), 2);
}

TEST_F(GainsTest, ACardMissingFromTheTableGetsZeroValuesAndNoStarCheck) {
    // The fixture has cleared the card table, so card 42 has no row to read attack, hp, skills or
    // star from.
    player()->taskStatus = dynamic_cast<eng::Array*>(eng::json::parse("[0,0,0,0,0,0,0,0,0,0,0,0]"));
    ownCard(42, 1);
    eng::Dictionary* record = listener()->gainCard(42, 8, 10);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->stringForKey("newAtt"), "0");
    EXPECT_EQ(record->stringForKey("newHp"), "0");
    EXPECT_EQ(record->get<eng::Array>("jiNeng")->count(), 1u);
    // Level 8 would be high enough, but without a row there is no star to qualify.
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(10)), 0);
}

TEST_F(GainsTest, OneLargeExperienceGainRaisesSeveralLevelsInOneRecord) {
    player()->level = 3;
    // Life and caps are set to their level 3 values first, so that the record's old figures agree
    // with the level.
    player()->life = backBlood(3);
    player()->cardCaps = backCardCaps(3);
    player()->goodsCaps = backGoodsCaps(3);
    player()->expRate = 100;
    eng::RefPtr<eng::Dictionary> rewards(parseObject(R"({"addedGuExp": 5000})"));
    eng::Dictionary* record = listener()->gainExp(40, 12, 900, rewards.get());
    EXPECT_EQ(record->stringForKey("oldlv"), "3");
    EXPECT_EQ(record->stringForKey("lv"), "12");
    EXPECT_EQ(record->stringForKey("oldLife"), "140");
    EXPECT_EQ(record->stringForKey("newLife"), "320");
    EXPECT_EQ(record->stringForKey("oldCardCaps"), "21");
    EXPECT_EQ(record->stringForKey("newCardCaps"), "26");
    EXPECT_EQ(record->stringForKey("oldGoodsCaps"), "11");
    EXPECT_EQ(record->stringForKey("newGoodsCaps"), "14");
    EXPECT_EQ(record->stringForKey("oldVigorCaps"), "50");
    EXPECT_EQ(record->stringForKey("newVigorCaps"), "52");
    EXPECT_EQ(record->stringForKey("oldMagic"), "3");
    EXPECT_EQ(record->stringForKey("newMagic"), "4");
    // The record carries the very object passed in, not a copy.
    EXPECT_EQ(record->get<eng::Dictionary>("getDic"), rewards.get());
    EXPECT_EQ(player()->level, 12);
    EXPECT_EQ(player()->life, 320);
    EXPECT_EQ(player()->experience, 40);
    EXPECT_EQ(player()->expRate, 900);

    // The same level again: an empty record, only the experience moves; a rate of -1 is kept.
    EXPECT_TRUE(listener()->gainExp(80, 12, -1, nullptr)->empty());
    // The experience given is the new total, not an amount to add: 80 replaces 40 and does not
    // make 120.
    EXPECT_EQ(player()->experience, 80);
    EXPECT_EQ(player()->expRate, 900);
}

TEST_F(GainsTest, TheHudFollowsVigourAndExperience) {
    eng::RefPtr<eng::Node> hudNode(eng::Node::create());
    eng::RefPtr<eng::LabelTTF> vigour(eng::LabelTTF::create("", "Arial", 20));
    eng::RefPtr<eng::LabelTTF> exp(eng::LabelTTF::create("", "Arial", 20));
    eng::RefPtr<eng::LabelTTF> level(eng::LabelTTF::create("", "Arial", 20));
    listener()->registry.mainInterface = reinterpret_cast<MainInterface*>(hudNode.get());  // only compared
    // The lambda holds the labels by reference, so it may be called only while this test's locals
    // live.
    listener()->links.hudGauges = [&](MainInterface*) {
        HudGauges g;
        g.vigourLabel = vigour.get();
        g.experienceLabel = exp.get();
        g.levelLabel = level.get();
        return g;
    };
    player()->level = 5;  // cap 51
    player()->dices = 10;
    listener()->gainDices(3);
    EXPECT_EQ(vigour->getString(), "13/51");
    // The vigour stays at 13, yet its label must be redrawn too, because the level also sets the
    // cap shown after the slash.
    listener()->gainExp(7, 10, 200, nullptr);
    EXPECT_EQ(exp->getString(), "7/200");
    EXPECT_EQ(level->getString(), "10");
    EXPECT_EQ(vigour->getString(), "13/52");  // the new cap after the rise

    listener()->registry.mainInterface = nullptr;  // the HUD has gone: nothing is touched
    listener()->gainDices(1);
    EXPECT_EQ(vigour->getString(), "13/52");
}

TEST_F(GainsTest, VigourAndElementsFarOutsideTheGameStopAtTheIntegersBound) {
    player()->dices = 30;
    player()->woodEle = 5;
    // 30 plus the largest int would overflow. The vigour cap does not limit this gain; only the
    // integer's bound does.
    listener()->gainDices(INT_MAX);
    EXPECT_EQ(player()->dices, INT_MAX);
    listener()->gainDices(-5);
    EXPECT_EQ(player()->dices, INT_MAX - 5);
    PlayerStock(*player()).gainEle(2, INT_MAX);
    EXPECT_EQ(player()->woodEle, INT_MAX);
    // The 5 held at first were absorbed at the bound, so taking the same amount back leaves 0, not
    // 5.
    PlayerStock(*player()).gainEle(2, -INT_MAX);
    EXPECT_EQ(player()->woodEle, 0);
}

}  // namespace
