// Achievements: the rules of the list (rows joined with the server's entries, the bar, where
// the list opens, the arrows), the screen against the loopback server with its claim and card
// reward, and the banner box of achievements just reached, on the manual clock.
#include <gtest/gtest.h>

#include <limits>

#include "Cards/CardDetailLayer.h"
#include "Frame/UserInfo.h"
#include "Other/MyScrollView.h"
#include "Player/Achievement.h"
#include "Player/AchievementBox.h"
#include "Player/AchievementRules.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/tasks/TasksFixture.h"

namespace {

// Row 1 above its target, row 2 at 0, row 3 claimable, row 4 without an entry, row 5 marked,
// row 6 claimed.
const char* const kList = R"({"res": 0, "achievements": [
  {"id": 1, "progress": 7, "status": 0}, {"id": 2, "progress": 0, "status": 0},
  {"id": 3, "progress": 10, "status": 1}, {"id": 5, "progress": 1000, "status": 10},
  {"id": 6, "progress": 10, "status": 2}, {"id": 99, "progress": 1, "status": 1}
]})";

class AchievementTest : public taskstest::TasksFixture {
protected:
    Achievement* openList(const std::string& reply = kList) {
        server.reply(Achievement::kListTag, testkit::Reply::json(reply));
        Achievement* screen = nullptr;
        sendAndWait(Achievement::kListTag, [&] { screen = run<Achievement>(Achievement::scene()); });
        return screen;
    }
    static std::vector<std::string> barTexts(Achievement* screen) {
        std::vector<std::string> out;
        for (eng::LabelTTF* label : testkit::findOfType<eng::LabelTTF>(screen->getListView()->getContainer()))
            if (label->getString().find('/') != std::string::npos) out.push_back(label->getString());
        return out;
    }
    static std::vector<float> bars(Achievement* screen) {
        std::vector<float> out;
        for (eng::ProgressTimer* bar : testkit::findOfType<eng::ProgressTimer>(screen->getListView()->getContainer()))
            out.push_back(bar->getPercentage());
        return out;
    }
    static std::size_t countOf(eng::Node* root, const char* picture) { return testkit::findByFrameName(root, picture).size(); }
};

TEST_F(AchievementTest, RowsJoinTheTableWithTheServersEntries) {
    eng::RefPtr<eng::Array> table(testkit::parseArray(taskstest::kAchievements));
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(kList));
    const std::vector<AchievementRow> rows = AchievementRules::rows(table.get(), reply->get<eng::Array>("achievements"));
    ASSERT_EQ(rows.size(), 6u);
    struct Expect {
        bool entry;
        int shown;
        float percent;
        bool completed;
    };
    const Expect expected[] = {{true, 5, 100, false}, {true, 0, 0, false},    {true, 10, 100, true},
                               {false, 0, 0, false},  {true, 1000, 100, true}, {true, 10, 100, true}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].hasEntry, expected[i].entry) << i;
        EXPECT_EQ(rows[i].shown(), expected[i].shown) << i;
        EXPECT_FLOAT_EQ(rows[i].percent(), expected[i].percent) << i;
        EXPECT_EQ(rows[i].completed(), expected[i].completed) << i;
    }
    EXPECT_EQ(rows[3].item, 40);
    EXPECT_EQ(rows[3].awardId, 1);
    EXPECT_EQ(AchievementRules::firstClaimable(rows), 3);
    EXPECT_EQ(AchievementRules::completedCount(rows), 3);
    // A target of 0 shows an empty bar rather than dividing by it.
    AchievementRow zero;
    zero.hasEntry = true;
    zero.progress = 4;
    EXPECT_FLOAT_EQ(zero.percent(), 0.0f);
    EXPECT_EQ(zero.shown(), 0);
}

