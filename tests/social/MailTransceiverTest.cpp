// The mail screen against the loopback server: the box it opens on and its badges, pages of
// an empty box, reading, ticking and deleting, the reward grid and accepting it once, the
// personal mail's reply and friendship, and the ways in from the HUD and back to the board.
#include <gtest/gtest.h>

#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "Player/Friends.h"
#include "Player/MailReadPanel.h"
#include "Player/MailTransceiver.h"
#include "Player/SendMail.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "tests/social/SocialFixture.h"

namespace {

// Three mails in row order, ids 3, 5 and 7. Rows 0 and 2 have status 0 and row 1 has status 1, so
// the two unread ones match the count of 2 that the tests pass as [2, 0, 0]. The tests count on
// these ids, this order and the total of 2 pages.
const char* const kPersonalPage = R"({"res": 0, "totalPage": 2, "array": [
  {"id": 3, "sender": "杨戬", "title": "明日同往西岐", "time": "12-26 20:15", "status": 0},
  {"id": 5, "sender": "哪吒", "title": "借乾坤圈", "time": "12-26 18:02", "status": 1},
  {"id": 7, "sender": "雷震子", "title": "风雷翅", "time": "12-25 09:40", "status": 0}]})";

// Builds the reply to reading a mail with n identical awards not yet accepted. The comma is put
// only before the second and later entries, so n = 0 still gives a valid empty array. A test below
// searches for the exact spelling of the isAccept pair, so its spacing matters.
std::string rewards(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += std::string(list.empty() ? "" : ",") + R"({"item": 20, "awardId": 0, "num": 100})";
    return R"({"res": 0, "content": "贺礼", "isAccept": 0, "awards": [)" + list + "]}";
}

class MailTest : public socialtest::SocialFixture {
protected:
    // Both answers are set before the scene runs, because the screen asks for its counts and then,
    // without any click, for the first page of the box it chose. The result is null when the
    // running scene does not hold exactly one such screen, so callers assert on it first.
    MailTransceiver* open(const std::string& counts, const std::string& page) {
        answer(MailTransceiver::kCountsTag, R"({"res": 0, "mailsInfo": )" + counts + "}");
        answer(MailTransceiver::kPageTag, page);
        MailTransceiver* screen = run<MailTransceiver>(MailTransceiver::scene(), MailTransceiver::kCountsTag);
        // The baseline is one below the present count because the page reply may already have been
        // routed while run() waited for the counts. With the plain count such a reply would be
        // taken as old, and the wait would look for another.
        if (screen) waitForRoute(MailTransceiver::kPageTag, listener()->routedCount() - 1);
        return screen;
    }
    // Opens the mail in row k as a click on its row would and returns once the reply has been
    // routed. The assertion leaves only this helper when the row is missing; the calling test goes
    // on, so it still checks readPanel() for null itself.
    void read(MailTransceiver* screen, int k, const std::string& reply) {
        answer(MailTransceiver::kReadTag, reply);
        eng::Node* row = screen->listNode(k);
        ASSERT_NE(row, nullptr) << k;
        sendAndWait(MailTransceiver::kReadTag, [&] { screen->viewMailStripeButtonAfter(row); });
    }
    // A bare item that carries nothing but a tag, for handlers that tell their buttons apart by
    // the sender's tag.
    static eng::MenuItem* tagged(int tag) {
        eng::MenuItem* item = eng::MenuItem::create();
        item->setTag(tag);
        return item;
    }
};

