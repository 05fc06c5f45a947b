// The city dialog and the battle entry against the loopback server: the dialog of the arrival
// square, its texts and cards, its buttons by city, context and outcome, the attack whose reply
// becomes the battle set-up, the fight again with sobering items, the doors to the other
// screens, closing, and the dialog shown again after a battle.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Map/BoardSquares.h"
#include "Map/CityBattleEntry.h"
#include "Map/CityDialog.h"
#include "Other/BoxLayer.h"
#include "Other/WarnBox.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "tests/map/HudFixture.h"

namespace {
using B = CityDialogRules::Button;

// A walk of one step onto the capital (a foreign city), and one onto the metal city 西岐 (the
// player's own, which can be revitalised).
const char* const kToTheCapital = R"({"res": 0, "direction": 4, "dirs": [4], "poss": [2020], "randoms": [1],
  "cityInfo": {"ownCity": 0, "ownNeedSpecial": 2, "isAblePromote": 0, "hierarchy": 0}})";
// An accepted attack, used for a first attack and for the fight again. The "res" field must not
// reach the battle set-up; level, nickname and cards must.
const char* const kAttackReply = R"({"res": 0, "level": 14, "nickname": "守将", "head": 3, "remainBlood": 900,
  "cards": [{"baseId": 104, "level": 5, "hierarchy": 0}, {"baseId": 404, "level": 6, "hierarchy": 1}]})";

// Adds to the HUD fixture a battle link and a release link that only record their calls, plus a
// player who can fight. The dialog takes much of its input from globals, so the fixture sets them
// before each test; a test that needs another state overwrites it before showing the dialog.
class CityDialogTest : public maptest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        ScreenLinks& links = listener()->links;
        // Keeps a counted reference to each set-up handed over, so it can still be compared later,
        // and returns an empty scene for the transition to go to.
        links.battleScene = [this](eng::Dictionary* setup) {
            battles.push_back(setup);
            return eng::Scene::create();
        };
        links.releaseCityData = [this] { ++cityDataReleased; };
        // Decks are counted from 1, so defaultDeck 1 means the first list. It has to hold cards,
        // or an attack would stop at the empty deck notice.
        player()->decks = testkit::parseArray("[[4, 104], [], [], [], []]");
        player()->defaultDeck = 1;
        // The capital drops 4, 104 and 404; leaving 404 out here is what puts the new mark on the
        // third card.
        player()->cards = testkit::parseArray(R"([{"baseId": 4, "level": 3}, {"baseId": 104, "level": 2}])");
        player()->xjzUseTimes = 0;
        // The price of item 170 feeds the gold text of the fight again: two missing items cost 2 x
        // 20 = 40.
        mallGlobal_array = testkit::parseArray(R"([{"goods_id": 170, "price": 20, "unit": 1}])");
        // Must start empty: with a set-up held, an attack starts the battle without asking the
        // server.
        enemyInfoGlobal_dic = eng::Dictionary::create();
        isTeChan_bool = isZhenXing_bool = false;
        cityHierarchy_int = 0;
        lianBingOrZhenXing_int = 0;
    }
    // The globals outlive the fixture, so they are emptied here as well, and no later test finds
    // this one's set-up or mall goods.
    void TearDown() override {
        mallGlobal_array.reset();
        enemyInfoGlobal_dic = eng::Dictionary::create();
        HudFixture::TearDown();
    }

    // Null once the dialog is closed. Ask again after each showDialog, since that call replaces
    // the dialog and its buttons.
    CityDialog* dialog() const { return dynamic_cast<CityDialog*>(map->cityDialog()); }
    // The buttons shown, by their normal picture's name, with their design x.
    std::map<std::string, int> shownButtons() const {
        // Hidden buttons are left out, so comparing the whole map also proves that no other button
        // shows. Only the part after the last slash is kept; without a slash rfind gives npos, and
        // npos + 1 wraps to 0, which keeps the whole name.
        std::map<std::string, int> shown;
        for (int i = 0; i < CityDialogRules::kButtonCount; ++i) {
            const eng::MenuItemImage* button = dialog()->button(static_cast<B>(i));
            if (!button->isVisible()) continue;
            const auto* picture = dynamic_cast<const eng::Sprite*>(button->getNormalImage());
            std::string name = picture ? picture->textureName() : "?";
            name = name.substr(name.rfind('/') + 1);
            shown[name] = static_cast<int>(button->getPositionX());
        }
        return shown;
    }
    // Opens the dialog of the capital or of 西岐 as the map shows it again after a screen.
    void showDialog(int square, bool own, int sceneCode, int battle, bool animated = false) {
        // The three globals say whose city it is, from which screen the player comes and how the
        // battle ended. They have to be set before the call, because the dialog picks its buttons
        // from them.
        isCityInto_bool = own;
        currentScene_int = sceneCode;
        battleStatus_int = battle;
        map->cityDialogBox(BoardSquares(posGlobal_array.get()).squareAt(square), animated);
    }
    // 2.35 seconds cover the throw and the walk of one step, after which the dialog is up; the
    // further 0.3 let its opening finish before a button is tapped.
    void arriveAtTheCapital() {
        throwWith(kToTheCapital);
        advance(2.35);
        advance(0.3);  // the dialog's opening
    }

    std::vector<eng::RefPtr<eng::Dictionary>> battles;
    int cityDataReleased = 0;
};

