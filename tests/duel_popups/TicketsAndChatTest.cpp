// The ticket exchange and the lobby chat, opened from the hall and driven through the peer.
#include <gtest/gtest.h>

#include <string>

#include "Battle/TicketsConvert.h"
#include "Battle/UserChat.h"
#include "DuelPopupFixture.h"
#include "Frame/SensitiveCharacter.h"
#include "Frame/VelaSFSListener.h"
#include "Other/MyScrollView.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"

namespace {

class TicketsTest : public DuelPopupFixture {
protected:
    // The bag is filled before the hall and the exchange open, because the exchange builds its
    // list and grid from it.
    TicketsConvert* openExchange(const std::string& bagJson) {
        player()->userTreasures = testkit::parseArray(bagJson);
        if (!openHall(R"({"ticket": "4"})")) return nullptr;
        hall->enterTicketsConvertLayer(nullptr);
        return popup<TicketsConvert>();
    }
    // The cells are children of the scroll view's inner container, not of the view, so searches
    // start there.
    eng::Node* grid(TicketsConvert* exchange) const {
        auto* view = dynamic_cast<MyScrollView*>(exchange->getChildByTag(TicketsConvert::kGridTag));
        return view ? view->getContainer() : nullptr;
    }
    eng::MenuItem* dialogButton(TicketsConvert* exchange, int tag) const {
        return dynamic_cast<eng::MenuItem*>(testkit::findByTag(exchange->getChildByTag(TicketsConvert::kDialogTag), tag));
    }
    // The order matters: the choice comes first, because the exchange button refuses without one,
    // and the quantity buttons exist just while the dialog is open. The test has to send the reply
    // itself.
    void exchangePieces(TicketsConvert* popup, int treasure, int quantity) {
        popup->clickProductButtonAfter(testkit::findByTag(grid(popup), treasure));
        popup->clickExchangeButtonAfter(nullptr);
        popup->clickExchangeRequest(dialogButton(popup, quantity));
    }
};

TEST_F(TicketsTest, OnlyStarThreeTreasuresGiveAnEmptyGrid) {
    TicketsConvert* exchange = openExchange(R"([{"baseId": 30, "quantity": 5}])");
    ASSERT_TRUE(exchange);
    // The bag is not empty, but its one treasure may not be exchanged, so both the list and the
    // grid stay empty.
    EXPECT_EQ(exchange->exchangeable()->count(), 0u);
    EXPECT_TRUE(testkit::findByFrameName(grid(exchange), "InterfaceUI/ControlPic/PropsBox0.png").empty());
    // Nothing is chosen, so the button answers with a hint and opens no dialog.
    exchange->clickExchangeButtonAfter(nullptr);
    EXPECT_TRUE(shows("请选择需要兑换的物品"));
    EXPECT_FALSE(exchange->getChildByTag(TicketsConvert::kDialogTag));
}

TEST_F(TicketsTest, ExchangingLowersTheCountAndTheLastPiecesLeaveTheGrid) {
    TicketsConvert* exchange = openExchange(R"([{"baseId": 10, "quantity": 12}, {"baseId": 70, "quantity": 1}])");
    ASSERT_TRUE(exchange);
    EXPECT_EQ(text(exchange, TicketsConvert::kTicketLabelTag), "4");
    // A count label's tag is 10000 plus the treasure's id, here 10.
    EXPECT_EQ(text(grid(exchange), 10010), "12");

    // Choosing a treasure also shows its description beside the grid.
    exchange->clickProductButtonAfter(testkit::findByTag(grid(exchange), 10));
    EXPECT_FALSE(testkit::findByText(exchange, "行走时每步获得铜钱").empty());
    exchange->clickExchangeButtonAfter(nullptr);
    ASSERT_TRUE(dialogButton(exchange, 1));
    // Twelve pieces allow one or ten but not a hundred. The disabled button stays in the dialog
    // with its own picture.
    EXPECT_TRUE(dialogButton(exchange, 1)->isEnabled());
    EXPECT_TRUE(dialogButton(exchange, 10)->isEnabled());
    EXPECT_FALSE(dialogButton(exchange, 100)->isEnabled());
    EXPECT_FALSE(testkit::findByFrameName(dialogButton(exchange, 100), "InterfaceUI/Mall/yibai.png").empty());
    exchange->clickExchangeRequest(dialogButton(exchange, 10));
    auto sends = peer->sendsOf("room.exchangeTicket");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].params->intForKey("id"), 10);
    EXPECT_EQ(sends[0].params->intForKey("num"), 10);

    // Without the tickets the reply changes nothing; with them the dialog goes.
    reply("room.exchangeTicket", R"({"res": 0})");
    EXPECT_TRUE(exchange->getChildByTag(TicketsConvert::kDialogTag));
    // The pieces taken come from the request that was sent, 12 - 10 = 2, and the tickets from the
    // reply, 4 + 5 = 9.
    reply("room.exchangeTicket", R"({"addedTiclet": 5})");
    EXPECT_FALSE(exchange->getChildByTag(TicketsConvert::kDialogTag));
    EXPECT_TRUE(shows("获得 5 张入场券"));
    // After a partial exchange the label carries an x. Once a treasure has left the grid, the same
    // label reads a plain 2 further below.
    EXPECT_EQ(text(grid(exchange), 10010), "x2");
    EXPECT_EQ(text(exchange, TicketsConvert::kTicketLabelTag), "9");
    EXPECT_EQ(hall->ticketCount, 9);
    EXPECT_EQ(player()->userTreasures->count(), 2u);
    // The exchange is settled, so a second copy of the reply must not add tickets again.
    reply("room.exchangeTicket", R"({"addedTiclet": 5})");
    EXPECT_EQ(hall->ticketCount, 9);

    // The last piece: the treasure leaves the bag, the list and the grid, the choice clears.
    exchangePieces(exchange, 70, 1);
    reply("room.exchangeTicket", R"({"addedTiclet": 1})");
    // 0 stands for no choice. Left at 70, it would point to a treasure the bag no longer holds.
    EXPECT_EQ(exchange->chosen(), 0);
    EXPECT_EQ(exchange->exchangeable()->count(), 1u);
    EXPECT_FALSE(testkit::findByTag(grid(exchange), 70));
    EXPECT_EQ(text(grid(exchange), 10010), "2");
    EXPECT_EQ(player()->userTreasures->count(), 1u);

    // A refusal is shown and changes nothing.
    exchangePieces(exchange, 10, 1);
    // The count is 9 + 1 = 10 from the exchange before, and the refusal must not move it.
    reply("room.exchangeTicket", R"({"message": "兑换已关闭"})");
    EXPECT_TRUE(shows("兑换已关闭"));
    EXPECT_EQ(hall->ticketCount, 10);

    // Closing shows the new count on the hall's panel.
    exchange->deleteParentClassLayer(nullptr);
    EXPECT_EQ(walletText(ImmortalAssembly::kTicketLabelTag), "10");
}

