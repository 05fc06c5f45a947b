// The reward popup: cells shown for the gains, the title rules on screen, the grid, the opening
// and its tap lock, the share button, and the presentation queue it leaves behind.
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/PresentationQueue.h"
#include "Other/BoxLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/GainBoxLayout.h"
#include "Other/GainNewCardActionLayer.h"
#include "Other/UpLevelLayer.h"
#include "RewardsFixture.h"
#include "engine/core/Menu.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/platform/TextureCache.h"
#include "support/FixtureWriter.h"
#include "support/SceneQuery.h"

using rewardstest::parseObject;

namespace {

// Stands in for the level-up popups: a layer whose one button closes it through the queue.
class StubPresentation : public eng::Layer {
public:
    // Without onClose the button removes the stub itself. With one, the button runs only that
    // callback, so the stub goes away only if the callback takes it away, as the queue does when
    // it moves on.
    static StubPresentation* create(const char* name, eng::Dictionary* record, eng::MenuItem::Callback onClose) {
        auto* stub = eng::makeAutoreleased<StubPresentation>();
        stub->name = name;
        stub->record.reset(record);
        stub->button = eng::MenuItem::createWithSize(eng::Size(10, 10));
        // The lambda holds a plain pointer to the stub. The button is a descendant of the stub, so
        // it is not tapped in the scene after the stub has left it.
        stub->button->setCallback(onClose ? std::move(onClose) : [stub](eng::Object*) { stub->removeFromParent(); });
        stub->addChild(eng::Menu::createWithItem(stub->button));
        return stub;
    }
    const char* describe() const override { return "StubPresentation"; }
    const char* name = "";
    eng::RefPtr<eng::Dictionary> record;
    // Not an owning pointer: the button lives through the menu added to the stub.
    eng::MenuItem* button = nullptr;
};

// A screen that asked for a callback when the popup closes.
class Caller : public eng::Node {
public:
    static Caller* create() { return eng::makeAutoreleased<Caller>(); }
    // Only records the call. It deliberately leaves the popup open, so the tests can tell whether
    // the popup closed itself or left that to the caller.
    void closed(eng::Object* sender) {
        ++calls;
        lastSender = sender;
    }
    int calls = 0;
    // Compared by address only and never dereferenced.
    eng::Object* lastSender = nullptr;
};

// Creating a popup already applies its gains to the player and fills the presentation queue; the
// opening, the tap lock and the closing then run on the clock that advance() moves. The tests
// therefore check amounts right after show() and everything on taps after an advance.
class GainBoxLayerTest : public rewardstest::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Has to come before the two stub links below, since it installs the real screens and
        // would overwrite them. Tests that need the real level-up popup call it again for that
        // very effect.
        installScreenLinks(listener()->links);
        listener()->links.levelUpPresentation = [](eng::Dictionary* r, eng::MenuItem::Callback cb) {
            return static_cast<eng::Node*>(StubPresentation::create("level-up", r, std::move(cb)));
        };
        listener()->links.unlockPresentation = [](eng::Dictionary* r, eng::MenuItem::Callback cb) {
            return static_cast<eng::Node*>(StubPresentation::create("unlock", r, std::move(cb)));
        };
    }

    // Made and added as the callers do (inner layer at scale 0, z-order 101).
    GainBoxLayer* show(int title, const std::string& gains, const std::string& text = "",
                       eng::MenuItem::Callback onClose = nullptr) {
        // An empty text becomes a null pointer, not an empty string, because the layout differs
        // between a popup with a text and one without.
        GainBoxLayer* popup =
            GainBoxLayer::create(title, parseObject(gains), text.empty() ? nullptr : eng::String::create(text), onClose);
        popup->getBoxLayer()->setScale(0);
        scene->addChild(popup, 101);
        return popup;
    }
    // A cell of another type would come out as null here, so the tests rely on the popup holding
    // nothing but BoxLayer cells.
    static std::vector<BoxLayer*> cellsOf(GainBoxLayer* popup) {
        std::vector<BoxLayer*> out;
        for (const auto& item : *popup->getCells()) out.push_back(dynamic_cast<BoxLayer*>(item.get()));
        return out;
    }
    static std::vector<eng::Point> positionsOf(GainBoxLayer* popup) {
        std::vector<eng::Point> out;
        for (BoxLayer* cell : cellsOf(popup)) out.push_back(cell->getPosition());
        return out;
    }
    // Searches the whole running scene, because presentations are put up there and not under the
    // popup. Null means that none is showing.
    static StubPresentation* stub() {
        auto stubs = testkit::findOfType<StubPresentation>(testkit::runningScene());
        return stubs.empty() ? nullptr : stubs.front();
    }
    // Null when no new card is being presented. With several on screen it would give the first
    // found.
    static GainNewCardActionLayer* newCardLayer() {
        auto layers = testkit::findOfType<GainNewCardActionLayer>(testkit::runningScene());
        return layers.empty() ? nullptr : layers.front();
    }
    static bool popupShown() { return !testkit::findOfType<GainBoxLayer>(testkit::runningScene()).empty(); }
    // The point lies below the lowest grid row tested (y 270), so the tap reaches the popup's
    // close item or its opening lock and not a card cell.
    static void tapAnywhere() { testkit::tapPoint(eng::Point(320, 100)); }
};

