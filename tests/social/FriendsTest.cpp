// The friends screen against the loopback server: the tab it opens on, the lists and their
// buttons, the cap on accepting and adding, refusing, deleting with the list kept where it
// was, guided task 4 at five friends, the search, a private letter and the way back.
#include <gtest/gtest.h>

#include "Map/MainMapLayer.h"
#include "Other/MyScrollView.h"
#include "Player/Friends.h"
#include "Player/SendMail.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "tests/social/SocialFixture.h"

namespace {

// Builds a list reply with n players under the given key. Ids count up from firstId and user ids
// are 1000 higher, so players("gus", 2, 7) holds ids 7 and 8 with user ids 1007 and 1008. The
// friend count stays 3 of 20 however many rows there are, so a test can tell the count from the
// rows.
std::string players(const char* key, int n, int firstId = 1) {
    std::string rows;
    for (int i = 0; i < n; ++i) {
        const int id = firstId + i;
        rows += (rows.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(id) + R"(, "userId": )" +
                std::to_string(1000 + id) + R"(, "name": "玩家)" + std::to_string(id) +
                R"(", "head": 1, "level": 9, "winRate": 50, "pvpRanking": 3, "status": 1})";
    }
    return std::string(R"({"res": 0, "friendCount": 3, "friendCaps": 20, ")") + key + R"(": [)" + rows + "]}";
}

class FriendsTest : public socialtest::SocialFixture {
protected:
    Friends* open(const std::string& listReply) {
        // The reply has to be scripted before the scene runs, because the screen asks for its list
        // on opening.
        answer(Friends::kListTag, listReply);
        return run<Friends>(Friends::scene(), Friends::kListTag);
    }
    void answerCounted(const std::string& key, int rows, int count, int caps) {
        std::string reply = players(key.c_str(), rows);
        const std::string counts = R"("friendCount": )" + std::to_string(count) + R"(, "friendCaps": )" + std::to_string(caps);
        // Swaps the fixed counts for the wanted ones. The 34 is the length of the literal searched
        // for, so this line and players() must change together; if the text were not found,
        // replace would throw.
        reply.replace(reply.find(R"("friendCount": 3, "friendCaps": 20)"), 34, counts);
        // The key "gus" marks search results, which answer the search request; the other keys
        // answer the list request.
        answer(key == "gus" ? Friends::kSearchTag : Friends::kListTag, reply);
    }
    // Finds a row's button by tag and calls the handler directly with it as the sender, without a
    // touch. A missing button ends this helper only, and the test carries on after it.
    void press(Friends* screen, int tag, void (Friends::*action)(eng::Object*)) {
        eng::MenuItem* button = screen->rowButton(tag);
        ASSERT_NE(button, nullptr) << tag;
        (screen->*action)(button);
    }
};

TEST_F(FriendsTest, OnlyASinglePendingApplicationOpensTheApplicationsTab) {
    struct Case { int pending; int tab; const char* body; };
    const Case cases[] = {{0, Friends::kFriendListTab, "ifApprove=0"}, {1, Friends::kApplicationsTab, "ifApprove=1"},
                          {2, Friends::kFriendListTab, "ifApprove=0"}};
    for (const Case& c : cases) {
        // The tab is chosen while the screen opens, so the pending number must be set first.
        player()->friendsRequestNum = c.pending;
        // The reply's key has to fit the tab: appliers for applications, buddies for friends.
        Friends* screen = open(players(c.pending == 1 ? "appliers" : "buddies", 1));
        ASSERT_NE(screen, nullptr) << c.pending;
        EXPECT_EQ(screen->currentTab(), c.tab) << c.pending;
        EXPECT_TRUE(screen->tab(c.tab)->isSelected()) << c.pending;
        EXPECT_EQ(server.last(Friends::kListTag).body, c.body) << c.pending;
        EXPECT_EQ(listener()->registry.friends, screen);
    }
}