TEST_F(MailTest, TheCountsChooseTheBoxShownFirstAndItsBadges) {
    MailTransceiver* screen = open("[0, 0, 0]", R"({"res": 0, "totalPage": 0, "array": []})");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentMailType(), MailRules::kRewardCentre);
    EXPECT_EQ(server.last(MailTransceiver::kCountsTag).method, "GET");
    EXPECT_EQ(server.last(MailTransceiver::kPageTag).body, "mailType=30&num=1");
    // A count of zero gives no badge at all, not a badge reading "0".
    EXPECT_EQ(screen->badge(MailRules::kRewardCentre), nullptr);

    screen = open("[2, 0, 0]", kPersonalPage);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentMailType(), MailRules::kPersonal);
    EXPECT_EQ(server.last(MailTransceiver::kPageTag).body, "mailType=10&num=1");
    ASSERT_NE(screen->badge(MailRules::kPersonal), nullptr);
    EXPECT_EQ(screen->badge(MailRules::kPersonal)->getString(), "2");
    EXPECT_EQ(screen->badge(MailRules::kSystem), nullptr);
    EXPECT_TRUE(screen->tab(MailRules::kPersonal)->isSelected());
    EXPECT_FALSE(screen->tab(MailRules::kSystem)->isSelected());
    EXPECT_FALSE(screen->tab(MailRules::kRewardCentre)->isSelected());
    EXPECT_TRUE(screen->bottomButton(MailTransceiver::kSendMailTag)->isVisible());
    EXPECT_EQ(screen->pageLabel()->getString(), "1/2");
    // The first mail at the top of the five-row view; rows 96 apart.
    EXPECT_EQ(screen->mailScroll()->getContentOffset().y, 480 - 3 * 96);
    // Row 0 sits highest in the content: with three rows its y is (3 - 1) * 96 = 192. Together
    // with the scroll offset of 480 - 288 = 192 that is 384, the top slot of a view 480 high.
    EXPECT_EQ(screen->listNode(0)->getPosition(), eng::Point(-5, 192));
    // The parts of a row are found by row index plus a base tag for the kind of part, so
    // listNode(1 + kReadIcon) is the read icon of the second mail.
    EXPECT_NE(screen->listNode(0 + MailTransceiver::kUnreadIcon), nullptr);
    EXPECT_NE(screen->listNode(1 + MailTransceiver::kReadIcon), nullptr);
    EXPECT_FALSE(screen->listNode(1 + MailTransceiver::kReadIcon)->isVisible());

    // Another box asks for its first page; the one on show asks for nothing.
    answer(MailTransceiver::kPageTag, R"({"res": 0, "totalPage": 1, "array": []})");
    sendAndWait(MailTransceiver::kPageTag, [&] { screen->clickingPersonalOrSystemButtonAfter(screen->tab(MailRules::kSystem)); });
    EXPECT_EQ(server.last(MailTransceiver::kPageTag).body, "mailType=20&num=1");
    EXPECT_FALSE(screen->tab(MailRules::kPersonal)->isSelected());
    EXPECT_FALSE(screen->bottomButton(MailTransceiver::kSendMailTag)->isVisible());
    // Taken after the system box was fetched, so any further page request from clicking the
    // selected tab again would raise it.
    const std::size_t pages = server.count(MailTransceiver::kPageTag);
    screen->clickingPersonalOrSystemButtonAfter(screen->tab(MailRules::kSystem));
    EXPECT_EQ(server.count(MailTransceiver::kPageTag), pages);
}

TEST_F(MailTest, AnEmptyBoxShowsOneOfNoneAndRefusesBothWays) {
    MailTransceiver* screen = open("[0, 0, 0]", R"({"res": 0, "totalPage": 0, "array": []})");
    ASSERT_NE(screen, nullptr);
    // The current page stays 1 even when the server reports no pages, hence "1/0".
    EXPECT_EQ(screen->pageLabel()->getString(), "1/0");
    const std::size_t pages = server.count(MailTransceiver::kPageTag);
    screen->clickingRelatedPagesButtonAfter(screen->bottomButton(MailTransceiver::kNextTag));
    EXPECT_EQ(popText(), "当前已是最大页数");
    EXPECT_EQ(screen->currentPage(), 1);
    // popText() joins the texts of all boxes on show with "|", so the first refusal must be gone
    // before the second is read.
    closeBoxes();
    screen->clickingRelatedPagesButtonAfter(screen->bottomButton(MailTransceiver::kPreviousTag));
    EXPECT_EQ(popText(), "当前已是最小页数");
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(server.count(MailTransceiver::kPageTag), pages);
    closeBoxes();

    screen->clickingChooseOrDeleteButtonAfter(screen->bottomButton(MailTransceiver::kDeleteTickedTag));
    EXPECT_EQ(popText(), "请选择要删除的邮件!");
    EXPECT_EQ(server.count(MailTransceiver::kDeleteTag), 0u);
}

