// The head chooser and the rename, gift-code, account and donation dialogs over the profile,
// against the loopback server: what each shows, what it sends and what a reply changes.
#include <gtest/gtest.h>

#include "Events/ActivityLayer.h"
#include "Frame/Globals.h"
#include "Map/MainInterface.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "Player/ChangeHeadLayer.h"
#include "Player/ChangeNameLayer.h"
#include "Player/GiftLayer.h"
#include "Player/SwitchAccountLayer.h"
#include "Player/TaiyiLayer.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ChannelUserPlugin.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "tests/profile/ProfileFixture.h"

namespace {

// Opens the HUD and then the profile before each test, so that a dialog's effect can be checked on
// the dialog, on the profile behind it and on the HUD below.
class ProfileDialogsTest : public profiletest::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ASSERT_NE(openHud(), nullptr);
        profile = openProfile();
    }
    // Both globals outlive a test. They are cleared before the base fixture goes down, so that no
    // later test sees this one's price or a reply routed to its events screen.
    void TearDown() override {
        gameConfigGlobal_dic.reset();
        listener()->registry.activityLayer = nullptr;
        ProfileFixture::TearDown();
    }
    // Set the card table and the owned cards before calling this, as the tests do. The result is
    // null when no chooser is open, but also when two are, because dialogOn accepts exactly one
    // match.
    ChangeHeadLayer* openChooser() {
        profile->changeHeadCallback(nullptr);
        return dialogOn<ChangeHeadLayer>(profile);
    }
    // Replaces the whole configuration with a new dictionary. A null value leaves that dictionary
    // empty, which is how a test gets a missing setting.
    static void setting(const char* key, const char* value) {
        gameConfigGlobal_dic.reset(eng::Dictionary::create());
        if (value) gameConfigGlobal_dic->setString(value, key);
    }
    // The menu and the head item inside it carry the same tag, so the lookup takes two steps. A
    // single one would return the menu.
    eng::Node* hudHead() const {
        eng::Node* menu = hud()->getChildByTag(MainInterface::kHeadTag);
        return menu ? menu->getChildByTag(MainInterface::kHeadTag) : nullptr;
    }

    // Added to the running scene by openProfile; the fixture itself does not release it.
    UserInfoLayer* profile = nullptr;
};

TEST_F(ProfileDialogsTest, APlayerWithoutCardsHasTheDefaultHeadOfHisSexAndEmptySlots) {
    cardTypes(4);
    player()->sex = 2;
    ChangeHeadLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // Four card types and the default head make five entries, whether or not the player owns a
    // card. The types he does not own have no button and count as empty slots.
    ASSERT_EQ(chooser->heads().size(), 5u);
    EXPECT_EQ(chooser->heads().front().id, 51);
    EXPECT_NE(chooser->headButton(51), nullptr);
    EXPECT_EQ(chooser->headButton(101), nullptr);
    EXPECT_EQ(chooser->emptySlots(), 4);
    EXPECT_EQ(testkit::findByFrameName(chooser, "OtherPic/CardsHeadPic/h51.pvr.ccz").size(), 1u);
    EXPECT_EQ(chooser->pages(), 1);
}

