// The tutorial overlay over stand-in hosts: each step's layout from the step table, what its
// controls do, the spotlight's hole, the delayed highlights, the lesson's drags handed on to
// the battle, the presses of the hosts' controls and the end of the course.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "Tutorial/NewbieLayer.h"
#include "Tutorial/TutorialHosts.h"
#include "Tutorial/TutorialSteps.h"
#include "engine/base/Log.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/RenderTexture.h"
#include "support/GameStateFixture.h"

namespace {

using tutorial::Does;
using tutorial::Host;
using tutorial::Part;

// Builds the help text file in memory. Each label repeats its id, so an expected "text 23" shows
// which entry was read. Text ids are not step numbers: steps 22 and 26 both show text 23.
std::string helpTexts() {
    std::string entries;
    for (int id : {1, 2, 3, 6, 13, 18, 19, 23, 26, 41, 110, 133, 134, 136}) {
        entries += "<dict><key>id</key><integer>" + std::to_string(id) + "</integer><key>label</key><string>text " +
                   std::to_string(id) + "</string></dict>";
    }
    // A second entry with a used id: the first one is the text.
    entries += "<dict><key>id</key><integer>2</integer><key>label</key><string>shadowed</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>newbieLabel</key><array>" +
           entries + "</array></dict></plist>\n";
}

// A battle that records the touches the overlay hands on.
class BattleStandIn : public eng::Layer {
public:
    // The creator's own reference is given up through autorelease, so a test adds the layer to the
    // scene, which then holds it.
    static BattleStandIn* create() {
        auto* layer = new BattleStandIn();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Returns true to claim the touch, as a layer that wants the later moves and the end does.
    bool onTouchBegan(eng::Touch*) override { calls.push_back("began"); return true; }
    void onTouchMoved(eng::Touch*) override { calls.push_back("moved"); }
    void onTouchEnded(eng::Touch*) override { calls.push_back("ended"); }
    // Kept in call order, since the lesson test compares the whole sequence and not just the
    // counts.
    std::vector<std::string> calls;
};

// Gives each test a new overlay in the scene and a nearly empty table of host callbacks. Only
// handle is set, and it records what the overlay asks for; a test that needs another callback
// installs it itself.
class NewbieLayerTest : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // The text file and the corner picture are written before the overlay is created, so they
        // are in place whenever it loads them.
        dirs.writeResource("OtherPic/help.plist", helpTexts());
        writeCornerPicture();
        // The host table is global, so it is emptied first to keep callbacks from an earlier test
        // out.
        tutorial::hosts() = tutorial::Hosts();
        tutorial::hosts().handle = [this](Does does, eng::Node*) { handled.push_back(does); };
        overlay = NewbieLayer::create();
        scene->addChild(overlay, 100);
    }
    void TearDown() override {
        // The callbacks capture this fixture or locals of a test by reference, so they must go
        // before those objects do.
        tutorial::hosts() = tutorial::Hosts();
        // The step and the treasure in use are globals too, and step 0 means that no course is
        // running.
        newbieLayoutId_int = 0;
        useingPropId_int = 0;
        GameStateFixture::TearDown();
    }
    // Sets the global step and then lays it out. Both are needed, because layoutChange alone
    // leaves the step number as it was.
    void show(int step) {
        newbieLayoutId_int = step;
        overlay->layoutChange(step);
    }
    // The hole's corner: a small black picture, as the content has it.
    void writeCornerPicture() {
        eng::RefPtr<eng::RenderTexture> corner = eng::RenderTexture::create(16, 16);
        corner->clear(0, 0, 0, 1);
        // Stops this helper if saving failed, so the next line does not look for a file that was
        // never written.
        ASSERT_TRUE(corner->saveToFile("corner.png"));
        dirs.writeResource("InterfaceUI/Newbie/YuanJiao.png", testkit::readFile(corner->savedFiles().back()));
    }

    // A plain pointer; the scene holds the overlay once SetUp has added it.
    NewbieLayer* overlay = nullptr;
    std::vector<Does> handled;
};