TEST_F(MailTest, TheNextPageIsAskedForWithinTheTotal) {
    MailTransceiver* screen = open("[2, 0, 0]", kPersonalPage);
    ASSERT_NE(screen, nullptr);
    // No new answer is set: the page given to open() serves this request too, so the total stays 2
    // and the label becomes "2/2".
    sendAndWait(MailTransceiver::kPageTag,
                [&] { screen->clickingRelatedPagesButtonAfter(screen->bottomButton(MailTransceiver::kNextTag)); });
    EXPECT_EQ(server.last(MailTransceiver::kPageTag).body, "mailType=10&num=2");
    EXPECT_EQ(screen->pageLabel()->getString(), "2/2");
}

TEST_F(MailTest, ReadingTheLastUnreadPersonalMailRemovesTheBadge) {
    // Set to the same 2 as the personal count, since reading an unread mail lowers both the badge
    // and the player's own number, and the test follows the two together.
    player()->unReadNum = 2;
    MailTransceiver* screen = open("[2, 0, 0]", kPersonalPage);
    ASSERT_NE(screen, nullptr);
    const char* const reply = R"({"res": 0, "content": "明日辰时\n同往西岐"})";
    read(screen, 0, reply);
    EXPECT_EQ(server.last(MailTransceiver::kReadTag).body, "id=3");
    EXPECT_EQ(screen->badge(MailRules::kPersonal)->getString(), "1");
    EXPECT_EQ(player()->unReadNum, 1);
    MailReadPanel* reader = screen->readPanel();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getZOrder(), MailTransceiver::kReaderZ);
    // The reader puts the mail's time on a line of its own above the content. The \n inside the
    // raw string is a JSON escape, so it arrives as a real line break.
    EXPECT_EQ(reader->textLabel()->getString(), "12-26 20:15\n明日辰时\n同往西岐");
    // The text is 37 bytes, which counts as one line by length, plus two line breaks, plus one: 4
    // * 36 = 144.
    EXPECT_EQ(reader->textHeight(), (1 + 2 + 1) * 36);
    EXPECT_EQ(reader->textView()->getViewSize(), eng::Size(510, 507));
    EXPECT_TRUE(shown("杨戬"));
    EXPECT_TRUE(shown("明日同往西岐"));

    // Closing the reader hides the row's unread icon.
    screen->closeButtonAfter(tagged(MailTransceiver::kReaderCloseTag));
    EXPECT_EQ(screen->readPanel(), nullptr);
    EXPECT_FALSE(screen->listNode(0 + MailTransceiver::kUnreadIcon)->isVisible());

    read(screen, 2, reply);
    EXPECT_EQ(screen->badge(MailRules::kPersonal), nullptr);
    // Looks for the circle's picture under the tab as well, because badge() returning null would
    // not show that the sprite had left the scene.
    EXPECT_TRUE(testkit::findByFrameName(screen->tab(MailRules::kPersonal), "InterfaceUI/ControlPic/ActivityCircle.png").empty());
    EXPECT_EQ(player()->unReadNum, 0);
    // A read mail read again changes no count.
    read(screen, 2, reply);
    // The row was opened before, so the number must stay at 0 and not fall to -1.
    EXPECT_EQ(player()->unReadNum, 0);
}