TEST_F(ProfileDialogsTest, ThirtyOneHeadsMakeThreePagesThatTurnOnlyPastOneHundredPixels) {
    cardTypes(30);
    ownCard(103);
    ChangeHeadLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // The default head and 30 types make 31 heads: two full pages of 15 and one head on a third.
    // With 610 pixels a page the content is 3 x 610 = 1830 high, and the top page lies at -(3 - 1)
    // x 610 = -1220.
    EXPECT_EQ(chooser->pages(), 3);
    EXPECT_FLOAT_EQ(chooser->contentHeight(), 1830);
    EXPECT_EQ(chooser->pageOffset(), -1220);
    EXPECT_FLOAT_EQ(chooser->view()->getContentOffset().y, -1220);
    EXPECT_NE(chooser->headButton(103), nullptr);

    struct Drag { int by; int page; };
    // The rows build on each other, each starting from the page the one before it left. From -1220
    // a drag of 100 stays and 101 turns to -610. A drag of 700 still turns a single page, and at
    // either end a further drag changes nothing.
    const Drag drags[] = {{100, -1220}, {101, -610}, {-100, -610}, {-101, -1220}, {-300, -1220},
                          {700, -610}, {101, 0}, {300, 0}};
    for (const Drag& d : drags) {
        const int from = chooser->pageOffset();
        // With no duration the offset still gets one frame to take effect, then the end of the
        // drag is reported by hand. The page is judged from the view's offset at that moment.
        chooser->view()->setContentOffsetInDuration(eng::Point(0, static_cast<float>(from + d.by)), 0);
        testkit::advanceFrames(1);
        chooser->scrollViewMoveOver(chooser->view());
        EXPECT_EQ(chooser->pageOffset(), d.page) << from << " by " << d.by;
        // Gives the view time to settle on its page before the next row moves it.
        testkit::advanceSeconds(0.2);
    }
    // The last row ended at offset 0, the bottom page, so only the way up is offered.
    EXPECT_TRUE(chooser->arrow(ChangeHeadLayer::kUpArrowTag)->isVisible());
    EXPECT_FALSE(chooser->arrow(ChangeHeadLayer::kDownArrowTag)->isVisible());
}

TEST_F(ProfileDialogsTest, SavingTheCurrentHeadClosesWithoutARequestAndANewOneIsShownWhenSaved) {
    cardTypes(3);
    ownCard(102);
    ChangeHeadLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // Head 1 is the one the fixture gave the player, so saving it has nothing to send.
    chooser->clickingHeadButtonAfter(chooser->headButton(1));
    chooser->changeHeadCallback(nullptr);
    EXPECT_EQ(dialogOn<ChangeHeadLayer>(profile), nullptr);
    EXPECT_EQ(server.count(ChangeHeadLayer::kSetHeadTag), 0u);

    // A refusal keeps the chooser and the choice; the answer shows the head everywhere.
    chooser = openChooser();
    chooser->clickingHeadButtonAfter(chooser->headButton(1));
    chooser->clickingHeadButtonAfter(chooser->headButton(102));
    EXPECT_FALSE(chooser->headButton(1)->isSelected());
    EXPECT_TRUE(chooser->headButton(102)->isSelected());
    // The answer has to be in place before the save, since the callback sends the request.
    answer(ChangeHeadLayer::kSetHeadTag, R"({"res": 1, "message": "头像不可用"})");
    chooser->changeHeadCallback(nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return popText() == "头像不可用"; }));
    EXPECT_EQ(dialogOn<ChangeHeadLayer>(profile), chooser);
    EXPECT_EQ(chooser->chosenHead(), 102);
    // The player's head changes only with a successful answer. Until then the choice lives in the
    // chooser alone, which is why a refused save can be tried again.
    EXPECT_EQ(player()->head, 1);
    closeBoxes();

    answer(ChangeHeadLayer::kSetHeadTag, R"({"res": 0})");
    sendAndWait(ChangeHeadLayer::kSetHeadTag, [&] { chooser->changeHeadCallback(nullptr); });
    EXPECT_EQ(server.last(ChangeHeadLayer::kSetHeadTag).body, "head=102");
    // The chooser has closed itself, so its pointer is not used from here on.
    EXPECT_EQ(dialogOn<ChangeHeadLayer>(profile), nullptr);
    EXPECT_EQ(player()->head, 102);
    EXPECT_EQ(profile->head()->textureName(), "OtherPic/CardsHeadPic/h102.pvr.ccz");
    auto* hudButton = dynamic_cast<eng::MenuItemSprite*>(hudHead());
    ASSERT_NE(hudButton, nullptr);
    EXPECT_EQ(testkit::findByFrameName(hudButton, "OtherPic/CardsHeadPic/h102.pvr.ccz").size(), 2u);  // normal and pressed
}