// Goes through a real throw and does not call showDialog, so it also checks the globals which the
// arrival sets. SetUp left isTeChan_bool false, hence the true value comes from the reply's city
// info.
TEST_F(CityDialogTest, ArrivingAtACityOpensItsDialogWithItsTextsAndCards) {
    ASSERT_NE(openHud(), nullptr);
    throwWith(kToTheCapital);
    advance(2.35);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(currentScene_int, 5);
    EXPECT_FALSE(isCityInto_bool);
    EXPECT_TRUE(isTeChan_bool);
    EXPECT_EQ(dialog()->getZOrder(), MainMapLayer::kCityDialogZ);
    // It opens: the content grows from nothing while the dimming fades in.
    EXPECT_LT(dialog()->contentLayer()->getScale(), 1.2f);
    advance(0.3);
    EXPECT_FLOAT_EQ(dialog()->contentLayer()->getScale(), 1);
    EXPECT_EQ(dialog()->dimmer()->getOpacity(), 120);

    for (const char* text : {"朝歌", "主城", "土", "(30％概率矿场双份收成)"}) EXPECT_TRUE(shown(text)) << text;
    // A foreign city: trade in the enter button's place (with the demand's pictures), attack in
    // trade's, and the deck editor.
    EXPECT_EQ(shownButtons(), (std::map<std::string, int>{{"Trade3.png", 482}, {"OffensiveCity0.png", 387},
                                                           {"FSBmenu0.png", 96}}));
    EXPECT_EQ(testkit::findByFrameName(dialog(), "InterfaceUI/ControlPic/ChenChi.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(dialog(), "InterfaceUI/ControlPic/city250.png").size(), 1u);
    // The capital drops cards 4, 104 and 404; the player owns no 404, which is marked new.
    const std::vector<BoxLayer*> cells = testkit::findOfType<BoxLayer>(dialog());
    // One cell for each dropped card, 83 apart: the third stands at 60 + 2 x 83 = 226.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->getPosition(), eng::Point(60, 305));
    EXPECT_EQ(cells[2]->getPosition(), eng::Point(60 + 2 * 83, 305));
    EXPECT_FLOAT_EQ(cells[1]->getScale(), 0.7f);
    EXPECT_TRUE(testkit::findByFrameName(cells[1], "InterfaceUI/ControlPic/NewCion.png").empty());
    EXPECT_EQ(testkit::findByFrameName(cells[2], "InterfaceUI/ControlPic/NewCion.png").size(), 1u);
}

// Scene 5 is the arrival, 6 the way back from trade and 7 the way back from battle, where outcome
// 2 is won and 3 lost. Apart from the deck editor, fixed at 96, buttons have no place of their
// own: those shown fill 482, 387, 292 and 197 in turn, 95 apart. So the fight again stands at 292
// in the player's own city, behind enter and trade, but at 482 in a foreign one.
TEST_F(CityDialogTest, TheDialogFitsTheCityTheContextAndTheOutcome) {
    ASSERT_NE(openHud(), nullptr);
    // Stays on for all cases, which shows that Promote0.png depends on more than this flag: it
    // appears only in the own city on arrival.
    isZhenXing_bool = true;
    using Shown = std::map<std::string, int>;
    const struct {
        const char* what;
        int square;
        bool own;
        int scene, battle;
        Shown buttons;
    } cases[] = {
        {"own city on arrival", 2026, true, 5, 0,
         {{"IntoCity0.png", 482}, {"Trade0.png", 387}, {"Training0.png", 292}, {"Promote0.png", 197}, {"FSBmenu0.png", 96}}},
        {"own city back from trade", 2026, true, 6, 0, {{"IntoCity0.png", 482}, {"Trade0.png", 387}, {"Training0.png", 292}}},
        {"own city, won", 2026, true, 7, 2, {{"IntoCity0.png", 482}, {"Trade0.png", 387}}},
        {"own city, lost", 2026, true, 7, 3,
         {{"IntoCity0.png", 482}, {"Trade0.png", 387}, {"BattleAgain0.png", 292}, {"FSBmenu0.png", 96}}},
        {"foreign city on arrival", 2020, false, 5, 0, {{"Trade0.png", 482}, {"OffensiveCity0.png", 387}, {"FSBmenu0.png", 96}}},
        {"foreign city back from trade", 2020, false, 6, 0, {{"Trade0.png", 482}}},
        {"foreign city, won", 2020, false, 7, 2, {}},
        {"foreign city, lost", 2020, false, 7, 3, {{"BattleAgain0.png", 482}, {"FSBmenu0.png", 96}}},
        // A kind without an event of its own is shown like a city nobody holds.
        {"neutral square on arrival", 2021, false, 5, 0, {{"Trade0.png", 482}, {"OffensiveCity0.png", 387}, {"FSBmenu0.png", 96}}},
        {"neutral square, lost", 2021, false, 7, 3, {{"BattleAgain0.png", 482}, {"FSBmenu0.png", 96}}},
    };
    for (const auto& c : cases) {
        // The dialog is not closed between cases; each call has to replace the one before, which
        // the count after the loop confirms.
        showDialog(c.square, c.own, c.scene, c.battle);
        ASSERT_NE(dialog(), nullptr) << c.what;
        EXPECT_EQ(shownButtons(), c.buttons) << c.what;
    }
    // Only one dialog is up however often it was shown.
    EXPECT_EQ(testkit::findOfType<CityDialog>(map).size(), 1u);
    // The neutral square has no grade and no element.
    EXPECT_TRUE(testkit::findByText(dialog(), "杏花村").size() == 1u);
    EXPECT_TRUE(testkit::findByText(dialog(), "初级城").empty());
}

TEST_F(CityDialogTest, AnOwnCityShowsItsStarsAndMarksTheDoorsNotYetUsed) {
    ASSERT_NE(openHud(), nullptr);
    // The grade drives both the type icon's number and the number of stars.
    cityHierarchy_int = 3;
    showDialog(2026, true, 5, 0);
    EXPECT_EQ(testkit::findByFrameName(dialog(), "InterfaceUI/ControlPic/cityTypeIcon3.png").size(), 1u);
    const std::vector<eng::Node*> boxes = testkit::findByFrameName(dialog(), "InterfaceUI/ControlPic/StarBox.png");
    ASSERT_EQ(boxes.size(), 1u);
    const std::vector<eng::Node*> stars = testkit::findByFrameName(boxes[0], "InterfaceUI/ControlPic/cityStar.png");
    ASSERT_EQ(stars.size(), 3u);
    // The third star's height is 27 x 3 + 71 = 152, so the stars are stacked upwards.
    EXPECT_EQ(stars[2]->getPosition(), eng::Point(58, 27 * 3 + 71));
    // Without a visit yet both the enter and the trade button carry the mark.
    const char* mark = "InterfaceUI/ControlPic/ActivityCircle2.png";
    EXPECT_EQ(testkit::findByFrameName(dialog()->button(B::kEnter), mark).size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(dialog()->button(B::kTrade), mark).size(), 1u);
    // The link is set only after the first dialog was checked, so the dialog is shown again and
    // its buttons are fetched anew to see both marks gone.
    listener()->links.cityVisitMarks = [] { return CityVisitMarks{12, true}; };
    showDialog(2026, true, 5, 0);
    EXPECT_TRUE(testkit::findByFrameName(dialog()->button(B::kEnter), mark).empty());
    EXPECT_TRUE(testkit::findByFrameName(dialog()->button(B::kTrade), mark).empty());
}

// The "type" sent to the server is 20, while the "type" stored in the set-up is 60; the two
// numbers belong to different sides and must not be merged. Status 1 and scene 7 mark a battle
// under way, which the map reads when it is opened again.
TEST_F(CityDialogTest, AnAttackReplyBecomesTheBattleSetUpAndOpensTheBattle) {
    ASSERT_NE(openHud(), nullptr);
    arriveAtTheCapital();
    server.reply("city!attackCity", testkit::Reply::json(kAttackReply));
    // Taken before the tap, so that a reply routed very quickly still counts as new.
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(dialog()->button(B::kAttack));
    waitForRoute("city!attackCity", before);
    EXPECT_EQ(server.last("city!attackCity").field("type"), "20");
    EXPECT_EQ(lianBingOrZhenXing_int, 3);
    ASSERT_EQ(battles.size(), 1u);
    // Compares pointers: the battle gets the global dictionary itself and not a copy, so both see
    // the same data.
    EXPECT_EQ(battles[0].get(), enemyInfoGlobal_dic.get());
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("type"), 60);
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("level"), 14);
    EXPECT_EQ(enemyInfoGlobal_dic->stringForKey("nickname"), "守将");
    EXPECT_EQ(enemyInfoGlobal_dic->get<eng::Array>("cards")->count(), 2u);
    EXPECT_FALSE(enemyInfoGlobal_dic->hasKey("res"));
    EXPECT_EQ(battleStatus_int, 1);
    EXPECT_EQ(currentScene_int, 7);
    advance(0.3);
    EXPECT_NE(eng::Director::instance().runningScene(), scene);
}

