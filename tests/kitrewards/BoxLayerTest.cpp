// The reward icon cell: pictures and counts by kind, the new-card badge, the rare frame, the
// soul advance mark and the card cell's tap.
#include "Frame/GlobalHelpers.h"
#include "Other/BoxLayer.h"
#include "RewardsFixture.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "support/SceneQuery.h"

using testkit::findByFrameName;

namespace {

const char* const kRareFrame = "InterfaceUI/ControlPic/PropsBoxSpecial.png";
const char* const kNewBadge = "InterfaceUI/ControlPic/NewCion.png";
const char* const kAdvanceMark = "InterfaceUI/ControlPic/jinJieIcon.png";
const char* const kStar = "InterfaceUI/ControlPic/Stars.png";

// Each test builds cells directly with BoxLayer::create(kind, count, id, rare flag) and inspects
// the node tree, so no popup or gains dictionary is involved.
class BoxLayerTest : public rewardstest::RewardsFixture {
protected:
    // Yields 0 for an absent picture, so presence and absence are checked through the same call.
    static std::size_t count(BoxLayer* cell, const char* picture) { return findByFrameName(cell, picture).size(); }
    // Replaces the whole universal soul list with one entry, so souls from an earlier case never
    // add up. The baseId encodes the star: 3 stars gives 830, 5 stars gives 850.
    static void giveUniversalSouls(int star, int quantity) {
        player()->universalSouls.reset(rewardstest::parseArray(
            "[{\"baseId\": " + std::to_string(800 + 10 * star) + ", \"quantity\": " + std::to_string(quantity) + "}]"));
    }
};

TEST_F(BoxLayerTest, AmountsShowTheirPictureAndNumber) {
    struct Case { int kind, count, id; const char* picture; };
    // Kind 5 picks its picture by id. Id 30 is water, while 77, which is not the id the gains use
    // for earth (50), still shows earth, so earth is the fallback.
    const Case cases[] = {
        {1, 30, 0, "CityInUI/CityInExp0.png"},
        {2, 250000, 0, "CityInUI/CityInCoin0.png"},
        {3, 7, 0, "InterfaceUI/ControlPic/GainGoldIcon.png"},
        {4, 2, 0, "InterfaceUI/ControlPic/VigourIcon.png"},
        {5, 4, 30, "InterfaceUI/ControlPic/WaterIcon.png"},
        {5, 4, 77, "InterfaceUI/ControlPic/EarthIcon.png"},
        {11, 9, 0, "InterfaceUI/ActivityPic/integralPVP.png"},
        {13, 9, 0, "InterfaceUI/ActivityPic/integralZXZ.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        BoxLayer* cell = BoxLayer::create(c.kind, c.count, c.id, true);
        EXPECT_EQ(cell->getContentSize(), eng::Size(120, 120));
        EXPECT_EQ(cell->getAnchorPoint(), eng::Point(0.5f, 0.5f));
        EXPECT_EQ(count(cell, c.picture), 1u);
        EXPECT_EQ(count(cell, "InterfaceUI/ControlPic/PropsBox0.png"), 1u);
        // The expected text goes through the same numConver as the cell, so this line pins the
        // link between count and label, not the number format itself.
        EXPECT_EQ(cell->getCountLabel()->getString(), numConver(c.count));
    }
    // The ten-thousands unit.
    EXPECT_NE(BoxLayer::create(2, 250000, 0, true)->getCountLabel()->getString().find("万"), std::string::npos);
}

TEST_F(BoxLayerTest, SpecialtiesAndTreasures) {
    // For a specialty the count is a marker, not a quantity: the gains pass -1 for a robbed one
    // and 0 for a gained one. The label therefore has to stay empty.
    BoxLayer* known = BoxLayer::create(6, -1, 3, true);
    EXPECT_EQ(count(known, "OtherPic/SpecialtyPic/Specialty3a.png"), 1u);
    EXPECT_EQ(count(known, "OtherPic/SpecialtyNamePic/SpecialtyName3.png"), 1u);
    EXPECT_EQ(known->getCountLabel()->getString(), "");
    EXPECT_EQ(count(BoxLayer::create(6, 0, 99, true), "OtherPic/SpecialtyNamePic/SpecialtyName99.png"), 0u);

    // The expected number of rare frames depends on two things together: the treasure's stars and
    // the flag passed to create. Treasure 95 appears twice to show that the flag alone takes the
    // frame away.
    struct Case { int id; bool rareFrame; std::size_t rare; const char* label; };
    const Case cases[] = {
        {70, true, 0, "2"},   // two stars: plain
        {90, true, 1, "2"},   // "star" 0: rare
        {95, true, 1, "2"},   // four stars: rare
        {95, false, 0, "2"},  // the board map's cells have no rare frame
        {44, true, 0, ""},    // not in the table: picture only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BoxLayer* cell = BoxLayer::create(7, 2, c.id, c.rareFrame);
        EXPECT_EQ(count(cell, ("OtherPic/PropPic/Prop" + std::to_string(c.id) + ".png").c_str()), 1u);
        EXPECT_EQ(count(cell, kRareFrame), c.rare);
        EXPECT_EQ(cell->getCountLabel()->getString(), c.label);
    }
}

TEST_F(BoxLayerTest, CardsShowStarsBadgeAndRareFrame) {
    // Count 0 marks a new card and gives the badge; count 1 marks an owned one, as the second cell
    // below shows.
    BoxLayer* fresh = BoxLayer::create(8, 0, 12, true);
    EXPECT_EQ(count(fresh, "OtherPic/CardsHeadPic/h12.pvr.ccz"), 1u);
    EXPECT_EQ(count(fresh, kStar), 5u);
    EXPECT_EQ(count(fresh, kNewBadge), 1u);
    EXPECT_EQ(count(fresh, kRareFrame), 1u);
    EXPECT_EQ(count(fresh, "InterfaceUI/ControlPic/PropsBox0.png"), 0u);
    // The one label found is the count label, so an empty string there means that the cell shows
    // no text at all. A separate name label would make this two.
    ASSERT_EQ(testkit::findByClass(fresh, "LabelTTF").size(), 1u);
    EXPECT_EQ(fresh->getCountLabel()->getString(), "");  // a card shows no count or name

    BoxLayer* owned = BoxLayer::create(8, 1, 12, false);
    EXPECT_EQ(count(owned, kNewBadge), 0u);
    EXPECT_EQ(count(owned, kStar), 5u);
    EXPECT_EQ(count(owned, kRareFrame), 0u);
    EXPECT_EQ(count(BoxLayer::create(8, 1, 11, true), kRareFrame), 0u);  // three stars
    EXPECT_EQ(count(BoxLayer::create(8, 1, 77, true), kStar), 0u);       // not in the table
}

TEST_F(BoxLayerTest, SoulAdvanceMark) {
    // A hierarchy of -1 means the player does not own the card. The soul id is the card id plus
    // 1000, so 1012 belongs to card 12.
    struct Case { const char* name; int soulId; int universal; int ownSouls; int hierarchy; bool mark; };
    // The counted souls are the universal ones of the card's star plus the card's own: 40 + 60 =
    // 100 reaches the mark at hierarchy 2, 40 + 59 = 99 does not. Hierarchy 5 gets no mark even
    // with 1000 souls.
    const Case cases[] = {
        {"not owned, 20 universal souls obtain it", 1012, 20, 0, -1, true},
        {"not owned, 19 are not enough", 1012, 19, 0, -1, false},
        {"hierarchy 2 from 100 counted souls", 1011, 40, 60, 2, true},
        {"hierarchy 2 at 99", 1011, 40, 59, 2, false},
        {"hierarchy 1 at 50", 1011, 0, 50, 1, true},
        {"hierarchy 4 at 300", 1011, 100, 200, 4, true},
        {"hierarchy 5 never", 1011, 100, 900, 5, false},
        {"card missing from the table counts as one star", 1077, 20, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player per case, because the hierarchy and souls written below would otherwise
        // stay on the card for the next one.
        givePlayer();
        const int cardId = c.soulId - 1000;
        // Repeats the stars of the card table. Card 77 is missing there and falls to 1, so its
        // universal souls are filed under 810.
        const int star = cardId == 11 ? 3 : cardId == 12 ? 5 : 1;
        giveUniversalSouls(star, c.universal);
        if (c.hierarchy >= 0) {
            eng::Dictionary* card = ownedCard(cardId);
            card->setDouble(c.hierarchy, "hierarchy");
            card->setDouble(c.ownSouls, "soul");
        }
        BoxLayer* cell = BoxLayer::create(9, 3, c.soulId, true);
        EXPECT_EQ(count(cell, "InterfaceUI/UpLevelPic/SoulIcon.png"), 1u);
        EXPECT_EQ(cell->getCountLabel()->getString(), "3");
        const auto marks = findByFrameName(cell, kAdvanceMark);
        // Has to stop the test on a mismatch, since marks[0] is read below.
        ASSERT_EQ(marks.size(), c.mark ? 1u : 0u);
        if (!c.mark) continue;
        // On the head's upper-right corner (a 64 x 64 stand-in picture at scale 0.7 at (64, 65)).
        EXPECT_EQ(marks[0]->getAnchorPoint(), eng::Point(1, 1));
        // Half of 64 at scale 0.7 is 22.4, which puts the corner at (86.4, 87.4).
        EXPECT_FLOAT_EQ(marks[0]->getPositionX(), 64 + 32 * 0.7f);
        EXPECT_FLOAT_EQ(marks[0]->getPositionY(), 65 + 32 * 0.7f);
    }
    // Both soul kinds look alike; five stars under the rare flag get the rare frame.
    EXPECT_EQ(count(BoxLayer::create(10, 3, 1012, true), kRareFrame), 1u);
    EXPECT_EQ(count(BoxLayer::create(10, 3, 1012, true), kStar), 5u);
}

TEST_F(BoxLayerTest, OnlyACardCellOpensTheCardDetails) {
    // The start values of -1 differ from the expected 0 and 1, so the checks below cannot pass
    // unless the link was really called with those numbers.
    int opened = 0, level = -1, hierarchy = -1;
    // The link stands in for the details screen. It captures this test's locals by reference,
    // which is why it is cleared on the last line.
    MyListener::sharedListener()->links.cardDetail = [&](int cardId, int lv, int hie) -> eng::Node* {
        ++opened;
        EXPECT_EQ(cardId, 12);
        level = lv;
        hierarchy = hie;
        auto* node = eng::Node::create();
        node->setTag(4242);
        return node;
    };
    BoxLayer* card = BoxLayer::create(8, 0, 12, true);
    card->setPosition(100, 100);
    scene->addChild(card);
    BoxLayer* copper = BoxLayer::create(2, 10, 0, true);
    copper->setPosition(300, 300);
    scene->addChild(copper);

    // The copper cell is tapped first, while the counter is still 0, so a wrong opening cannot
    // hide behind the card's own.
    testkit::tapPoint(testkit::worldCentre(copper));
    EXPECT_EQ(opened, 0);
    // A cell's position is its lower-left corner, so this point is (60, 65) inside the card cell.
    testkit::tapPoint(eng::Point(160, 165));  // the card head's centre
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(hierarchy, 1);
    ASSERT_NE(scene->getChildByTag(4242), nullptr);
    // The node returned by the link is added to the running scene, not to the cell, which is why
    // it is looked up by tag on the scene.
    EXPECT_EQ(scene->getChildByTag(4242)->getZOrder(), 10);
    // Calls the handler directly, past the missing tap item, to show that the kind is checked
    // inside the handler too.
    copper->openCardIntroduce(nullptr);  // only logs
    EXPECT_EQ(opened, 1);
    MyListener::sharedListener()->links.cardDetail = nullptr;
}

}  // namespace
