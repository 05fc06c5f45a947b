// The item bag's spirit stones and the card screen they open, both real: an advance or an
// upgrade made there shows in the bag's stone list when the card screen closes, and the bag's
// wallet bar is the one refreshed again once the upgrade screen has popped.
#include <gtest/gtest.h>

#include "Cards/CardAdvancePanel.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/CardsIntroduce.h"
#include "Cards/MeltingCards.h"
#include "Frame/ReplyRoutes.h"
#include "Map/ItemBagRules.h"
#include "Map/MapSpecialty.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/UpLevelLayer.h"
#include "Other/WarnBox.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/LabelTTF.h"
#include "tests/joins/JoinsFixture.h"

namespace {

class ItemBagCardScreenTest : public joinstest::JoinsFixture {
protected:
    void SetUp() override {
        JoinsFixture::SetUp();
        server.reply(CardsIntroduce::kAdvanceTag, testkit::Reply::json(R"({"res": 0})"));
    }
    MapSpecialty* openBag() {
        MapSpecialty* bag = MapSpecialty::create();
        if (!bag) return nullptr;
        scene->addChild(bag);
        listener()->routes().runDeferredSetUp();
        return bag;
    }
    static PropsBox* cell(MapSpecialty* bag, int nodeTag) {
        return dynamic_cast<PropsBox*>(bag->tabLayer(ItemBagRules::kSpiritStones)->getChildByTag(nodeTag));
    }
    static void showStones(MapSpecialty* bag) {
        eng::Node* item = testkit::findByFrameName(bag, "InterfaceUI/TitlePic/PropsMenu40.png").front()->getParent();
        if (auto* menuItem = dynamic_cast<eng::MenuItem*>(item)) menuItem->activate();
    }
    // Presses the card's stone cell and the bag's action button, as a player opens its card.
    CardsIntroduce* openCard(MapSpecialty* bag, int baseId) {
        PropsBox* stones = cell(bag, baseId);
        if (!stones) return nullptr;
        stones->menuItem->activate();
        bag->useButtons(nullptr);
        return listener()->registry.cardsIntroduce;
    }
    void advanceOnce(CardsIntroduce* screen, std::size_t sends) {
        screen->advanceButton()->activate();
        ASSERT_NE(screen->advancePanel(), nullptr);
        screen->advancePanel()->advanceButton()->activate();
        ASSERT_TRUE(replied(CardsIntroduce::kAdvanceTag, sends));
        auto popups = testkit::findOfType<UpLevelLayer>(runningScene());
        ASSERT_FALSE(popups.empty());
        popups.back()->closeItem->activate();
    }
    std::vector<int> stoneIds(MapSpecialty* bag) const {
        std::vector<int> ids;
        for (const auto& object : *bag->list(ItemBagRules::kSpiritStones))
            if (const auto* record = dynamic_cast<const eng::Dictionary*>(object.get())) ids.push_back(record->intForKey("id"));
        return ids;
    }
};

}  // namespace