// Both replies must leave the dialog usable. The training reply is accepted but carries no cards,
// so no battle starts; the other is refused with a message. In either case the button is off from
// the tap until the reply, which keeps a second tap from sending another request.
TEST_F(CityDialogTest, TrainingAndRevitalisingAskForTheirBattleAndARefusalFreesTheButton) {
    ASSERT_NE(openHud(), nullptr);
    isZhenXing_bool = true;
    const struct {
        B button;
        const char* type;
        const char* reply;
    } cases[] = {
        {B::kTraining, "30", R"({"res": 0, "level": 3})"},
        {B::kRevitalise, "60", R"({"res": 1, "message": "今日振兴次数已用完"})"},
    };
    for (const auto& c : cases) {
        showDialog(2026, true, 5, 0);
        server.reply("city!attackCity", testkit::Reply::json(c.reply));
        eng::MenuItemImage* button = dialog()->button(c.button);
        testkit::tapNode(button);
        EXPECT_FALSE(button->isEnabled());
        // The server's count runs on over both cases, so the second one waits for two requests in
        // total.
        ASSERT_TRUE(server.waitForRequests("city!attackCity", c.button == B::kTraining ? 1 : 2));
        EXPECT_EQ(server.last("city!attackCity").field("type"), c.type);
        ASSERT_TRUE(testkit::waitUntil([&] { return button->isEnabled(); })) << c.type;
        EXPECT_TRUE(battles.empty());
        // The same pointer proves that the dialog was kept and not built again.
        EXPECT_EQ(dialog()->button(c.button), button);  // the dialog stays
    }
    EXPECT_TRUE(shown("今日振兴次数已用完"));
}

