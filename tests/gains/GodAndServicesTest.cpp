// The attached god's arrival (with and without the board map), the quit confirmation, the
// logout after "res" 10, the online flag and the purchase confirmation.
#include <string>
#include <vector>

#include "Frame/PendingReceipt.h"
#include "GainsFixture.h"
#include "Frame/RetryStore.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/UserDefault.h"
#include "support/TestServer.h"
#include "support/Wait.h"

using gainstest::GainsFixture;
using gainstest::parseObject;

namespace {

// Looks at direct children alone and keeps their order. The pointers own nothing, so tests collect
// them again after each change to the scene.
template <class T>
std::vector<T*> childrenOf(eng::Node* parent) {
    std::vector<T*> found;
    for (eng::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
}

// Replaces the gain popup with a recorder of its title number and text. The popup's callback is
// dropped, so nothing that depends on closing it runs in these tests.
class GodAndServicesTest : public GainsFixture {
protected:
    void SetUp() override {
        GainsFixture::SetUp();
        // This has to follow the base SetUp(), whose listener carries the links being replaced.
        listener()->links.gainBox = [this](int title, eng::Dictionary*, const std::string& text,
                                           eng::MenuItem::Callback) -> eng::Node* {
            titles.push_back(title);
            texts.push_back(text);
            return eng::Layer::create();
        };
    }
    std::vector<int> titles;
    std::vector<std::string> texts;
};

TEST_F(GodAndServicesTest, TheChestShowsItsPopupAndAttachesNothing) {
    // The second argument chooses the arrival on the board map; with false the outcome is there as
    // soon as the call returns. The chest comes under title 10, gods that attach under title 6.
    listener()->gainGod(parseObject(R"({"godId": 510})"), false);
    EXPECT_EQ(titles, std::vector<int>({10}));
    EXPECT_EQ(player()->god, 0);
}

TEST_F(GodAndServicesTest, AGodJoinsWithItsStepsOrItsTimer) {
    listener()->gainGod(parseObject(R"({"godId": 30})"), false);
    EXPECT_EQ(player()->god, 30);
    EXPECT_EQ(player()->godRemainStep, 20);
    EXPECT_EQ(player()->godRemainTime, -1);
    // The new god replaces god 30 without a farewell between them. Its 60000 ms become 60 s, and
    // the vigour period changes to 10 at once.
    listener()->gainGod(parseObject(R"({"godId": 80, "godRemainTime": 60000})"), false);
    EXPECT_EQ(player()->godRemainTime, 60);
    EXPECT_EQ(listener()->vigourPeriod(), 10);
    EXPECT_EQ(titles, std::vector<int>({6, 6}));
}

TEST_F(GodAndServicesTest, TheArrivalPlaysOnTheMapThenAttachesAndTurnsTheGodSprite) {
    eng::Layer* board = eng::Layer::create();
    scene->addChild(board);
    eng::Sprite* piece = eng::Sprite::create();
    // Position and size fix where the arrival is drawn: half the size, 20 and 30, is added to
    // (100, 200), then a shift of -10 and +20, which makes (110, 250).
    piece->setPosition(100, 200);
    piece->setContentSize({40, 60});
    board->addChild(piece, 7);
    eng::Sprite* godSprite = eng::Sprite::create();
    board->addChild(godSprite, 7);
    int blocked = 0, unblocked = 0, removedGod = 0;
    ScreenLinks& links = listener()->links;
    listener()->registry.mainMapLayer = reinterpret_cast<MainMapLayer*>(board);  // only compared
    links.mapGodStage = [&](MainMapLayer*) { return MapGodStage{board, piece, godSprite}; };
    // The two counters check that the blocking menu put up at the start of the arrival is taken
    // away again; a missing removal would leave the map blocked.
    links.addNullMenu = [&](MainMapLayer*) { ++blocked; };
    links.removeNullMenu = [&](MainMapLayer*) { ++unblocked; };
    links.removeMapGod = [&](MainMapLayer*, int id) { removedGod = id; };
    links.godPoint = [](MainMapLayer*, int) { return eng::Point(5, 6); };
    // The frame is registered without a texture, so the lookup by name succeeds without an image
    // file. Direction 3 uses the D4 picture mirrored, which is why the sprite is expected to be
    // flipped below.
    eng::SpriteFrameCache::instance().addSpriteFrame(
        eng::SpriteFrame::create("God30D4.png", nullptr, eng::Rect(0, 0, 10, 10)), "God30D4.png");
    player()->direction = 3;
    player()->gods = dynamic_cast<eng::Array*>(eng::json::parse(R"([{"id": 30, "position": 101}])"));

    listener()->gainGod(parseObject(R"({"godId": 30})"), true);
    // The god's figure leaves the map at the start, while attaching it to the player waits for the
    // end of the animation.
    EXPECT_EQ(removedGod, 30);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(player()->god, 0);  // not before the animation ends
    // The piece, the god sprite and the node playing the arrival; the last is gone again after the
    // animation, which leaves 2.
    ASSERT_EQ(board->getChildrenCount(), 3u);
    EXPECT_EQ(board->getChildren().back()->getPosition(), eng::Point(100 + 20 - 10, 200 + 30 + 20));
    // Long enough for the whole arrival, so everything checked below belongs to its end.
    advance(1.35);
    EXPECT_EQ(player()->god, 30);
    EXPECT_EQ(godSprite->frameName(), "God30D4.png");
    EXPECT_TRUE(godSprite->isFlipX());
    EXPECT_EQ(godSprite->getPosition(), eng::Point(5, 6));
    EXPECT_EQ(player()->gods->count(), 0u);
    EXPECT_EQ(board->getChildrenCount(), 2u);
    EXPECT_EQ(unblocked, 1);
    EXPECT_EQ(titles, std::vector<int>({6}));
    // The frame cache is shared by the process, so the frame must not stay for later tests.
    eng::SpriteFrameCache::instance().removeSpriteFrameByName("God30D4.png");
}

TEST_F(GodAndServicesTest, QuitAskedTwiceShowsOneConfirmBox) {
    listener()->isExcGame();
    // The first box is still open, so this call must not put a second one on the scene.
    listener()->isExcGame();
    EXPECT_EQ(childrenOf<WarnBox>(scene).size(), 1u);
    EXPECT_EQ(childrenOf<WarnBox>(scene)[0]->getLabel()->getString(), "您是否要退出游戏?");
    childrenOf<WarnBox>(scene)[0]->getCancelItem()->activate();
    EXPECT_FALSE(isClose_bool);
    // Cancelling has cleared isClose_bool, so the question may be asked again, and the cancelled
    // box must not remain beside the new one.
    listener()->isExcGame();
    EXPECT_EQ(childrenOf<WarnBox>(scene).size(), 1u);
    // isClose_bool is a global and would carry the open question into the next test.
    isClose_bool = false;
}

TEST_F(GodAndServicesTest, APopBoxWhoseTargetHasGoneStillCloses) {
    struct Target : eng::Object {
        void pressed(eng::Object*) {}
    };
    {
        eng::RefPtr<Target> target(new Target());
        // The new object starts with one reference and the RefPtr takes another. Giving up the
        // first leaves the RefPtr as sole owner, so the target dies at the end of this block.
        target->release();
        // The weak binding does not keep the target alive, so the box outlives it and has to close
        // without calling it.
        listener()->addPopBox("走了", eng::bindWeak(target.get(), &Target::pressed));
    }
    ASSERT_EQ(childrenOf<PopBox>(scene).size(), 1u);
    advance(2.1);
    EXPECT_TRUE(childrenOf<PopBox>(scene).empty());
}

class OnlineAndPurchaseTest : public GodAndServicesTest {
protected:
    void SetUp() override {
        GodAndServicesTest::SetUp();
        // Requests go to the loopback server. As a member it exists before SetUp() runs, so its
        // address is known here.
        serverUrl_str = server.base();
        eng::HttpClient::getInstance()->setCookieFilename(dirs.writablePath() + "cookieFile.txt");
        server.reply("gu!updateOnlineStatus", testkit::Reply::json("{}"));
        server.reply("", testkit::Reply::json(R"({"addedGold": 60, "ykRemainDays": 29})"));
    }
    testkit::TestServer server;
};

TEST_F(OnlineAndPurchaseTest, LogoutReportsOfflineAndReturnsToTheLogin) {
    eng::UserDefault::instance().setStringForKey("onlineAccount", "acc-9");
    eng::Scene* login = eng::Scene::create();
    listener()->links.loginScene = [&] { return login; };
    listener()->registry.coinAnGoldLayer = reinterpret_cast<CoinAnGoldLayer*>(scene);  // only compared
    listener()->resTen(nullptr);
    EXPECT_EQ(currentScene_int, 15);
    // The slot is emptied at once, while the old scene is still running, so a later gain finds no
    // bar of the screen being left.
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    ASSERT_TRUE(server.waitForRequests("gu!updateOnlineStatus", 1));
    EXPECT_EQ(server.last("gu!updateOnlineStatus").body, "account=acc-9&online=0");
    // The change of scene is not complete when resTen() returns; the director needs this time to
    // reach the login.
    advance(0.3);
    EXPECT_EQ(director().runningScene(), login);
}

TEST_F(OnlineAndPurchaseTest, WithoutAnOnlineAccountNothingIsReported) {
    listener()->onIsLine(true);
    // Without a stored account no request is issued at all, so nothing waits in the retry store.
    EXPECT_EQ(listener()->retryStore().entryFor("gu!updateOnlineStatus"), nullptr);
}

TEST_F(OnlineAndPurchaseTest, TheReceiptIsKeptProtectedUnloggedAndClearedByTheConfirmation) {
    std::vector<std::string> logged;
    // The sink writes into a local vector, so it must be taken out again before this function
    // returns.
    eng::setLogSink([&](const std::string& line) { logged.push_back(line); });
    listener()->buyGlodComplete("RECEIPT-SECRET-42");
    // Read directly after the call: the receipt is stored before the confirmation is handled, so
    // an interrupted purchase can still be found.
    EXPECT_EQ(PendingReceipt::read(), "RECEIPT-SECRET-42");
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("rechargeVerificationKey"), "");
    // The recorded popup marks the end of the confirmation, so the checks on the cleared receipt
    // have to wait for it.
    ASSERT_TRUE(testkit::waitUntil([&] { return !titles.empty(); }));
    eng::setLogSink(nullptr);
    for (const std::string& line : logged) EXPECT_EQ(line.find("RECEIPT-SECRET-42"), std::string::npos) << line;
    EXPECT_EQ(titles, std::vector<int>({7}));
    EXPECT_EQ(texts, std::vector<std::string>({"\t充值成功"}));
    EXPECT_FALSE(PendingReceipt::isPending());
    EXPECT_TRUE(receipt_string.empty());
    EXPECT_EQ(player()->ykRemainDays, 29);
}

TEST_F(OnlineAndPurchaseTest, AnEmptyConfirmationShowsTheNetworkError) {
    PendingReceipt::store("R");
    // A null reply takes the error path: a plain box appears, and the gain popup is not opened, so
    // titles stays empty.
    listener()->buyGlodCompleteCallBack(nullptr);
    ASSERT_EQ(childrenOf<PopBox>(scene).size(), 1u);
    EXPECT_EQ(childrenOf<PopBox>(scene)[0]->getLabel()->getString(), "网络异常");
    EXPECT_FALSE(PendingReceipt::isPending());
    EXPECT_TRUE(titles.empty());
}

}  // namespace
