// The duel hall and its matching box, driven through the real-time peer on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/DuelHallRules.h"
#include "Battle/ImmortalAssembly.h"
#include "Battle/PairedWait.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "engine/base/Json.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "support/GameStateFixture.h"
#include "support/RealtimePeer.h"
#include "support/SceneQuery.h"

namespace {

// Fixture for the hall tests. Sends go through the recording bridge to the scripted peer, and
// replies are injected as extension responses. The hand screen is replaced by an empty layer whose
// setup is kept as JSON in hands, so a test can check what the hall would pass on without building
// that screen.
class DuelHallTest : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // The bridge has to be current before a hall is opened, since opening one sends at once.
        eng::JavaBridge::setCurrent(bridge);
        peer = std::make_unique<testkit::RealtimePeer>(bridge);
        peer->mergeState(R"({"myUserId": 7, "users": {"7": {"title": 3, "fighter_id": 12.0, "nickname": "我"}}})");
        installScreenLinks(listener()->links);
        // Set after installScreenLinks so that this function is the one left in the slot.
        listener()->links.duelHandLayer = [this](eng::Dictionary* setup) -> eng::Node* {
            hands.push_back(eng::json::print(setup));
            return eng::Layer::create();
        };
        player()->gold = 1000;
    }
    void TearDown() override {
        // The empty scene and one frame let the hall go while the peer and the bridge still exist;
        // they are released afterwards, in that order.
        director().replaceScene(eng::Scene::create());
        frames(1);
        peer.reset();
        eng::JavaBridge::setCurrent(nullptr);
        GameStateFixture::TearDown();
    }
    // Gives null if no hall is in the running scene, so callers assert on the result before using
    // it.
    ImmortalAssembly* openHall() {
        director().replaceScene(ImmortalAssembly::scene());
        frames(1);
        auto halls = testkit::findOfType<ImmortalAssembly>(testkit::runningScene());
        return halls.empty() ? nullptr : halls[0];
    }
    // The extra frame lets the screens take in the reply before the test looks at them.
    void reply(const std::string& cmd, const std::string& paramsJson) {
        peer->inject("extensionResponse", testkit::duel::replyParam(cmd, paramsJson));
        frames(1);
    }
    std::vector<std::string> zoneCommands() const {
        std::vector<std::string> names;
        for (const auto& send : peer->sends())
            if (send.kind == "zone") names.push_back(send.cmd);
        return names;
    }
    std::string labelText(eng::Node* root, int tag) const {
        // A direct child: the screen's labels sit on the node that owns them.
        auto* label = dynamic_cast<eng::LabelTTF*>(root ? root->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    std::string deepLabel(eng::Node* root, int tag) const {
        auto* label = dynamic_cast<eng::LabelTTF*>(testkit::findByTag(root, tag));
        return label ? label->getString() : "<none>";
    }
    // Declared before peer, which is built on it, so it also outlives peer when the members are
    // destroyed.
    std::shared_ptr<eng::RecordingJavaBridge> bridge = std::make_shared<eng::RecordingJavaBridge>();
    std::unique_ptr<testkit::RealtimePeer> peer;
    std::vector<std::string> hands;
};

// A pill without a price costs 0. Empty text passes as a number because the player may have
// cleared the box, while "2a" does not. The last input is far above the largest 32-bit number,
// 2147483647, and comes back as the cap.
TEST(DuelHallRules, PricesAndTypedQuantities) {
    EXPECT_EQ(duelhall::xdGetPrice(2), 180);
    EXPECT_EQ(duelhall::xdGetPrice(6), 0);
    EXPECT_TRUE(duelhall::judgmentEnterIfNumber(""));
    EXPECT_FALSE(duelhall::judgmentEnterIfNumber("2a"));
    EXPECT_EQ(duelhall::typedQuantity("3"), 3);
    EXPECT_FALSE(duelhall::typedQuantity("-1"));
    // Capped so that the price check cannot overflow.
    EXPECT_EQ(duelhall::typedQuantity("99999999999999"), duelhall::kMaxPillQuantity);
}

TEST_F(DuelHallTest, OpeningAsksForTheRecordAndTheRecordOpensTiers) {
    ImmortalAssembly* hall = openHall();
    ASSERT_TRUE(hall);
    EXPECT_EQ(listener()->registry.immortalAssembly, hall);
    EXPECT_EQ(zoneCommands(), std::vector<std::string>{"room.getFighterInfo"});
    // Numbers and texts are mixed on purpose: the flags arrive as numbers, the counts and the
    // score as text, and both forms have to be read.
    reply("room.getFighterInfo", R"({"cjdfAble20": 1, "cjdfAble10": 0, "ticket": "10", "bean": "4", "score": "-5"})");
    // The tier buttons carry the tier itself as their tag, under the hall's child 876.
    auto* tier10 = dynamic_cast<eng::MenuItem*>(testkit::findByTag(hall->getChildByTag(876), 10));
    auto* tier20 = dynamic_cast<eng::MenuItem*>(testkit::findByTag(hall->getChildByTag(876), 20));
    ASSERT_TRUE(tier10 && tier20);
    EXPECT_FALSE(tier10->isEnabled());
    EXPECT_TRUE(tier20->isEnabled());
    ASSERT_TRUE(hall->fighterRecord());

    hall->goToGeneralPKLayer(nullptr);
    eng::Node* panel = hall->getChildByTag(ImmortalAssembly::kPanelTag);
    ASSERT_TRUE(panel);
    EXPECT_EQ(labelText(panel, 3), "-5");
    EXPECT_EQ(labelText(panel->getChildByTag(ImmortalAssembly::kWalletTag), ImmortalAssembly::kTicketLabelTag), "10");
    EXPECT_EQ(hall->ticketCount, 10);
    // Item 7 is shown only while the score is negative; here it is -5.
    EXPECT_TRUE(testkit::findByTag(panel->getChildByTag(ImmortalAssembly::kPanelMenuTag), 7)->isVisible());

    // Clearing the score.
    player()->gold = 1000;
    // "addedGold" is a signed change, not a new total: 1000 - 300 = 700. The panel already open is
    // updated in place, which is why the same pointer is read again below.
    reply("room.clearMinusScore", R"({"score": "0", "addedGold": -300})");
    EXPECT_EQ(player()->gold, 700);
    EXPECT_EQ(hall->fighterRecord()->stringForKey("score"), "0");
    EXPECT_FALSE(testkit::findByTag(panel->getChildByTag(ImmortalAssembly::kPanelMenuTag), 7)->isVisible());
    EXPECT_EQ(labelText(panel->getChildByTag(ImmortalAssembly::kWalletTag), ImmortalAssembly::kGoldLabelTag), "700");
}

TEST_F(DuelHallTest, GeneralMatchCountsDownCancelsRetriesAndOpensTheHand) {
    ImmortalAssembly* hall = openHall();
    reply("room.getFighterInfo", R"({"ticket": "10"})");
    hall->goToGeneralPKLayer(nullptr);
    hall->matchBattleRival(nullptr);
    auto* box = dynamic_cast<PairedWait*>(hall->getChildByTag(PairedWait::kHallTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(zoneCommands().back(), "room.join");
    // The general match counts down from 35, so one second leaves 34. The next 34 seconds bring it
    // to 0, which sends the cancel and offers a retry.
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(deepLabel(box, PairedWait::kTimeTag), "预计 34 秒");
    testkit::advanceSeconds(34.0);
    const auto cancels = peer->sendsOf("room.cancelMatching");
    ASSERT_EQ(cancels.size(), 1u);
    // Type 0 marks the general match; the advanced match sends its tier here.
    EXPECT_EQ(cancels[0].params->intForKey("type"), 0);
    EXPECT_EQ(deepLabel(box, PairedWait::kStatusTag), "匹配失败，是否继续匹配？");
    // Retry reuses the same box: the count returns to 35 and a second "room.join" goes out.
    box->cancelButtonAfter(testkit::findByTag(box, PairedWait::kRetryTag));
    EXPECT_EQ(box->secondsLeft(), 35);
    EXPECT_EQ(peer->sendsOf("room.join").size(), 2u);

    // A reply without "res" keeps the box; then "res" 0 opens the hand with the time.
    reply("room.join", R"({"time": 20})");
    EXPECT_TRUE(hall->getChildByTag(PairedWait::kHallTag));
    reply("room.join", R"({"res": 0, "bcard": [{"Id": "101", "Lv": "1", "Hie": "0"}]})");
    EXPECT_FALSE(hall->getChildByTag(PairedWait::kHallTag));
    // The general match costs two tickets, 10 - 2 = 8. The reply carries no ticket count, so the
    // hall takes them off itself when the match is made.
    EXPECT_EQ(hall->ticketCount, 8);
    ASSERT_EQ(hands.size(), 1u);
    // The time came with the earlier reply and is absent from the second one, so the hall has to
    // remember it until the hand opens.
    EXPECT_NE(hands[0].find("\"time\":20"), std::string::npos);
    EXPECT_EQ(player()->duelPickList->count(), 1u);
}

TEST_F(DuelHallTest, AdvancedRetryOfTier20AndASilentRefusalKeepsTheBox) {
    ImmortalAssembly* hall = openHall();
    reply("room.getFighterInfo", R"({"cjdfAble20": 1})");
    // The button is passed as the sender because its tag, 20, becomes the "type" of the request.
    hall->goToAdvancedPKLayer(testkit::findByTag(hall->getChildByTag(876), 20));
    ASSERT_EQ(peer->sendsOf("room.toCJDF").size(), 1u);
    EXPECT_EQ(peer->sendsOf("room.toCJDF")[0].params->intForKey("type"), 20);
    // Here the box opens on the reply, unlike the general match, where it is there as soon as the
    // request is sent.
    reply("room.toCJDF", R"({"res": 1, "level": 30})");
    auto* box = dynamic_cast<PairedWait*>(hall->getChildByTag(PairedWait::kHallTag));
    ASSERT_TRUE(box);
    EXPECT_EQ(hall->level, 30);
    // The advanced match waits 120 seconds, not 35. Its cancel and its retry both repeat tier 20,
    // so the box must keep the tier it was opened with.
    testkit::advanceSeconds(120.0);
    EXPECT_EQ(peer->sendsOf("room.cancelMatching")[0].params->intForKey("type"), 20);
    box->cancelButtonAfter(testkit::findByTag(box, PairedWait::kRetryTag));
    EXPECT_EQ(peer->sendsOf("room.toCJDF").size(), 2u);
    EXPECT_EQ(peer->sendsOf("room.toCJDF")[1].params->intForKey("type"), 20);
    EXPECT_EQ(box->secondsLeft(), 120);
    // A reply with a message and no "res" ends the wait and takes the box down.
    reply("room.toCJDF", R"({"message": "金币不足"})");
    EXPECT_FALSE(hall->getChildByTag(PairedWait::kHallTag));
}

TEST_F(DuelHallTest, BuyingPillsAddsTheQuantitySent) {
    ImmortalAssembly* hall = openHall();
    reply("room.getFighterInfo", R"({"oxiders": [{"oxider": "2", "quantity": "1"}]})");
    hall->goToGeneralPKLayer(nullptr);
    hall->selectXDButtonAfter(testkit::findByTag(hall->getChildByTag(0), 2));
    ASSERT_EQ(hall->selectedPill, 2);
    auto* box = dynamic_cast<eng::EditBox*>(testkit::findByTag(hall->getChildByTag(11), ImmortalAssembly::kQuantityBoxTag));
    ASSERT_TRUE(box);
    // Text that is not a number is turned into "0" when editing ends, and confirming a quantity of
    // 0 sends nothing and leaves the box open.
    box->setText("2a");
    hall->editBoxReturn(box);
    EXPECT_EQ(box->getText(), "0");
    hall->xdBuySureOrCancelButtonAfter(testkit::findByTag(hall->getChildByTag(11), ImmortalAssembly::kBuyOkTag));
    EXPECT_TRUE(peer->sendsOf("room.buyOxider").empty());
    box->setText("3");
    hall->editBoxReturn(box);
    // Three pills of kind 2 at 180 each make 540.
    EXPECT_EQ(labelText(box->getParent(), ImmortalAssembly::kPriceLabelTag), "540");
    hall->xdBuySureOrCancelButtonAfter(testkit::findByTag(hall->getChildByTag(11), ImmortalAssembly::kBuyOkTag));
    ASSERT_EQ(peer->sendsOf("room.buyOxider").size(), 1u);
    EXPECT_EQ(peer->sendsOf("room.buyOxider")[0].params->intForKey("num"), 3);
    // The reply names only the gold, 1000 - 540 = 460. The new count, 1 + 3 = 4, comes from the
    // quantity sent, so the hall must hold on to it until the reply arrives.
    reply("room.buyOxider", R"({"addedGold": -540})");
    EXPECT_FALSE(hall->getChildByTag(11));
    EXPECT_EQ(player()->gold, 460);
    EXPECT_EQ(labelText(testkit::findByTag(hall->getChildByTag(0), 101)->getParent(), 102), "4");
}

TEST_F(DuelHallTest, ClosingDisconnectsSilently) {
    ImmortalAssembly* hall = openHall();
    // The hall is not touched after this call; the checks read the listener and the peer, which
    // outlive it.
    hall->closeButtonAfter(nullptr);
    EXPECT_FALSE(VelaSFSListener::sharedListener()->loginFlag);
    EXPECT_FALSE(peer->sendsOf("disconnect").empty());
}

}  // namespace