// The first deck holds a card, but defaultDeck 2 picks the empty second one, so the check must
// look at the chosen deck only. The attack shows the notice; the fight again must not even open
// its question box.
TEST_F(CityDialogTest, AnEmptyDeckSendsThePlayerToTheDeckFirst) {
    ASSERT_NE(openHud(), nullptr);
    player()->decks = testkit::parseArray("[[4], [], [], [], []]");
    player()->defaultDeck = 2;
    showDialog(2020, false, 5, 0);
    testkit::tapNode(dialog()->button(B::kAttack));
    EXPECT_TRUE(shown("您当前出战卡组没有装备卡牌,请前往封神榜编组卡牌"));
    showDialog(2020, false, 7, 3);
    testkit::tapNode(dialog()->button(B::kFightAgain));
    EXPECT_TRUE(testkit::findOfType<WarnBox>(testkit::runningScene()).empty());
    // Gives a wrongly sent request time to arrive, so that the count of 0 means something.
    advance(0.5);
    EXPECT_EQ(server.count("city!attackCity"), 0u);
}

// The held set-up has cards and a level, so the tap opens the battle in the same call, before any
// time passes and without a request.
TEST_F(CityDialogTest, ASecondAttackWithTheSetUpStillHeldStartsAtOnce) {
    ASSERT_NE(openHud(), nullptr);
    enemyInfoGlobal_dic = testkit::parseObject(R"({"cards": [{"baseId": 1, "level": 1}], "level": 3, "type": 60})");
    showDialog(2020, false, 5, 0);
    testkit::tapNode(dialog()->button(B::kAttack));
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(currentScene_int, 7);
    advance(0.5);
    EXPECT_EQ(server.count("city!attackCity"), 0u);
}