// A row per step as the player sees it: the text, the lit control's place and size, the hole,
// the arrow and what the lit control does.
TEST_F(NewbieLayerTest, EachStepShowsItsTextLitControlHoleAndArrow) {
    // A negative x marks a control or arrow that must be hidden, and "-" marks a hidden text,
    // which differs from "", a visible but empty one.
    struct Case {
        int step;
        std::string speech;  // the large box's text ("-" hidden)
        std::string line;    // the small box's text ("-" hidden)
        eng::Point lit;      // the lit item's place (x < 0: not shown)
        eng::Size size;
        eng::Size hole;
        eng::Point arrow;    // x < 0: no arrow
        bool arrowFlipped;
        Does does;           // what the lit item does, as the host's handler sees it
    };
    // The rows run one after another on the same overlay, so each also checks that nothing of the
    // step before is left over. The arrow is flipped where it stands above its control; in step 12
    // it stands below, at 343 against 464, and is not. In step 129 the hole is taller than the
    // control, 60 against 40.
    const std::vector<Case> cases = {
        {1, "-", "text 1", {-1, 0}, {}, {}, {-1, 0}, false, Does::Nothing},
        {2, "text 2", "text 1", {550, 121}, {100, 100}, {100, 100}, {545, 260}, true, Does::ShakeDice},
        {8, "-", "-", {50, 50}, {108, 108}, {108, 108}, {50, 200}, true, Does::HudMenu},
        {12, "-", "-", {445, 464}, {110, 110}, {110, 110}, {445, 343}, false, Does::ChooseFive},
        {17, "-", "-", {197, 238}, {140, 110}, {140, 110}, {197, 348}, true, Does::Recruit},
        {22, "text 23", "-", {145, 485}, {90, 90}, {90, 90}, {145, 590}, true, Does::Nothing},
        {26, "text 23", "-", {535, 45}, {100, 100}, {100, 100}, {535, 160}, true, Does::SaveDeck},
        {36, "", "-", {470, 71}, {116, 116}, {116, 116}, {470, 186}, true, Does::LeaveCity},
        {129, "", "-", {340, 35}, {60, 40}, {60, 60}, {340, 150}, true, Does::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        show(c.step);
        EXPECT_EQ(overlay->speechLabel()->isVisible() ? overlay->speechLabel()->getString() : "-", c.speech);
        EXPECT_EQ(overlay->answerLabel()->isVisible() ? overlay->answerLabel()->getString() : "-", c.line);
        if (c.lit.x < 0) {
            EXPECT_FALSE(overlay->highlightItem()->isVisible());
        } else {
            EXPECT_TRUE(overlay->highlightItem()->isVisible());
            EXPECT_EQ(overlay->highlightItem()->getPosition(), c.lit);
            EXPECT_EQ(overlay->highlightItem()->getContentSize(), c.size);
            const eng::Rect hole = overlay->spotlight()->hole();
            EXPECT_EQ(hole.size, c.hole);
            // The hole is centred on the control. For step 2 its corner is 550 - 50 = 500 and 121
            // - 50 = 71.
            EXPECT_EQ(hole.origin, eng::Point(c.lit.x - c.hole.width / 2, c.lit.y - c.hole.height / 2));
        }
        EXPECT_EQ(overlay->arrow()->isVisible(), c.arrow.x >= 0);
        if (c.arrow.x >= 0) {
            EXPECT_EQ(overlay->arrow()->getPosition(), c.arrow);
            EXPECT_EQ(overlay->arrow()->isFlipY(), c.arrowFlipped);
        }
        // Rows that expect Nothing are not pressed. A press may move the step on, which does no
        // harm here because show sets the step afresh for the next row.
        if (c.does != Does::Nothing) {
            handled.clear();
            overlay->highlightItem()->activate();
            ASSERT_EQ(handled.size(), 1u);
            EXPECT_EQ(handled[0], c.does);
        }
    }
}

TEST_F(NewbieLayerTest, StepZeroHidesEverythingAndStillSwallowsTouches) {
    // Starts from a full layout, so that the checks below prove that things were hidden and not
    // that they were never shown.
    show(2);
    overlay->layoutChange(0);  // the host hides the overlay; the step stays
    // The casts give the list one element type, which the loop needs to go over different node
    // classes.
    for (eng::Node* node : {static_cast<eng::Node*>(overlay->spotlight()), static_cast<eng::Node*>(overlay->speechBox()),
                            static_cast<eng::Node*>(overlay->answerBox()), static_cast<eng::Node*>(overlay->arrow()),
                            static_cast<eng::Node*>(overlay->highlightItem())})
        EXPECT_FALSE(node->isVisible());
    // No callback but still enabled: the item goes on taking touches while doing nothing with
    // them.
    EXPECT_FALSE(overlay->screenItem()->hasCallback());
    EXPECT_TRUE(overlay->screenItem()->isEnabled());
    // A tap on the screen below reaches nothing: the overlay's menu takes it and does nothing.
    bool below = false;
    // Covers the full 640 by 960 area, so a tap in the middle would set the flag if the overlay
    // let it through.
    eng::MenuItem* under = eng::MenuItem::createWithSize(eng::Size(640, 960), [&below](eng::Object*) { below = true; });
    eng::Menu* menu = eng::Menu::create(under);
    menu->setTouchPriority(-127);
    scene->addChild(menu);
    testkit::tapPoint(eng::Point(320, 480));
    EXPECT_FALSE(below);
    EXPECT_EQ(newbieLayoutId_int, 2);
}

TEST_F(NewbieLayerTest, StepsWithoutALayoutOnlyReset) {
    for (int step : {370, 42}) {
        SCOPED_TRACE(step);
        // Each round begins with a complete step, because the point is what remains of it: the
        // text and the darkening stay, while the lit control and its arrow go.
        show(2);
        show(step);
        EXPECT_TRUE(overlay->speechLabel()->isVisible());
        EXPECT_TRUE(overlay->spotlight()->isVisible());
        EXPECT_FALSE(overlay->highlightItem()->isVisible());
        EXPECT_FALSE(overlay->arrow()->isVisible());
    }
}

TEST_F(NewbieLayerTest, ScreenItemMovesOnOnlyWhereTheStepSaysSo) {
    show(1);
    overlay->screenItem()->activate();
    EXPECT_EQ(newbieLayoutId_int, 2);
    EXPECT_EQ(overlay->speechLabel()->getString(), "text 2");  // the first entry of an id wins
    overlay->screenItem()->activate();  // step 2's screen item has no target
    EXPECT_EQ(newbieLayoutId_int, 2);
    // Going from step to step through the screen item does not pass through the hosts' handler.
    EXPECT_TRUE(handled.empty());
}

TEST_F(NewbieLayerTest, DelayedHighlightComesWithItsHoleAfterHalfASecond) {
    show(9);  // dark hidden meanwhile
    EXPECT_FALSE(overlay->highlightItem()->isVisible());
    EXPECT_FALSE(overlay->arrow()->isVisible());
    EXPECT_FALSE(overlay->spotlight()->isVisible());
    // A little more than the half second, so the check does not hang on the exact frame in which
    // the delay ends.
    advance(0.6);
    EXPECT_TRUE(overlay->highlightItem()->isVisible());
    EXPECT_TRUE(overlay->arrow()->isVisible());
    EXPECT_TRUE(overlay->spotlight()->isVisible());
    // The hole is the control's centre less half its size on each side, so 415 - 55 = 360 and 290
    // - 55 = 235.
    EXPECT_EQ(overlay->spotlight()->hole(), eng::Rect(415 - 55, 290 - 55, 110, 110));
    show(10);  // the darkening stays with its earlier hole until the new one is cut
    EXPECT_TRUE(overlay->spotlight()->isVisible());
    // Still step 9's hole: step 10 has been laid out, but its own control and hole wait for the
    // delay.
    EXPECT_EQ(overlay->spotlight()->hole(), eng::Rect(415 - 55, 290 - 55, 110, 110));
    advance(0.6);
    EXPECT_EQ(overlay->spotlight()->hole(), eng::Rect(155 - 90, 665 - 90, 180, 180));
}

TEST_F(NewbieLayerTest, SpotlightCutsARoundedHoleOrDarkensTheWholeWindow) {
    PlayerGuide* guide = overlay->spotlight();
    // The arguments are width, height and centre, so the hole's corner is 200 - 50 = 150 and 300 -
    // 30 = 270.
    guide->onSetSpriteAndPosition(100, 60, eng::Point(200, 300));
    EXPECT_EQ(guide->hole(), eng::Rect(150, 270, 100, 60));
    // The hole layer takes darkness away instead of painting over it, which is why it needs the
    // erasing blend.
    EXPECT_EQ(guide->holeLayer()->getBlendFunc(), eng::kBlendErase);
    EXPECT_EQ(guide->holeLayer()->getContentSize(), eng::Size(100, 60));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(guide->corner(i)->isVisible());
        EXPECT_EQ(guide->corner(i)->getOpacity(), PlayerGuide::kCornerOpacity);
        EXPECT_EQ(guide->corner(i)->getBlendFunc().dst, eng::BlendFactor::OneMinusDstAlpha);
    }
    // The corners are mirrored by flipping, so one small picture can serve all of them.
    EXPECT_EQ(guide->corner(1)->isFlipX(), true);   // top left
    EXPECT_EQ(guide->corner(2)->isFlipY(), true);   // bottom left
    EXPECT_EQ(guide->corner(3)->isFlipX(), false);  // bottom right
    // A zero in one direction is enough to give no hole, even with a height of 60, and the corners
    // must then disappear as well.
    guide->onSetSpriteAndPosition(0, 60, eng::Point(200, 300));
    EXPECT_EQ(guide->hole(), eng::Rect());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(guide->corner(i)->isVisible());
}

