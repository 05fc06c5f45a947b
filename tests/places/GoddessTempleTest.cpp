// The goddess temple against the loopback server: the six steps and the copper each needs, the
// raised step, a donation that raises the favour, the one that fills it with its reward, and a
// donation paid once whether or not the server names its copper.
#include <gtest/gtest.h>

#include "Frame/PlayerStock.h"
#include "Map/GoddessTemple.h"
#include "Other/Layout.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "tests/places/PlaceFixture.h"

namespace {

class GoddessTempleTest : public placestest::PlaceFixture {
protected:
    void SetUp() override {
        PlaceFixture::SetUp();
        languageGlobal_dic->setObject(eng::String::create("女娲对您的好感度达到%d,提升了%d"), "nvwa.tip1");
    }
    GoddessTemple* open(const std::string& arrival) {
        eng::RefPtr<eng::Dictionary> event(testkit::parseObject(arrival));
        return run<GoddessTemple>(GoddessTemple::scene(event.get()));
    }
    static eng::MenuItem* stepItem(GoddessTemple* temple, int n) {
        return dynamic_cast<eng::MenuItem*>(temple->stepMenu()->getChildByTag(n));
    }
    // Chooses the step and lets its 0.3 s rise finish.
    static void choose(GoddessTemple* temple, int n) {
        temple->selectDonationTypes(stepItem(temple, n));
        testkit::advanceSeconds(0.35);
    }
    void donate(GoddessTemple* temple, const std::string& reply) {
        server.reply("city!donateNWM", testkit::Reply::json(reply));
        temple->donateMenu(nullptr);
        sendAndWait("city!donateNWM", [&] { ASSERT_TRUE(confirm()); });
    }
};

TEST_F(GoddessTempleTest, TheFavourShowsAsABareNumberOnTheGoddessOfItsTenth) {
    GoddessTemple* temple = open(R"({"satisfaction": 57})");
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->favourLabel()->getString(), "57");
    EXPECT_EQ(temple->goddess()->textureName(), "InterfaceUI/TitlePic/NvWa/5.png");
    EXPECT_EQ(temple->stepMenu()->getTag(), GoddessTemple::kStepMenuTag);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(stepItem(temple, n)->getPosition(), GoddessTemple::restingPoint(n)) << n;
    EXPECT_EQ(GoddessTemple::restingPoint(6), layout::designPoint(130, 590));

    GoddessTemple* none = open("{}");
    EXPECT_EQ(none->satisfaction(), 0);
    EXPECT_EQ(none->favourLabel()->getString(), "0");
}

TEST_F(GoddessTempleTest, ChoosingAStepRaisesItAndLowersThePreviousOne) {
    GoddessTemple* temple = open(R"({"satisfaction": 10})");
    choose(temple, 2);
    EXPECT_EQ(stepItem(temple, 2)->getPosition(), GoddessTemple::restingPoint(2) + eng::Point(0, 40));
    temple->selectDonationTypes(stepItem(temple, 3));
    EXPECT_FALSE(temple->stepMenu()->isEnabled());  // no step can be pressed while they move
    testkit::advanceSeconds(0.35);
    EXPECT_TRUE(temple->stepMenu()->isEnabled());
    EXPECT_EQ(stepItem(temple, 2)->getPosition(), GoddessTemple::restingPoint(2));
    EXPECT_FALSE(stepItem(temple, 2)->isSelected());
    EXPECT_EQ(stepItem(temple, 3)->getPosition(), GoddessTemple::restingPoint(3) + eng::Point(0, 40));
    EXPECT_EQ(temple->selectedStep(), 3);
}

