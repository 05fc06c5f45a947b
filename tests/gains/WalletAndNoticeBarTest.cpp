// The wallet bars refreshed by gains while registered (and never after they have gone), their
// styles, and the notice bar moving one line per 5 s and going on on the next screen.
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "GainsFixture.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/CoinLayer.h"
#include "Other/InfoScrollbar.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

using gainstest::GainsFixture;
using gainstest::parseObject;

namespace {

class WalletBarTest : public GainsFixture {};

TEST_F(WalletBarTest, AGainRefreshesTheRegisteredBars) {
    player()->copper = 12345;
    player()->gold = 7;
    CoinAnGoldLayer* bar = CoinAnGoldLayer::create(7);
    CoinLayer* shopBar = CoinLayer::create(1);
    scene->addChild(bar);
    scene->addChild(shopBar);
    // Each kind of bar has its own slot in the registry, so both can be registered and refreshed
    // together.
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, bar);
    EXPECT_EQ(listener()->registry.coinLayer, shopBar);
    // Compared through numConver(), so the test follows the shortened form of copper without
    // fixing its format.
    EXPECT_EQ(bar->coinLabel->getString(), numConver(12345));
    EXPECT_EQ(bar->goldLabel->getString(), "7");

    // 7 + 123456789 = 123456796 gold, and 12345 - 345 = 12000 copper. A loss goes through the same
    // call as a gain, with a negative amount.
    listener()->gainGold(123456789);
    listener()->gainCopper(-345);
    EXPECT_EQ(bar->goldLabel->getString(), "123456796");  // gold always in full digits
    EXPECT_EQ(shopBar->goldLabel->getString(), "123456796");
    EXPECT_EQ(bar->coinLabel->getString(), numConver(12000));
    EXPECT_EQ(shopBar->coinLabel->getString(), numConver(12000));
    EXPECT_TRUE(shopBar->powerLabel->isVisible());
    EXPECT_FALSE(bar->powerLabel->isVisible());
}

TEST_F(WalletBarTest, AClosedBarLeavesItsSlotAndIsNotRefreshed) {
    {
        eng::RefPtr<CoinAnGoldLayer> bar(CoinAnGoldLayer::create(1));
        scene->addChild(bar.get());
        // The scene's reference goes here and the RefPtr's at the end of the block. The pool may
        // still hold one from create(), so the bar is gone for certain after the drain below.
        bar->removeFromParent();
    }
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    listener()->gainGold(5);  // reaches no destroyed bar
    // The gain is booked on the player even when no bar is there to show it.
    EXPECT_EQ(player()->gold, 5);
}

TEST_F(WalletBarTest, StyleFiveShowsOnlyTheCopper) {
    CoinAnGoldLayer* bar = CoinAnGoldLayer::create(5);
    EXPECT_TRUE(bar->coinLabel->isVisible());
    EXPECT_FALSE(bar->goldLabel->isVisible());
    EXPECT_FALSE(bar->powerLabel->isVisible());
    // Style 5 has no top-up button, so rechargeItem must be checked for null before use.
    EXPECT_EQ(bar->rechargeItem, nullptr);
    // The position is (560, 884): 80 in from 640 and 76 down from 960.
    EXPECT_EQ(bar->coinLabel->getPosition(), eng::Point(640 - 80, 960 - 76));
}

TEST_F(WalletBarTest, ATapOnTheGoldNumberOfStyleSevenOpensTheTopUpScreen) {
    int shops = 0;
    listener()->links.shopLayer = [&](int tab) -> eng::Node* {
        EXPECT_EQ(tab, 5);
        ++shops;
        return eng::Layer::create();
    };
    player()->gold = 88;
    CoinAnGoldLayer* bar = CoinAnGoldLayer::create(7);
    scene->addChild(bar);
    ASSERT_NE(bar->rechargeItem, nullptr);
    EXPECT_EQ(bar->rechargeItem->getContentSize().width, 200);
    // Inside the 200-wide button area, over the gold number to its right.
    const eng::Point gold = bar->goldLabel->getPosition();
    const eng::Point button = bar->rechargeItem->getPosition();
    // Half the width of 200 puts the button's right edge at button.x + 100. It ends short of
    // gold.x + 60, so the tap stays close to the number's position, at gold.x + 10.
    ASSERT_LT(button.x + 100, gold.x + 60);
    // The tap goes through the dispatcher and not through activate(), so the button's touch area
    // is tested too.
    director().touchDispatcher().tap(eng::Point(gold.x + 10, gold.y));
    EXPECT_EQ(shops, 1);
}

