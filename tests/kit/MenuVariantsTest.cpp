// The six menu variants: what each gesture activates, what look it leaves, and which touches
// each variant claims.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu1.h"
#include "Other/MyMenu2.h"
#include "Other/MyMenu3.h"
#include "Other/MyMenu4.h"
#include "Other/MyMenu5.h"
#include "Other/MyScrollView.h"

namespace {

// A new enumerator also has to be added to nameOf, makeMenu and kAllVariants; the loops in the
// claim tests reach just what kAllVariants lists.
enum class Variant { Menu, Menu1, Menu2, Menu3, Menu4, Menu5 };

const char* nameOf(Variant v) {
    switch (v) {
        case Variant::Menu: return "MyMenu";
        case Variant::Menu1: return "MyMenu1";
        case Variant::Menu2: return "MyMenu2";
        case Variant::Menu3: return "MyMenu3";
        case Variant::Menu4: return "MyMenu4";
        case Variant::Menu5: return "MyMenu5";
    }
    return "?";
}

// Builds the chosen variant around the items and returns it through the base class all six share.
// The menu has no parent yet, so the caller can still set a rectangle or a flag before adding it.
VisibleRectMenu* makeMenu(Variant v, const std::vector<eng::MenuItem*>& items) {
    // Stays null if no case matches, and setPosition below would then dereference it, so each
    // enumerator needs its case.
    VisibleRectMenu* menu = nullptr;
    switch (v) {
        case Variant::Menu: menu = MyMenu::createWithArray(items); break;
        case Variant::Menu1: menu = MyMenu1::createWithArray(items); break;
        case Variant::Menu2: menu = MyMenu2::createWithArray(items); break;
        case Variant::Menu3: menu = MyMenu3::createWithArray(items); break;
        case Variant::Menu4: menu = MyMenu4::createWithArray(items); break;
        case Variant::Menu5: menu = MyMenu5::createWithArray(items); break;
    }
    // Item positions are then window positions.
    menu->setPosition(eng::Point(0, 0));
    return menu;
}

// A finger's story on the item that covers (100, 100)-(200, 200).
enum class Gesture { Tap, Drag15, Drag16, ReleaseFarAway, Hold, Cancel, CancelBeforeLongPress, DragTwice };

const char* nameOf(Gesture g) {
    switch (g) {
        case Gesture::Tap: return "Tap";
        case Gesture::Drag15: return "Drag15";
        case Gesture::Drag16: return "Drag16";
        case Gesture::ReleaseFarAway: return "ReleaseFarAway";
        case Gesture::Hold: return "Hold";
        case Gesture::Cancel: return "Cancel";
        case Gesture::CancelBeforeLongPress: return "CancelBeforeLongPress";
        case Gesture::DragTwice: return "DragTwice";
    }
    return "?";
}

// One entry per activation: the menu's PressState for MyMenu5, else -1.
constexpr int kNoPressState = -1;

// One row of the table. The activations are listed in the order expected: an empty list means the
// callback must not run, while {0} means it runs once with PressState 0.
struct GestureCase {
    Variant variant;
    Gesture gesture;
    std::vector<int> activations;
    bool selectedAfter;
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << nameOf(c.variant) << " " << nameOf(c.gesture); }

// Joins the two names with an underscore, giving for example MyMenu5_DragTwice. GoogleTest needs
// parameter names that are unique and made of letters, digits and underscores, so a variant and
// gesture pair may appear once in the table.
std::string caseName(const ::testing::TestParamInfo<GestureCase>& info) {
    return std::string(nameOf(info.param.variant)) + "_" + nameOf(info.param.gesture);
}

class MenuGestureTest : public KitFixture, public ::testing::WithParamInterface<GestureCase> {
protected:
    // Each gesture starts with a press at (150, 150), the centre of the item, and ends with a
    // release or a cancel, so no finger is down when the test reads the final state.
    void perform(Gesture g) {
        switch (g) {
            case Gesture::Tap: down(150, 150); up(150, 150); break;
            case Gesture::Drag15: down(150, 150); move(165, 150); up(165, 150); break;
            // The finger ends at y 166, still over an item that reaches to 200, so it is the
            // distance of 16 points, not leaving the item, that separates this from Drag15.
            case Gesture::Drag16: down(150, 150); move(150, 166); up(150, 166); break;
            case Gesture::ReleaseFarAway: down(150, 150); move(500, 800); up(500, 800); break;
            case Gesture::Hold: down(150, 150); advance(0.6); up(150, 150); break;
            case Gesture::Cancel: down(150, 150); cancel(); break;
            // The clock runs to 0.8 s after the press, beyond the 0.6 s that Hold uses to get a
            // long press, so a timer that outlived the cancel would show up as an extra
            // activation.
            case Gesture::CancelBeforeLongPress: down(150, 150); advance(0.3); cancel(); advance(0.5); break;
            // The moves end 20 and 40 points from the press. Both are beyond 15, which is why
            // MyMenu5 is expected to report 2 for each of them and once more at release.
            case Gesture::DragTwice: down(150, 150); move(150, 170); move(150, 190); up(150, 190); break;
        }
    }
};

TEST_P(MenuGestureTest, ActivatesAsTheVariantSays) {
    const GestureCase& c = GetParam();
    std::vector<int> seen;
    // The item's parent is the menu, so the callback reaches PressState through the sender. It has
    // to be read during the call, because the value is expected to be back at 0 once the gesture
    // is over.
    eng::MenuItem* item = button(100, 100, 100, 100, [&seen](eng::Object* sender) {
        auto* parent = static_cast<eng::Node*>(sender)->getParent();
        auto* menu5 = dynamic_cast<MyMenu5*>(parent);
        seen.push_back(menu5 ? menu5->PressState : kNoPressState);
    });
    VisibleRectMenu* menu = makeMenu(c.variant, {item});
    scene->addChild(menu);

    perform(c.gesture);

    EXPECT_EQ(seen, c.activations);
    EXPECT_EQ(item->isSelected(), c.selectedAfter);
    EXPECT_EQ(menu->getState(), eng::Menu::State::Waiting) << "every gesture leaves the menu idle";
    if (auto* menu5 = dynamic_cast<MyMenu5*>(menu)) {
        EXPECT_EQ(menu5->PressState, 0);
    }
}

const int N = kNoPressState;
INSTANTIATE_TEST_SUITE_P(Table, MenuGestureTest, ::testing::Values(
    // MyMenu: released in place or within 15 points presses; a longer drag never does.
    GestureCase{Variant::Menu, Gesture::Tap, {N}, false},
    GestureCase{Variant::Menu, Gesture::Drag15, {N}, false},
    GestureCase{Variant::Menu, Gesture::Drag16, {}, false},
    GestureCase{Variant::Menu, Gesture::ReleaseFarAway, {}, false},
    GestureCase{Variant::Menu, Gesture::Hold, {N}, false},
    GestureCase{Variant::Menu, Gesture::Cancel, {}, false},
    // MyMenu1: activated wherever it is released.
    GestureCase{Variant::Menu1, Gesture::Tap, {N}, false},
    GestureCase{Variant::Menu1, Gesture::Drag16, {N}, false},
    GestureCase{Variant::Menu1, Gesture::ReleaseFarAway, {N}, false},
    GestureCase{Variant::Menu1, Gesture::Cancel, {}, false},
    // MyMenu2: a release over the item flips its look and activates it; elsewhere nothing.
    GestureCase{Variant::Menu2, Gesture::Tap, {N}, true},
    GestureCase{Variant::Menu2, Gesture::Drag16, {N}, true},
    GestureCase{Variant::Menu2, Gesture::ReleaseFarAway, {}, false},
    GestureCase{Variant::Menu2, Gesture::Cancel, {}, false},
    // MyMenu3: a press leaves the item highlighted; a drag puts the look back and presses nothing.
    GestureCase{Variant::Menu3, Gesture::Tap, {N}, true},
    GestureCase{Variant::Menu3, Gesture::Drag15, {N}, true},
    GestureCase{Variant::Menu3, Gesture::Drag16, {}, false},
    GestureCase{Variant::Menu3, Gesture::Cancel, {}, false},
    // MyMenu4: once when the finger comes down, once when it leaves, whatever happens between.
    GestureCase{Variant::Menu4, Gesture::Tap, {N, N}, false},
    GestureCase{Variant::Menu4, Gesture::ReleaseFarAway, {N, N}, false},
    GestureCase{Variant::Menu4, Gesture::Hold, {N, N}, false},
    GestureCase{Variant::Menu4, Gesture::Cancel, {N, N}, false},
    // MyMenu5: tap 1; long press 3 then 0 at release; a drag 2 at each move beyond 15 points
    // and at release; a cancel reports what was current.
    GestureCase{Variant::Menu5, Gesture::Tap, {1}, false},
    GestureCase{Variant::Menu5, Gesture::Drag15, {1}, false},
    GestureCase{Variant::Menu5, Gesture::Drag16, {2, 2}, false},
    GestureCase{Variant::Menu5, Gesture::DragTwice, {2, 2, 2}, false},
    GestureCase{Variant::Menu5, Gesture::Hold, {3, 0}, false},
    GestureCase{Variant::Menu5, Gesture::Cancel, {0}, false},
    GestureCase{Variant::Menu5, Gesture::CancelBeforeLongPress, {0}, false}),
    caseName);

// ---- Claims ----

class MenuClaimTest : public KitFixture {
protected:
    // A probe below every menu sees what the menus refuse.
    TouchProbe* addProbeBelow() {
        // Lower priority numbers are asked first, so at 1000 the probe comes after the menus, and
        // its began count tells how many touches they let through.
        TouchProbe* probe = TouchProbe::create(1000);
        scene->addChild(probe);
        return probe;
    }
};

const Variant kAllVariants[] = {Variant::Menu, Variant::Menu1, Variant::Menu2,
                                Variant::Menu3, Variant::Menu4, Variant::Menu5};

TEST_F(MenuClaimTest, OutsideTheVisibleRectTheTapGoesToWhatLiesBelow) {
    for (Variant v : kAllVariants) {
        SCOPED_TRACE(nameOf(v));
        // A fresh director for each variant keeps the previous menu and probe from competing for
        // taps at the same coordinates.
        scene = startFreshDirector();
        TouchProbe* probe = addProbeBelow();
        int pressed = 0;
        // The button covers y 200 to 400 and the rectangle below covers y 300 to 700, so they
        // share only 300 to 400. The tap at 250 hits the button outside the rectangle, the tap at
        // 350 hits both.
        VisibleRectMenu* menu = makeMenu(v, {button(0, 200, 640, 200, [&pressed](eng::Object*) { ++pressed; })});
        menu->settingVisibleRect(0, 300, 640, 400);
        scene->addChild(menu);

        tap(100, 250);
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(probe->began, 1);

        tap(100, 350);
        // Greater than 0 and not equal to 1, because MyMenu4 activates twice for a single tap.
        EXPECT_GT(pressed, 0);
        EXPECT_EQ(probe->began, 1);
    }
}

TEST_F(MenuClaimTest, AZeroWidthOrHeightSwitchesTheRectangleTestOff) {
    int pressed = 0;
    MyMenu* menu = MyMenu::createWithItem(button(0, 0, 640, 960, [&pressed](eng::Object*) { ++pressed; }));
    menu->setPosition(eng::Point(0, 0));
    // With the width at 0 the height of 480 must not count either: the tap at y 900 would lie
    // above such a rectangle, yet it has to press the button.
    menu->settingVisibleRect(0, 0, 0, 480);
    scene->addChild(menu);
    tap(300, 900);
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuClaimTest, DisabledMenusAndMenusUnderAHiddenAncestorRefuseEveryTouch) {
    for (Variant v : kAllVariants) {
        SCOPED_TRACE(nameOf(v));
        scene = startFreshDirector();
        TouchProbe* probe = addProbeBelow();
        int pressed = 0;
        eng::Node* holder = eng::Node::create();
        scene->addChild(holder);
        VisibleRectMenu* menu = makeMenu(v, {button(100, 100, 100, 100, [&pressed](eng::Object*) { ++pressed; })});
        holder->addChild(menu);

        menu->setEnabled(false);
        tap(150, 150);
        menu->setEnabled(true);
        holder->setVisible(false);
        tap(150, 150);
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(probe->began, 2);

        // Shows that the same tap does press once both obstacles are gone, so the earlier count of
        // 0 was not caused by a misplaced button.
        holder->setVisible(true);
        tap(150, 150);
        EXPECT_GT(pressed, 0);
    }
}

TEST_F(MenuClaimTest, MyMenuIgnoresAnItemShownAsSelected) {
    TouchProbe* probe = addProbeBelow();
    int pressed = 0;
    eng::MenuItem* tab = button(100, 100, 100, 100, [&pressed](eng::Object*) { ++pressed; });
    MyMenu* menu = MyMenu::createWithItem(tab);
    menu->setPosition(eng::Point(0, 0));
    scene->addChild(menu);
    tab->selected();
    tap(150, 150);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(probe->began, 1);
}

TEST_F(MenuClaimTest, OverlappingItemsGoToTheLastAddedInMyMenuAndTheFirstElsewhere) {
    for (Variant v : kAllVariants) {
        SCOPED_TRACE(nameOf(v));
        scene = startFreshDirector();
        std::vector<std::string> pressed;
        eng::MenuItem* first = button(100, 100, 100, 100, [&pressed](eng::Object*) { pressed.push_back("first"); });
        // The items overlap in (150, 150)-(200, 200), and the tap at (175, 175) lies in that
        // square.
        eng::MenuItem* second = button(150, 150, 100, 100, [&pressed](eng::Object*) { pressed.push_back("second"); });
        scene->addChild(makeMenu(v, {first, second}));
        tap(175, 175);
        // Calling front() on an empty vector is undefined, so the test must stop here when nothing
        // was pressed. Only the first entry is compared because MyMenu4 records two for one tap.
        ASSERT_FALSE(pressed.empty());
        EXPECT_EQ(pressed.front(), v == Variant::Menu ? "second" : "first");
    }
}

TEST_F(MenuClaimTest, AMenuTrackingOneFingerRefusesASecond) {
    TouchProbe* probe = addProbeBelow();
    int pressed = 0;
    MyMenu1* menu = MyMenu1::create(button(100, 100, 100, 100, [&pressed](eng::Object*) { ++pressed; }),
                                    button(300, 100, 100, 100, [&pressed](eng::Object*) { ++pressed; }), nullptr);
    menu->setPosition(eng::Point(0, 0));
    scene->addChild(menu);
    down(150, 150, 1);
    // The second finger lands on the other button, which is free. The refusal comes from the menu
    // already holding finger 1, and finger 2's release then adds nothing to the count.
    down(350, 150, 2);
    EXPECT_EQ(probe->began, 1);
    up(150, 150, 1);
    up(350, 150, 2);
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuClaimTest, VariantsRegisterAtTheirOwnPriorities) {
    // A probe at 0 sits between -1/-128 and 1: it sees the touch only when the menu comes after it.
    struct Row {
        Variant variant;
        bool highPriority;
        bool menuFirst;
    };
    // MyMenu and MyMenu5 appear twice because they are also run with highPriority on. That moves
    // MyMenu from after the probe to before it, while MyMenu5 comes first either way.
    const Row rows[] = {
        {Variant::Menu, false, false}, {Variant::Menu, true, true},   {Variant::Menu1, false, false},
        {Variant::Menu2, false, true}, {Variant::Menu3, false, false}, {Variant::Menu4, false, true},
        {Variant::Menu5, false, true}, {Variant::Menu5, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(nameOf(row.variant)) + (row.highPriority ? " high" : ""));
        scene = startFreshDirector();
        TouchProbe* probe = TouchProbe::create(0);
        scene->addChild(probe);
        VisibleRectMenu* menu = makeMenu(row.variant, {button(100, 100, 100, 100, nullptr)});
        // The flag is set before addChild so that it is in place when the menu registers for
        // touches. Rows for the other variants carry false, so a failed cast loses nothing.
        if (auto* m = dynamic_cast<MyMenu*>(menu)) m->highPriority = row.highPriority;
        if (auto* m = dynamic_cast<MyMenu5*>(menu)) m->highPriority = row.highPriority;
        scene->addChild(menu);
        tap(150, 150);
        EXPECT_EQ(probe->began, row.menuFirst ? 0 : 1);
    }
}

TEST_F(MenuClaimTest, AMenuThatLeftTheSceneTakesNoMoreTouches) {
    TouchProbe* probe = addProbeBelow();
    int pressed = 0;
    MyMenu* menu = MyMenu::createWithItem(button(100, 100, 100, 100, [&pressed](eng::Object*) { ++pressed; }));
    menu->setPosition(eng::Point(0, 0));
    scene->addChild(menu);
    menu->removeFromParent();
    tap(150, 150);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(probe->began, 1);
}

TEST_F(MenuClaimTest, AButtonInAScrolledListScrollsInsteadOfPressingOnASwipe) {
    int pressed = 0;
    MyScrollView* list = MyScrollView::create(eng::Size(640, 400), nullptr);
    list->setDirection(kMyScrollViewDirectionVertical);
    list->setContentSize(eng::Size(640, 1200));
    list->setPosition(eng::Point(0, 100));
    // With the content at offset 0 the button covers (100, 200)-(300, 400) on the window, since
    // the list sits at y 100, so the press at (200, 300) lands in its centre.
    MyMenu* menu = MyMenu::createWithItem(button(100, 100, 200, 200, [&pressed](eng::Object*) { ++pressed; }));
    menu->setPosition(eng::Point(0, 0));
    list->addChild(menu);
    scene->addChild(list);
    // From here the local name hides the fixture's button() helper. The menu was made with one
    // item, so its first child is that button.
    eng::MenuItem* button = static_cast<eng::MenuItem*>(menu->getChildren().front());

    down(200, 300);
    move(200, 310);
    EXPECT_TRUE(button->isSelected()) << "still a press after 10 points";
    move(200, 316);
    EXPECT_FALSE(button->isSelected()) << "unhighlighted once the finger moved 16 points";
    move(200, 380);
    up(200, 380);
    EXPECT_EQ(pressed, 0);
    EXPECT_GT(list->getContentOffset().y, 0) << "the list followed the finger";
}

}  // namespace