TEST_F(ProfileDialogsTest, TheRenameIsPaidOnlyWithEnoughGoldAndAKnownPrice) {
    struct Case { const char* price; int gold; const char* name; const char* message; bool sent; };
    // Each refused row fails for one reason only. The first is one gold short, the next two have
    // gold enough but no usable price, and the fourth could pay but has no name. The last shows
    // that gold equal to the price is enough, leaving 100 - 100 = 0.
    const Case cases[] = {
        {"100", 99, "新名字", "元宝不足", false},
        {nullptr, 500, "新名字", "改名价格未设定,暂不能改名", false},
        {"-5", 500, "新名字", "改名价格未设定,暂不能改名", false},
        {"100", 100, "", "请输入要修改的昵称", false},
        {"100", 100, "新名字", "昵称修改成功", true},
    };
    for (const Case& c : cases) {
        setting(ChangeNameLayer::kPriceSetting, c.price);
        player()->gold = c.gold;
        player()->nickname = eng::String::create("姜子牙");
        profile->editNameCallback(nullptr);
        ChangeNameLayer* dialog = dialogOn<ChangeNameLayer>(profile);
        ASSERT_NE(dialog, nullptr);
        dialog->nameBox()->setText(c.name);
        answer(ChangeNameLayer::kRenameTag, R"({"res": 0})");
        // The server counts over all rows, so each row compares with its own starting count.
        const std::size_t before = server.count(ChangeNameLayer::kRenameTag);
        if (c.sent) sendAndWait(ChangeNameLayer::kRenameTag, [&] { dialog->changeButtonCallback(nullptr); });
        else dialog->changeButtonCallback(nullptr);
        // A null price may be streamed here: gtest prints a null pointer as (null).
        EXPECT_EQ(popText(), c.message) << c.price << " " << c.gold;
        EXPECT_EQ(server.count(ChangeNameLayer::kRenameTag), before + (c.sent ? 1 : 0)) << c.message;
        if (c.sent) {
            // The name is compared after decoding, because the body carries it in form encoding.
            EXPECT_EQ(decodedForm(server.last(ChangeNameLayer::kRenameTag).body)["newNickname"], "新名字");
            EXPECT_EQ(player()->gold, 0);
            EXPECT_EQ(player()->nickname->str(), "新名字");
            EXPECT_EQ(profile->nickname()->getString(), "新名字");
            auto* hudName = dynamic_cast<eng::LabelTTF*>(hud()->getChildByTag(MainInterface::kNicknameTag));
            ASSERT_NE(hudName, nullptr);
            EXPECT_EQ(hudName->getString(), "新名字");
            EXPECT_EQ(dialogOn<ChangeNameLayer>(profile), nullptr);
        } else {
            EXPECT_EQ(player()->gold, c.gold);
            // A refused dialog stays open. Left there, it would make the next row find two, and
            // dialogOn would return null.
            dialog->removeLayer(nullptr);
        }
        // Closes the message too, so that the next row's popText cannot read this one.
        closeBoxes();
    }
}

TEST_F(ProfileDialogsTest, ARenameAnsweredWithAMessageChangesNothing) {
    setting(ChangeNameLayer::kPriceSetting, "100");
    player()->gold = 300;
    profile->editNameCallback(nullptr);
    ChangeNameLayer* dialog = dialogOn<ChangeNameLayer>(profile);
    dialog->nameBox()->setText("哪吒");
    // A result of 0 is not enough for success: with a message beside it the reply counts as a
    // refusal. Gold and name stay, and the dialog remains open for another name.
    answer(ChangeNameLayer::kRenameTag, R"({"res": 0, "message": "昵称已被使用"})");
    sendAndWait(ChangeNameLayer::kRenameTag, [&] { dialog->changeButtonCallback(nullptr); });
    EXPECT_EQ(popText(), "昵称已被使用");
    EXPECT_EQ(player()->gold, 300);
    EXPECT_EQ(player()->nickname->str(), "姜子牙");
    EXPECT_EQ(dialogOn<ChangeNameLayer>(profile), dialog);
}