TEST_F(FriendsTest, TheFriendListShowsEachPlayerWithItsButtonsAndTheCount) {
    Friends* screen = open(R"({"res": 0, "friendCount": 2, "friendCaps": 20, "buddies": [
        {"id": 11, "userId": 2001, "name": "杨戬", "head": 2, "level": 15, "winRate": 62, "pvpRanking": 18, "status": 1},
        {"id": 12, "userId": 2002, "name": "哪吒", "head": 3, "level": 13, "winRate": 48, "pvpRanking": 40, "status": 0}]})");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->countLabel()->getString(), "2/20");
    EXPECT_EQ(screen->rowCount(0), 2);
    EXPECT_EQ(screen->rowData()->count(), 2u);
    EXPECT_TRUE(shown("杨戬"));
    EXPECT_TRUE(shown("胜率 : 62%"));
    EXPECT_TRUE(shown("排名 : 40"));
    // Private letters by row, deletion by the friend's user id; the first row at the top.
    ASSERT_NE(screen->rowButton(0), nullptr);
    ASSERT_NE(screen->rowButton(2002), nullptr);
    // Rows are 150 high and the last one lies at the bottom: the second friend's button is at y
    // 40, the first friend's at 40 + 150 = 190.
    EXPECT_EQ(screen->rowButton(2002)->getPosition(), eng::Point(460, 40));
    EXPECT_EQ(screen->rowButton(2001)->getPosition(), eng::Point(460, 190));
    EXPECT_FALSE(screen->listHost()->getChildByTag(Friends::kUpArrowTag)->isVisible());
    EXPECT_EQ(screen->searchBox(), nullptr);
    // The offline friend's head is greyed.
    const std::vector<eng::Node*> heads = testkit::findByFrameName(screen->listContainer(), "OtherPic/CardsHeadPic/h3.pvr.ccz");
    // Exactly one match: head 3 belongs to the friend whose status is 0, while the other friend
    // has head 2.
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads.front()->getColor(), eng::Color3B(148, 148, 148));
}

TEST_F(FriendsTest, AtTheCapAcceptingAndAddingAreRefusedButRefusingWorks) {
    // One pending application makes the screen open on the applications tab, whose buttons this
    // test presses first.
    player()->friendsRequestNum = 1;
    answerCounted("appliers", 2, 20, 20);
    Friends* screen = run<Friends>(Friends::scene(), Friends::kListTag);
    ASSERT_NE(screen, nullptr);
    // The sign of the tag carries the decision: 1 accepts application 1, while -2 further down
    // refuses application 2.
    press(screen, 1, &Friends::clickingConcurOrRefuseButtonAfter);
    EXPECT_EQ(popText(), "已达好友上限，请先升级玩家等级！");
    // The cap is checked on the client, so the refusal costs no request.
    EXPECT_EQ(server.count(Friends::kApproveTag), 0u);
    closeBoxes();

    answer(Friends::kApproveTag, R"({"res": 0})");
    sendAndWait(Friends::kApproveTag, [&] { press(screen, -2, &Friends::clickingConcurOrRefuseButtonAfter); });
    EXPECT_EQ(server.last(Friends::kApproveTag).body, "buddyId=2&flag=0");
    EXPECT_EQ(popText(), "操作成功!");
    // Two applications were listed and one was refused, leaving one row. The badge agrees with it
    // at 1, and the friend count stays at 20 because refusing adds nobody.
    EXPECT_EQ(screen->rowCount(1), 1);
    EXPECT_EQ(screen->friendCount(), 20);
    EXPECT_EQ(player()->friendsRequestNum, 1);
    closeBoxes();

    answerCounted("gus", 2, 20, 20);
    // Choosing the add tab sends a request by itself, a GET, before a name has been typed.
    sendAndWait(Friends::kSearchTag, [&] { screen->requestData(screen->tab(Friends::kAddFriendsTab)); });
    EXPECT_EQ(server.last(Friends::kSearchTag).method, "GET");
    // Buttons in the search list are tagged by user id, so the first player found, id 1, has tag
    // 1001.
    press(screen, 1001, &Friends::addFriendSendRequest);
    EXPECT_EQ(popText(), "已达好友上限，请先升级玩家等级！");
    EXPECT_EQ(server.count(Friends::kApplyTag), 0u);
}

TEST_F(FriendsTest, AcceptingTheLastApplicationEmptiesTheListAndTheBadgeCount) {
    player()->friendsRequestNum = 1;
    answerCounted("appliers", 1, 4, 20);
    Friends* screen = run<Friends>(Friends::scene(), Friends::kListTag);
    ASSERT_NE(screen, nullptr);
    // Opening the list leaves the badge alone; it drops to 0 only after the accepted application
    // has been taken out.
    EXPECT_EQ(player()->friendsRequestNum, 1);
    answer(Friends::kApproveTag, R"({"res": 0})");
    sendAndWait(Friends::kApproveTag, [&] { press(screen, 1, &Friends::clickingConcurOrRefuseButtonAfter); });
    EXPECT_EQ(server.last(Friends::kApproveTag).body, "buddyId=1&flag=1");
    EXPECT_EQ(screen->rowCount(1), 0);
    EXPECT_EQ(screen->rowData()->count(), 0u);
    EXPECT_EQ(player()->friendsRequestNum, 0);
    // Starts at 4 of 20, and accepting adds one locally without asking for the list again.
    EXPECT_EQ(screen->countLabel()->getString(), "5/20");

    // The same answer again finds no application to take away and counts nothing twice.
    screen->ConcurOrRefuseCallBack(nullptr);
    EXPECT_EQ(screen->friendCount(), 5);
    EXPECT_TRUE(logged("申请 1 不在列表中"));
}