TEST_F(MailTest, TickedMailsAreDeletedByTheirIdsAndThePageComesAgain) {
    MailTransceiver* screen = open("[2, 0, 0]", kPersonalPage);
    ASSERT_NE(screen, nullptr);
    // Select all twice leaves every box unticked.
    eng::MenuItem* all = screen->bottomButton(MailTransceiver::kSelectAllTag);
    screen->clickingChooseOrDeleteButtonAfter(all);
    EXPECT_TRUE(screen->allChecked());
    // The ids come in row order, each followed by a comma, the last one too. With nothing ticked
    // the result is the empty string.
    EXPECT_EQ(screen->sendFriendRequestDeletion(), "3,5,7,");
    EXPECT_TRUE(dynamic_cast<eng::MenuItem*>(screen->listNode(1 + MailTransceiver::kCheckTagBase))->isSelected());
    screen->clickingChooseOrDeleteButtonAfter(all);
    EXPECT_FALSE(screen->allChecked());
    EXPECT_EQ(screen->sendFriendRequestDeletion(), "");
    EXPECT_FALSE(dynamic_cast<eng::MenuItem*>(screen->listNode(1 + MailTransceiver::kCheckTagBase))->isSelected());

    // The check boxes of the first and the third mail, ticked as a player does.
    testkit::tapNode(screen->listNode(0 + MailTransceiver::kCheckTagBase));
    testkit::tapNode(screen->listNode(2 + MailTransceiver::kCheckTagBase));
    EXPECT_EQ(screen->sendFriendRequestDeletion(), "3,7,");
    answer(MailTransceiver::kDeleteTag, R"({"res": 0})");
    // Taken before the deletion, because the screen asks for the page again by itself once the
    // delete reply has come.
    const std::size_t pages = server.count(MailTransceiver::kPageTag);
    sendAndWait(MailTransceiver::kDeleteTag, [&] {
        screen->clickingChooseOrDeleteButtonAfter(screen->bottomButton(MailTransceiver::kDeleteTickedTag));
    });
    EXPECT_EQ(server.last(MailTransceiver::kDeleteTag).body, "ids=3,7,");
    EXPECT_EQ(popText(), "邮件处理完毕!");
    // The new page request follows from handling the delete reply, so it may reach the server a
    // little after sendAndWait returns and has to be waited for.
    ASSERT_TRUE(testkit::waitUntil([&] { return server.count(MailTransceiver::kPageTag) == pages + 1; }));
    EXPECT_EQ(server.last(MailTransceiver::kPageTag).body, "mailType=10&num=1");
}

TEST_F(MailTest, TwelveRewardsFillAScrolledGridThatIsAcceptedOnce) {
    player()->unReadNum = 1;
    MailTransceiver* screen = open("[0, 0, 1]", R"({"res": 0, "totalPage": 1, "array": [
        {"id": 31, "sender": "系统", "title": "贺礼", "time": "12-26", "status": 0, "isAccept": 0}]})");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->listNode(0 + MailTransceiver::kUnreadRewardIcon), nullptr);
    read(screen, 0, rewards(12));
    // Read, the mail still counts until its rewards are taken.
    EXPECT_EQ(screen->badge(MailRules::kRewardCentre)->getString(), "1");
    MailReadPanel* reader = screen->readPanel();
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->rewardView(), nullptr);
    EXPECT_EQ(reader->rewardView()->getContentSize().height, 420);
    EXPECT_EQ(reader->rewardView()->getViewSize().height, 220);
    // The offset is that of the content's lower edge, so the top of a taller content shows at view
    // height minus content height, here -200. An offset of 0 would show the last row.
    EXPECT_EQ(reader->rewardView()->getContentOffset().y, 220 - 420);  // at its top
    EXPECT_NE(reader->rewardArrow(), nullptr);
    EXPECT_EQ(reader->awardList()->count(), 12u);
    EXPECT_EQ(reader->textView()->getViewSize(), eng::Size(510, 375));
    // Until the rewards are taken the reader offers the accept menu and hides its delete button;
    // the accept reply below swaps the two.
    EXPECT_FALSE(reader->deleteButton()->isVisible());
    ASSERT_NE(reader->acceptMenu(), nullptr);

    answer(MailTransceiver::kAcceptTag, R"({"res": 0, "addedCopper": 1200})");
    const int copper = player()->copper;
    sendAndWait(MailTransceiver::kAcceptTag, [&] { screen->clickingChargeButtonAfter(nullptr); });
    EXPECT_EQ(server.last(MailTransceiver::kAcceptTag).body, "id=31");
    EXPECT_TRUE(reader->deleteButton()->isVisible());
    EXPECT_EQ(reader->acceptMenu(), nullptr);
    EXPECT_EQ(shownOf<GainBoxLayer>().size(), 1u);
    EXPECT_EQ(player()->copper, copper + 1200);
    // For a reward mail the unread number falls on acceptance, not on reading, which is why the
    // badge still read "1" after read() above.
    EXPECT_EQ(player()->unReadNum, 0);
    EXPECT_EQ(screen->badge(MailRules::kRewardCentre), nullptr);
    EXPECT_FALSE(screen->listNode(0 + MailTransceiver::kUnreadRewardIcon)->isVisible());

    // The same answer again gives nothing twice.
    eng::RefPtr<eng::Dictionary> again(testkit::parseObject(R"({"res": 0, "addedCopper": 1200})"));
    // Calls the reply handler directly with the same payload, without a request. The copper and
    // the number of gain boxes must stay as they were, so a repeated reply cannot pay twice.
    screen->acceptAwardCallBack(again.get());
    EXPECT_EQ(player()->copper, copper + 1200);
    EXPECT_EQ(shownOf<GainBoxLayer>().size(), 1u);
}