TEST_F(ProfileDialogsTest, AGiftCodeOpensTheRewardsAndTheDialogStaysForAnother) {
    profile->giftCallback(nullptr);
    GiftLayer* dialog = dialogOn<GiftLayer>(profile);
    ASSERT_NE(dialog, nullptr);
    dialog->sendGiftCode(nullptr);
    EXPECT_EQ(popText(), "请输入礼包码");
    EXPECT_EQ(server.count(GiftLayer::kGiftTag), 0u);
    closeBoxes();

    player()->gold = 10;
    // The & separates fields in a form body. Sent without encoding it would end the code at VIP,
    // so the decoded value has to match in full.
    dialog->codeBox()->setText("VIP&2024");
    answer(GiftLayer::kGiftTag, R"({"res": 0, "addedGold": 50})");
    sendAndWait(GiftLayer::kGiftTag, [&] { dialog->sendGiftCode(nullptr); });
    EXPECT_EQ(decodedForm(server.last(GiftLayer::kGiftTag).body)["exchangeCode"], "VIP&2024");
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(dialog).size(), 1u);
    // The 50 from the reply is added to the 10 the player had.
    EXPECT_EQ(player()->gold, 60);
    EXPECT_EQ(dialog->codeBox()->getText(), "");
    EXPECT_EQ(dialogOn<GiftLayer>(profile), dialog);
}

TEST_F(ProfileDialogsTest, AGiftCodeIsAnsweredByTheEventsScreenWhileItIsRegistered) {
    profile->giftCallback(nullptr);
    GiftLayer* dialog = dialogOn<GiftLayer>(profile);
    ASSERT_NE(dialog, nullptr);
    // The events screen registered (as while it is shown): its gift-code panel gets the reply.
    ActivityLayer* events = ActivityLayer::create();
    ASSERT_NE(events, nullptr);
    // The layer is never added to a scene, so this holds it while frames run and the reply
    // arrives.
    eng::KeepAlive keep(events);
    listener()->registry.activityLayer = events;
    dialog->codeBox()->setText("EVENT1");
    answer(GiftLayer::kGiftTag, R"({"res": 0, "addedGold": 50})");
    sendAndWait(GiftLayer::kGiftTag, [&] { dialog->sendGiftCode(nullptr); });
    // The reply goes to one handler only. The dialog that sent the code is passed over, so it
    // opens no reward box and its code stays in the field.
    ASSERT_EQ(listener()->lastRoute().handlers.size(), 1u);
    EXPECT_EQ(listener()->lastRoute().handlers.front(), "ActivityLayer::receivingCallBack");
    EXPECT_TRUE(testkit::findOfType<GainBoxLayer>(dialog).empty());
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(events).size(), 1u);
    EXPECT_EQ(dialog->codeBox()->getText(), "EVENT1");
    // Cleared while keep still holds the layer. TearDown does the same, but only after keep has
    // gone; it covers the tests that stop at a failed assertion.
    listener()->registry.activityLayer = nullptr;
}