TEST_F(FriendsTest, DeletingAFriendKeepsTheListWhereItWasOneRowShorter) {
    Friends* screen = open(players("buddies", 8));
    ASSERT_NE(screen, nullptr);
    MyScrollView* view = screen->listView();
    // Eight rows of 150 make 1200, so the offset is 655 - 1200 = -545.
    EXPECT_EQ(view->getContentOffset().y, 655 - 8 * 150);  // the first row at the top
    // A position in the middle of the list. It differs from the top offset both before deletion
    // (-545) and with seven rows (655 - 1050 = -395), so a list that jumped to its top would be
    // noticed.
    view->setContentOffset({0, -300}, false);

    press(screen, 1003, &Friends::clickingDeleteFriendButtonAfter);
    EXPECT_EQ(screen->deletingUserId(), 1003);
    answer(Friends::kDeleteTag, R"({"res": 0})");
    // Pressing the button just remembers the user id; the request goes out once the question is
    // confirmed.
    sendAndWait(Friends::kDeleteTag, [&] { ASSERT_TRUE(confirm()); });
    EXPECT_EQ(server.last(Friends::kDeleteTag).body, "id=1003");
    EXPECT_EQ(popText(), "您好友已删除");
    // The same view object is still in use, so the row was removed in place and the list was not
    // rebuilt.
    EXPECT_EQ(screen->listView(), view);
    EXPECT_EQ(view->getContentOffset().y, -300);
    EXPECT_EQ(screen->rowCount(0), 7);
    EXPECT_EQ(screen->rowButton(1003), nullptr);
    // Counts down from the 3 that players() reports, not from the eight rows shown.
    EXPECT_EQ(screen->countLabel()->getString(), "2/20");
    // The rows after it moved up a place: the private letter of row 2 is now the fourth friend.
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(screen->rowData()->objectAtIndex(2))->stringForKey("name"), "玩家4");

    // The up arrow follows the offset when a drag ends.
    view->setContentOffset({0, -100}, false);
    // Called by hand because no real drag takes place. At -100 the seven rows extend beyond the
    // view on both sides, so both arrows show.
    screen->scrollViewMoveOver(view);
    EXPECT_TRUE(screen->listHost()->getChildByTag(Friends::kUpArrowTag)->isVisible());
    EXPECT_TRUE(screen->listHost()->getChildByTag(Friends::kDownArrowTag)->isVisible());
}

TEST_F(FriendsTest, TheFifthFriendMarksGuidedTaskFour) {
    player()->curTask = 4;
    // Statuses are stored by position, so guided task 4 is at index 3 and starts at 0.
    player()->taskStatus.reset(testkit::parseArray("[2, 2, 2, 0, 0]"));
    answerCounted("buddies", 4, 4, 20);
    ASSERT_NE(run<Friends>(Friends::scene(), Friends::kListTag), nullptr);
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(3)), 0);

    // Opening the screen with five friends is enough to mark the task, with no button pressed; the
    // round with four left it at 0.
    answerCounted("buddies", 5, 5, 20);
    ASSERT_NE(run<Friends>(Friends::scene(), Friends::kListTag), nullptr);
    EXPECT_EQ(eng::readInt(player()->taskStatus->objectAtIndex(3)), 1);
}