TEST_F(GainBoxLayerTest, CellsFollowTheGainsInOrderWithTheirCounts) {
    // The keys are written out of table order on purpose: the cells have to follow the applier's
    // table, not the dictionary.
    GainBoxLayer* popup = show(7, R"({"treasures": [{"id": 70, "num": 3}], "addedCopper": 250000, "card": 13,
                                      "addSoul": 1011, "soulNum": 4, "addedGoldEle": 6})");
    std::string shown;
    for (BoxLayer* cell : cellsOf(popup)) {
        shown += "(" + std::to_string(cell->getKind()) + "," + cell->getCountLabel()->getString() + "," +
                 std::to_string(cell->getId()) + ")";
        EXPECT_EQ(cell->getParent(), popup->getBoxLayer());
        EXPECT_FLOAT_EQ(cell->getScale(), 0.0f);  // popped in later
    }
    // The card's label is empty, hence the two commas in a row. The soul cell has kind 10 and not
    // 9 because the player owns card 11, and id 10 marks the gold element.
    EXPECT_EQ(shown, "(2," + numConver(250000) + ",0)(5,6,10)(7,3,70)(8,,13)(10,4,1011)");
    EXPECT_EQ(player()->copper, 251000);
    // The player starts with two of treasure 70, and 2 + 3 = 5.
    EXPECT_EQ(treasureQuantity(70), 5);
}

