// The announcement box: entries, badges, layout from the top, and the touches it blocks.
#include "LoginFixture.h"

#include "Frame/BulletinPromptBox.h"
#include "engine/base/Json.h"
#include "engine/ui/ScrollView.h"

namespace {

// Builds the announcement box straight from JSON to check badges and positions, then reaches it
// through the login scene to check when it opens, what it blocks and how it closes. The layout is
// read by tag: for entry i, counted from 1, the title has tag i, the content 100 + i and the badge
// 1000 + i. In the scene test, a retry entry for "account!login" shows whether a tap got through
// to the enter button.
class BulletinTest : public LoginFixture {
protected:
    static eng::Array* notices(const std::string& json) {
        auto* array = dynamic_cast<eng::Array*>(eng::json::parse(json));
        EXPECT_NE(array, nullptr);
        return array;
    }
};

TEST_F(BulletinTest, BadgesOnlyForImportanceOneToFourAndEntriesFromTheTop) {
    eng::Director::instance().runWithScene(eng::Scene::create());
    BulletinPromptBox* box = BulletinPromptBox::createLayer(notices(
        R"([{"title":"甲","content":"一","importance":1},{"title":"乙","content":"二","importance":0},)"
        R"({"title":"丙","content":"三","importance":5},{"title":"丁","content":"四","importance":4}])"));
    ASSERT_NE(box, nullptr);
    running()->addChild(box);
    eng::Node* list = box->listLayer();
    EXPECT_NE(list->getChildByTag(1001), nullptr);
    EXPECT_EQ(list->getChildByTag(1002), nullptr);
    EXPECT_EQ(list->getChildByTag(1003), nullptr);
    EXPECT_NE(list->getChildByTag(1004), nullptr);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(list->getChildByTag(i), nullptr) << i;
        ASSERT_NE(list->getChildByTag(100 + i), nullptr) << i;
        EXPECT_FLOAT_EQ(list->getChildByTag(i)->getPositionX(), 70) << "with or without a badge";
        EXPECT_FLOAT_EQ(list->getChildByTag(100 + i)->getPositionX(), 0);
    }
    const float height = list->getContentSize().height;
    EXPECT_FLOAT_EQ(list->getChildByTag(1)->getPositionY(), height - 14) << "the first title at the top";
    EXPECT_FLOAT_EQ(list->getChildByTag(1001)->getPositionY(), height);
    EXPECT_LT(list->getChildByTag(2)->getPositionY(), list->getChildByTag(101)->getPositionY());
    // The expected offset puts the top edge of the content at the top of the view: content 600
    // high would need 480 - 600 = -120.
    EXPECT_FLOAT_EQ(box->scrollView()->getContentOffset().y, 480 - height);
    EXPECT_EQ(box->scrollView()->getTouchPriority(), -9999);
}

TEST_F(BulletinTest, TheBoxOpensAfterTheListBlocksTheSceneAndClosesWithItsButton) {
    startWithServerList(threeServers(R"("notices":[{"title":"公告","content":"开服啦","importance":2}],)"));
    std::vector<BulletinPromptBox*> boxes = testkit::findOfType<BulletinPromptBox>(login());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getZOrder(), 999);
    EXPECT_EQ(login()->notices()->count(), 1u);

    eng::MenuItem* enter = buttonWithPicture(login(), "InterfaceUI/LogPic/EnterGame0.png");
    ASSERT_NE(enter, nullptr);
    // The reply is in place before the first tap because the second one, after the box has closed,
    // really sends the login.
    game.reply("s3/account!login", Reply::json(R"({"info":"x"})"));
    testkit::tapNode(enter);
    EXPECT_EQ(listener()->retryStore().entryFor("account!login"), nullptr) << "the box swallows the tap";

    testkit::tapNode(buttonWithPicture(boxes[0], "InterfaceUI/LogPic/ggqr0.png"));
    // The manual clock has to move on before the box is looked for again.
    advance(0.05);
    EXPECT_TRUE(testkit::findOfType<BulletinPromptBox>(login()).empty());
    testkit::tapNode(enter);
    EXPECT_NE(listener()->retryStore().entryFor("account!login"), nullptr) << "the scene takes taps again";
    ASSERT_TRUE(answered("account!login"));

    // The announcement button opens it again.
    login()->displayReminderBulletin(nullptr);
    EXPECT_EQ(testkit::findOfType<BulletinPromptBox>(login()).size(), 1u);
}

TEST_F(BulletinTest, WithoutNoticesTheButtonSaysSo) {
    startWithServerList(threeServers());
    EXPECT_TRUE(testkit::findOfType<BulletinPromptBox>(login()).empty());
    // The button's handler is called directly, so a message must appear where the other test gets
    // a box.
    login()->displayReminderBulletin(nullptr);
    EXPECT_TRUE(hasPop("当前没有任何公告"));
}

}  // namespace