// Taps as a player makes them: the grid's buttons and the exchange button are not swallowed by
// the popup's own blocker or the strip beside the button, and the dialog takes the next taps.
TEST_F(TicketsTest, TapsReachTheGridTheButtonAndTheDialog) {
    TicketsConvert* exchange = openExchange(R"([{"baseId": 10, "quantity": 12}])");
    ASSERT_TRUE(exchange);
    frames(1);
    testkit::tapNode(testkit::findByTag(grid(exchange), 10));
    EXPECT_EQ(exchange->chosen(), 10);
    // The search finds the picture inside the exchange button. A tap on its place has to reach the
    // button that holds it.
    testkit::tapNode(testkit::findByFrameName(exchange, "InterfaceUI/TitlePic/FSTExchange0.png")[0]);
    ASSERT_TRUE(exchange->getChildByTag(TicketsConvert::kDialogTag));
    frames(1);
    testkit::tapNode(dialogButton(exchange, 10));
    ASSERT_EQ(peer->sendsOf("room.exchangeTicket").size(), 1u);
    EXPECT_EQ(peer->sendsOf("room.exchangeTicket")[0].params->intForKey("num"), 10);
    // No reply has come, so the dialog is still open and its close button has to work while the
    // exchange is pending.
    testkit::tapNode(dialogButton(exchange, 456));
    EXPECT_FALSE(exchange->getChildByTag(TicketsConvert::kDialogTag));
}