TEST_F(GainBoxLayerTest, BoundaryStoneShowsCopperWithoutAddingIt) {
    GainBoxLayer* popup = show(4, R"({"addedCopper": 100, "cszCopper": 20})", "界碑");
    ASSERT_EQ(cellsOf(popup).size(), 1u);
    // The label adds both copper keys, 100 + 20, while the player's 1000 stays as it was: under
    // this title the copper is for display.
    EXPECT_EQ(cellsOf(popup)[0]->getCountLabel()->getString(), "120");
    EXPECT_EQ(player()->copper, 1000);
    EXPECT_EQ(testkit::findByFrameName(popup, "InterfaceUI/ControlPic/JieBeiTitle.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(popup, "InterfaceUI/ControlPic/buildIcon4.png").size(), 1u);
    // Building group: cells 52 lower than the grid.
    EXPECT_EQ(cellsOf(popup)[0]->getPosition(), eng::Point(260, 385 - 52));
}

TEST_F(GainBoxLayerTest, EventTitlePutsTheDiceTreasureInUseAndClosingLetsTheWalkCountIt) {
    // A different dice treasure is in use with 3 steps left. Since the kinds differ, those steps
    // are lost: the new entry has 10 steps, not 13.
    player()->usedTreasures.reset(rewardstest::parseArray(R"([{"treasureId": 130, "steps": 3}])"));
    GainBoxLayer* popup = show(2, R"({"treasureId": 150})");
    EXPECT_EQ(jsonOf(player()->usedTreasures.get()), R"([{"steps":10,"treasureId":150}])");
    // The treasure went straight into use and not into the bag, although its cell is shown like
    // that of any other treasure.
    EXPECT_EQ(treasureQuantity(150), 0);
    // The flag is global. It stays false while the popup is open, so the walk does not count a
    // step against the new treasure, and closing the popup turns it back to true.
    EXPECT_FALSE(isBuShu_bool);
    EXPECT_EQ(cellsOf(popup)[0]->getKind(), 7);
    // One cell has long landed by now, so the tap below is not swallowed by the opening lock.
    advance(1.0);
    tapAnywhere();
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(isBuShu_bool);
}

// A cell is 120 wide and a step is 140, so three cells span x 120 to 520 around 320. One or two
// cells alone are centred too, but a short last row under full rows starts at the left column.
TEST_F(GainBoxLayerTest, GridForOneToNineCells) {
    // Lower-left corners: rows of three centred on x 320, 140 apart; a text lowers up to two rows by 25.
    const std::vector<std::vector<eng::Point>> expected = {
        {{260, 410}},
        {{190, 410}, {330, 410}},
        {{120, 410}, {260, 410}, {400, 410}},
        {{120, 480}, {260, 480}, {400, 480}, {120, 340}},
        {{120, 480}, {260, 480}, {400, 480}, {120, 340}, {260, 340}},
        {{120, 480}, {260, 480}, {400, 480}, {120, 340}, {260, 340}, {400, 340}},
        {{120, 550}, {260, 550}, {400, 550}, {120, 410}, {260, 410}, {400, 410}, {120, 270}},
        {{120, 550}, {260, 550}, {400, 550}, {120, 410}, {260, 410}, {400, 410}, {120, 270}, {260, 270}},
        {{120, 550}, {260, 550}, {400, 550}, {120, 410}, {260, 410}, {400, 410}, {120, 270}, {260, 270}, {400, 270}},
    };
    for (int n = 1; n <= 9; ++n) {
        // Both texts are tried for every count, because the drop ends at six cells: with three
        // rows the text no longer moves the grid.
        for (const bool hasText : {false, true}) {
            SCOPED_TRACE("n=" + std::to_string(n) + (hasText ? " with text" : " without text"));
            std::string treasures;
            // The same treasure is repeated n times. Equal entries are not merged, so n entries
            // give n cells.
            for (int i = 0; i < n; ++i) treasures += std::string(i ? "," : "") + "{\"id\": 70, \"num\": 1}";
            GainBoxLayer* popup = show(7, "{\"treasures\": [" + treasures + "]}", hasText ? "你获得了" : "");
            const std::vector<eng::Point> shown = positionsOf(popup);
            // Guards the indexing below, as a wrong cell count would read past the end.
            ASSERT_EQ(shown.size(), static_cast<std::size_t>(n));
            const float drop = hasText && n <= 6 ? 25 : 0;
            for (int i = 0; i < n; ++i) {
                const eng::Point want(expected[n - 1][i].x, expected[n - 1][i].y - drop);
                EXPECT_EQ(shown[i], want) << "cell " << i;
                // The static function has to agree with where the cells were really placed, since
                // both are checked against the same point.
                EXPECT_EQ(GainBoxLayer::boxPoint(n, i, hasText), want);
            }
            // Takes the popup out so that eighteen of them do not pile up in the scene.
            popup->removeFromParent();
        }
    }
}

TEST_F(GainBoxLayerTest, VictoryWithoutTextStandsInOneRow) {
    GainBoxLayer* popup = show(8, R"({"addedGold": 5, "addedDices": 1, "addedGoldEle": 2, "winDes": "大胜"})");
    // The victory row ignores the grid: it begins at x 169 and moves 93 per cell, closer than the
    // usual 140 because the cells rest at scale 0.8.
    EXPECT_EQ(positionsOf(popup), (std::vector<eng::Point>{{169, 395}, {262, 395}, {355, 395}}));
    EXPECT_EQ(testkit::findByText(popup, "大胜").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(popup, "InterfaceUI/UpLevelPic/YellowLight.png").size(), 1u);
    EXPECT_EQ(testkit::findByClass(popup, "Scale9Sprite").size(), 0u);  // no frame under 8
    EXPECT_EQ(testkit::findByText(popup, std::to_string(player()->level) + "级").size(), 1u);
    // Cells pop to 1.1 and rest at 0.8.
    advance(0.25 + 0.4 + 0.25 + 0.05);
    // The time above is the opening of 0.25 s, two starts 0.2 s apart for the second and third
    // cells, 0.25 s for the last pop and a margin of 0.05 s.
    for (BoxLayer* cell : cellsOf(popup)) EXPECT_NEAR(cell->getScale(), 0.8f, 1e-4);
}

TEST_F(GainBoxLayerTest, VictoryBarWithoutAnExperienceRateShowsNothingFilled) {
    player()->experience = 40;
    // A rate of 0 would be the divisor of the bar's percentage, so it has to give an empty bar and
    // not an infinite or undefined value.
    player()->expRate = 0;
    auto bars = testkit::findOfType<eng::ProgressTimer>(show(8, "{}"));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars[0]->getPercentage(), 0.0f);
    player()->expRate = 160;
    // A second popup is built after the rate has changed; 40 of 160 is 25 percent. The gains are
    // empty, so creating it leaves the experience alone.
    bars = testkit::findOfType<eng::ProgressTimer>(show(8, "{}"));
    EXPECT_FLOAT_EQ(bars[0]->getPercentage(), 25.0f);
}

TEST_F(GainBoxLayerTest, TextAndWordPictureByTitleAndCount) {
    using L = GainBoxLayout;
    // The word picture has three states: absent, present but hidden, and present and visible.
    // wordAt is compared only when the picture is present, and the absent rows leave it empty.
    struct Case {
        const char* name;
        int title, count;
        eng::Point text;
        eng::Size area;
        bool word, wordVisible;
        eng::Point wordAt;
    };
    // The narrow area goes with the village and god titles.
    const eng::Size wide(450, 200), narrow(350, 200);
    // Two cells stand for few, four and five for many. The texts of the gains and god titles hang
    // from the title, 50 and 80 below it, while the other rows have fixed heights.
    const Case cases[] = {
        {"gains title moves under its title", 7, 2, gffy(eng::Point(320, 586 - 50), 24), wide, false, false, {}},
        {"event, few cells", 2, 2, {320, 569}, wide, true, true, {115, 504}},
        {"village, few cells", 1, 2, gffy(eng::Point(380, 535), 24), narrow, true, false, {115, 504}},
        {"chest, many cells", 10, 5, gffy(eng::Point(320, 605), 24), wide, true, false, {115, 600}},
        {"second chest lays out as the first", 11, 5, gffy(eng::Point(320, 605), 24), wide, true, false, {115, 600}},
        {"victory, many cells", 8, 5, gffy(eng::Point(320, 605), 24), wide, true, true, {115, 600}},
        {"event, many cells", 2, 4, gffy(eng::Point(320, 605), 24), wide, true, true, {115, 580}},
        {"god with cells", 6, 2, gffy(eng::Point(350, 622 - 80), 24), narrow, true, false, {115, 504}},
        {"god without cells", 6, 0, gffy(eng::Point(380, 622 - 80), 24), narrow, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken from titlePoint instead of a constant, because the title's height depends on the
        // count and some texts are placed relative to it.
        const float titleY = L::titlePoint(c.title, c.count).y;
        const L::TextPlacement text = L::textPlacement(c.title, c.count, titleY, false);
        EXPECT_EQ(text.at, c.text);
        EXPECT_EQ(text.area, c.area);
        const L::WordPicture word = L::wordPicture(c.title, c.count);
        EXPECT_EQ(word.present, c.word);
        if (!c.word) continue;
        EXPECT_EQ(word.visible, c.wordVisible);
        EXPECT_EQ(word.at, c.wordAt);
    }
    // Title 11 shares its layout with 10 but has its own picture. Null gains are fine for it,
    // since only the god title below looks into them, for the godId.
    EXPECT_EQ(L::titlePicture(11, nullptr), "InterfaceUI/ControlPic/BaoXiangTitle2.png");
    EXPECT_EQ(L::titlePicture(6, parseObject(R"({"godId": 40})")), "InterfaceUI/Gods/godTitle40.png");
    // A title without a picture gives an empty string, not a null or a default picture.
    EXPECT_EQ(L::titlePicture(12, nullptr), "");
}

TEST_F(GainBoxLayerTest, SevenCellsGrowTheFrameAndRaiseTheTitle) {
    // Has to be set before the popup is created, because the frame's size and cap insets are
    // worked out from the picture's size at that point.
    eng::TextureCache::instance().setPlaceholderSize("InterfaceUI/ControlPic/gainBg.png", eng::Size(500, 300));
    std::string treasures;
    for (int i = 0; i < 7; ++i) treasures += std::string(i ? "," : "") + "{\"id\": 70, \"num\": 1}";
    GainBoxLayer* popup = show(7, "{\"treasures\": [" + treasures + "]}");
    auto frames = testkit::findOfType<eng::Scale9Sprite>(popup);
    ASSERT_EQ(frames.size(), 1u);
    // Seven cells need three rows, and the frame grows by 280, which is two row steps of 140.
    EXPECT_EQ(frames[0]->getContentSize(), eng::Size(500, 300 + 280));
    // The insets refer to the picture as loaded, not to the grown frame. That leaves borders of 70
    // and 50 at the sides and 50 at top and bottom, and the middle of 380 by 200 stretches.
    EXPECT_EQ(frames[0]->getCapInsets(), eng::Rect(70, 50, 500 - 120, 300 - 100));
    const auto titles = testkit::findByFrameName(popup, "InterfaceUI/ControlPic/GainTitle.png");
    ASSERT_EQ(titles.size(), 1u);
    // The title rises by 140, half of the frame's growth, since the frame grows both upwards and
    // downwards from its centre.
    EXPECT_EQ(titles[0]->getPosition(), eng::Point(320, 586 + 140));
    EXPECT_EQ(popup->getShareItem()->getPosition(), eng::Point(586, 723));
    // More than six cells pop in without overshoot.
    advance(0.25 + 0.16);
    // Only an upper bound: the first cell is still on its way, so its exact scale is not pinned.
    EXPECT_LE(cellsOf(popup)[0]->getScale(), 1.0f + 1e-4);
    advance(2.0);
    for (BoxLayer* cell : cellsOf(popup)) EXPECT_NEAR(cell->getScale(), 1.0f, 1e-4);
}

TEST_F(GainBoxLayerTest, TapsDoNothingUntilTheLastCellHasLanded) {
    GainBoxLayer* popup = show(7, R"({"addedGold": 5, "addedDices": 1, "addedCopper": 2})");
    advance(0.85);  // opening 0.25 s, the third cell starts at 0.65 s and lands at 0.9 s
    // Comes 0.05 s before the third cell lands, so the lock still has to swallow it.
    tapAnywhere();
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(popup->getOpenLock()->isEnabled());
    advance(0.1);
    // The lock is turned off after the last cell, at 0.95 s by now, and the same tap then reaches
    // the close item.
    EXPECT_FALSE(popup->getOpenLock()->isEnabled());
    tapAnywhere();
    EXPECT_FALSE(popupShown());
}

TEST_F(GainBoxLayerTest, EmptyGainsOpenAfterTheOpeningAndTheCallerHearsTheClose) {
    Caller* caller = Caller::create();
    scene->addChild(caller);
    // Uses the overload with a target and a member function. Null gains and a null text are both
    // accepted.
    GainBoxLayer* popup = GainBoxLayer::create(7, nullptr, nullptr, caller, &Caller::closed);
    popup->getBoxLayer()->setScale(0);
    scene->addChild(popup, 101);
    EXPECT_EQ(popup->getCells()->count(), 0u);
    // Without cells only the opening of 0.25 s has to pass before the lock is released.
    advance(0.3);
    tapAnywhere();
    EXPECT_EQ(caller->calls, 1);
    // The caller is handed the item that was tapped, so it can tell where the call came from.
    EXPECT_EQ(caller->lastSender, popup->getCloseItem());
    EXPECT_TRUE(popupShown());  // the caller's callback closes it (or replaces the scene)

    // Once the caller has gone, a tap closes the popup instead of reaching it.
    caller->removeFromParent();
    // Removing the caller from the scene drops the parent's reference, but the autorelease pool
    // may still hold one. Draining it makes sure the caller is really gone before the next tap.
    eng::AutoreleasePool::instance().drain();
    tapAnywhere();
    EXPECT_FALSE(popupShown());
}

TEST_F(GainBoxLayerTest, NewFiveStarCardShowsTheShareButtonAndItsHint) {
    // Card 12 has five stars and comes without a level, which is what makes the popup offer
    // sharing.
    GainBoxLayer* five = show(7, R"({"card": 12})");
    EXPECT_TRUE(five->getShareItem()->isVisible());
    EXPECT_TRUE(five->getShareHint()->isVisible());
    EXPECT_GT(five->getShareHint()->numberOfRunningActions(), 0u);
    // The popup enters itself in the registry, and this is how the share reply below finds it.
    EXPECT_EQ(listener()->registry.gainBoxLayer, five);
    // A rewarded share hides the hint through the listener.
    listener()->shareRemindCallBack(parseObject("{}"));
    EXPECT_FALSE(five->shareEnabled);
    EXPECT_FALSE(five->getShareHint()->isVisible());
    five->removeFromParent();
    // The registry slot is cleared when the popup is destroyed, not when it leaves the scene, so
    // the pool has to be drained before the slot is checked.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.gainBoxLayer, nullptr);

    // The card is new, so only its four stars keep the button and the hint hidden.
    GainBoxLayer* four = show(7, R"({"card": 13})");
    EXPECT_FALSE(four->getShareItem()->isVisible());
    EXPECT_FALSE(four->getShareHint()->isVisible());
    four->removeFromParent();
    // An owned five-star card does not invite sharing either.
    ownedCard(11)->setDouble(12, "baseId");
    // The cardLevel in the gains marks the card as one already held, so it is updated and not
    // counted as new, despite its five stars.
    EXPECT_FALSE(show(7, R"({"card": 12, "cardLevel": 4})")->getShareItem()->isVisible());
}

TEST_F(GainBoxLayerTest, QueuePlaysNewCardThenLevelUpThenUnlockAfterClosing) {
    // The unlock levels have to be written before the popup is created, because the rise is
    // compared with them while the gains are applied.
    testkit::FixtureWriter(dirs.resourceRoot())
        .writeHelpTexts({{"jjcUnlockLv", "10"}, {"fstUnlockLv", "11"}, {"zxzUnlockLv", "15"}, {"szkUnlockLv", "20"}});
    // The rise from 9 to 11 passes two unlock levels, 10 and 11, yet a single unlock may be
    // queued.
    player()->level = 9;
    Caller* caller = Caller::create();
    scene->addChild(caller);
    GainBoxLayer* popup = GainBoxLayer::create(
        7, parseObject(R"({"addedGuExp": 900, "guExp": 5, "guLevel": 11, "card": 12, "cards": [{"card": 13}],
                          "updateAward": {"addedGold": 3}})"),
        nullptr, caller, &Caller::closed);
    popup->getBoxLayer()->setScale(0);
    scene->addChild(popup, 101);

    PresentationQueue& queue = listener()->presentationQueue();
    // Two new cards, the level-up and the unlock. The cards play first although the experience
    // comes first among the cells.
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(jsonOf(queue.records()->objectAtIndex(0)), R"({"id":12,"lv":0})");
    EXPECT_EQ(jsonOf(queue.records()->objectAtIndex(1)), R"({"id":13,"lv":0})");
    EXPECT_EQ(queue.records()->at<eng::Dictionary>(2)->stringForKey("lv"), "11");
    // It names 10, the first level passed in the order of checking, and not 11.
    EXPECT_EQ(jsonOf(queue.records()->objectAtIndex(3)), R"({"unlockFunction":10})");
    // The level is already raised while its presentation still waits in the queue.
    EXPECT_EQ(player()->level, 11);
    EXPECT_EQ(newCardLayer(), nullptr);  // nothing plays while the popup is open

    advance(1.5);
    // Closing the popup starts the queue. With presentations waiting, the caller's callback is
    // handed on to the last of them.
    tapAnywhere();
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(caller->calls, 0);  // the caller hears of it after the last presentation

    // Two new cards, one after the other, each closed by its own button once it has landed.
    for (const int card : {12, 13}) {
        SCOPED_TRACE(card);
        GainNewCardActionLayer* layer = newCardLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZOrder(), MyListener::kNewCardZOrder);
        EXPECT_EQ(testkit::findByFrameName(layer, "OtherPic/CardPic/card" + std::to_string(card) + ".pvr.ccz").size(), 1u);
        // Layers are told apart by object id and not by address, as a new layer may be allocated
        // where the old one was freed.
        const unsigned long long shown = layer->objectId();
        // The first tap comes before the card has landed and must be ignored, so the same layer
        // has to be there afterwards.
        testkit::tapNode(layer->getCloseItem());
        ASSERT_NE(newCardLayer(), nullptr);
        EXPECT_EQ(newCardLayer()->objectId(), shown);  // not yet landed
        advance(1.05);
        testkit::tapNode(layer->getCloseItem());
        // After card 12 the next new-card layer is up at once, and after card 13 there is none.
        // Both outcomes mean that this card has been closed.
        EXPECT_TRUE(newCardLayer() == nullptr || newCardLayer()->objectId() != shown);
    }
    ASSERT_NE(stub(), nullptr);
    EXPECT_STREQ(stub()->name, "level-up");
    // The queued record still carries the level-up's own reward, which the real level-up popup
    // credits when it is shown.
    ASSERT_NE(stub()->record->get<eng::Dictionary>("getDic"), nullptr);
    stub()->button->activate();
    ASSERT_NE(stub(), nullptr);
    EXPECT_STREQ(stub()->name, "unlock");
    EXPECT_EQ(stub()->record->intForKey("unlockFunction"), 10);
    StubPresentation* last = stub();
    last->button->activate();
    EXPECT_EQ(caller->calls, 1);
    // The sender is the last presentation's button and not the popup's close item, because that
    // button now carries the caller's callback.
    EXPECT_EQ(caller->lastSender, last->button);
    EXPECT_TRUE(queue.empty());
}

