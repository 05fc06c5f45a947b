/*
 * Opens the card detail popup through the listener's link and checks skill locks, the grade badge,
 * the pages, the skill bubble and the combination panel. SetUp writes the combination table before
 * a popup can ask for it; each test then gives the player cards, opens a popup and searches its
 * nodes for pictures and texts. Locks and badge follow the level and hierarchy passed to the link,
 * while the combination marks follow the cards owned and the deck.
 */
#include <gtest/gtest.h>

#include "Cards/CardComb.h"
#include "Cards/CardDetailLayer.h"
#include "Cards/CardPackageLayer.h"
#include "Frame/DataTableLoader.h"
#include "Frame/TableCipher.h"
#include "Other/BYGraySprite.h"
#include "cards/ScreenFixture.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using cardstest::kSixCards;

const char* const kCombinations = R"([
  {"explain": "金系同阵", "comb": [{"cardName": "金甲卫", "id": "101"}, {"cardName": "白虎将", "id": "102"},
                                   {"cardName": "庚金剑客", "id": "103"}]}
])";

class CardDetailTest : public cardstest::ScreenFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the rest uses what the fixture provides.
        ScreenFixture::SetUp();
        std::string table = kCombinations;
        // The text is scrambled in place and has to be in that form before it is written as a
        // resource.
        TableCipher().scramble(table);
        dirs.writeResource(DataTableFiles::kCardCombinations, table);
    }
    CardDetailLayer* open(int id, int level, int hierarchy) {
        // Level and hierarchy are arguments of their own, so a test can show card 101 at level 10
        // whatever level the player's copy has. The result is null if the link returns another
        // kind of node.
        eng::Node* popup = listener()->links.cardDetail(id, level, hierarchy);
        scene->addChild(popup);
        return dynamic_cast<CardDetailLayer*>(popup);
    }
    static eng::MenuItemSprite* skillIcon(CardDetailLayer* popup, int place) {
        for (eng::Node* n : testkit::findNodes(popup, [&](eng::Node* node) {
                 // Image buttons pass the first cast as well and may share a small tag with a
                 // skill place, so they are ruled out explicitly.
                 return node->getTag() == place && dynamic_cast<eng::MenuItemSprite*>(node) &&
                        !dynamic_cast<eng::MenuItemImage*>(node);
             }))
            return dynamic_cast<eng::MenuItemSprite*>(n);
        return nullptr;
    }
    static bool shows(eng::Node* root, const std::string& picture) {
        return !testkit::findByFrameName(root, picture).empty();
    }
};
}  // namespace

TEST_F(CardDetailTest, SkillLocksAtLevelsZeroFiveAndTen) {
    givePlayer(kSixCards);
    struct Case { int level; std::size_t grey; bool lock5, lock10; };
    // The limits are inclusive: level 5 already opens the second skill and level 10 the third. At
    // level 0 two icons are locked, which makes 2 * 2 = 4 grey sprites.
    const Case cases[] = {{0, 2, true, true}, {5, 1, false, true}, {10, 0, false, false}};
    for (const Case& c : cases) {
        CardDetailLayer* popup = open(101, c.level, 0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->page(), CardDetailLayer::kSkillPage) << c.level;  // it opens on the skills
        // Each locked icon is grey in both its pictures.
        EXPECT_EQ(testkit::findOfType<BYGraySprite>(popup).size(), 2 * c.grey) << c.level;
        EXPECT_EQ(shows(popup, "InterfaceUI/CardDetailed/SkillInfo/lock5.png"), c.lock5) << c.level;
        EXPECT_EQ(shows(popup, "InterfaceUI/CardDetailed/SkillInfo/lock10.png"), c.lock10) << c.level;
        ASSERT_NE(skillIcon(popup, 3), nullptr);
        EXPECT_FALSE(testkit::findByText(popup, std::to_string(c.level)).empty());
        popup->closeLayer(nullptr);
    }
}