TEST_F(AchievementTest, TheListOpensAtItsTopItsFirstClaimableRowOrItsEnd) {
    struct Row {
        int rows, claimable;
        float viewH;
        std::optional<float> offset;
    };
    const Row cases[] = {
        {6, 0, 750, -150.0f},  // no claimable row: the top
        {6, 1, 750, -150.0f},  // the first row: the top too
        {6, 2, 500, -250.0f},  // row 2 at the top of the view
        {6, 2, 750, 0.0f},     // fewer rows left than a view: the end
        {6, 6, 500, 0.0f},
        {5, 0, 750, std::nullopt},  // not taller than the view: left as it is
        {3, 2, 750, std::nullopt},
    };
    for (const Row& c : cases)
        EXPECT_EQ(AchievementRules::openingOffset(c.rows, c.claimable, c.viewH), c.offset) << c.rows << " " << c.claimable;
    // With six rows the up arrow shows exactly while the offset is above -100.
    EXPECT_TRUE(AchievementRules::upArrowShown(-99, 6));
    EXPECT_FALSE(AchievementRules::upArrowShown(-100, 6));
    EXPECT_TRUE(AchievementRules::downArrowShown(-0.5f));
    EXPECT_FALSE(AchievementRules::downArrowShown(0));
}

TEST_F(AchievementTest, TheScreenShowsEveryRowInItsState) {
    Achievement* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(listener()->registry.achievement, screen);
    EXPECT_EQ(server.last(Achievement::kListTag).method, "GET");
    EXPECT_EQ(screen->getRowCount(), 6);
    EXPECT_EQ(screen->getClaimedCountLabel()->getString(), "3/6");
    // Progress above the target shows the target over itself with a full bar; 0 an empty one;
    // the claimable row a full bar of its own.
    EXPECT_EQ(barTexts(screen), (std::vector<std::string>{"5/5", "0/20"}));
    EXPECT_EQ(bars(screen), (std::vector<float>{100, 0, 100}));
    eng::Node* list = screen->getListView()->getContainer();
    EXPECT_EQ(countOf(list, "InterfaceUI/TitlePic/AchievementUnfinished.png"), 1u);
    EXPECT_EQ(countOf(list, "InterfaceUI/TitlePic/AchievementCompletion.png"), 5u);
    EXPECT_EQ(countOf(list, "InterfaceUI/ControlPic/nameBg.png"), 5u);
    EXPECT_EQ(countOf(list, "InterfaceUI/ControlPic/icon2.png"), 1u);
    EXPECT_EQ(countOf(list, "InterfaceUI/ControlPic/icon1.png"), 1u);
    // The rewards by kind: gold, copper, vigour, the card's head, the metal element, a treasure.
    for (const char* picture : {"InterfaceUI/SettingPic/MailPic/RewardGold.png", "InterfaceUI/SettingPic/MailPic/RewardCoins.png",
                                "InterfaceUI/SettingPic/MailPic/RewardAction.png", "OtherPic/CardsHeadPic/h1.pvr.ccz",
                                "InterfaceUI/ControlPic/GoldIcon.png", "OtherPic/PropPic/Prop90.png"})
        EXPECT_GE(countOf(list, picture), 1u) << picture;
    // Only row 3 has a claim button; the first claimable row is row 3, and fewer than a view's
    // rows follow it: the list opens at its end.
    ASSERT_NE(screen->claimButtonOf(3), nullptr);
    EXPECT_EQ(screen->claimButtonOf(1), nullptr);
    EXPECT_NE(screen->claimButtonOf(3)->getChildByTag(3), nullptr);
    EXPECT_EQ(screen->getListView()->getContentOffset(), eng::Point(0, 0));
    // The arrows follow the list when a drag ends.
    EXPECT_FALSE(screen->getChildByTag(Achievement::kUpArrowTag)->isVisible());
    screen->scrollViewMoveOver(screen->getListView());
    EXPECT_TRUE(screen->getChildByTag(Achievement::kUpArrowTag)->isVisible());
    EXPECT_FALSE(screen->getChildByTag(Achievement::kDownArrowTag)->isVisible());
}

