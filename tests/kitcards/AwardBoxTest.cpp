// The award icon and the item detail popup: what a tap opens, icons and their shine, the name
// pictures and descriptions by reward type, and closing the popup.
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "KitCardsFixture.h"
#include "Other/AwardBox.h"
#include "Other/PopDetailLayer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"

using kitcardstest::KitCardsFixture;

class AwardBoxTest : public KitCardsFixture {
protected:
    void SetUp() override {
        KitCardsFixture::SetUp();
        // Registered before a box is built, because the frame picture gives the box the 100 x 100
        // size expected below.
        pictureSize("InterfaceUI/NewActivityPic/act_awardBox.png", 100, 100);
        // Records the arguments in place of opening a real card screen and hands back an empty
        // layer. It captures this, so the link must not outlive the test; the base TearDown
        // replaces all links.
        MyListener::sharedListener()->links.cardDetail = [this](int baseId, int level, int hierarchy) {
            opened.push_back({baseId, level, hierarchy});
            return eng::Layer::create();
        };
    }
    AwardBox* place(AwardBox* box) {
        box->setPosition(200, 200);
        scene->addChild(box);
        return box;
    }
    // Searches the whole scene, so a popup counts wherever the box attached it.
    std::vector<PopDetailLayer*> details() { return testkit::findOfType<PopDetailLayer>(scene); }

    std::vector<std::vector<int>> opened;
};

TEST_F(AwardBoxTest, SpecificCardOpensTheCardDetailAndOthersTheItemDetail) {
    // Type 40 with a real card id goes through the cardDetail link. With id 0 the same type means
    // a random card, whose star is the fourth argument, and the item popup opens.
    place(AwardBox::createBox(40, 150, 1, 0, 0));
    tap(200, 200);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<int>{150, 0, 0}));
    EXPECT_TRUE(details().empty());

    // Removes the first box and whatever its tap opened, so the second tap can only meet the new
    // box.
    scene->removeAllChildren();
    place(AwardBox::createBox(40, 0, 1, 3, 0));  // a random three-star card
    tap(200, 200);
    // Still the one call from the first half: a random card does not use the link.
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(details().size(), 1u);
    PopDetailLayer* detail = details().front();
    EXPECT_EQ(detail->getZOrder(), 1);
    EXPECT_EQ(testkit::findByFrameName(detail, "OtherPic/OtherNamePic/star3.png").size(), 1u);
    EXPECT_EQ(testkit::findByText(detail, "可随机获得3星卡牌").size(), 1u);
}

TEST_F(AwardBoxTest, BoxFromADictionaryShowsItsQuantityIconAndShine) {
    eng::Dictionary* reward = eng::Dictionary::create();
    reward->setDouble(60, "type");
    reward->setDouble(110, "realId");
    reward->setDouble(12000, "quantity");
    reward->setDouble(0, "paramInt");
    // Wider than tall on purpose: fitting by width gives 75 / 150 = 0.5, while fitting by height
    // would give 75 / 60 = 1.25.
    pictureSize("OtherPic/PropPic/Prop110.png", 150, 60);
    AwardBox* box = AwardBox::createBox(reward, 7);
    EXPECT_EQ(box->type, 60);
    EXPECT_EQ(box->realId, 110);
    EXPECT_EQ(box->quantity, 12000);
    EXPECT_EQ(box->getContentSize(), eng::Size(100, 100));
    // The expected text comes from numConver itself, so this checks that the box uses that format,
    // not what the format looks like.
    EXPECT_EQ(testkit::findByText(box, numConver(12000)).size(), 1u);
    std::vector<eng::Node*> icons = testkit::findByFrameName(box, "OtherPic/PropPic/Prop110.png");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 0.5f);  // 150 wide into 75 points
    // Frame, icon, shine.
    EXPECT_EQ(testkit::findOfType<eng::Sprite>(box).size(), 3u);

    AwardBox* card = AwardBox::createBox(40, 150, 1, 0, 0);
    ASSERT_EQ(testkit::findByFrameName(card, "OtherPic/CardsHeadPic/h150.pvr.ccz").size(), 1u);
    EXPECT_FLOAT_EQ(testkit::findByFrameName(card, "OtherPic/CardsHeadPic/h150.pvr.ccz")[0]->getScale(), 0.42f);
}

