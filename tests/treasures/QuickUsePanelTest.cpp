// The HUD's quick-use panel: its grid and marks, buying a missing treasure in batches (the gold
// test, the price paid once) and using what was bought.
#include <gtest/gtest.h>

#include "Map/HudButtonsPanel.h"
#include "Map/MainUserPropLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/PropsBox.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "tests/treasures/TreasureFixture.h"

namespace {

class QuickUsePanelTest : public treasuretest::TreasureFixture {
protected:
    MainUserPropLayer* openPanel() {
        hud()->buttons().quickUseButton()->activate();
        const auto panels = testkit::findOfType<MainUserPropLayer>(hud());
        return panels.empty() ? nullptr : panels.back();
    }
    // Cells are tagged with the treasure's id. Look a cell up again after a purchase, since the
    // purchase may have put a new box in its place.
    static PropsBox* cell(MainUserPropLayer* panel, int id) {
        return dynamic_cast<PropsBox*>(panel->getContentLayer()->getChildByTag(id));
    }
    // The picture is a child of the menu item, so the button is the parent of the sprite found.
    // The buttons share one picture and are told apart by the tag, which is the number of pieces
    // bought. Null when the popup is closed.
    static eng::MenuItem* buyButton(MainUserPropLayer* panel, int count) {
        eng::Node* popup = panel->getChildByTag(MainUserPropLayer::kBuyPopupTag);
        if (!popup) return nullptr;
        for (eng::Node* node : testkit::findByFrameName(popup, "InterfaceUI/Mall/mall_buyBt1.png")) {
            auto* item = dynamic_cast<eng::MenuItem*>(node->getParent());
            if (item && item->getTag() == count) return item;
        }
        return nullptr;
    }
};

TEST_F(QuickUsePanelTest, TheGridShowsNineTreasuresWithTheirMarks) {
    own(150, 2);
    ASSERT_NE(openHud(), nullptr);
    MainUserPropLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Checked before any time has passed: the content starts at scale 0 and grows from there.
    EXPECT_FLOAT_EQ(panel->getContentLayer()->getScale(), 0) << "it scales in";
    int k = 0;
    for (const int id : MainUserPropLayer::kGrid) {
        PropsBox* c = cell(panel, id);
        ASSERT_NE(c, nullptr) << id;
        // Three cells to a row, filled from the left and downwards. The fifth, k = 4, is in column
        // 1 of row 1: x = 87 + 170 = 257, y = 560 - 165 = 395.
        EXPECT_EQ(c->getPosition(), eng::Point(87 + 170 * (k % 3), 560 - 165 * (k / 3))) << id;
        ++k;
    }
    // Not owned and sold here: the buy mark; not sold here: disabled.
    EXPECT_NE(panel->getContentLayer()->getChildByTag(16), nullptr);
    for (const int id : {180, 190, 110}) EXPECT_FALSE(cell(panel, id)->menuItem->isEnabled()) << id;
    EXPECT_EQ(panel->getContentLayer()->getChildByTag(15), nullptr) << "owned: no buy mark";
    EXPECT_TRUE(cell(panel, 150)->menuItem->isEnabled());
}

TEST_F(QuickUsePanelTest, BoughtBootsReplaceTheirCellAndAreUsedFromIt) {
    ASSERT_NE(openHud(), nullptr);
    MainUserPropLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    cell(panel, 160)->menuItem->activate();
    ASSERT_NE(panel->getChildByTag(MainUserPropLayer::kBuyPopupTag), nullptr);
    EXPECT_FALSE(testkit::findByText(panel, "30").empty()) << "the price per piece";
    // Ten at 30 gold with 100 gold: the top-up question, the buy popup closes, the panel stays.
    buyButton(panel, 10)->activate();
    EXPECT_EQ(confirmText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(panel->getChildByTag(MainUserPropLayer::kBuyPopupTag), nullptr);
    EXPECT_EQ(server.count("mall!buy"), 0u);
    cancel();

    player()->gold = 200;
    cell(panel, 160)->menuItem->activate();
    // Five at 30 come to 150, which 200 covers. The reply brings both the change of gold and the
    // pieces; taking the price off here as well would leave -100 and not the 50 expected.
    answered("mall!buy", R"({"addedGold": -150, "treasures": [{"id": 160, "num": 5}]})",
             [&] { buyButton(panel, 5)->activate(); });
    EXPECT_EQ(server.last("mall!buy").body, "buyNum=5&proId=160");
    EXPECT_EQ(listener()->registry.mainUserPropLayer, panel);
    EXPECT_EQ(player()->gold, 50) << "the price is paid once";
    EXPECT_EQ(held(160), 5);
    EXPECT_EQ(panel->getContentLayer()->getChildByTag(16), nullptr);
    EXPECT_EQ(panel->getChildByTag(MainUserPropLayer::kBuyPopupTag), nullptr);
    EXPECT_FALSE(testkit::findOfType<GainBoxLayer>(panel).empty());
    // Fetched anew, because the buying replaced the cell that was pressed before.
    PropsBox* bought = cell(panel, 160);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->count, 5);
    EXPECT_FALSE(testkit::findByFrameName(panel, "InterfaceUI/ActivityPic/djkq.png").empty()) << "the boots are off";

    // Used from the new cell: the boots switch on, and the panel closes.
    for (GainBoxLayer* popup : testkit::findOfType<GainBoxLayer>(panel)) popup->removeFromParent();
    answered("gu!changeStatusForMBX", R"({"res": 0})", [&] { bought->menuItem->activate(); });
    EXPECT_EQ(manBuXueStatus_int, 1);
    EXPECT_TRUE(testkit::findOfType<MainUserPropLayer>(hud()).empty());
}

TEST_F(QuickUsePanelTest, ATreasureWithoutAPriceBuysForNothing) {
    ASSERT_NE(openHud(), nullptr);
    MainUserPropLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // With no gold at all the purchase still goes through, because a treasure without a price has
    // nothing to be tested against the balance.
    player()->gold = 0;
    cell(panel, 60)->menuItem->activate();
    answered("mall!buy", R"({"treasures": [{"id": 60, "num": 1}]})", [&] { buyButton(panel, 1)->activate(); });
    EXPECT_EQ(server.last("mall!buy").body, "buyNum=1&proId=60");
    EXPECT_EQ(held(60), 1);
    EXPECT_EQ(useingPropId_int, 0) << "a purchase on the panel replays no square";
}

TEST_F(QuickUsePanelTest, ABoughtTreasureTheTableLacksLeavesTheCell) {
    ASSERT_NE(openHud(), nullptr);
    MainUserPropLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    PropsBox* before = cell(panel, 150);
    before->menuItem->activate();
    answered("mall!buy", R"({"treasures": [{"id": 4242, "num": 1}]})", [&] { buyButton(panel, 1)->activate(); });
    // The same pointer proves that the old cell was kept and not rebuilt; the unknown id gets no
    // cell and is only logged.
    EXPECT_EQ(cell(panel, 150), before);
    EXPECT_EQ(cell(panel, 4242), nullptr);
    EXPECT_TRUE(logged("4242"));
}

TEST_F(QuickUsePanelTest, ATapBesideTheFrameClosesThePanel) {
    ASSERT_NE(openHud(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    // Gives the panel time to scale in, so that the tap in the window's corner is judged against
    // the frame as it finally stands.
    advance(0.3);
    testkit::tapPoint(eng::Point(10, 10));
    EXPECT_TRUE(testkit::findOfType<MainUserPropLayer>(hud()).empty());
}

}  // namespace