TEST_F(MailTest, FourRewardsMakeOneRowAndADoneMailShowsDelete) {
    MailTransceiver* screen = open("[0, 0, 0]", R"({"res": 0, "totalPage": 1, "array": [
        {"id": 32, "sender": "系统", "title": "签到", "time": "12-25", "status": 1, "isAccept": 1}]})");
    ASSERT_NE(screen, nullptr);
    std::string reply = rewards(4);
    // Turns the reply into one already accepted. The 13 is the length of the text searched for. If
    // rewards() spelled the pair differently, find() would return npos and replace() would throw
    // std::out_of_range.
    reply.replace(reply.find(R"("isAccept": 0)"), 13, R"("isAccept": 1)");
    read(screen, 0, reply);
    MailReadPanel* reader = screen->readPanel();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->rewardView()->getContentSize().height, 112);
    EXPECT_EQ(reader->rewardArrow(), nullptr);
    EXPECT_TRUE(reader->deleteButton()->isVisible());
    EXPECT_EQ(reader->acceptMenu(), nullptr);

    // Deleting from the reader sends the one id and closes it.
    answer(MailTransceiver::kDeleteTag, R"({"res": 0})");
    sendAndWait(MailTransceiver::kDeleteTag, [&] { screen->removePersonalMail(reader->deleteButton()); });
    // Deletion from the reader sends the bare id, while the ticked list sends a comma after each
    // one, as in "3,7,".
    EXPECT_EQ(server.last(MailTransceiver::kDeleteTag).body, "ids=32");
    EXPECT_EQ(screen->readPanel(), nullptr);
}

TEST_F(MailTest, APersonalMailIsAnsweredAndItsSenderAskedForFriendship) {
    MailTransceiver* screen = open("[2, 0, 0]", kPersonalPage);
    ASSERT_NE(screen, nullptr);
    read(screen, 1, R"({"res": 0, "content": "借圈"})");
    EXPECT_EQ(screen->readSender(), "哪吒");
    screen->clickingReplyButtonAfter(nullptr);
    std::vector<SendMail*> composers = shownOf<SendMail>();
    ASSERT_EQ(composers.size(), 1u);
    EXPECT_EQ(composers.front()->getZOrder(), MailTransceiver::kComposerZ);
    EXPECT_EQ(composers.front()->receiverBox()->getText(), "哪吒");
    EXPECT_EQ(composers.front()->receiverBox()->getPlaceHolder(), "哪吒");
    // Closed here so that the next search finds just the composer opened by the send button, which
    // must start with no receiver.
    composers.front()->closeButtonAfter(nullptr);

    screen->clickingSendMailButtonAfter(nullptr);
    composers = shownOf<SendMail>();
    ASSERT_EQ(composers.size(), 1u);
    EXPECT_EQ(composers.front()->receiverBox()->getText(), "");
    EXPECT_EQ(composers.front()->receiverBox()->getPlaceHolder(), "");
    composers.front()->closeButtonAfter(nullptr);

    // With the friends screen registered too, the answer goes to the mail screen.
    listener()->registry.friends = reinterpret_cast<Friends*>(0x1);
    answer(MailTransceiver::kApplyTag, R"({"res": 0})");
    sendAndWait(MailTransceiver::kApplyTag, [&] { screen->clickingaddFriendButtonAfter(nullptr); });
    // The value 1 is only a non-null marker and no real object, so nothing may call through it. It
    // is cleared as soon as the reply has been routed.
    listener()->registry.friends = nullptr;
    // Compared after decoding, so the check holds however the name is escaped in the body.
    EXPECT_EQ(decodedForm(server.last(MailTransceiver::kApplyTag).body),
              (std::map<std::string, std::string>{{"buddyName", "哪吒"}}));
    EXPECT_EQ(listener()->lastRoute().handlers, std::vector<std::string>{"MailTransceiver::addFriendCallBack"});
    EXPECT_EQ(popText(), "好友请求以发送,等待对方确认!");
}

