// The mine's element order popup: dragging icons between the five places with real touches,
// the saved text, the tick, a stored order that is not the five codes, and the reply.
#include <gtest/gtest.h>

#include "City/CityInKcSeting.h"
#include "CityInFixture.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"

using cityintest::CityInFixture;
using cityintest::cityData;
using testkit::Reply;

namespace {

// Drives the order popup with simulated touches over the interior fixture's scene, and reads the
// result back from the popup, the request body and the city data. The stored order and flag are
// set on the city data before the popup is created, since the popup takes its starting order and
// tick from them. A drag only rearranges the popup's own slots; the city data follows once a save
// has been answered, and the popup then removes itself.
class CityInKcSetingTest : public CityInFixture {
protected:
    CityInKcSeting* open() {
        CityInKcSeting* popup = CityInKcSeting::create();
        scene->addChild(popup, 999);
        return popup;
    }
    // One finger, id 1, goes down, passes the midpoint and lifts at the target. No game time
    // passes here, so a caller must advance the clock before checking an icon that slides.
    void drag(const eng::Point& from, const eng::Point& to) {
        eng::TouchDispatcher& fingers = director().touchDispatcher();
        fingers.touchDown(1, from);
        fingers.touchMove(1, (from + to) * 0.5f);
        fingers.touchMove(1, to);
        fingers.touchUp(1, to);
    }
    // The reply is set up before the click, so the request finds an answer waiting. A failed
    // assertion leaves only this helper; the calling test runs on.
    void save(CityInKcSeting* popup) {
        server.reply("cityIn!setDefaultEles", Reply::json(R"({"res":0})"));
        popup->clickKcSaveItemAfter(popup->saveItem());
        ASSERT_TRUE(waitForReply("cityIn!setDefaultEles"));
    }
};

TEST_F(CityInKcSetingTest, DraggingTheThirdIconOntoTheFirstPlaceSwapsThemAndSavesTheNewOrder) {
    city()->useDefaultKcEles = 1;
    for (const int code : {10, 20, 30, 40, 50}) city()->defaultKcEles->addObject(eng::Integer::create(code));
    CityInKcSeting* popup = open();
    EXPECT_TRUE(popup->useDefault());
    EXPECT_TRUE(popup->tickItem()->isSelected());

    // Places count from 0, so place 2 holds code 30. The small offset shows that a drop near a
    // place is enough.
    drag(CityInKcSeting::place(2), CityInKcSeting::place(0) + eng::Point(6, -4));
    EXPECT_FALSE(popup->dragging());
    EXPECT_EQ(popup->icon(30)->getPosition(), CityInKcSeting::place(0));
    // The dropped icon is in its place at once, while the displaced one needs this time to slide
    // over.
    advance(0.25);
    EXPECT_EQ(popup->icon(10)->getPosition(), CityInKcSeting::place(2));
    // A swap, not an insertion: pushing the others along would give 30,10,20,40,50.
    EXPECT_EQ(popup->slotEles(), (std::array<int, 5>{{30, 20, 10, 40, 50}}));

    // Dropped between places, an icon goes back where it came from.
    drag(CityInKcSeting::place(4), CityInKcSeting::place(4) + eng::Point(0, 200));
    advance(0.25);
    EXPECT_EQ(popup->icon(50)->getPosition(), CityInKcSeting::place(4));
    // A touch beside the icons drags nothing, and the popup still takes it.
    drag(eng::Point(20, 20), CityInKcSeting::place(1));
    // The finger ended on this icon's place, so an icon wrongly picked up at the start would have
    // displaced it.
    EXPECT_EQ(popup->icon(20)->getPosition(), CityInKcSeting::place(1));

    popup->chickChooseItemAfter(popup->tickItem());
    EXPECT_FALSE(popup->useDefault());
    save(popup);
    EXPECT_EQ(server.last("cityIn!setDefaultEles").body, "defaultKcEles=30,20,10,40,50&useDefaultKcEles=0");
    EXPECT_EQ(city()->useDefaultKcEles, 0);
    // Five, not ten: saving replaces the old order instead of adding to it.
    ASSERT_EQ(city()->defaultKcEles->count(), 5u);
    EXPECT_EQ(eng::readInt(city()->defaultKcEles->objectAtIndex(0)), 30);
    // The popup has closed itself.
    EXPECT_TRUE(testkit::findOfType<CityInKcSeting>(scene).empty());
    EXPECT_EQ(listener()->registry.cityInKcSeting, nullptr);
}

TEST_F(CityInKcSetingTest, AStoredOrderThatIsNotTheFiveCodesOpensOnTheStandardOne) {
    // This order is too short and also repeats 10. The flag is left unset, so the tick starts off.
    for (const int code : {10, 10, 40}) city()->defaultKcEles->addObject(eng::Integer::create(code));
    CityInKcSeting* popup = open();
    EXPECT_FALSE(popup->useDefault());
    EXPECT_FALSE(popup->tickItem()->isSelected());
    EXPECT_EQ(popup->slotEles(), (std::array<int, 5>{{10, 20, 30, 40, 50}}));
    // The tick starts off here, so this one toggle turns it on and the body ends in 1.
    popup->chickChooseItemAfter(popup->tickItem());
    save(popup);
    EXPECT_EQ(server.last("cityIn!setDefaultEles").body, "defaultKcEles=10,20,30,40,50&useDefaultKcEles=1");
    // The saved order is what the popup opens on next time.
    EXPECT_EQ(city()->useDefaultKcEles, 1);
    EXPECT_EQ(city()->defaultKcEles->count(), 5u);
}

TEST_F(CityInKcSetingTest, TheMinesOtherSettingsOpenThePopupOverTheInterior) {
    CityInLayer* layer = enter(cityData({3, 2, 1, 1, 1, 1, 1, 1}));
    // The mine has to be selected first, because the settings button belongs to the dialog this
    // opens.
    layer->selectBuild(layer->buildings().item(2));
    layer->clickElseStingAfter(layer->buildingDialog().settingsButton());
    EXPECT_FALSE(layer->buildingDialog().dialogOpen());
    std::vector<CityInKcSeting*> popups = testkit::findOfType<CityInKcSeting>(layer);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getZOrder(), 999);
    popups.front()->removeKcSetingLayer(nullptr);
    EXPECT_TRUE(testkit::findOfType<CityInKcSeting>(layer).empty());
}

}  // namespace