TEST_F(CardDetailTest, BadgeFamilyAndThePagesAndTheBubble) {
    givePlayer(kSixCards);
    // Hierarchy 0 has no badge at all, not a badge numbered 0; hierarchy 3 below shows the picture
    // ending in 3.
    CardDetailLayer* plain = open(305, 1, 0);
    EXPECT_FALSE(shows(plain, "InterfaceUI/UpLevelPic/Shui0.png"));
    plain->closeLayer(nullptr);

    CardDetailLayer* popup = open(305, 12, 3);
    EXPECT_TRUE(shows(popup, "InterfaceUI/UpLevelPic/Shui3.png"));
    // A second skill icon closes the bubble instead of switching it.
    popup->showSkillLayer(skillIcon(popup, 1));
    EXPECT_EQ(popup->shownSkill(), 1);
    EXPECT_FALSE(testkit::findByText(popup, "回春").empty());
    // Afterwards no skill is shown, so the second skill needs one more tap to appear.
    popup->showSkillLayer(skillIcon(popup, 2));
    EXPECT_EQ(popup->shownSkill(), 0);
    popup->onClickInfo(nullptr);
    EXPECT_EQ(popup->page(), CardDetailLayer::kDescriptionPage);
    EXPECT_TRUE(shows(popup, "InterfaceUI/CardDetailed/SkillInfo/infoTitle.png"));
}

TEST_F(CardDetailTest, GroupZeroHasNoCombinationButtonAndAMissingCardShowsNothing) {
    givePlayer(kSixCards);
    EXPECT_FALSE(shows(open(402, 1, 0), "InterfaceUI/CardDetailed/embattleBt1.png"));
    EXPECT_TRUE(shows(open(101, 1, 0), "InterfaceUI/CardDetailed/embattleBt1.png"));
    // Card 999 is unknown, yet a popup still comes back. It has neither skill icons nor a
    // combination button.
    CardDetailLayer* missing = open(999, 3, 0);
    EXPECT_FALSE(shows(missing, "InterfaceUI/CardDetailed/embattleBt1.png"));
    EXPECT_EQ(skillIcon(missing, 1), nullptr);
}

TEST_F(CardDetailTest, CombinationMarksOwnedMembersOfTheDeck) {
    // The player owns 101 and 102; 102 stands in the current deck, 103 is not owned.
    givePlayer(kSixCards, "[[102,103],[],[],[],[]]", 1);
    CardDetailLayer* popup = open(101, 1, 0);
    popup->selectCombMenu(nullptr);
    auto combs = testkit::findByClass(popup, "CardComb");
    ASSERT_EQ(combs.size(), 1u);
    auto* comb = dynamic_cast<CardComb*>(combs[0]);
    EXPECT_FALSE(testkit::findByText(comb, "\t金系同阵").empty());
    // Grey depends on ownership alone: 101 and 102 are owned, so only 103 is grey.
    EXPECT_EQ(testkit::findOfType<BYGraySprite>(comb).size(), 1u);  // 103
    // The mark needs a card that is both in the deck and owned. Card 102 is; 103 is in the deck
    // but not owned, and 101 is owned but not in the deck.
    EXPECT_EQ(testkit::findByFrameName(comb, "InterfaceUI/ControlPic/cardEditCion.png").size(), 1u);
    comb->closeMy(nullptr);

    // While the deck editor is open, its edited deck counts.
    CardPackageLayer* editor = openEditor();
    // This adds 101 to the edited deck without saving it. The panel created next marks 101 and
    // 102, which shows that it reads the editor's deck and not the stored one.
    deckButton(editor->chooser(), 101)->activate();
    CardComb* edited = CardComb::create(10);
    scene->addChild(edited);
    EXPECT_EQ(testkit::findByFrameName(edited, "InterfaceUI/ControlPic/cardEditCion.png").size(), 2u);
}

TEST_F(CardDetailTest, AGroupWithoutEntryShowsAnEmptyPanel) {
    givePlayer(kSixCards);
    // Without an entry for the group the panel is still created: it keeps its background and adds
    // no text, so callers get a usable node.
    CardComb* comb = CardComb::create(110);
    scene->addChild(comb);
    EXPECT_FALSE(comb->combination().found);
    EXPECT_TRUE(testkit::findByClass(comb, "LabelTTF").empty());
    EXPECT_TRUE(shows(comb, "InterfaceUI/CardDetailed/Comb/CombBg.png"));
}