// Two uses so far make this the third, which needs 3 items. The player owns 1, so 2 are missing,
// at 20 gold each: 40. Copper is tested as well, with 9999 one short of the 10000 needed and then
// exactly enough.
TEST_F(CityDialogTest, FightingAgainBuysTheMissingSoberingItemsThenFights) {
    ASSERT_NE(openHud(), nullptr);
    player()->xjzUseTimes = 2;
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 170, "quantity": 1}])");
    player()->copper = 9999;
    player()->gold = 100;
    showDialog(2020, false, 7, 3);
    testkit::tapNode(dialog()->button(B::kFightAgain));
    std::vector<WarnBox*> boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getLabel()->getString(), "此次战斗第3次使用醒酒毡,需消耗3个\n当前拥有1个醒酒毡,需额外40元宝");
    advance(0.3);
    // 9999 copper is short of (2 - 1 + 1) x 5000: the box stays and nothing is sent.
    testkit::tapNode(boxes[0]->getConfirmItem());
    EXPECT_TRUE(shown("您的铜钱数量不够"));
    EXPECT_EQ(testkit::findOfType<WarnBox>(testkit::runningScene()).size(), 1u);
    advance(2.5);
    player()->copper = 10000;
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "addedGold": -40, "useNum": 1})"));
    server.reply("city!attackCity", testkit::Reply::json(kAttackReply));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(boxes[0]->getConfirmItem());
    EXPECT_TRUE(testkit::findOfType<WarnBox>(testkit::runningScene()).empty());
    EXPECT_EQ(currentScene_int, 7);
    waitForRoute("treasure!useTreasure", before);
    EXPECT_EQ(server.last("treasure!useTreasure").field("proId"), "170");
    // The gold follows the server's "addedGold", 100 - 40 = 60, and not a price worked out again
    // on the client.
    EXPECT_EQ(player()->gold, 60);
    EXPECT_EQ(player()->xjzUseTimes, 3);
    // The reply's "useNum" of 1 takes away the one item owned, which leaves none.
    EXPECT_EQ(CityBattleEntry::ownedItems(player()->userTreasures.get()), 0);
    // No set-up was held, so the battle is asked for again.
    waitForRoute("city!attackCity", before + 1);
    EXPECT_EQ(battles.size(), 1u);
}