TEST_F(TicketsTest, TheGridPagesByNine) {
    std::string bag = "[";
    // Twelve entries with the same id each take a cell of their own. Merged into one they would
    // fill a single page, and the width would be 548 instead of 1096.
    for (int i = 0; i < 12; ++i) bag += std::string(i ? "," : "") + R"({"baseId": 10, "quantity": 1})";
    TicketsConvert* exchange = openExchange(bag + "]");
    ASSERT_TRUE(exchange);
    auto* view = dynamic_cast<MyScrollView*>(exchange->getChildByTag(TicketsConvert::kGridTag));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getContentSize().width, 1096.0f);
    // The offset is set by hand and scrollViewMoveOver is called as at the end of a drag. The page
    // changes at once, while the view needs the half second below to slide to its resting place.
    view->setContentOffset({-60, 0});
    exchange->scrollViewMoveOver(view);
    EXPECT_EQ(exchange->page(), -1);
    advance(0.5);
    EXPECT_EQ(view->getContentOffset().x, -548.0f);
    // This is 40 away from the resting place of page -1, too little to turn back to page 0.
    view->setContentOffset({-548 + 40, 0});
    exchange->scrollViewMoveOver(view);
    EXPECT_EQ(exchange->page(), -1);
}

class ChatTest : public DuelPopupFixture {
protected:
    // The word list and the chat store are shared and outlive a test. Both are replaced here, so
    // that words or lines left by another test cannot change the result.
    void SetUp() override {
        DuelPopupFixture::SetUp();
        SensitiveCharacter::destroyInstance();
        dirs.writeResource("UnlegalCharacter.txt", "词库,傻瓜,笨蛋");
        SensitiveCharacter::createInstance("UnlegalCharacter.txt");
        VelaSFSListener::sharedListener()->chat = ChatStore();
    }
    // The shared state goes first, while the base fixture is still up, and the base is torn down
    // last.
    void TearDown() override {
        SensitiveCharacter::destroyInstance();
        VelaSFSListener::sharedListener()->chat = ChatStore();
        DuelPopupFixture::TearDown();
    }
    // The hall is opened on the first call and kept, so a test can close the chat and open it
    // again with the hall's unread flag intact.
    UserChat* openChat() {
        if (!hall && !openHall("{}")) return nullptr;
        hall->enterChatLayer(nullptr);
        frames(1);
        return popup<UserChat>();
    }
    // The line goes in as an event from the peer and a frame runs, so it takes the whole way
    // through the listener. Sender 7 is the player.
    void say(int sender, const std::string& message, bool isPublic) {
        peer->inject(isPublic ? "publicMessage" : "privateMessage", testkit::duel::chatParam(sender, message, sender == 7));
        frames(1);
    }
};

TEST_F(ChatTest, SendingFiltersTheTextAndRefusesEmptyOrPartnerless) {
    UserChat* chat = openChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(listener()->registry.userChat, chat);
    EXPECT_EQ(chat->shownView(), UserChat::kPublicView);
    chat->clickSendButtonResponse(nullptr);
    EXPECT_TRUE(shows("请输入发送内容！"));
    // The listed word is replaced by three stars whatever its length: two characters become three.
    // The field is emptied once the line is sent.
    chat->textField()->setText("你这傻瓜");
    chat->clickSendButtonResponse(nullptr);
    auto sent = peer->sendsOf("public");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, "你这***");
    EXPECT_EQ(sent[0].params->stringForKey("room"), "sagaLobby");
    EXPECT_EQ(chat->textField()->getText(), "");

    chat->chatInterfaceSwitching(testkit::findByTag(chat, UserChat::kPrivateView));
    EXPECT_EQ(chat->shownView(), UserChat::kPrivateView);
    EXPECT_EQ(chat->textField()->getPlaceHolder(), "您还未选择聊天对象！");
    // The field has text this time, so the refusal can come just from the missing partner.
    chat->textField()->setText("在吗");
    chat->clickSendButtonResponse(nullptr);
    EXPECT_TRUE(shows("您没有聊天对象！"));
    EXPECT_TRUE(peer->sendsOf("private").empty());
}