TEST_F(ItemBagCardScreenTest, AnAdvanceOnTheCardScreenShowsInTheBagsStonesWhenItCloses) {
    giveCards(R"([{"baseId": 101, "level": 1, "experience": 5, "hierarchy": 0, "soul": 20},
                  {"baseId": 102, "level": 3, "experience": 0, "hierarchy": 0, "soul": 60}])");
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    showStones(bag);
    EXPECT_EQ(stoneIds(bag), (std::vector<int>{102, 101}));

    // The card screen is the bag's own child, above its lists, with advancement and level-up.
    CardsIntroduce* screen = openCard(bag, 102);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), bag);
    EXPECT_EQ(screen->getZOrder(), MapSpecialty::kCardScreenZ);
    EXPECT_NE(screen->advanceButton(), nullptr);
    EXPECT_NE(screen->levelUpButton(), nullptr);
    advanceOnce(screen, 1);
    EXPECT_EQ(ownedCard(102)->intForKey("soul"), 40);
    // Until the card screen closes the bag still shows the old count.
    EXPECT_EQ(cell(bag, 102)->count, 60);
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(listener()->registry.cardsIntroduce, nullptr);
    EXPECT_EQ(cell(bag, 102)->count, 40);
    EXPECT_EQ(bag->selection(), 102) << "the card still has stones: it stays selected";

    // An advance that spends every stone takes the card out of the list and clears the selection.
    screen = openCard(bag, 101);
    ASSERT_NE(screen, nullptr);
    advanceOnce(screen, 2);
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(stoneIds(bag), (std::vector<int>{102}));
    EXPECT_EQ(cell(bag, 101), nullptr);
    EXPECT_EQ(bag->selection(), 0);

    // A card screen closed without a change leaves the list as it is.
    screen = openCard(bag, 102);
    ASSERT_NE(screen, nullptr);
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(bag->selection(), 102);
    EXPECT_EQ(cell(bag, 102)->count, 40);
}

TEST_F(ItemBagCardScreenTest, AnUpgradeOverTheBagSpendsItsStonesAndGivesTheBagItsWalletBarBack) {
    giveCards(R"([{"baseId": 101, "level": 1, "experience": 5, "hierarchy": 0, "soul": 15}])");
    player()->goldEle = 5;
    player()->copper = 1000;
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    CoinAnGoldLayer* bagWallet = listener()->registry.coinAnGoldLayer;
    ASSERT_NE(bagWallet, nullptr);
    ASSERT_EQ(bagWallet->getParent(), bag);
    showStones(bag);
    CardsIntroduce* screen = openCard(bag, 101);
    ASSERT_NE(screen, nullptr);

    // The upgrade screen is pushed over the bag with a wallet bar of its own.
    screen->levelUpButton()->activate();
    frames(2);
    MeltingCards* upgrade = listener()->registry.meltingCards;
    ASSERT_NE(upgrade, nullptr);
    EXPECT_NE(listener()->registry.coinAnGoldLayer, bagWallet);
    upgrade->slider()->setValue(1);
    upgrade->editBox(6)->typeText("4");
    server.reply(MeltingCards::kUpgradeTag,
                 testkit::Reply::json(R"({"res": 0, "cardExp": 15, "cardLevel": 2, "addedCopper": -100})"));
    upgrade->saveClose(nullptr);
    auto boxes = testkit::findOfType<WarnBox>(runningScene());
    ASSERT_FALSE(boxes.empty());
    boxes.back()->getConfirmItem()->activate();
    ASSERT_TRUE(replied(MeltingCards::kUpgradeTag));
    EXPECT_EQ(ownedCard(101)->intForKey("soul"), 11);
    advance(1.1);
    if (auto popups = testkit::findOfType<UpLevelLayer>(runningScene()); !popups.empty())
        popups.back()->closeItem->activate();

    // Back over the bag: its wallet bar is the registered one again, so a later gain shows on it.
    upgrade->closeButtonAfter(nullptr);
    frames(2);
    EXPECT_EQ(listener()->registry.meltingCards, nullptr);
    EXPECT_EQ(listener()->registry.cardsIntroduce, screen);
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, bagWallet);
    listener()->gainCopper(50);
    EXPECT_EQ(bagWallet->coinLabel->getString(), "950");

    // Closing the card screen shows the stones the upgrade spent.
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(cell(bag, 101)->count, 11);
    EXPECT_EQ(bag->selection(), 101);
}