TEST_F(WalletBarTest, GoldRisingOnTheTopUpScreenIsCreditedThroughThePurchaseConfirmation) {
    CoinAnGoldLayer* bar = CoinAnGoldLayer::create(7);
    scene->addChild(bar);
    std::vector<int> creditedGold;
    // The recorder notes the amount and credits nothing, which is why player()->gold can still be
    // seen at its old value below.
    listener()->links.gainBox = [&](int, eng::Dictionary* gains, const std::string&, eng::MenuItem::Callback) {
        creditedGold.push_back(gains->intForKey("addedGold"));
        return static_cast<eng::Node*>(nullptr);
    };

    // Without the top-up screen the new gold simply stands.
    player()->gold = 30;
    listener()->applyPlayerChanges(player()->refreshActivityInfo(parseObject(R"({"gold": 70})")));
    EXPECT_EQ(player()->gold, 70);
    EXPECT_TRUE(creditedGold.empty());

    // With it, the rise goes back out of the record and comes as the purchase's gains.
    char marker = 0;
    // The slot just has to be non-null to count as an open top-up screen; the address of a local
    // stands in for the layer.
    listener()->registry.rechargeLayer = reinterpret_cast<RechargeLayer*>(&marker);
    player()->gold = 30;
    listener()->applyPlayerChanges(player()->refreshActivityInfo(parseObject(R"({"gold": 70})")));
    // The reply raises 30 to 70. The rise of 40 is taken back out of the record and handed to the
    // popup, so it is not counted twice, while the bar shows 30 + 40 = 70.
    EXPECT_EQ(player()->gold, 30);
    EXPECT_EQ(creditedGold, std::vector<int>{40});
    EXPECT_EQ(bar->goldLabel->getString(), "70");  // the bar already shows what the popup credits

    // A fall is only shown.
    listener()->applyPlayerChanges(player()->refreshActivityInfo(parseObject(R"({"gold": 12})")));
    EXPECT_EQ(player()->gold, 12);
    EXPECT_EQ(creditedGold.size(), 1u);
    // The slot points at a local variable and would dangle after this test.
    listener()->registry.rechargeLayer = nullptr;
}

class InfoScrollbarTest : public GainsFixture {
protected:
    void SetUp() override {
        GainsFixture::SetUp();
        // The notices must be in the player's record before a bar is created, because the bar
        // builds its lines from them.
        player()->refreshActivityInfo(parseObject(R"({"broadcast": ["一", "二", "三"]})"));
    }
    // The notice the bar shows now: the line at the top of the visible 48-point window.
    static std::string shownLine(InfoScrollbar* bar) {
        // A line's position in the container plus the scroll offset gives its place in the window.
        // Positions exactly on an edge do not count, and with no line inside the result is empty.
        const float offset = bar->scrollView->getContentOffset().y;
        for (eng::Node* line : bar->lineContainer->getChildren()) {
            const float y = line->getPositionY() + offset;
            if (y > 0 && y < InfoScrollbar::kLineHeight) return static_cast<eng::LabelTTF*>(line)->getString();
        }
        return "";
    }
};

TEST_F(InfoScrollbarTest, OneLinePerFiveSecondsThenHidden) {
    InfoScrollbar* bar = InfoScrollbar::create();
    scene->addChild(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(shownLine(bar), "一");
    // The first line has stood for its 5 s and the slide has begun; the short advance below lets
    // it finish before the line is read.
    advance(5.02);
    advance(0.2);  // the 0.15 s slide
    EXPECT_EQ(shownLine(bar), "二");
    advance(5.0);
    EXPECT_EQ(shownLine(bar), "三");
    EXPECT_TRUE(bar->isVisible());
    advance(5.0);
    EXPECT_FALSE(bar->isVisible());
    // The index counts the notices already shown. It must stop at 3, the length of the list,
    // however long the hidden bar lives on.
    EXPECT_EQ(player()->shownNoticeIndex, 3);
    advance(10);
    EXPECT_EQ(player()->shownNoticeIndex, 3);
}

TEST_F(InfoScrollbarTest, TheNextScreenGoesOnWithTheFirstNoticeNotShown) {
    {
        InfoScrollbar* first = InfoScrollbar::create();
        scene->addChild(first);
        advance(5.1);  // the first notice has been shown
        director().replaceScene(eng::Scene::create());
        // The director needs a step to make the switch; the drain then frees what the pool still
        // holds of the old scene, so the first bar leaves its slot.
        advance(0.1);
        eng::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(listener()->registry.infoScrollbar, nullptr);
    eng::Scene* next = director().runningScene();
    InfoScrollbar* bar = InfoScrollbar::create();
    next->addChild(bar);
    // Three notices less the one already shown leave two, and the new bar begins with the second.
    EXPECT_EQ(bar->linesLeft, 2);
    EXPECT_EQ(shownLine(bar), "二");
}

TEST_F(InfoScrollbarTest, ANewNoticeListShowsTheRegisteredBarAgain) {
    InfoScrollbar* bar = InfoScrollbar::create();
    scene->addChild(bar);
    advance(15.1);
    EXPECT_FALSE(bar->isVisible());
    // All three old notices have been shown, so an index of 3 would lie past the end of the new
    // list of one; the bar has to start again from the first line.
    listener()->applyPlayerChanges(player()->refreshActivityInfo(parseObject(R"({"broadcast": ["新"]})")));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(shownLine(bar), "新");
}

TEST_F(InfoScrollbarTest, AnEmptyListBuildsAHiddenBar) {
    // An empty list is valid input: the bar is still built, but hidden, with no lines left and
    // without taking touches.
    player()->refreshActivityInfo(parseObject(R"({"broadcast": []})"));
    InfoScrollbar* bar = InfoScrollbar::create();
    scene->addChild(bar);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->linesLeft, 0);
    EXPECT_FALSE(bar->scrollView->isTouchEnabled());
}

}  // namespace