TEST_F(FriendsTest, SearchingSendsTheNameAsOneValueAndAddingGreysTheButton) {
    Friends* screen = open(players("buddies", 1));
    ASSERT_NE(screen, nullptr);
    // An empty result still builds the tab, search box included, and tells the player that nothing
    // was found.
    answer(Friends::kSearchTag, players("gus", 0));
    sendAndWait(Friends::kSearchTag, [&] { screen->requestData(screen->tab(Friends::kAddFriendsTab)); });
    EXPECT_EQ(popText(), "搜索不到该字段玩家，重新输入吧");
    EXPECT_EQ(screen->rowCount(2), 0);
    ASSERT_NE(screen->searchBox(), nullptr);
    closeBoxes();

    screen->clickingAddFriendButtonAfter(nullptr);
    EXPECT_EQ(popText(), "请输入您要添加的好友名称!");
    // The single request is the one sent on choosing the tab; an empty name is turned down before
    // anything is sent.
    EXPECT_EQ(server.count(Friends::kSearchTag), 1u);
    closeBoxes();

    answer(Friends::kSearchTag, players("gus", 2, 7));
    // Contains a blank, an ampersand, an equals sign and a plus, which mean something in a form
    // body. Unescaped, they would split off a second field or change the name; decoded, the body
    // must hold one keyword with this exact text.
    screen->searchBox()->typeText("姜 子牙&userId=1+");
    sendAndWait(Friends::kSearchTag, [&] { screen->clickingAddFriendButtonAfter(nullptr); });
    EXPECT_EQ(screen->searchKeyword(), "姜 子牙&userId=1+");
    EXPECT_EQ(decodedForm(server.last(Friends::kSearchTag).body),
              (std::map<std::string, std::string>{{"keyword", "姜 子牙&userId=1+"}}));
    EXPECT_EQ(screen->rowCount(2), 2);
    EXPECT_EQ(screen->searchBox()->getText(), "");  // a new list brings an empty search box

    // Typed so that the check below can show that a successful request to add someone empties the
    // search box.
    screen->searchBox()->typeText("韦护");
    answer(Friends::kApplyTag, R"({"res": 0})");
    sendAndWait(Friends::kApplyTag, [&] { press(screen, 1008, &Friends::addFriendSendRequest); });
    EXPECT_EQ(server.last(Friends::kApplyTag).body, "userId=1008");
    // Just the button that was pressed is disabled and greyed; the other player, 1007, can still
    // be added.
    EXPECT_FALSE(screen->rowButton(1008)->isEnabled());
    EXPECT_EQ(screen->rowButton(1008)->getColor(), eng::Color3B(102, 102, 102));
    EXPECT_TRUE(screen->rowButton(1007)->isEnabled());
    EXPECT_EQ(screen->searchBox()->getText(), "");
    EXPECT_EQ(popText(), "好友请求以发送,等待对方确认!");
}

TEST_F(FriendsTest, ARepliesWithoutAListKeepsTheListShown) {
    Friends* screen = open(players("buddies", 3));
    ASSERT_NE(screen, nullptr);
    // Has neither a list nor a usable count, so the three rows and the "3/20" label must stay as
    // they were.
    answer(Friends::kListTag, R"({"res": 0, "friendCount": "many"})");
    sendAndWait(Friends::kListTag, [&] { screen->SendToServer(Friends::kFriendListTab); });
    EXPECT_TRUE(logged("列表回复没有"));
    EXPECT_EQ(screen->rowCount(0), 3);
    EXPECT_EQ(screen->countLabel()->getString(), "3/20");

    // Here there is a list, so it is shown although the count is unusable and stays at 3. The
    // first entry has nothing but a name and still makes a row; the second is a bare number and is
    // logged as no player record.
    answer(Friends::kListTag, R"({"res": 0, "friendCount": "many", "buddies": [{"name": "孤"}, 7]})");
    sendAndWait(Friends::kListTag, [&] { screen->SendToServer(Friends::kFriendListTab); });
    EXPECT_TRUE(logged("\"friendCount\" missing or not a number"));
    EXPECT_TRUE(logged("第 2 行不是玩家记录"));
    EXPECT_EQ(screen->friendCount(), 3);
    EXPECT_TRUE(shown("孤"));
}

TEST_F(FriendsTest, APrivateLetterOpensTheComposerForThatFriend) {
    Friends* screen = open(players("buddies", 3));
    ASSERT_NE(screen, nullptr);
    // Letter buttons are tagged by row index counted from 0, so tag 1 is the second friend.
    press(screen, 1, &Friends::SendPrivateLetter);
    const std::vector<SendMail*> composers = shownOf<SendMail>();
    ASSERT_EQ(composers.size(), 1u);
    // The composer is a child of the friends screen, which stays in place beneath it.
    EXPECT_EQ(composers.front()->getParent(), screen);
    EXPECT_EQ(composers.front()->getZOrder(), Friends::kComposerZ);
    EXPECT_EQ(composers.front()->receiverBox()->getText(), "玩家2");
    EXPECT_EQ(composers.front()->receiverBox()->getPlaceHolder(), "玩家2");
}

TEST_F(FriendsTest, ClosingGoesBackToTheBoardAndClearsTheReturnFlag) {
    // Set to 1 beforehand so that the reset to 0 on closing can be seen.
    player()->returnToMap = 1;
    Friends* screen = open(players("buddies", 1));
    ASSERT_NE(screen, nullptr);
    screen->closeButtonAfter(nullptr);
    EXPECT_EQ(player()->returnToMap, 0);
    EXPECT_TRUE(nowShowing<MainMapLayer>());
}

}  // namespace