TEST_F(ProfileDialogsTest, TheAccountDialogShowsTheModeTheCutIdTheServerAndTheCode) {
    eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
    // The plugin has to be marked present before loadPlugins, and loaded before it can be given a
    // user id.
    sdk.setUserPluginPresent(true);
    sdk.loadPlugins();
    sdk.getUserPlugin()->setUserId("abcdefghijklm");
    eng::UserDefault::instance().setIntegerForKey(SwitchAccountLayer::kLoginModeKey, 2);
    eng::UserDefault::instance().setStringForKey(SwitchAccountLayer::kServerNameKey, "封神一区");
    invitationCode_str = "INV42";
    profile->changeIdCallback(nullptr);
    SwitchAccountLayer* dialog = dialogOn<SwitchAccountLayer>(profile);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->modePicture(), "InterfaceUI/UserPic/LoginPic/beijing3.png");
    // Thirteen letters are one more than fit, so twelve are shown, followed by the dots.
    EXPECT_EQ(dialog->rowText(0)->getString(), "abcdefghijkl...");
    EXPECT_EQ(dialog->rowText(1)->getString(), "封神一区");
    EXPECT_EQ(dialog->rowText(2)->getString(), "INV42");

    // Drops the calls made so far, so that the single login found below comes from the switch.
    sdk.getUserPlugin()->clearCalls();
    dialog->switchAccountCallback(nullptr);
    EXPECT_EQ(sdk.getUserPlugin()->callsOf("login").size(), 1u);
    testkit::advanceSeconds(0.5);
    // The scene number is checked only after half a second of frames, not directly after the
    // callback.
    EXPECT_EQ(currentScene_int, 15);
    invitationCode_str.clear();
}

TEST_F(ProfileDialogsTest, TenWantedSpecialtiesMakeTwoPagesThatStopAtBothEnds) {
    // Five ids, each listed twice: a repeated id gets a box of its own, so ten boxes are expected.
    answer(TaiyiLayer::kWantedTag, R"({"res": 0, "unfilledSpecialIds": [10, 20, 30, 40, 50, 10, 20, 30, 40, 50]})");
    sendAndWait(TaiyiLayer::kWantedTag, [&] { profile->donateCallback(nullptr); });
    TaiyiLayer* dialog = dialogOn<TaiyiLayer>(profile);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(server.last(TaiyiLayer::kWantedTag).method, "GET");
    EXPECT_EQ(dialog->pages(), 2);
    const std::vector<eng::Node*> boxes = testkit::findByFrameName(dialog, "InterfaceUI/ControlPic/PropsBox0.png");
    ASSERT_EQ(boxes.size(), 10u);
    // Pages are 430 wide, so the tenth box at x 438 stands 8 pixels into the second page, back at
    // the upper height of 295. The ninth, at height 15, is still on the first.
    EXPECT_EQ(boxes.back()->getPosition(), eng::Point(438, 295));
    EXPECT_EQ(boxes[8]->getPosition(), eng::Point(300, 15));

    struct Drag { int by; int page; };
    // Pages count downwards, 0 and then -1, so the offset is the page times 430. A drag must pass
    // 50 pixels: -50 stays and -51 turns. From -430 a drag of 51 leads back to page 0.
    const Drag drags[] = {{40, 0}, {60, 0}, {-50, 0}, {-51, -1}, {-200, -1}, {51, 0}};
    for (const Drag& d : drags) {
        const float from = static_cast<float>(dialog->donatePage() * 430);
        dialog->view()->setContentOffsetInDuration(eng::Point(from + d.by, 0), 0);
        testkit::advanceFrames(1);
        dialog->scrollViewMoveOver(dialog->view());
        EXPECT_EQ(dialog->donatePage(), d.page) << from << " by " << d.by;
        testkit::advanceSeconds(0.3);
    }
}

TEST_F(ProfileDialogsTest, ADonationReplyWithAMessageBuildsNothing) {
    answer(TaiyiLayer::kWantedTag, R"({"res": 0, "message": "太乙府未开放"})");
    sendAndWait(TaiyiLayer::kWantedTag, [&] { profile->donateCallback(nullptr); });
    TaiyiLayer* dialog = dialogOn<TaiyiLayer>(profile);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(popText(), "太乙府未开放");
    // The dialog is open but has no scroll view, so code that uses view() has to expect null after
    // such a reply.
    EXPECT_EQ(dialog->view(), nullptr);
}

}  // namespace
