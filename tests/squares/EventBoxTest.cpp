// The wild-land event box: every gains key against the player's data and the icons, the frame
// by event type, the dice treasures by event number, and the tap that closes it.
#include <gtest/gtest.h>

#include "Frame/PlayerStock.h"
#include "Frame/UserInfo.h"
#include "Map/WildCaseRetry.h"
#include "Other/BoxLayer.h"
#include "engine/core/Sprite.h"
#include "tests/squares/SquareFixture.h"

namespace {

// Each test hands open() one arrival as JSON and then reads two sides of the result: the player's
// data, which the box has already changed by the time open() returns, and the nodes under the box.
class EventBoxTest : public squaretest::SquareFixture {
protected:
    // The base SetUp must run first, as openHud() works on what it builds. A failed ASSERT here
    // makes gtest skip the test body, so no test runs without its HUD.
    void SetUp() override {
        SquareFixture::SetUp();
        ASSERT_NE(openHud(), nullptr);
    }
    // The local reference to the arrival is dropped on return, so tests look at the box and the
    // player, not at the store. A null box is handed back without being added, for the caller to
    // check.
    EventBox* open(const std::string& arrival, int event, const std::string& text = "文字") {
        eng::RefPtr<eng::Dictionary> store(testkit::parseObject(arrival));
        EventBox* box = EventBox::create(store.get(), eng::String::create(text), event);
        if (box) map->addChild(box, MainMapLayer::kEventPopupZ);
        return box;
    }
    // The icons in number order: kind, count, id.
    static std::string icons(EventBox* box) {
        // A cell is written as kind/id, so two cells read "6/11 8/1". A missing tag, or a child
        // that is no BoxLayer, ends the string with "?", which makes the comparison fail where the
        // numbering breaks.
        std::string out;
        for (int n = 1; n <= box->iconCount(); ++n) {
            auto* cell = dynamic_cast<BoxLayer*>(box->getChildByTag(n));
            if (!cell) return out + "?";
            out += (out.empty() ? "" : " ") + std::to_string(cell->getKind()) + "/" + std::to_string(cell->getId());
        }
        return out;
    }
    // Matches part of the texture name, so a path in front does not matter. The ".png" in the
    // argument keeps "eventPic1.png" from matching "eventPic12.png".
    static bool shows(eng::Node* root, const std::string& picture) {
        for (eng::Node* node : testkit::allNodes(root)) {
            auto* sprite = dynamic_cast<eng::Sprite*>(node);
            if (sprite && sprite->isVisible() && sprite->textureName().find(picture) != std::string::npos) return true;
        }
        return false;
    }
};

// One arrival carries the gains keys together, so the test also fixes how they act on each other,
// above all the four keys that change the specialties.
TEST_F(EventBoxTest, EveryGainsKeyChangesThePlayersDataAndAddsItsIcons) {
    UserInfo* info = player();
    info->gold = 100;
    info->goldEle = 1;
    info->earthEle = 2;
    info->specials.reset(testkit::parseArray("[11, 12, 12, 11]"));
    // The player starts with 1000 copper, and "addedCopper" and "cszCopper" both count here: 1000
    // + 200 + 50 = 1250. Gold goes 100 + 5, and the two elements 1 + 4 and 2 + 6.
    EventBox* box = open(R"({"eventType": 10, "addedGuExp": 30, "addedCopper": 200, "cszCopper": 50, "addedGold": 5,
        "addedDices": 3, "addedGoldEle": 4, "addedEarthEle": 6, "robbedSpecial": 11, "specialId": 12,
        "specials": [11], "supSpecialId": 12, "treasureId": 20, "treasures": [{"id": 21, "num": 2}],
        "card": 2, "addSoul": 1001, "soulNum": 7, "cards": [{"card": 3, "cardLevel": 2, "cardExp": 5}],
        "addedPvpPoint": 9, "addedZxzPoint": 8})", 6);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(info->copper, 1250);
    EXPECT_EQ(info->gold, 105);
    EXPECT_EQ(info->goldEle, 5);
    EXPECT_EQ(info->earthEle, 8);
    // 11 robbed once; 12 gained, then every 12 taken; 11 gained.
    ASSERT_NE(info->specials, nullptr);
    // Ids are joined in list order with a space after each, hence the space at the end of the
    // expected text. The robbery must take a single 11: taking both would leave one. The gained 12
    // must come before the removal of the 12s, or a 12 would remain.
    std::string specials;
    for (const auto& id : *info->specials) specials += std::to_string(eng::readInt(id.get())) + " ";
    EXPECT_EQ(specials, "11 11 ");
    EXPECT_NE(PlayerStock(*info).ownedCard(2), nullptr);
    // Setting aside "eventType", "cszCopper" and "soulNum", the arrival has 17 keys, which fits
    // one icon for each: the second copper amount and the soul count get no icon of their own.
    EXPECT_EQ(box->iconCount(), 17);
    EXPECT_TRUE(box->resultIcon()->isVisible());
    // Three in a row at 110, 270, 430; the rest stay hidden.
    for (int n = 1; n <= 3; ++n) {
        eng::Node* icon = box->getChildByTag(n);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FLOAT_EQ(icon->getPositionX(), 110 + 160 * (n - 1));
        EXPECT_FLOAT_EQ(icon->getPositionY(), 210);
    }
    // The fourth icon exists under its tag but is hidden, so iconCount() counts created icons, not
    // visible ones.
    EXPECT_FALSE(box->getChildByTag(4)->isVisible());
    EXPECT_EQ(dynamic_cast<BoxLayer*>(box->getChildByTag(2))->getKind(), 2);
}

