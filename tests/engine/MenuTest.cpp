/*
 * Checks how menus and their items turn touches into callbacks: which touches a menu claims, when
 * a release activates an item, and which menu is asked first when several lie under the finger.
 * Most tests put a button into the running scene, send touches through the dispatcher and count
 * the callbacks, with a ProbeLayer showing what got past the menu. Others cover callbacks that
 * outlive their target or remove their own menu, and the look and layout of items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemLabel.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Sprite.h"

namespace enginetest {
namespace {

class MenuTest : public EngineTest {
protected:
    // One 100x60 button centred at (320, 480) in a default menu, counting activations.
    eng::MenuItem* addButton(eng::Menu** menuOut = nullptr) {
        // Centred at (320, 480), the button covers x 270 to 370 and y 450 to 510, which the
        // gesture paths below rely on. The callback captures the fixture, which outlives the
        // nodes.
        eng::MenuItem* item = eng::MenuItem::createWithSize(eng::Size(100, 60), [this](eng::Object*) { ++activations; });
        eng::Menu* menu = eng::Menu::createWithItem(item);
        item->setPosition(0, 0);  // the menu's origin is the window centre
        scene()->addChild(menu);
        if (menuOut) *menuOut = menu;
        return item;
    }
    int activations = 0;
};

// One finger's path and its expected result. The path needs at least two points, because the first
// is always the press and the last the release.
struct GestureCase {
    const char* name;
    std::vector<eng::Point> path;  // down, moves..., up
    int expectedActivations;
    // Whether the menu takes the press. This decides both the highlight and whether the layer
    // below hears of the touch.
    bool claimed;
};

class MenuGestureTest : public MenuTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(MenuGestureTest, ActivatesOnlyOnReleaseInsideTheItem) {
    const GestureCase& c = GetParam();
    eng::MenuItem* item = addButton();
    ProbeLayer* below = ProbeLayer::create("below", &events, 0);
    scene()->addChild(below);
    touches().touchDown(1, c.path.front());
    EXPECT_EQ(item->isSelected(), c.claimed) << "highlighted while pressed";
    // Visits only the points between press and release: a path of three gives one move, a path of
    // two gives none.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) touches().touchMove(1, c.path[i]);
    touches().touchUp(1, c.path.back());
    EXPECT_EQ(activations, c.expectedActivations);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(!events.empty(), !c.claimed) << "a touch the menu refuses goes on to the layer below";
}

// The edge case taps (370, 510), the button's very corner, so the bounds are inclusive. The
// release without a move checks that the lifting point itself is tested and not just the last
// move. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuGestureTest,
    ::testing::Values(
        GestureCase{"TapInside", {{320, 480}, {320, 480}}, 1, true},
        GestureCase{"TapOnTheEdge", {{370, 510}, {370, 510}}, 1, true},
        GestureCase{"ReleasedOutside", {{320, 480}, {500, 800}, {500, 800}}, 0, true},
        GestureCase{"LiftedOutsideWithNoMoveBefore", {{320, 480}, {500, 800}}, 0, true},
        GestureCase{"WanderedOutAndBack", {{320, 480}, {500, 800}, {330, 470}, {330, 470}}, 1, true},
        GestureCase{"PressedOutside", {{100, 100}, {320, 480}, {320, 480}}, 0, false}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// Each state is undone before the next is set, so every refused tap has a single cause. The last
// tap shows that the button does work once nothing blocks it.
TEST_F(MenuTest, DisabledOrHiddenItemsAndDisabledMenusTakeNoTouch) {
    eng::Menu* menu = nullptr;
    eng::MenuItem* item = addButton(&menu);
    item->setEnabled(false);
    touches().tap(eng::Point(320, 480));
    item->setEnabled(true);
    item->setVisible(false);
    touches().tap(eng::Point(320, 480));
    item->setVisible(true);
    menu->setEnabled(false);
    touches().tap(eng::Point(320, 480));
    menu->setEnabled(true);
    menu->getParent()->setVisible(false);  // a hidden ancestor hides the menu too
    touches().tap(eng::Point(320, 480));
    EXPECT_EQ(activations, 0);
    menu->getParent()->setVisible(true);
    touches().tap(eng::Point(320, 480));
    EXPECT_EQ(activations, 1);
}

// Lower numbers are asked first, so -128 comes before the layer's 0. The layer covers the whole
// window and would log the tap if the menu let it through.
TEST_F(MenuTest, DefaultMenuIsAskedBeforeOrdinaryLayersAndSwallows) {
    scene()->addChild(ProbeLayer::create("layer", &events, 0));
    eng::Menu* menu = nullptr;
    addButton(&menu);
    EXPECT_EQ(menu->getTouchPriority(), -128);
    EXPECT_EQ(menu->getContentSize(), eng::Size(640, 960));
    touches().tap(eng::Point(320, 480));
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(MenuTest, AtEqualPriorityTheLaterRegisteredMenuWins) {
    // A confirm box: a full-window blocker menu first, then the buttons' menu in an inner layer.
    eng::Layer* box = eng::Layer::create();
    int blocked = 0;
    eng::Menu* blocker = eng::Menu::createWithItem(eng::MenuItem::createWithSize(eng::Size(640, 960), [&](eng::Object*) { ++blocked; }));
    blocker->setTouchPriority(-304);
    blocker->setPosition(0, 0);
    // With its anchor in the corner the item covers the whole window from the menu's origin.
    // Centred there it would reach only to (320, 480), and the second tap below would miss it.
    blocker->getChildren()[0]->setAnchorPoint(eng::Point(0, 0));
    box->addChild(blocker);
    eng::Layer* inner = eng::Layer::create();
    box->addChild(inner);
    int confirmed = 0;
    eng::MenuItem* confirm = eng::MenuItem::createWithSize(eng::Size(100, 50), [&](eng::Object*) { ++confirmed; });
    confirm->setPosition(220, 380);
    eng::Menu* buttons = eng::Menu::createWithItem(confirm);
    buttons->setTouchPriority(-304);
    buttons->setPosition(0, 0);
    inner->addChild(buttons);
    scene()->addChild(box);
    // The confirm item covers x 170 to 270 and y 355 to 405, so this point lies in both menus and
    // the inner one must answer. The next tap lies outside it and falls to the blocker.
    touches().tap(eng::Point(220, 380));
    touches().tap(eng::Point(600, 900));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(blocked, 1);
}

TEST_F(MenuTest, ACallbackMayRemoveThePopupThatHoldsItsMenu) {
    eng::Layer* popup = eng::Layer::create();
    eng::WeakRef<eng::Layer> weakPopup(popup);
    eng::MenuItem* close = eng::MenuItem::createWithSize(eng::Size(80, 80), [](eng::Object* sender) {
        auto* item = static_cast<eng::MenuItem*>(sender);
        // Cuts the popup off while its own menu is still handling the touch, so menu and item have
        // to survive until the callback has returned.
        item->getParent()->getParent()->removeFromParent();  // item -> menu -> popup
    });
    eng::Menu* menu = eng::Menu::createWithItem(close);
    popup->addChild(menu);
    scene()->addChild(popup);
    touches().tap(eng::Point(320, 480));
    // The references that create left in the pool are dropped with this frame, and only then can
    // the popup die.
    frames(1);
    EXPECT_FALSE(weakPopup);
    EXPECT_EQ(touches().handlerCount(), 0u);
}

class Screen : public eng::Object {
public:
    void onButton(eng::Object*) { ++presses; }
    int presses = 0;
};

TEST_F(MenuTest, WeaklyBoundTargetsAreNeverCalledAfterTheyDie) {
    eng::MenuItem* item = addButton();
    auto* screen = new Screen();
    item->setTarget(screen, &Screen::onButton);
    item->activate();
    EXPECT_EQ(screen->presses, 1);
    eng::WeakRef<Screen> weak(screen);
    screen->release();
    // Also shows that setTarget took no reference: the one from new was the last. Were the screen
    // still alive, the calls below would prove nothing.
    ASSERT_FALSE(weak);
    // Neither must reach the dead screen (the sanitizer build catches a stray call).
    item->activate();
    touches().tap(eng::Point(320, 480));
    // The item keeps its callback after the target's death, so hasCallback doesn't tell whether a
    // call will reach anyone.
    EXPECT_TRUE(item->hasCallback());
}

TEST_F(MenuTest, SpriteItemsShowTheImageOfTheirState) {
    auto image = [](const char* name) {
        // The frames have no texture, as only size and visibility are tested.
        return eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 90, 40)));
    };
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(image("n.png"), image("s.png"), image("d.png"));
    EXPECT_EQ(item->getContentSize(), eng::Size(90, 40));
    item->selected();
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsBeforeTheCallback) {
    // 99 is no valid index, so reading 1 later proves that the callback ran and that the toggle
    // had already moved on.
    unsigned seen = 99;
    // Declared ahead of create because the callback captures it by reference and reads it only
    // after the assignment.
    eng::MenuItemToggle* toggle = nullptr;
    toggle = eng::MenuItemToggle::create(
        {eng::MenuItem::createWithSize(eng::Size(50, 50)), eng::MenuItem::createWithSize(eng::Size(60, 60))},
        [&](eng::Object*) { seen = toggle->getSelectedIndex(); });
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->activate();
    EXPECT_EQ(seen, 1u);
    // The toggle takes the size of the sub-item now shown, the 60x60 one.
    EXPECT_EQ(toggle->getContentSize(), eng::Size(60, 60));
    toggle->activate();
    EXPECT_EQ(seen, 0u);
    // Of the two sub-items only the one being shown is a child.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
}

TEST_F(MenuTest, AlignItemsVerticallyStacksThemAroundTheCentre) {
    eng::Menu* menu = eng::Menu::create(eng::MenuItem::createWithSize(eng::Size(100, 40)),
                                        eng::MenuItem::createWithSize(eng::Size(100, 60)));
    // The stack is 40 + 10 + 60 = 110 high, so it starts at +55. The first centre is 55 - 20 = 35
    // and the second 55 - 40 - 10 - 30 = -25.
    menu->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), eng::Point(0, 35));
    EXPECT_EQ(menu->getChildren()[1]->getPosition(), eng::Point(0, -25));
    // Without an argument the gap is 5: the row is 205 wide, so the first centre lies at -102.5 +
    // 50 = -52.5.
    menu->alignItemsHorizontally();
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), eng::Point(-52.5f, 0));
}

}  // namespace
}  // namespace enginetest
