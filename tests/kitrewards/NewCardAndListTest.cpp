// The new-card presentation (level-scaled values, the close button's lock, the share button)
// and the reward list popup (same gains, its own layout, a tap closes it).
#include "Frame/GlobalHelpers.h"
#include "Frame/PresentationQueue.h"
#include "Other/BoxLayer.h"
#include "Other/EarnPrizes.h"
#include "Other/GainNewCardActionLayer.h"
#include "RewardsFixture.h"
#include "engine/core/Menu.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/RenderTexture.h"
#include "engine/services/ShareKit.h"
#include "engine/core/MenuItem.h"
#include "support/SceneQuery.h"

using rewardstest::parseObject;

namespace {

// The tests here work on live layers: show() puts one in the running scene, digitsOn() reads the
// numbers off its card, and shown() asks the scene whether one is still there. Asking the scene
// rather than the returned pointer matters after a close, when the layer may already be gone.
class NewCardTest : public rewardstest::RewardsFixture {
protected:
    // With no onClose the layer falls back on its own way of closing; a callback takes over that
    // decision entirely.
    GainNewCardActionLayer* show(const std::string& record, eng::MenuItem::Callback onClose = nullptr) {
        GainNewCardActionLayer* layer = GainNewCardActionLayer::create(parseObject(record), std::move(onClose));
        scene->addChild(layer, MyListener::kNewCardZOrder);
        return layer;
    }
    // The strings come in the order the search meets the labels, which the expected lists rely on:
    // level, attack, hp.
    static std::vector<std::string> digitsOn(GainNewCardActionLayer* layer) {
        std::vector<std::string> out;
        for (eng::LabelAtlas* label : testkit::findOfType<eng::LabelAtlas>(layer->getCardSprite()))
            out.push_back(label->getString());
        return out;
    }
    static bool shown() { return !testkit::findOfType<GainNewCardActionLayer>(testkit::runningScene()).empty(); }
};

TEST_F(NewCardTest, LevelScalesAttackAndHp) {
    struct Case { const char* record; std::vector<std::string> digits; };
    // Attack and hp grow by a tenth of the base value per level, fractions dropped: card 12 has
    // attack 101, so level 5 gives 151.5, shown as 151, and level 10 gives 202. Its hp of 300
    // becomes 450 and 600. An id without a table row keeps its level but shows zeros.
    const Case cases[] = {
        {R"({"id": 12, "lv": 0})", {"0", "101", "300"}},
        {R"({"id": 12, "lv": 10})", {"10", "202", "600"}},
        {R"({"id": 12, "lv": 5})", {"5", "151", "450"}},
        {R"({"id": 77, "lv": 3})", {"3", "0", "0"}},  // missing from the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        GainNewCardActionLayer* layer = show(c.record);
        EXPECT_EQ(digitsOn(layer), c.digits);
        // Each record gets a scene without the previous layer.
        layer->removeFromParent();
    }
    EXPECT_EQ(GainNewCardActionLayer::scaledValue(101, 5), 151);
    // Even without a table row the picture is still looked up, since its file name is built from
    // the id.
    EXPECT_EQ(testkit::findByFrameName(show(R"({"id": 77, "lv": 3})"), "OtherPic/CardPic/card77.pvr.ccz").size(), 1u);
}

TEST_F(NewCardTest, CloseButtonWorksAfterTheCardHasLandedAndNothingElseCloses) {
    // Cleared first so that the 1 expected below can only come from building the layer.
    shareCardSuccess_int = 0;
    GainNewCardActionLayer* layer = show(R"({"id": 13, "lv": 0})");
    EXPECT_EQ(shareCardSuccess_int, 1);
    EXPECT_EQ(listener()->registry.gainNewCardActionLayer, layer);
    EXPECT_EQ(layer->getCloseItem()->getPosition(), eng::Point(640 - 45, 960 - 45));
    // The button is locked while the card lands. A tap at 0.9 s is ignored, and the further 0.2 s
    // brings the total to 1.1 s, past the lock.
    advance(0.9);
    testkit::tapNode(layer->getCloseItem());
    EXPECT_TRUE(shown());
    advance(0.2);
    testkit::tapPoint(eng::Point(100, 100));  // elsewhere: swallowed, never closes
    testkit::tapPoint(eng::Point(320, 480));
    EXPECT_TRUE(shown());
    // Once landed, the card rests slightly enlarged.
    EXPECT_NEAR(layer->getCardSprite()->getScale(), 1.145f, 1e-4);
    testkit::tapNode(layer->getCloseItem());
    EXPECT_FALSE(shown());
    // Leaving the scene does not have to destroy the layer at once, as the pool may still hold a
    // reference. Draining it releases that, and only then is the registry entry expected to be
    // null.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.gainNewCardActionLayer, nullptr);
}

TEST_F(NewCardTest, CallersCallbackReplacesTheLayersOwnClose) {
    int closes = 0;
    GainNewCardActionLayer* layer = show(R"({"id": 13, "lv": 0})", [&closes](eng::Object*) { ++closes; });
    // Waits out the landing lock, otherwise the tap would never reach the callback.
    advance(1.1);
    testkit::tapNode(layer->getCloseItem());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(shown());  // the callback decides
}

TEST_F(NewCardTest, ShareButtonSitsOnTheCardAboveEverything) {
    GainNewCardActionLayer* layer = show(R"({"id": 12, "lv": 0})");
    // The search starts at the card sprite, so both tagged nodes have to be attached to the card
    // itself and not merely to the layer.
    auto tagged = testkit::findNodes(layer->getCardSprite(),
                                     [](eng::Node* n) { return n->getTag() == GainNewCardActionLayer::kShareTag; });
    ASSERT_EQ(tagged.size(), 2u);  // the blinking word and the button
    auto menus = testkit::findOfType<eng::Menu>(layer->getCardSprite());
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->getTouchPriority(), -302);
    EXPECT_EQ(tagged[0]->getPosition(), eng::Point(310, 490));
}