TEST_F(AchievementTest, AClaimTakesTheFlashAndTheButtonAndPaysOnce) {
    player()->awardTaskNum = 2;
    const int dices = player()->dices;
    Achievement* screen = openList();
    ASSERT_NE(screen, nullptr);
    eng::MenuItem* claim = screen->claimButtonOf(3);
    ASSERT_NE(claim, nullptr);
    // A refusal with a message keeps everything.
    server.reply(Achievement::kClaimTag, testkit::Reply::json(R"({"res": 0, "message": "奖励已领取"})"));
    sendAndWait(Achievement::kClaimTag, [&] { screen->receiveAward(claim); });
    EXPECT_EQ(popText(), "奖励已领取");
    EXPECT_EQ(player()->awardTaskNum, 2);
    EXPECT_TRUE(claim->isEnabled());
    EXPECT_NE(claim->getChildByTag(3), nullptr);
    closeBoxes();

    server.reply(Achievement::kClaimTag, testkit::Reply::json(R"({"res": 0, "addedDices": 10})"));
    sendAndWait(Achievement::kClaimTag, [&] { testkit::tapNode(claim); });
    EXPECT_EQ(server.last(Achievement::kClaimTag).body, "id=3");
    EXPECT_EQ(server.last(Achievement::kClaimTag).method, "POST");
    EXPECT_EQ(player()->awardTaskNum, 1);
    EXPECT_EQ(player()->dices, dices + 10);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_EQ(claim->getChildByTag(3), nullptr);
    EXPECT_EQ(countOf(screen->getListView()->getContainer(), "InterfaceUI/ControlPic/icon2.png"), 1u);
    GainBoxLayer* reward = theOne<GainBoxLayer>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getZOrder(), Achievement::kRewardPopupZ);
    // The same reply again pays nothing more.
    eng::RefPtr<eng::Dictionary> again(testkit::parseObject(R"({"res": 0, "addedDices": 10})"));
    screen->receiveAwardServerCallBack(again.get());
    EXPECT_EQ(player()->awardTaskNum, 1);
    EXPECT_EQ(player()->dices, dices + 10);
    EXPECT_EQ(shownOf<GainBoxLayer>().size(), 1u);
}

TEST_F(AchievementTest, AClaimsVigourFarBeyondTheGamesRangeStopsAtTheBound) {
    player()->dices = 30;
    Achievement* screen = openList();
    ASSERT_NE(screen, nullptr);
    server.reply(Achievement::kClaimTag, testkit::Reply::json(R"({"res": 0, "addedDices": 2147483647})"));
    sendAndWait(Achievement::kClaimTag, [&] { screen->receiveAward(screen->claimButtonOf(3)); });
    EXPECT_EQ(player()->dices, std::numeric_limits<int>::max());
}

TEST_F(AchievementTest, ACardRewardOpensTheCardsDetailAndTheCloseGoesBack) {
    Achievement* screen = openList();
    ASSERT_NE(screen, nullptr);
    eng::Node* head = testkit::findByFrameName(screen->getListView()->getContainer(), "OtherPic/CardsHeadPic/h1.pvr.ccz").front();
    auto* button = dynamic_cast<eng::MenuItem*>(head->getParent());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 1);
    screen->clickCardPicButtonAfter(button);
    ASSERT_EQ(testkit::findOfType<CardDetailLayer>(screen).size(), 1u);
    EXPECT_EQ(testkit::findOfType<CardDetailLayer>(screen).front()->getZOrder(), Achievement::kCardDetailZ);
    // A card the table lacks opens nothing.
    button->setTag(4242);
    screen->clickCardPicButtonAfter(button);
    EXPECT_EQ(testkit::findOfType<CardDetailLayer>(screen).size(), 1u);
    screen->closeButtonAfter(nullptr);
    EXPECT_EQ(screen->getListView(), nullptr);
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(listener()->registry.achievement, nullptr);
}