TEST_F(MailTest, APageWithoutItsListKeepsTheListShown) {
    // One number where three are needed: the whole list counts as zeros. Had the 1 been used, the
    // personal box would have opened instead of the reward centre.
    MailTransceiver* screen = open("[1]", kPersonalPage);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(logged("mailsInfo 缺少或不足三个数"));
    EXPECT_EQ(screen->currentMailType(), MailRules::kRewardCentre);
    EXPECT_EQ(screen->pageMails()->count(), 3u);
    answer(MailTransceiver::kPageTag, R"({"res": 0, "totalPage": 4})");
    sendAndWait(MailTransceiver::kPageTag, [&] { screen->SendToServer(MailRules::kRewardCentre, 1); });
    EXPECT_TRUE(logged("分页回复没有 array"));
    EXPECT_EQ(screen->pageMails()->count(), 3u);
    // The total of 4 in the incomplete reply is dropped along with the page, so the label keeps
    // "1/2".
    EXPECT_EQ(screen->pageLabel()->getString(), "1/2");
}

TEST_F(MailTest, ClosingGoesBackToTheBoardWithOrWithoutTheReturnFlag) {
    for (const unsigned char flag : {0, 1}) {
        player()->returnToMap = flag;
        MailTransceiver* screen = open("[0, 0, 0]", R"({"res": 0, "totalPage": 0, "array": []})");
        ASSERT_NE(screen, nullptr);
        screen->closeButtonAfter(tagged(MailTransceiver::kCloseTag));
        EXPECT_EQ(player()->returnToMap, 0);
        // The flag is converted to int because streaming an unsigned char would print it as a
        // character.
        EXPECT_TRUE(nowShowing<MainMapLayer>()) << int(flag);
    }
}

TEST_F(MailTest, TheHudsButtonsOpenBothScreensWithTheReturnFlagSet) {
    // All the answers are set before the loop, since each screen sends its first request as soon
    // as it opens.
    answer(MailTransceiver::kCountsTag, R"({"res": 0, "mailsInfo": [0, 0, 0]})");
    answer(MailTransceiver::kPageTag, R"({"res": 0, "totalPage": 0, "array": []})");
    answer(Friends::kListTag, R"({"res": 0, "buddies": []})");
    // tag is the button pressed, panel picks the handler that receives it, and mail tells whether
    // the mail screen or the friends screen must appear.
    struct Case { int tag; bool panel; bool mail; };
    const Case cases[] = {{MainInterface::kMail, false, true}, {MainInterface::kFriends, false, false},
                          {6, true, true}, {3, true, false}};
    for (const Case& c : cases) {
        // The pass before ended on another screen, so each case starts with a new director and a
        // new HUD.
        scene = startFreshDirector();
        MainInterface* hud = openHud();
        ASSERT_NE(hud, nullptr);
        // Cleared in every pass, so the 1 found afterwards was set by this button and not left by
        // the previous case.
        player()->returnToMap = 0;
        eng::MenuItem* button = tagged(c.tag);
        if (c.panel) hud->settingCallbackFunction(button);
        else hud->intoBeelzebubAndMail(button);
        EXPECT_EQ(player()->returnToMap, 1) << c.tag;
        const bool opened = c.mail ? nowShowing<MailTransceiver>() : nowShowing<Friends>();
        EXPECT_TRUE(opened) << c.tag;
    }
}

}  // namespace
