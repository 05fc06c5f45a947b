// The guided-task popup from the HUD's task button against the loopback server: the task's
// state on its claim button, its rewards and text, the claim and the chain moving on, the end
// of the novice stage and of the chain on the HUD, and replies it must not take.
#include <gtest/gtest.h>

#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Player/GuidedTasks.h"
#include "Player/TaskLayer.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/ui/LabelTTF.h"
#include "tests/tasks/TasksFixture.h"

namespace {

class TaskLayerTest : public taskstest::TasksFixture {
protected:
    void SetUp() override {
        TasksFixture::SetUp();
        // The HUD's highlight loops of the two stages.
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        for (const char* prefix : {"mainNew", "mainJinjie"}) {
            for (int k = 1; k <= 18; ++k) {
                const std::string name = prefix + std::to_string(k) + ".png";
                cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 84, 84)), name);
            }
        }
    }
    // The player at `task` with these states (JSON), the popup opened from the HUD's button.
    TaskLayer* openAt(int task, const char* statuses) {
        player()->curTask = task;
        player()->taskStatus = testkit::parseArray(statuses);
        if (!map) openHud();
        hud()->intoBeelzebubAndMail(hudButton(MainInterface::kGuidedTask));
        return theOne<TaskLayer>();
    }
    static std::string labelOf(TaskLayer* popup, int tag) {
        auto* label = dynamic_cast<eng::LabelTTF*>(popup->getContentLayer()->getChildByTag(tag));
        return label ? label->getString() : std::string("(no label)");
    }
    static eng::Node* content(TaskLayer* popup, int tag) { return popup->getContentLayer()->getChildByTag(tag); }
    void claim(TaskLayer* popup, const std::string& reply) {
        server.reply(TaskLayer::kClaimTag, testkit::Reply::json(reply));
        sendAndWait(TaskLayer::kClaimTag, [&] { testkit::tapNode(popup->getClaimButton()); });
    }
    static std::string twentyOne(int claimable) {
        std::string out = "[";
        for (int n = 1; n <= 21; ++n) out += std::string(n > 1 ? "," : "") + (n < claimable ? "2" : n == claimable ? "1" : "0");
        return out + "]";
    }
};

TEST_F(TaskLayerTest, TheTasksStateDecidesTheClaimButtonAndItsFlash) {
    struct Row {
        int status;
        bool enabled, flashing;
    };
    for (const Row row : {Row{0, false, false}, Row{1, true, true}, Row{2, false, false}}) {
        scene = startFreshDirector();
        map = nullptr;
        TaskLayer* popup = openAt(2, ("[2, " + std::to_string(row.status) + ", 0]").c_str());
        ASSERT_NE(popup, nullptr) << row.status;
        EXPECT_EQ(popup->getParent(), map);
        EXPECT_EQ(popup->getZOrder(), MainInterface::kTaskScreenZ);
        EXPECT_EQ(popup->getClaimButton()->isEnabled(), row.enabled) << row.status;
        EXPECT_EQ(popup->getClaimFlash()->isVisible(), row.flashing) << row.status;
    }
}

TEST_F(TaskLayerTest, ATaskShowsItsTextProgressAndRewards) {
    player()->process = "1/3";
    TaskLayer* popup = openAt(1, "[1, 0, 0]");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTaskText()->getString(), "任务1");
    EXPECT_EQ(labelOf(popup, TaskLayer::kProgressTag), "1/3");
    // Task 1 shows two rewards; the novice title stands over the panel.
    EXPECT_EQ(pictureOf(content(popup, TaskLayer::kFirstRewardTag)), "InterfaceUI/ActivityPic/SmallGold.png");
    EXPECT_TRUE(content(popup, TaskLayer::kSecondRewardTag)->isVisible());
    EXPECT_EQ(pictureOf(content(popup, TaskLayer::kSecondRewardTag)), "InterfaceUI/ActivityPic/SmallAction.png");
    EXPECT_EQ(labelOf(popup, TaskLayer::kFirstLabelTag), "x50");
    EXPECT_EQ(labelOf(popup, TaskLayer::kSecondLabelTag), "x10");
    EXPECT_TRUE(showsPicture(popup, "InterfaceUI/TaskPic/guideNewer.png"));
    // Any other task but 11 shows one.
    popup->refreshInterface(7, 0);
    EXPECT_EQ(pictureOf(content(popup, TaskLayer::kFirstRewardTag)), "InterfaceUI/ActivityPic/SmallCoins.png");
    EXPECT_EQ(labelOf(popup, TaskLayer::kFirstLabelTag), "x3万");
    EXPECT_FALSE(content(popup, TaskLayer::kSecondRewardTag)->isVisible());
    EXPECT_EQ(labelOf(popup, TaskLayer::kSecondLabelTag), "");
    popup->refreshInterface(11, 0);
    EXPECT_EQ(pictureOf(content(popup, TaskLayer::kFirstRewardTag)), "InterfaceUI/SettingPic/MailPic/Card3.png");
    EXPECT_EQ(labelOf(popup, TaskLayer::kSecondLabelTag), "x188");
    // A task outside the table changes no picture and no label.
    popup->refreshInterface(30, 0);
    EXPECT_EQ(labelOf(popup, TaskLayer::kSecondLabelTag), "x188");
    EXPECT_EQ(popup->getTaskText()->getString(), "");
}