TEST_F(GainBoxLayerTest, ASecondPopupKeepsTheFirstOnesUnshownLevelUpAndItsReward) {
    installScreenLinks(listener()->links);  // the real level-up popup, not the stub
    // One level is gained, and no help texts are written by this test, so no unlock record is
    // expected in the queue.
    player()->level = 9;
    show(7, R"({"addedGuExp": 900, "guExp": 5, "guLevel": 10, "updateAward": {"addedGold": 3}})");
    show(7, R"({"card": 13})");
    PresentationQueue& queue = listener()->presentationQueue();
    // The second popup refills the queue but keeps the level-up that the first one left unshown,
    // ahead of its own new card.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(PresentationQueue::kindOf(queue.records()->at<eng::Dictionary>(0)), PresentationQueue::Kind::LevelUp);
    EXPECT_EQ(jsonOf(queue.records()->objectAtIndex(1)), R"({"id":13,"lv":0})");
    // The reward travels with the queued record. Losing the record would lose the 3 gold as well,
    // which is why it has to be carried over.
    EXPECT_EQ(player()->gold, 100);
    // Plays the next entry by hand, as closing a popup would.
    listener()->upLvAndNewCardAction(nullptr);
    ASSERT_EQ(testkit::findOfType<UpLevelLayer>(testkit::runningScene()).size(), 1u);
    EXPECT_EQ(player()->gold, 103);  // credited when shown

    // Once shown, a level-up is not carried into the next popup.
    show(7, R"({"card": 12})");
    // Card 13 was still waiting behind the level-up and is dropped here: an unshown level-up
    // survives a new popup, an unshown new card does not.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(jsonOf(queue.records()->objectAtIndex(0)), R"({"id":12,"lv":0})");
    EXPECT_EQ(player()->gold, 103);
}