// Two decisions are kept apart: a gains key being present shows the result icon, while its value
// decides whether a numbered icon is added.
TEST_F(EventBoxTest, NoGainsHidesTheResultIconAndAddsNoIcons) {
    EventBox* box = open(R"({"eventType": 10, "cszCopper": 40, "addedGold": 0})", 1);
    ASSERT_NE(box, nullptr);
    // "addedGold" is a gains key: the icon shows, but a gold of 0 takes no number.
    EXPECT_TRUE(box->resultIcon()->isVisible());
    EXPECT_EQ(box->iconCount(), 0);
    EXPECT_EQ(player()->copper, 1000);  // "cszCopper" alone is ignored
    box->removeFromParent();

    // Without "addedCopper" beside it, "cszCopper" is no gains key, so this time the result icon
    // is hidden as well. It still exists, unlike for the event types that have none.
    box = open(R"({"eventType": 10, "cszCopper": 40})", 1);
    EXPECT_FALSE(box->resultIcon()->isVisible());
    EXPECT_EQ(box->iconCount(), 0);
    EXPECT_EQ(box->textLabel()->getString(), "文字");
    EXPECT_TRUE(shows(box, "eventPic1.png"));
}

// Type 10 takes the first frame, -10 the second, and a missing or different type the third. The
// picture follows the event number, and the numbers 0 and 18 fall back to picture 17.
TEST_F(EventBoxTest, TheFrameFollowsTheEventTypeAndThePictureTheEventNumber) {
    const struct {
        const char* arrival;
        int event;
        const char* frame;
        // An empty name stands for a null resultIcon(), not a hidden one. Event 12 is a loss by
        // its type and still gets "gainIcon1.png", so the icon depends on the event number too.
        const char* icon;  // "" for none
        const char* picture;
    } rows[] = {
        {R"({"eventType": 10, "addedCopper": 1})", 6, "longBox1.png", "gainIcon.png", "eventPic6.png"},
        {R"({"eventType": -10, "addedCopper": -1})", 7, "longBox2.png", "loseIcon.png", "eventPic7.png"},
        {R"({"eventType": -10, "addedCopper": -1})", 12, "longBox2.png", "gainIcon1.png", "eventPic12.png"},
        {R"({"addedCopper": 1})", 0, "longBox3.png", "", "eventPic17.png"},
        {R"({"eventType": 5, "addedCopper": 1})", 18, "longBox3.png", "", "eventPic17.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        EventBox* box = open(row.arrival, row.event);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(shows(box, row.frame));
        EXPECT_TRUE(shows(box, row.picture));
        if (*row.icon) {
            ASSERT_NE(box->resultIcon(), nullptr);
            // "gainIcon.png" is not part of "gainIcon1.png", so this check tells the row of event
            // 6 from that of event 12.
            EXPECT_NE(box->resultIcon()->textureName().find(row.icon), std::string::npos);
        } else {
            EXPECT_EQ(box->resultIcon(), nullptr);
        }
        // Rows share one map, so the box is removed before the next row opens its own.
        box->removeFromParent();
    }
}

// Four arrivals run on the same player, each starting from what the one before left in
// usedTreasures.
TEST_F(EventBoxTest, ADiceTreasureOfItsOwnEventGoesStraightIntoUse) {
    UserInfo* info = player();
    // 150 from event 4 while 130 is in use: 130 goes, 150 has 10 steps.
    info->usedTreasures.reset(testkit::parseArray(R"([{"treasureId": 130, "steps": 6}])"));
    open(R"({"eventType": 10, "treasureId": 150})", 4);
    ASSERT_EQ(info->usedTreasures->count(), 1u);
    EXPECT_EQ(info->usedTreasures->at<eng::Dictionary>(0)->intForKey("treasureId"), 150);
    EXPECT_EQ(info->usedTreasures->at<eng::Dictionary>(0)->intForKey("steps"), 10);
    // The 6 steps left on 130 are lost with it. Nothing is carried over, so the flag for carried
    // steps stays false.
    EXPECT_FALSE(isBuShu_bool);
    EXPECT_EQ(selectDice_int, 2);
    // 150 again with 4 steps left: one entry of 14, the walk told of the carried steps.
    info->usedTreasures->at<eng::Dictionary>(0)->setDouble(4, "steps");
    open(R"({"eventType": 10, "treasureId": 150})", 4);
    ASSERT_EQ(info->usedTreasures->count(), 1u);
    // The same treasure adds to its entry: 4 left + 10 new = 14. A replacement would give 10, and
    // a second entry would raise the count to 2.
    EXPECT_EQ(info->usedTreasures->at<eng::Dictionary>(0)->intForKey("steps"), 14);
    EXPECT_TRUE(isBuShu_bool);
    EXPECT_TRUE(isGet_SBX_QL_bool);
    // 130 from event 4, and 150 from event 5, go to the bag.
    open(R"({"eventType": 10, "treasureId": 130})", 4);
    open(R"({"eventType": 10, "treasureId": 150})", 5);
    EXPECT_EQ(info->usedTreasures->count(), 1u);
    EXPECT_EQ(WildCaseRetry::heldQuantity(info->userTreasures.get(), 130), 1);
    // 150 has now arrived three times but the bag holds one, which shows that the first two went
    // into use without passing through the bag.
    EXPECT_EQ(WildCaseRetry::heldQuantity(info->userTreasures.get(), 150), 1);
}

// "robbedSpecial" comes as a list here and as a plain number in the first test; both forms are
// accepted. "supSpecialId" 11 adds no icon, as the player holds no 11. The card list then gives
// 8/1, 9/1002 and 8/3 in its own order, with the soul entry as kind 9.
TEST_F(EventBoxTest, ARobbedSpecialtyNotHeldStillShowsItsIconAndACardListNumbersEachEntry) {
    player()->specials.reset(testkit::parseArray("[12]"));
    EventBox* box = open(R"({"eventType": -10, "robbedSpecial": [11], "supSpecialId": 11,
        "cards": [{"card": 1}, {"addSoul": 1002, "soulNum": 3}, {"card": 3, "cardLevel": 1}]})", 13);
    EXPECT_EQ(icons(box), "6/11 8/1 9/1002 8/3");
    EXPECT_EQ(player()->specials->count(), 1u);
}

TEST_F(EventBoxTest, ATapAnywhereClosesTheBoxAndNothingBelowGetsIt) {
    EventBox* box = open(R"({"eventType": 10, "addedCopper": 10})", 6);
    advance(0.3f);
    // Read after open(), so the 10 copper of the arrival is already in it and a second payment on
    // closing would show.
    const int copper = player()->copper;
    // The tap destroys the box, so the raw pointer must not be used afterwards. The weak reference
    // turns null instead.
    eng::WeakRef<EventBox> weak(box);
    testkit::tapPoint(eng::Point(320, 100));
    frames(1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(player()->copper, copper);  // closing changes nothing
}

}  // namespace