TEST_F(ChatTest, LinesArriveThroughTheDispatchAsBubbles) {
    UserChat* chat = openChat();
    ASSERT_TRUE(chat);
    say(8, "你好", true);
    // One line: a bubble of scale 1, the caption above it, 149 points a line.
    auto bubbles = testkit::findByFrameName(chat->listContent(), "ImmortalWitsPic/textFrame1.png");
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->getScaleY(), 1.0f);
    EXPECT_FALSE(testkit::findByText(chat, "[" + VelaSFSListener::levelConvertTitle(2) + "]二区.乙").empty());
    say(7, "我来了", true);
    auto own = testkit::findByFrameName(chat->listContent(), "ImmortalWitsPic/textFrame3.png");
    ASSERT_EQ(own.size(), 1u);
    // The newest line lies at the bottom, at 10. The line before it moves up by one line height,
    // 10 + 149 = 159.
    EXPECT_EQ(own[0]->getPosition(), eng::Point(475, 10));
    EXPECT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(chat->listContent(), "ImmortalWitsPic/textFrame1.png")[0]->getPosition(),
              eng::Point(108, 159));

    // Twenty kept: the twenty-first drops the second oldest, the oldest stays.
    for (int i = 2; i < 21; ++i) say(8, "第" + std::to_string(i) + "句", true);
    EXPECT_EQ(testkit::findByFrameName(chat->listContent(), "ImmortalWitsPic/textFrame1.png").size() +
                  testkit::findByFrameName(chat->listContent(), "ImmortalWitsPic/textFrame3.png").size(),
              20u);
    EXPECT_FALSE(testkit::findByText(chat->listContent(), "你好").empty());
    EXPECT_TRUE(testkit::findByText(chat->listContent(), "我来了").empty());
    EXPECT_FALSE(testkit::findByText(chat->listContent(), "第20句").empty());
}

TEST_F(ChatTest, APrivateLineLightsTheMarkUntilThePopupCloses) {
    UserChat* chat = openChat();
    ASSERT_TRUE(chat);
    EXPECT_FALSE(chat->privateMark()->isVisible());
    // The public view is open, so the line must not appear in it. What shows is the mark on the
    // popup and the flag in the hall.
    say(8, "悄悄话", false);
    EXPECT_TRUE(chat->privateMark()->isVisible());
    EXPECT_TRUE(hall->unreadPrivate);
    EXPECT_TRUE(testkit::findByText(chat->listContent(), "悄悄话").empty());

    // The private view lists it with the sender's caption and hides the mark.
    chat->chatInterfaceSwitching(testkit::findByTag(chat, UserChat::kPrivateView));
    EXPECT_FALSE(chat->privateMark()->isVisible());
    EXPECT_FALSE(testkit::findByText(chat->listContent(), "悄悄话").empty());
    EXPECT_FALSE(testkit::findByText(chat->listContent(), "乙对您说").empty());

    chat->clickCloseButtonResponse(nullptr);
    frames(1);
    // The hall's flag is cleared by the time the popup has closed, and so is the listener's
    // pointer to the popup.
    EXPECT_FALSE(hall->unreadPrivate);
    EXPECT_FALSE(listener()->registry.userChat);
    // No chat is open for this line, so the flag has to keep it for the next popup.
    say(8, "又一句", false);
    UserChat* again = openChat();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->privateMark()->isVisible());
    // The private view was never opened here. Closing the popup is enough to clear the mark for
    // the third one.
    again->clickCloseButtonResponse(nullptr);
    frames(1);
    UserChat* third = openChat();
    EXPECT_FALSE(third->privateMark()->isVisible());
}

TEST_F(ChatTest, AChosenPartnerGetsPrivateLines) {
    UserChat* chat = openChat();
    ASSERT_TRUE(chat);
    // The handler reads the partner's user id from the sender's tag, so a bare node with tag 8 can
    // play the tapped picture.
    eng::Node* tag8 = eng::Node::create();
    tag8->setTag(8);
    chat->privateChatSelectPlayerPicture(tag8);
    chat->chatInterfaceSwitching(testkit::findByTag(chat, UserChat::kPrivateView));
    EXPECT_EQ(chat->textField()->getPlaceHolder(), "您对：[" + VelaSFSListener::levelConvertTitle(2) + "]二区.乙说");
    chat->textField()->setText("笨蛋你好");
    chat->clickSendButtonResponse(nullptr);
    auto sent = peer->sendsOf("private");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, "***你好");
    // A private line names its receiver through the room value, which holds the partner's id.
    EXPECT_EQ(sent[0].room, 8);

    // A partner gone from the lobby is refused.
    peer->mergeState(R"({"users": {"8": {"nickname": "丙"}}})");
    chat->textField()->setText("还在吗");
    chat->clickSendButtonResponse(nullptr);
    EXPECT_TRUE(shows("该玩家不在线！"));
    EXPECT_EQ(peer->sendsOf("private").size(), 1u);
}

}  // namespace