// Two popups open at once, a level-up in the first: whichever closes first plays what both
// left; the other finds nothing more to play.
TEST_F(GainBoxLayerTest, TwoPopupsShowAndCreditTheLevelUpOnceWhicheverClosesFirst) {
    installScreenLinks(listener()->links);  // the real level-up popup, which credits its reward
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
        // The previous round left level 10 and 103 gold. Without the reset there would be no rise
        // in the second round, and the gold check would be off.
        player()->level = 9;
        player()->gold = 100;
        GainBoxLayer* first = show(7, R"({"addedGuExp": 900, "guExp": 5, "guLevel": 10, "updateAward": {"addedGold": 3}})");
        // Card 13 counts as new in the second round too, although the first one gave it to the
        // player, because its entry carries no level or experience.
        GainBoxLayer* second = show(7, R"({"card": 13})");
        // Lets both popups finish opening, so that neither is still locked.
        advance(1.5);
        int levelUps = 0, newCards = 0;
        // Closes every presentation the queue puts up, one after another.
        const auto closePresentations = [&] {
            // The bound of ten turns a queue that never runs dry into failing counts instead of a
            // hanging test.
            for (int guard = 0; guard < 10; ++guard) {
                auto levelUp = testkit::findOfType<UpLevelLayer>(scene);
                if (!levelUp.empty()) {
                    ++levelUps;
                    // Waits for the level-up popup's entrance before its close item is used.
                    advance(1.5);
                    levelUp.front()->closeItem->activate();
                    continue;
                }
                GainNewCardActionLayer* card = newCardLayer();
                // Neither kind of presentation is up, so the queue has come to rest.
                if (!card) return;
                ++newCards;
                advance(1.05);
                card->getCloseItem()->activate();
            }
        };
        (firstClosesFirst ? first : second)->getCloseItem()->activate();
        // Plays what both popups left, even though the other one is still open. Close items are
        // activated directly here, because a tap would reach whichever popup lies on top.
        closePresentations();
        (firstClosesFirst ? second : first)->getCloseItem()->activate();
        closePresentations();
        EXPECT_FALSE(popupShown());
        EXPECT_EQ(levelUps, 1);
        EXPECT_EQ(newCards, 1);
        // The 3 gold is credited once. A level-up played again by the second close would give 106.
        EXPECT_EQ(player()->gold, 103);
        EXPECT_TRUE(listener()->presentationQueue().empty());
        // Destroys this round's popups and layers before the next round creates its own.
        eng::AutoreleasePool::instance().drain();
    }
}

