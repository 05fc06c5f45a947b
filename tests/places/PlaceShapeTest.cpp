// What the five place screens share, each reached from its square as a player does: the scene
// the square's event opens, the notice bar shown only while notices wait, the wallet bar, and
// the close button that goes back to the board map once.
#include <gtest/gtest.h>

#include "Map/DeerMesa.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "tests/places/PlaceFixture.h"

namespace {

class PlaceShapeTest : public placestest::PlaceFixture {};

TEST_F(PlaceShapeTest, EachPlaceOpensFromItsSquareAndItsCloseButtonGoesBackOnce) {
    struct Row {
        int square;
        const char* arrival;
        const char* screen;
        const char* closePicture;
        bool wallet;
    };
    const Row rows[] = {
        {3011, R"({"treasures": [10, 20]})", "BlackMarket", "InterfaceUI/ControlPic/Close0.png", true},
        {3014, R"({"satisfaction": 40})", "GoddessTemple", "InterfaceUI/ControlPic/Close3Bt1.png", true},
        {3015, "{}", "Divination", "InterfaceUI/ControlPic/Close3Bt1.png", true},
        {3017, R"({"poss": [8, 9, 14, 13]})", "FanCentsCave", "InterfaceUI/ControlPic/Close3Bt1.png", false},
        {3018, R"({"copperPerExp": 40})", "DeerMesa", "InterfaceUI/ControlPic/Close3Bt1.png", true},
    };
    for (const Row& row : rows) {
        for (const bool noticesWaiting : {false, true}) {
            SCOPED_TRACE(std::string(row.screen) + (noticesWaiting ? " with notices" : ""));
            player()->broadcast.reset(testkit::parseArray(R"(["今日有雨", "明日晴"])"));
            player()->shownNoticeIndex = noticesWaiting ? 1 : 2;
            runMap();
            arrive(row.square, row.arrival);
            testkit::advanceSeconds(0.3);
            eng::Node* running = testkit::runningScene();
            const std::vector<eng::Node*> screens = testkit::findByClass(running, row.screen);
            ASSERT_EQ(screens.size(), 1u);
            const std::vector<InfoScrollbar*> bars = testkit::findOfType<InfoScrollbar>(running);
            ASSERT_EQ(bars.size(), 1u);
            EXPECT_EQ(bars.front()->isVisible(), noticesWaiting);
            EXPECT_EQ(bars.front()->getZOrder(), 99);
            EXPECT_EQ(testkit::findOfType<CoinAnGoldLayer>(running).size(), row.wallet ? 1u : 0u);
            if (auto* mesa = dynamic_cast<DeerMesa*>(screens.front())) {
                // The map's textures went with it: the deferred set-up has added the list.
                EXPECT_NE(mesa->cardList(), nullptr);
                EXPECT_EQ(mesa->copperPerExp(), 40);
            }
            const std::vector<eng::Node*> close = testkit::findByFrameName(screens.front(), row.closePicture);
            ASSERT_EQ(close.size(), 1u);
            auto* item = dynamic_cast<eng::MenuItem*>(close.front()->getParent());
            ASSERT_NE(item, nullptr);
            testkit::tapNode(close.front());
            EXPECT_FALSE(item->isEnabled());
            EXPECT_TRUE(backOnMap());
            removeAll();
        }
    }
}

}  // namespace