TEST_F(TaskLayerTest, ATaskOutsideTheListShowsAsOpenAndNoTaskOpensNoPopup) {
    // "taskStatus" shorter than the current task: the task reads as open, its text empty when
    // the help texts lack it.
    TaskLayer* popup = openAt(3, "[2, 2]");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getClaimButton()->isEnabled());
    EXPECT_FALSE(popup->getClaimFlash()->isVisible());
    popup->removeMyself(nullptr);
    player()->taskStatus.reset();
    EXPECT_EQ(GuidedTasks::statusOf(nullptr, 3), 0);
    EXPECT_EQ(GuidedTasks::statusOf(testkit::parseArray("[1]"), 0), 0);
    // "curTask" 0 (or the chain over): the button opens nothing.
    for (const int task : {0, -1}) {
        player()->curTask = task;
        hud()->intoBeelzebubAndMail(hudButton(MainInterface::kGuidedTask));
        EXPECT_TRUE(shownOf<TaskLayer>().empty()) << task;
    }
}

TEST_F(TaskLayerTest, AClaimShowsTheRewardAndMovesTheChainOn) {
    player()->gold = 100;
    player()->process = "3/3";
    TaskLayer* popup = openAt(2, "[2, 1, 0, 0, 0]");
    ASSERT_NE(popup, nullptr);
    claim(popup, R"({"res": 0, "addedGold": 20, "process": "0/5"})");
    EXPECT_EQ(server.last(TaskLayer::kClaimTag).body, "id=2");
    EXPECT_EQ(server.last(TaskLayer::kClaimTag).method, "POST");
    EXPECT_EQ(player()->curTask, 3);
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(1)), 2);
    EXPECT_EQ(player()->gold, 120);
    GainBoxLayer* reward = theOne<GainBoxLayer>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getParent(), popup);
    EXPECT_EQ(player()->process, "0/5");
    EXPECT_EQ(labelOf(popup, TaskLayer::kProgressTag), "0/5");
    EXPECT_EQ(popup->getTaskText()->getString(), "任务3");
    EXPECT_FALSE(popup->getClaimButton()->isEnabled());
    // The same reply again moves nothing.
    eng::RefPtr<eng::Dictionary> again(testkit::parseObject(R"({"res": 0, "addedGold": 20})"));
    popup->receiveTasksCallBack(again.get());
    EXPECT_EQ(player()->curTask, 3);
    EXPECT_EQ(player()->gold, 120);
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(2)), 0);

    // Task 3 marked done by a later reply's "task"; a claim reply without "process" leaves it.
    player()->taskStatus->replaceObjectAtIndex(2, eng::Double::create(1));
    popup->refreshInterface(3, 1);
    reward->removeFromParent();
    popup->getClaimButton()->setEnabled(true);
    claim(popup, R"({"res": 0, "addedCopper": 10})");
    EXPECT_EQ(player()->curTask, 4);
    EXPECT_EQ(player()->process, "0/5");
    EXPECT_EQ(labelOf(popup, TaskLayer::kProgressTag), "0/5");
}