TEST_F(NewbieLayerTest, StepElevenPutsTheChooseDiceTreasureInUse) {
    show(11);
    // 120 is the id under which the treasure table lists the treasure for choosing the dice
    // points. Laying out the step is enough to set it; no press is needed.
    EXPECT_EQ(useingPropId_int, 120);
    EXPECT_EQ(overlay->highlightItem()->getPosition(), eng::Point(320 + 189, 87));
}

TEST_F(NewbieLayerTest, GodAndGiftPopupsGoWithTheirButton) {
    // The nesting matters: the overlay is handed only the button, and the popup it has to remove
    // is the parent of the button's menu.
    eng::Node* popup = eng::Node::create();
    eng::Node* menu = eng::Node::create();
    eng::MenuItem* button = eng::MenuItem::create();
    popup->addChild(menu);
    menu->addChild(button);
    scene->addChild(popup);
    show(12);
    overlay->nextLayout(button);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The same call also moves the course on, from 12 to 13.
    EXPECT_EQ(newbieLayoutId_int, 13);
    EXPECT_EQ(overlay->speechLabel()->getString(), "text 13");
}

// Covers both outcomes of pressing a host's control from the overlay: the control is found and
// activated, or it is missing and the step alone decides whether the course goes on.
TEST_F(NewbieLayerTest, MenuActivatePressesTheHostControlAndMissesLogOnly) {
    // The battle with its auto-fight item: pressed, then the overlay goes.
    BattleStandIn* battle = BattleStandIn::create();
    bool autoFight = false;
    eng::MenuItem* item = eng::MenuItem::create([&autoFight](eng::Object*) { autoFight = true; });
    // The control is found by tags from the battle root, 205 for the menu and 98 for the item, so
    // these numbers must match those the overlay looks for.
    item->setTag(98);
    eng::Menu* side = eng::Menu::create(item);
    battle->addChild(side, 0, 205);
    scene->addChild(battle);
    // Answers null for every part but the battle root, which is what makes the deck editor's cells
    // missing further down.
    tutorial::hosts().part = [battle](Part part) -> eng::Node* { return part == Part::BattleRoot ? battle : nullptr; };
    show(110);
    overlay->highlightItem()->activate();
    EXPECT_TRUE(autoFight);
    EXPECT_EQ(overlay->getParent(), nullptr);
    // This step ends by removing the overlay, not by moving on, so the number stays at 110.
    EXPECT_EQ(newbieLayoutId_int, 110);

    // A deck-editor cell that is not there: step 22 stays; step 25 moves on anyway.
    overlay = NewbieLayer::create();
    // The first overlay has left the scene, so the remaining steps need a new one.
    scene->addChild(overlay, 100);
    show(22);
    overlay->highlightItem()->activate();
    // Step 22 waits for a press that reaches its cell, so a miss must not advance it.
    EXPECT_EQ(newbieLayoutId_int, 22);
    show(25);
    overlay->highlightItem()->activate();
    // The same kind of miss does not hold step 25 back.
    EXPECT_EQ(newbieLayoutId_int, 26);
}