// With no use so far the first one needs 1 item, and 4 are owned. Nothing has to be bought, so 0
// copper must not stop it and the box text names no gold.
TEST_F(CityDialogTest, EnoughItemsFightAgainWithoutTheCopperTest) {
    ASSERT_NE(openHud(), nullptr);
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 170, "quantity": 4}])");
    player()->copper = 0;
    enemyInfoGlobal_dic = testkit::parseObject(R"({"cards": [{"baseId": 1, "level": 1}], "level": 3, "type": 60})");
    showDialog(2020, false, 7, 3);
    testkit::tapNode(dialog()->button(B::kFightAgain));
    WarnBox* box = testkit::findOfType<WarnBox>(testkit::runningScene()).at(0);
    EXPECT_EQ(box->getLabel()->getString(), "此次战斗第1次使用醒酒毡,需消耗1个\n当前拥有4个醒酒毡");
    advance(0.3);
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "useNum": 1})"));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(box->getConfirmItem());
    waitForRoute("treasure!useTreasure", before);
    // The held set-up starts the battle at once.
    EXPECT_EQ(battles.size(), 1u);
    // 4 - 1 = 3: only the number used is taken off, and the entry stays.
    EXPECT_EQ(CityBattleEntry::ownedItems(player()->userTreasures.get()), 3);
}

// The level and the lost status are put in by hand, so that clearing them can be seen. A set-up
// left behind would start the next attack at once, against the opponent of the city just closed.
TEST_F(CityDialogTest, ClosingTheDialogDropsTheVisitAndTheHeldSetUp) {
    ASSERT_NE(openHud(), nullptr);
    arriveAtTheCapital();
    enemyInfoGlobal_dic->setDouble(1, "level");
    battleStatus_int = 3;
    testkit::tapNode(dialog()->closeButton());
    EXPECT_EQ(map->cityDialog(), nullptr);
    EXPECT_EQ(currentScene_int, 1);
    EXPECT_TRUE(enemyInfoGlobal_dic->empty());
    EXPECT_EQ(battleStatus_int, 0);
    EXPECT_EQ(cityDataReleased, 1);
}