TEST_F(TaskLayerTest, ClaimingTaskElevenEndsTheNoviceStageOnTheHud) {
    TaskLayer* popup = openAt(11, twentyOne(11).c_str());
    ASSERT_NE(popup, nullptr);
    auto* button = dynamic_cast<eng::MenuItemSprite*>(hudButton(MainInterface::kGuidedTask));
    ASSERT_NE(button->getChildByTag(MainInterface::kHighlightTag), nullptr);
    claim(popup, R"({"res": 0, "addedGold": 188})");
    EXPECT_EQ(player()->curTask, 12);
    EXPECT_EQ(popup->getContentLayer(), nullptr);
    EXPECT_TRUE(showsPicture(popup, "InterfaceUI/ControlPic/language.png"));
    // The HUD's button has the advanced art and its looping highlight.
    EXPECT_EQ(pictureOf(button->getNormalImage()), "MainUI/MainPic/main_taskJieBt1.png");
    EXPECT_EQ(pictureOf(button->getSelectedImage()), "MainUI/MainPic/main_taskJieBt2.png");
    EXPECT_EQ(pictureOf(button->getChildByTag(55)), "MainUI/MainPic/main_name101_1.png");
    EXPECT_EQ(pictureOf(button->getChildByTag(66)), "ImmortalWitsPic/getCardLabel.png");
    EXPECT_NE(button->getChildByTag(MainInterface::kHighlightTag), nullptr);
    EXPECT_TRUE(button->isVisible());
    // Once the reward popup is gone, a touch anywhere closes the popup; the next one shows the
    // advanced stage.
    for (GainBoxLayer* reward : shownOf<GainBoxLayer>()) reward->removeFromParent();
    testkit::tapPoint(eng::Point(20, 20));
    EXPECT_TRUE(shownOf<TaskLayer>().empty());
    TaskLayer* next = openAt(12, twentyOne(0).c_str());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(showsPicture(next, "InterfaceUI/TaskPic/guideJinjie.png"));
    EXPECT_FALSE(showsPicture(next, "InterfaceUI/TaskPic/guideNewer.png"));
    eng::Node* title = testkit::findByFrameName(next, "InterfaceUI/TaskPic/guideJinjie.png").front();
    EXPECT_EQ(title->getPosition(), layout::designPoint(160, 455));
    EXPECT_EQ(pictureOf(content(next, TaskLayer::kFirstRewardTag)), "OtherPic/PropPic/Prop90.png");
}

TEST_F(TaskLayerTest, ClaimingTheLastTaskEndsTheChainAndHidesTheButton) {
    TaskLayer* popup = openAt(21, twentyOne(21).c_str());
    ASSERT_NE(popup, nullptr);
    claim(popup, R"({"res": 0})");
    EXPECT_EQ(player()->curTask, -1);
    EXPECT_EQ(popup->getContentLayer(), nullptr);
    EXPECT_TRUE(showsPicture(popup, "InterfaceUI/ControlPic/language1.png"));
    EXPECT_FALSE(hudButton(MainInterface::kGuidedTask)->isVisible());
    // The banner waits, then grows in.
    eng::Node* banner = testkit::findByFrameName(popup, "InterfaceUI/ControlPic/language1.png").front();
    EXPECT_FLOAT_EQ(banner->getScale(), 0.0f);
    advance(1.6 + 0.8 + 0.1);
    EXPECT_FLOAT_EQ(banner->getScale(), 1.2f);
}

TEST_F(TaskLayerTest, RepliesItCannotTakeChangeNothing) {
    TaskLayer* popup = openAt(2, "[2, 1, 0]");
    ASSERT_NE(popup, nullptr);
    // No reply: the network message, and the claim can be repeated.
    popup->receiveTasksCallBack(nullptr);
    EXPECT_EQ(popText(), "网络异常,请重新操作");
    EXPECT_EQ(player()->curTask, 2);
    EXPECT_TRUE(popup->getClaimButton()->isEnabled());
    closeBoxes();
    // An empty one is the central road's, which never hands it on.
    server.reply(TaskLayer::kClaimTag, testkit::Reply::json("{}"));
    testkit::tapNode(popup->getClaimButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return !shownOf<PopBox>().empty(); }));
    EXPECT_EQ(player()->curTask, 2);
    closeBoxes();
    // A refusal is the central road's; the popup stays as it was.
    server.reply(TaskLayer::kClaimTag, testkit::Reply::json(R"({"res": 1, "message": "任务尚未完成"})"));
    testkit::tapNode(popup->getClaimButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return popText() == "任务尚未完成"; }));
    EXPECT_EQ(player()->curTask, 2);
    closeBoxes();
    // A reply after the popup closed is dropped.
    server.reply(TaskLayer::kClaimTag, testkit::Reply::json(R"({"res": 0, "addedGold": 5})").after(0.05));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(popup->getClaimButton());
    popup->removeMyself(nullptr);
    advance(0.1);
    EXPECT_EQ(listener()->registry.taskLayer, nullptr);
    waitForRoute(TaskLayer::kClaimTag, before);
    EXPECT_TRUE(listener()->lastRoute().handlers.empty());
    EXPECT_EQ(player()->curTask, 2);
    EXPECT_TRUE(shownOf<GainBoxLayer>().empty());
}

}  // namespace