TEST_F(GoddessTempleTest, EachStepNeedsItsCopperAndTheSixthIsLockedBelowFiftyMillion) {
    GoddessTemple* temple = open(R"({"satisfaction": 10})");
    temple->donateMenu(nullptr);
    EXPECT_EQ(popText(), "请先选择捐赠的铜钱数！");
    closeBoxes();
    choose(temple, 1);
    player()->copper = 9999;
    temple->donateMenu(nullptr);
    EXPECT_EQ(popText(), "铜钱不足");
    closeBoxes();
    player()->copper = 10000;
    temple->donateMenu(nullptr);
    EXPECT_EQ(warnText(), "您只有一次捐赠的机会,确定要捐赠此金额吗?");
    closeBoxes();

    player()->copper = 49999999;
    temple->selectDonationTypes(stepItem(temple, 6));
    EXPECT_EQ(popText(), "铜钱需达到五千万才能解锁");
    EXPECT_EQ(temple->selectedStep(), 1);
    closeBoxes();
    player()->copper = 50000000;
    choose(temple, 6);
    player()->copper = 10;  // once chosen, the sixth step donates without a further test
    temple->donateMenu(nullptr);
    EXPECT_EQ(warnText(), "您只有一次捐赠的机会,确定要捐赠此金额吗?");
    server.reply("city!donateNWM", testkit::Reply::json(R"({"res": 0})"));
    sendAndWait("city!donateNWM", [&] { ASSERT_TRUE(confirm()); });
    EXPECT_EQ(server.last("city!donateNWM").body, "copper=5000000");
    EXPECT_EQ(player()->copper, 0);  // copper never falls below 0
    EXPECT_TRUE(temple->donated());
    EXPECT_TRUE(shownOf<PopBox>().empty());  // no favour in the reply: the screen stays
}

TEST_F(GoddessTempleTest, ADonationRaisesTheFavourAndItsMessageLeadsBack) {
    GoddessTemple* temple = open(R"({"satisfaction": 57})");
    choose(temple, 2);
    player()->copper = 150000;
    donate(temple, R"({"res": 0, "satisfaction": 63})");
    EXPECT_EQ(server.last("city!donateNWM").body, "copper=100000");
    EXPECT_EQ(player()->copper, 50000);
    EXPECT_EQ(popText(), "女娲对您的好感度达到63,提升了6");
    EXPECT_EQ(temple->favourLabel()->getString(), "63");
    EXPECT_EQ(temple->goddess()->textureName(), "InterfaceUI/TitlePic/NvWa/6.png");
    temple->donateMenu(nullptr);
    EXPECT_NE(popText().find("您只有一次捐赠的机会,欢迎下次再行善！"), std::string::npos);
    EXPECT_EQ(server.count("city!donateNWM"), 1u);
    for (PopBox* box : shownOf<PopBox>())
        if (box->getLabel()->getString() != "女娲对您的好感度达到63,提升了6") box->removeFromParent();
    testkit::advanceSeconds(3);  // the favour's message waits for its button
    ASSERT_TRUE(pressPopBox());
    EXPECT_TRUE(backOnMap());
}

// A favour outside 0..100, on arrival or in the reply, is held at its nearest end.
TEST_F(GoddessTempleTest, AFavourOutOfRangeIsHeldWithinItsBounds) {
    GoddessTemple* temple = open(R"({"satisfaction": 2147483647})");
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->favourLabel()->getString(), "100");
    EXPECT_EQ(temple->goddess()->textureName(), "InterfaceUI/TitlePic/NvWa/10.png");
    choose(temple, 1);
    player()->copper = 10000;
    donate(temple, R"({"res": 0, "satisfaction": -2147483648})");
    EXPECT_EQ(popText(), "女娲对您的好感度达到0,提升了-100");
    EXPECT_EQ(temple->favourLabel()->getString(), "0");
    EXPECT_EQ(temple->goddess()->textureName(), "InterfaceUI/TitlePic/NvWa/0.png");
}

TEST_F(GoddessTempleTest, FullFavourBringsItsRewardAndTheServersCopperIsPaidOnce) {
    GoddessTemple* temple = open(R"({"satisfaction": 95})");
    choose(temple, 5);
    player()->copper = 1500000;
    // The server names the donation's copper: it is paid once, not also the step's amount.
    donate(temple, R"({"res": 0, "satisfaction": 100, "card": 3, "addedCopper": -1000000})");
    EXPECT_EQ(player()->copper, 500000);
    EXPECT_NE(PlayerStock(*player()).ownedCard(3), nullptr);
    EXPECT_EQ(temple->favourLabel()->getString(), "100");
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(testkit::findByText(popup, "      恭喜您!女娲对您好感度达到100!").empty());
    EXPECT_EQ(popup->getCells()->count(), 1u);  // the card, not the donation
    EXPECT_TRUE(temple->donated());
}

}  // namespace