TEST_F(NewbieLayerTest, LessonDragMovesOnOnlyWhenTheAskedBoxHoldsACard) {
    BattleStandIn* battle = BattleStandIn::create();
    scene->addChild(battle);
    bool boxFilled = false;
    std::vector<int> asked;
    // The lesson finds the battle through this callback and passes the touches on to it.
    tutorial::hosts().screen = [battle](Host host) -> eng::Node* { return host == Host::Battle ? battle : nullptr; };
    // Records which box is asked about and answers from a flag, so the test can play a failed drag
    // and then a good one.
    tutorial::hosts().battleBoxHoldsCard = [&](int box) {
        asked.push_back(box);
        return boxFilled;
    };
    show(136);
    // In a drag step the overlay takes touches itself, and both items are switched off so that
    // they cannot claim the drag first.
    EXPECT_TRUE(overlay->isTouchEnabled());
    EXPECT_FALSE(overlay->highlightItem()->isEnabled());
    EXPECT_FALSE(overlay->screenItem()->isEnabled());
    EXPECT_TRUE(overlay->finger()->isVisible());
    eng::Touch* touch = eng::Touch::create(1, eng::Point(240, 220));
    overlay->onTouchBegan(touch);
    overlay->onTouchMoved(touch);
    overlay->onTouchEnded(touch);
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"began", "moved", "ended"}));
    // The box is asked about once for the whole drag, not at each touch event, and it is box 2 for
    // this step.
    EXPECT_EQ(asked, std::vector<int>{2});
    // The card did not land, so the step and the touch handling stay as they were and the player
    // can drag again.
    EXPECT_EQ(newbieLayoutId_int, 136);
    EXPECT_TRUE(overlay->isTouchEnabled());

    boxFilled = true;
    // Cleared so that the second drag is compared by itself.
    battle->calls.clear();
    overlay->onTouchBegan(touch);
    overlay->onTouchEnded(touch);
    // The same touch starts again on the battle once the card is placed.
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"began", "ended", "began"}));
    // With the box filled, the end of the drag moves the course to 137, and the overlay stops
    // taking touches.
    EXPECT_EQ(newbieLayoutId_int, 137);
    EXPECT_FALSE(overlay->isTouchEnabled());
}