TEST_F(AchievementTest, AListWithoutEntriesShowsEveryRowUnfinished) {
    Achievement* screen = openList(R"({"res": 0})");
    ASSERT_NE(screen, nullptr);
    eng::Node* list = screen->getListView()->getContainer();
    EXPECT_EQ(countOf(list, "InterfaceUI/TitlePic/AchievementUnfinished.png"), 6u);
    EXPECT_TRUE(bars(screen).empty());
    EXPECT_EQ(screen->getClaimedCountLabel()->getString(), "0/6");
    // Without a claimable row the list opens at its top.
    EXPECT_EQ(screen->getListView()->getContentOffset(), eng::Point(0, 750 - 900));
}

TEST_F(AchievementTest, ABannerBoxShowsEachEntryThenRemovesItself) {
    runMap();
    eng::RefPtr<eng::Array> entries(testkit::parseArray(R"([{"taskId": 1}, {"taskId": 3}, {"taskId": 6}])"));
    AchievementBox* box = AchievementBox::createAchievementList(entries.get());
    ASSERT_NE(box, nullptr);
    testkit::runningScene()->addChild(box);
    eng::WeakRef<AchievementBox> alive(box);
    EXPECT_EQ(box->entries()->at<eng::Dictionary>(1)->stringForKey("name"), "日行千里");
    EXPECT_EQ(box->entries()->at<eng::Dictionary>(2)->stringForKey("details"), "使用10次宝物");
    const float top = eng::Director::instance().winSize().height;
    ASSERT_NE(box->getChildByTag(0), nullptr);
    EXPECT_FLOAT_EQ(box->getChildByTag(0)->getPosition().y, top);
    EXPECT_EQ(box->getChildByTag(0)->getOpacity(), AchievementBox::kBannerOpacity);
    EXPECT_FALSE(testkit::findByText(box, "初出茅庐").empty());
    advance(0.6);
    EXPECT_FLOAT_EQ(box->getChildByTag(0)->getPosition().y, top - 152);
    // At 2.5 s the second slides in while the first drifts away; the first is gone 2 s later.
    advance(2.0);
    EXPECT_EQ(box->index(), 1);
    EXPECT_NE(box->getChildByTag(1), nullptr);
    advance(2.0);
    EXPECT_EQ(box->getChildByTag(0), nullptr);
    advance(9.4 - 4.6);
    ASSERT_TRUE(alive.get());
    EXPECT_EQ(box->index(), 3);
    advance(0.2);
    EXPECT_EQ(alive.get(), nullptr);

    // One entry: in, its stay, its fade, gone after 4.5 s; an id the table lacks shows nothing.
    entries = testkit::parseArray(R"([{"taskId": 2}, {"taskId": 77}])");
    AchievementBox* one = AchievementBox::createAchievementList(entries.get());
    testkit::runningScene()->addChild(one);
    eng::WeakRef<AchievementBox> oneAlive(one);
    EXPECT_EQ(one->entries()->count(), 1u);
    advance(4.4);
    EXPECT_TRUE(oneAlive.get());
    advance(0.2);
    EXPECT_EQ(oneAlive.get(), nullptr);
}

TEST_F(AchievementTest, ReachedAchievementsOfAnyReplyShowTheirBanners) {
    runMap();
    player()->awardTaskNum = 0;
    server.reply("gu!gainCopper", testkit::Reply::json(R"({"res": 0, "taskIds": [{"taskId": 5}, {"taskId": 6}]})"));
    sendAndWait("gu!gainCopper", [&] { listener()->sendRequest(serverUrl_str + "gu!gainCopper", "gu!gainCopper", false, ""); });
    EXPECT_EQ(player()->awardTaskNum, 2);
    AchievementBox* box = theOne<AchievementBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), testkit::runningScene());
    EXPECT_EQ(box->entries()->at<eng::Dictionary>(0)->stringForKey("name"), "五行之力");
    // The achievement button shows now there is something to claim.
    hud()->refreshActivityIcon();
    EXPECT_TRUE(hudButton(MainInterface::kAchievements)->isVisible());
}

}  // namespace