TEST_F(ItemBagCardScreenTest, TouchesOverTheBagReachTheCardScreenOnly) {
    giveCards(R"([{"baseId": 101, "level": 1, "experience": 5, "hierarchy": 0, "soul": 20}])");
    own(10, 1);
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    showStones(bag);
    CardsIntroduce* screen = openCard(bag, 101);
    ASSERT_NE(screen, nullptr);
    // A tap on the bag's first tab, under the card screen, changes nothing in the bag.
    eng::Node* firstTab = testkit::findByFrameName(bag, "InterfaceUI/TitlePic/PropsMenu10.png").front();
    testkit::tapNode(firstTab);
    EXPECT_EQ(bag->currentTab(), ItemBagRules::kSpiritStones);
    // The card screen's own close button, touched, closes it over the bag.
    std::vector<eng::Node*> close = testkit::findByFrameName(screen, "InterfaceUI/ControlPic/Close0.png");
    ASSERT_EQ(close.size(), 1u);
    testkit::tapNode(close.front());
    EXPECT_EQ(listener()->registry.cardsIntroduce, nullptr);
    EXPECT_TRUE(testkit::findOfType<CardsIntroduce>(bag).empty());
    testkit::tapNode(firstTab);
    EXPECT_EQ(bag->currentTab(), ItemBagRules::kMapTreasures);
}

TEST_F(ItemBagCardScreenTest, TheStonesKeepTheirPageAfterTheCardScreenOnTheSecondPage) {
    std::string cards = "[";
    for (int id = 1; id <= 12; ++id) {
        cards += (id > 1 ? "," : "") + std::string(R"({"baseId": )") + std::to_string(id) +
                 R"(, "level": 3, "experience": 0, "hierarchy": 0, "soul": )" + (id == 12 ? "20" : "25") + "}";
    }
    giveCards(cards + "]");
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    showStones(bag);
    ASSERT_EQ(stoneIds(bag).size(), 12u);

    // The 11th cell keeps stones after its advance: selected again, on its page.
    CardsIntroduce* screen = openCard(bag, 11);
    ASSERT_NE(screen, nullptr);
    advanceOnce(screen, 1);
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(cell(bag, 11)->count, 5);
    EXPECT_EQ(bag->selection(), 11);
    EXPECT_FLOAT_EQ(bag->pageOffset(), -490);
    EXPECT_FLOAT_EQ(bag->scrollView()->getContentOffset().x, -490);

    // The 12th spends all its stones: gone, nothing selected, the list stays on the second page.
    screen = openCard(bag, 12);
    ASSERT_NE(screen, nullptr);
    advanceOnce(screen, 2);
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(stoneIds(bag).size(), 11u);
    EXPECT_EQ(bag->selection(), 0);
    EXPECT_FLOAT_EQ(bag->pageOffset(), -490);
    EXPECT_FLOAT_EQ(bag->scrollView()->getContentOffset().x, -490);
}

TEST_F(ItemBagCardScreenTest, BackFromTheUpgradeScreenTouchesStillReachTheCardScreenOnly) {
    giveCards(R"([{"baseId": 101, "level": 1, "experience": 5, "hierarchy": 0, "soul": 15}])");
    own(10, 1);
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    showStones(bag);
    CardsIntroduce* screen = openCard(bag, 101);
    ASSERT_NE(screen, nullptr);
    screen->levelUpButton()->activate();
    frames(2);
    MeltingCards* upgrade = listener()->registry.meltingCards;
    ASSERT_NE(upgrade, nullptr);
    upgrade->closeButtonAfter(nullptr);
    frames(2);
    ASSERT_EQ(listener()->registry.cardsIntroduce, screen);
    // The bag's menus entered the stage again with the card screen above them.
    eng::Node* firstTab = testkit::findByFrameName(bag, "InterfaceUI/TitlePic/PropsMenu10.png").front();
    testkit::tapNode(firstTab);
    EXPECT_EQ(bag->currentTab(), ItemBagRules::kSpiritStones);
    std::vector<eng::Node*> close = testkit::findByFrameName(screen, "InterfaceUI/ControlPic/Close0.png");
    ASSERT_EQ(close.size(), 1u);
    testkit::tapNode(close.front());
    EXPECT_EQ(listener()->registry.cardsIntroduce, nullptr);
}