TEST_F(NewbieLayerTest, TheLastStepBringsTheRealGodsBackAndEnds) {
    // A counter instead of a flag, to prove that the gods are restored exactly once.
    int restored = 0;
    tutorial::hosts().restoreGods = [&restored] { ++restored; };
    show(41);
    EXPECT_EQ(overlay->speechLabel()->getString(), "text 41");
    // This step sets its own text area, so the size is checked along with the words.
    EXPECT_EQ(overlay->speechLabel()->getDimensions(), eng::Size(380, 280));
    overlay->screenItem()->activate();
    EXPECT_EQ(restored, 1);
    // Back to 0, the value for being outside the course, with the overlay gone from the scene.
    EXPECT_EQ(newbieLayoutId_int, 0);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

TEST_F(NewbieLayerTest, StepFourTellsTheVillageCardByName) {
    // The name is given before the step is shown, so it is there when the step's text is put
    // together.
    overlay->setRewardCardName("哪吒");
    show(4);
    EXPECT_NE(overlay->speechLabel()->getString().find("得到哪吒的魂魄"), std::string::npos);
    EXPECT_TRUE(overlay->answerLabel()->isVisible() == false);
}

}  // namespace

namespace {

// The overlay links the host screens call, as this build installs them.
TEST_F(NewbieLayerTest, HostsReachTheOverlayThroughTheirLinks) {
    ScreenLinks& links = listener()->links;
    // Fills the listener's link table, through which the host screens reach the overlay without
    // knowing its class.
    installScreenLinks(links);
    newbieLayoutId_int = 8;
    eng::Node* made = links.tutorialOverlay(newbieLayoutId_int);
    // The link promises only a plain node, so the cast proves that it built the real overlay. The
    // caller still has to add it to the scene.
    auto* built = dynamic_cast<NewbieLayer*>(made);
    ASSERT_NE(built, nullptr);
    scene->addChild(built, 100);
    EXPECT_TRUE(built->highlightItem()->isVisible());
    links.tutorialDisableHighlight(built);
    EXPECT_FALSE(built->highlightItem()->isEnabled());
    links.tutorialHide(built);
    EXPECT_FALSE(built->highlightItem()->isVisible());
    links.tutorialNextLayoutLater(built, 0.5f);
    // 0.3 seconds fall short of the 0.5 asked for and the second 0.3 passes it, so the step
    // changes between the two checks.
    advance(0.3);
    EXPECT_EQ(newbieLayoutId_int, 8);
    advance(0.3);
    EXPECT_EQ(newbieLayoutId_int, 9);
    links.tutorialSetText(built, "杨戬");
    // Set to 3 by hand so that the next layout is step 4, the one whose text contains the card's
    // name.
    newbieLayoutId_int = 3;
    links.tutorialNextLayout(built);
    EXPECT_EQ(newbieLayoutId_int, 4);
    EXPECT_NE(built->speechLabel()->getString().find("杨戬"), std::string::npos);
    links.tutorialShowStep(built, 0);
    EXPECT_FALSE(built->speechLabel()->isVisible());
    // The hosts' side is filled in with the links.
    EXPECT_TRUE(static_cast<bool>(tutorial::hosts().handle));
    // SetUp leaves this callback empty, so finding it set shows that installing the links filled
    // in the hosts' side too.
    EXPECT_TRUE(static_cast<bool>(tutorial::hosts().part));
}

TEST_F(NewbieLayerTest, AHookThatFindsNoOverlayLeavesTheStepAndLogsIt) {
    ScreenLinks& links = listener()->links;
    installScreenLinks(links);
    std::vector<std::string> lines;
    eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    // Puts the log sink back however the test ends, since the sink refers to a local list. Being
    // declared after that list, the guard is destroyed before it.
    struct SinkBack {
        ~SinkBack() { eng::setLogSink(nullptr); }
    } sinkBack;
    const auto loggedOnce = [&lines](const std::string& fragment) {
        int n = 0;
        // Adds 1 for each line that contains the fragment, and the result must be exactly 1, so a
        // message logged twice fails as well.
        for (const std::string& line : lines) n += line.find(fragment) != std::string::npos;
        return n == 1;
    };
    newbieLayoutId_int = 5;
    // A node of another class must be treated like a null one: both count as no overlay.
    eng::Node* notAnOverlay = eng::Node::create();
    scene->addChild(notAnOverlay);
    // Each name is the word the log message uses for that hook, so the loop can build the expected
    // line from it.
    const std::pair<const char*, std::function<void()>> hooks[] = {
        {"hide", [&] { links.tutorialHide(nullptr); }},
        {"show-step", [&] { links.tutorialShowStep(notAnOverlay, 6); }},
        {"next-step", [&] { links.tutorialNextLayout(nullptr); }},
        {"next-step-later", [&] { links.tutorialNextLayoutLater(nullptr, 0.1f); }},
        {"disable-highlight", [&] { links.tutorialDisableHighlight(nullptr); }},
        {"card-name", [&] { links.tutorialSetText(nullptr, "杨戬"); }},
    };
    for (const auto& [hook, call] : hooks) {
        lines.clear();
        call();
        // Outlasts the 0.1 second delay of the next-step-later hook, so a late step change would
        // be caught as well.
        advance(0.2);
        EXPECT_EQ(newbieLayoutId_int, 5) << hook;
        EXPECT_TRUE(loggedOnce(std::string("step 5: the ") + hook + " hook found no overlay")) << hook;
    }
    // Outside the course a missing overlay is the normal case: nothing is logged.
    newbieLayoutId_int = 0;
    // Drops the lines of the last hook, which would otherwise match the fragment below.
    lines.clear();
    links.tutorialNextLayout(nullptr);
    EXPECT_FALSE(loggedOnce("found no overlay"));
}

}  // namespace

namespace {

// What the player sees: the window darkened, the hole showing the screen as it is.
TEST_F(NewbieLayerTest, TheSpotlightDarkensAllButItsHole) {
    // An even grey makes the darkening measurable, and the order of -1 keeps it under the overlay.
    eng::LayerColor* screen = eng::LayerColor::create(eng::Color4B(200, 200, 200, 255));
    scene->addChild(screen, -1);
    show(2);
    const eng::RgbaImage image = eng::SoftwareRenderer::renderRunningScene();
    // Image rows count from the top while positions count from the bottom, hence 960 - y. The
    // point is the centre of step 2's hole.
    const eng::Color4B inside = image.pixelAt(550, 960 - 121);
    const eng::Color4B outside = image.pixelAt(100, 960 - 600);
    // Fully transparent here, so the grey shows through the hole unchanged at 200.
    EXPECT_EQ(overlay->spotlight()->canvas()->pixelAt(550, 960 - 121).a, 0);
    EXPECT_EQ(inside.r, 200);
    // 200 x (1 - 0.3) = 140, with a margin of 2 for rounding in the blend.
    EXPECT_NEAR(outside.r, 140, 2);  // 0.3 black over the screen
}

}  // namespace