TEST_F(NewCardTest, SharingClosesThePresentationAfterTakingItsPicture) {
    // The share kit and the saved-file log outlive a single test, so both are emptied before the
    // counts of exactly one below.
    eng::ShareKit::instance().reset();
    eng::RenderTexture::clearSavedFileLog();
    int closes = 0;
    GainNewCardActionLayer* layer = show(R"({"id": 12, "lv": 0})", [&closes](eng::Object* sender) {
        ++closes;
        // Removes the sender's grandparent. For shown() to turn false, that must be the layer or
        // something above it, so the sender handed over after sharing has to sit two levels below.
        dynamic_cast<eng::Node*>(sender)->getParent()->getParent()->removeFromParent();
    });
    advance(1.1);
    auto buttons = testkit::findOfType<eng::MenuItem>(layer->getCardSprite());
    // One item under the card sprite means the share button alone; the close button hangs
    // elsewhere in the layer.
    ASSERT_EQ(buttons.size(), 1u);
    testkit::tapNode(buttons[0]);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(shown());
    // One tap saves one picture and makes one share, and the picture is still taken although the
    // callback removes the layer.
    ASSERT_EQ(eng::RenderTexture::savedFileLog().size(), 1u);
    EXPECT_NE(eng::RenderTexture::savedFileLog()[0].find("shareCard.jpg"), std::string::npos);
    EXPECT_EQ(eng::ShareKit::instance().shares().size(), 1u);
    eng::ShareKit::instance().reset();
}

class EarnPrizesTest : public rewardstest::RewardsFixture {
protected:
    // Empty text is passed on as a null pointer, which stands for a popup without text. The title
    // number picks the heading and also decides which gains are listed or applied.
    EarnPrizes* show(int title, const std::string& gains, const std::string& text = "") {
        EarnPrizes* popup =
            EarnPrizes::create(title, parseObject(gains), text.empty() ? nullptr : eng::String::create(text));
        scene->addChild(popup, 101);
        return popup;
    }
    static bool shown() { return !testkit::findOfType<EarnPrizes>(testkit::runningScene()).empty(); }
};

TEST_F(EarnPrizesTest, TwoTreasuresUnderTheGainsTitleAndOneTapCloses) {
    EarnPrizes* popup = show(7, R"({"treasures": [{"id": 70, "num": 1}, {"id": 90, "num": 2}]})");
    ASSERT_EQ(popup->getCells()->count(), 2u);
    EXPECT_EQ(popup->getCells()->at<BoxLayer>(0)->getPosition(), EarnPrizes::boxPoint(2, 0, false));
    EXPECT_EQ(popup->getCells()->at<BoxLayer>(1)->getPosition(), eng::Point(330, 410));
    EXPECT_FLOAT_EQ(popup->getCells()->at<BoxLayer>(1)->getScale(), 1.0f);
    const auto titles = testkit::findByFrameName(popup, "InterfaceUI/ControlPic/GainTitle.png");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getPosition(), eng::Point(320, 586));
    // Checked before the tap: the player starts without treasure 90, so the 2 must have been added
    // while the popup was built.
    EXPECT_EQ(treasureQuantity(90), 2);
    EXPECT_EQ(popup->getCloseItem()->getTag(), 789);
    // A point away from the boxes closes this popup, whereas the new-card layer swallows such
    // taps.
    testkit::tapPoint(eng::Point(50, 50));
    EXPECT_FALSE(shown());
    // Lets the popup go completely, so a second application during closing or destruction would
    // show up as 4.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(treasureQuantity(90), 2);  // applied once, while built
}

TEST_F(EarnPrizesTest, TextPlacesAndTheTitleRules) {
    // No gains, title 6: the text stands lower right.
    EarnPrizes* god = show(6, "{}", "仙人");
    auto labels = testkit::findByText(god, "仙人");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getPosition(), gffy(eng::Point(380, 535), 24));
    EXPECT_EQ(labels[0]->getContentSize(), eng::Size(350, 200));
    // No gains, another title: the window centre.
    labels = testkit::findByText(show(1, "{}", "村庄"), "村庄");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getPosition(), eng::Point(320, 480));

    // Same title rules as the reward popup: copper only shown under 4, no gold under 9.
    show(4, R"({"addedCopper": 50})");
    // The fixture's 1000 copper is unchanged: title 4 leaves the added 50 out of the player's
    // total.
    EXPECT_EQ(player()->copper, 1000);
    EXPECT_EQ(show(9, R"({"addedGold": 50})")->getCells()->count(), 0u);
    EXPECT_EQ(player()->gold, 100);
    // New cards and level-ups are applied, not presented.
    show(7, R"({"card": 12, "addedGuExp": 1, "guExp": 3, "guLevel": 8})");
    EXPECT_NE(ownedCard(12), nullptr);
    EXPECT_EQ(player()->level, 8);
    EXPECT_TRUE(listener()->presentationQueue().empty());
    // Searches the whole scene, so a share button from a new-card presentation would be found
    // wherever it was attached.
    EXPECT_TRUE(testkit::findByFrameName(scene, "InterfaceUI/ControlPic/Share0.png").empty());
}

}  // namespace