TEST_F(GainBoxLayerTest, FinalCallbackWhoseTargetHasGoneStillClosesTheLastPresentation) {
    Caller* caller = Caller::create();
    scene->addChild(caller);
    GainBoxLayer* popup = GainBoxLayer::create(7, parseObject(R"({"card": 13})"), nullptr, caller, &Caller::closed);
    popup->getBoxLayer()->setScale(0);
    scene->addChild(popup, 101);
    advance(1.0);
    tapAnywhere();
    // The order matters: the popup has already closed and passed the callback to the new-card
    // layer, and only then does the callback's target disappear.
    caller->removeFromParent();
    eng::AutoreleasePool::instance().drain();
    GainNewCardActionLayer* layer = newCardLayer();
    ASSERT_NE(layer, nullptr);
    advance(1.05);
    testkit::tapNode(layer->getCloseItem());
    // With the target gone, the callback falls back to closing the layer. Otherwise the player
    // would be left with a presentation that no tap removes.
    EXPECT_EQ(newCardLayer(), nullptr);
}

TEST_F(GainBoxLayerTest, ListenerOpensRewardPopupsThroughItsLink) {
    // The listener creates the popup through the link installed in SetUp, without naming the popup
    // class itself.
    listener()->buyGlodCompleteCallBack(parseObject(R"({"addedGold": 60})"));
    auto popups = testkit::findOfType<GainBoxLayer>(scene);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getTitle(), 7);
    // The listener has to follow the same steps as show(): the inner layer starts at scale 0 for
    // the opening to enlarge.
    EXPECT_FLOAT_EQ(popups[0]->getBoxLayer()->getScale(), 0.0f);
    EXPECT_EQ(player()->gold, 160);
}

}  // namespace