// Runs the same buttons first without and then with their links. An empty link must leave the
// button enabled and the scene number at 5, or the player would be stuck in the dialog.
TEST_F(CityDialogTest, TheDoorsOpenTheirScreensOnceTheyAreInTheBuild) {
    ASSERT_NE(openHud(), nullptr);
    showDialog(2026, true, 5, 0);
    // Not in the build yet: the buttons stay and nothing changes.
    listener()->links.cityInScene = nullptr;
    listener()->links.specialtyTradeScene = nullptr;
    listener()->links.cardPackageScene = nullptr;
    for (B button : {B::kEnter, B::kTrade, B::kDeck}) testkit::tapNode(dialog()->button(button));
    EXPECT_TRUE(dialog()->button(B::kEnter)->isEnabled());
    EXPECT_EQ(currentScene_int, 5);
    advance(0.3);
    EXPECT_EQ(eng::Director::instance().runningScene(), scene);

    int tradeMarked = 0;
    std::vector<std::string> opened;
    listener()->links.markCityTradeVisited = [&tradeMarked] { ++tradeMarked; };
    listener()->links.specialtyTradeScene = [&opened] {
        opened.push_back("trade");
        return eng::Scene::create();
    };
    listener()->links.cardPackageScene = [&opened] {
        opened.push_back("deck");
        return eng::Scene::create();
    };
    testkit::tapNode(dialog()->button(B::kDeck));
    EXPECT_EQ(currentScene_int, 5);  // the deck editor comes back to the dialog of the visit
    testkit::tapNode(dialog()->button(B::kTrade));
    // Trade switches itself off when it opens its screen, marks the visit once and moves the scene
    // number to 6.
    EXPECT_FALSE(dialog()->button(B::kTrade)->isEnabled());
    EXPECT_EQ(tradeMarked, 1);
    EXPECT_EQ(currentScene_int, 6);
    EXPECT_EQ(opened, (std::vector<std::string>{"deck", "trade"}));
    advance(0.3);
    EXPECT_NE(eng::Director::instance().runningScene(), scene);
}

// The globals are set before openHud, because the map decides while it opens whether to show the
// dialog again. No time is advanced before the scale and the dimming are checked, so a dialog that
// still played its opening would fail here.
TEST_F(CityDialogTest, AfterABattleTheDialogIsBackAtOnceForEachOutcome) {
    const struct {
        int battle;
        std::map<std::string, int> buttons;
        bool blinks;
    } cases[] = {
        {2, {}, false},
        {3, {{"BattleAgain0.png", 482}, {"FSBmenu0.png", 96}}, true},
        {1, {{"OffensiveCity0.png", 482}, {"FSBmenu0.png", 96}}, false},
    };
    for (const auto& c : cases) {
        currentScene_int = 7;
        battleStatus_int = c.battle;
        isCityInto_bool = false;
        ASSERT_NE(openHud(), nullptr);
        ASSERT_NE(dialog(), nullptr) << c.battle;
        EXPECT_FLOAT_EQ(dialog()->contentLayer()->getScale(), 1) << c.battle;
        EXPECT_EQ(dialog()->dimmer()->getOpacity(), 120) << c.battle;
        EXPECT_EQ(shownButtons(), c.buttons) << c.battle;
        advance(1);
        // After a lost battle the deck button fades out in one second and back in the next, so it
        // is read at 1 and at 2 seconds; after the other outcomes it stays opaque.
        EXPECT_EQ(dialog()->button(B::kDeck)->getOpacity(), c.blinks ? 0 : 255) << c.battle;
        advance(1);
        EXPECT_EQ(dialog()->button(B::kDeck)->getOpacity(), 255) << c.battle;
        // Takes the map away before the next outcome opens its own.
        map->removeFromParent();
    }
}

// Layout 371 becomes 37 and the tutorial link is called once. Layout 12 is not waiting for this
// dialog, so showing it again must leave the count at 1.
TEST_F(CityDialogTest, TheTutorialMovesOnWhenTheDialogOpens) {
    ASSERT_NE(openHud(), nullptr);
    int moved = 0;
    listener()->links.tutorialNextLayout = [&moved](eng::Node*) { ++moved; };
    // The local reference keeps the overlay alive while the map points to it; the pointer is
    // cleared at the end, before that reference goes.
    eng::RefPtr<eng::Node> overlay(eng::Layer::create());
    map->newbieLayer = overlay.get();
    newbieLayoutId_int = 371;
    showDialog(2026, true, 5, 0);
    EXPECT_EQ(newbieLayoutId_int, 37);
    EXPECT_EQ(moved, 1);
    newbieLayoutId_int = 12;
    showDialog(2026, true, 5, 0);
    EXPECT_EQ(moved, 1);
    map->newbieLayer = nullptr;
    newbieLayoutId_int = 0;
}

}  // namespace
