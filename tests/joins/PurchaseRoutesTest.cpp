// Replies that several open screens could take go to exactly one of them: a mall purchase made
// from the top-up mall over the quick-use panel reaches the mall, not the panel below it, and
// its price is paid once.
#include <gtest/gtest.h>

#include "City/ShopLayer.h"
#include "Frame/RouteRecord.h"
#include "Map/HudButtonsPanel.h"
#include "Map/MainUserPropLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/PropsBox.h"
#include "engine/core/MenuItemImage.h"
#include "tests/joins/JoinsFixture.h"

namespace {

class PurchaseRoutesTest : public joinstest::JoinsFixture {
protected:
    void SetUp() override {
        JoinsFixture::SetUp();
        server.reply("mall!listProducts", testkit::Reply::json(R"({"res": 0})"));
        server.reply("product!listProductsZFB", testkit::Reply::json(R"({"res": 0})"));
    }
    MainUserPropLayer* openPanel() {
        hud()->buttons().quickUseButton()->activate();
        const auto panels = testkit::findOfType<MainUserPropLayer>(hud());
        return panels.empty() ? nullptr : panels.back();
    }
    static PropsBox* cell(MainUserPropLayer* panel, int id) {
        return dynamic_cast<PropsBox*>(panel->getContentLayer()->getChildByTag(id));
    }
    static eng::MenuItem* buyButton(MainUserPropLayer* panel, int count) {
        eng::Node* popup = panel->getChildByTag(MainUserPropLayer::kBuyPopupTag);
        if (!popup) return nullptr;
        for (eng::Node* node : testkit::findByFrameName(popup, "InterfaceUI/Mall/mall_buyBt1.png")) {
            auto* item = dynamic_cast<eng::MenuItem*>(node->getParent());
            if (item && item->getTag() == count) return item;
        }
        return nullptr;
    }
    std::vector<std::string> deliver(const char* reply) {
        listener()->responseDicCallback("mall!buy", testkit::parseObject(reply));
        return listener()->lastRoute().handlers;
    }
};

}  // namespace

TEST_F(PurchaseRoutesTest, AMallPurchaseOverTheQuickUsePanelReachesTheMallAlone) {
    ASSERT_NE(openHud(), nullptr);
    MainUserPropLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    player()->gold = 200;
    ASSERT_NE(cell(panel, 160), nullptr);
    cell(panel, 160)->menuItem->activate();
    ASSERT_NE(buyButton(panel, 5), nullptr);
    answered("mall!buy", R"({"addedGold": -150, "treasures": [{"id": 160, "num": 5}]})",
             [&] { buyButton(panel, 5)->activate(); });
    EXPECT_EQ(listener()->lastRoute().handlers, std::vector<std::string>{"MainUserPropLayer::sutraBuyCloseCallback"});
    EXPECT_EQ(player()->gold, 50);
    for (GainBoxLayer* popup : testkit::findOfType<GainBoxLayer>(panel)) popup->removeFromParent();

    // Ten of another are too dear: the top-up question opens the mall over the board, panel and map
    // still registered beneath it.
    ASSERT_NE(cell(panel, 150), nullptr);
    cell(panel, 150)->menuItem->activate();
    ASSERT_NE(buyButton(panel, 10), nullptr);
    buyButton(panel, 10)->activate();
    EXPECT_EQ(confirmText(), "您的元宝数量不够,是否前往充值?");
    confirm();
    ShopLayer* mall = listener()->registry.shopLayer;
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(listener()->registry.mainUserPropLayer, panel);
    EXPECT_NE(listener()->registry.mainMapLayer, nullptr);

    // The mall's own purchase: only the mall takes it, and the gold goes once.
    player()->gold = 100;
    EXPECT_EQ(deliver(R"({"addedGold": -40, "treasures": [{"id": 90, "num": 1}]})"),
              std::vector<std::string>{"ShopLayer::getBuyBack"});
    EXPECT_EQ(player()->gold, 60);
    EXPECT_EQ(held(90), 1);
    EXPECT_EQ(cell(panel, 160)->count, 5) << "the panel below saw nothing";

    // With the mall gone the panel is the buyer again.
    mall->removeFromParent();
    frames(2);
    EXPECT_EQ(listener()->registry.shopLayer, nullptr);
    EXPECT_EQ(deliver(R"({"addedGold": -30, "treasures": [{"id": 160, "num": 1}]})"),
              std::vector<std::string>{"MainUserPropLayer::sutraBuyCloseCallback"});
    EXPECT_EQ(player()->gold, 30);
}