TEST_F(AwardBoxTest, RewardWithoutAPictureShowsOnlyFrameAndQuantity) {
    AwardBox* box = AwardBox::createBox(40, 999, 2, 0, 0);  // a card type the table lacks
    // The full box above has three sprites; here icon and shine are both left out and the frame
    // alone remains.
    EXPECT_EQ(testkit::findOfType<eng::Sprite>(box).size(), 1u);
    EXPECT_EQ(testkit::findByText(box, "2").size(), 1u);
}

TEST_F(AwardBoxTest, NamesAndDescriptionsByType) {
    struct Case {
        int type, realId, paramInt;
        const char* name;
        const char* info;
    };
    // The third number matters for type 40, where it is the star: 5 has a picture and 6 has none.
    // Prop 111 is not in the props table, yet it gets a picture name, because that is built from
    // the id while the description needs the table row. Descriptions of types 60 and 70 are the
    // table text with a tab in front. Unknown types such as 80 give two empty strings.
    const Case cases[] = {
        {10, 0, 0, "OtherPic/OtherNamePic/goldName.png", "元宝"},
        {20, 0, 0, "OtherPic/OtherNamePic/coinName.png", "铜钱"},
        {30, 0, 0, "OtherPic/OtherNamePic/vigorName.png", "行动点"},
        {40, 0, 5, "OtherPic/OtherNamePic/star5.png", "可随机获得5星卡牌"},
        {40, 0, 6, "", ""},
        {50, 30, 0, "OtherPic/OtherNamePic/ele30.png", "卡牌升级所需材料"},
        {50, 60, 0, "", ""},
        {50, 5, 0, "", ""},
        {60, 110, 0, "OtherPic/PropNamePic/PropName110.png", "\t多掷一次"},
        {60, 111, 0, "OtherPic/PropNamePic/PropName111.png", ""},
        {60, 0, 0, "", ""},
        {70, 30, 0, "OtherPic/SpecialtyNamePic/SpecialtyName30.png", "\t江南丝绸"},
        {80, 1, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.realId) + "/" + std::to_string(c.paramInt));
        EXPECT_EQ(PopDetailLayer::getItemName(c.type, c.realId, c.paramInt), c.name);
        EXPECT_EQ(PopDetailLayer::getItemInfo(c.type, c.realId, c.paramInt), c.info);
    }
}

TEST_F(AwardBoxTest, DetailOpensFromAlmostNothingAndAnyTapClosesIt) {
    pictureSize("InterfaceUI/Mall/MallBox1.png", 500, 300);
    PopDetailLayer* detail = PopDetailLayer::createBox(50, 0, 60);
    // Keeps the popup alive once the tap has removed it, so that getParent can be checked.
    const eng::RefPtr<PopDetailLayer> keep(detail);
    EXPECT_FLOAT_EQ(detail->getInnerLayer()->getScale(), 0.05f);
    EXPECT_TRUE(testkit::findByFrameName(detail, "OtherPic/OtherNamePic/ele60.png").empty());
    scene->addChild(detail, 1);
    // The panel overshoots to 1.2 at 0.15 s and settles at 1.0 by 0.25 s, so the two steps have to
    // stop at these moments.
    advance(0.15);
    EXPECT_FLOAT_EQ(detail->getInnerLayer()->getScale(), 1.2f);
    advance(0.1);
    EXPECT_FLOAT_EQ(detail->getInnerLayer()->getScale(), 1.0f);
    tap(320, 480);  // on the panel
    EXPECT_EQ(detail->getParent(), nullptr);
}
