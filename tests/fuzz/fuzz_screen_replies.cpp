// The screens' own reply handlers fed a reply body. The input's first line names a row of the
// table below ("<screen> <tag>"; any other line picks a row by its hash), the rest is the body.
// Each input sets up a fresh game state with the suites' own fixtures (sample tables, a sample
// player, every link of the build), opens the row's screen so that its registry slot is filled,
// hands the body to the central listener under the row's tag as the HTTP client hands a
// finished transfer, runs the engine's clock for the boxes and timers the reply starts, and
// tears everything down again. Requests the screens send go to a port nobody listens on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Arena.h"
#include "Cards/CardsIntroduce.h"
#include "Cards/JulingjieView.h"
#include "Cards/MeltingCards.h"
#include "City/BusinessSense.h"
#include "City/CityInKcSeting.h"
#include "City/CityInLayer.h"
#include "City/JuXianZhuangLayer.h"
#include "City/LianDanFangLayer.h"
#include "City/SpecialtyPack.h"
#include "City/SpecialtyTransaction.h"
#include "City/TooPrefecture.h"
#include "City/TravelShop.h"
#include "Events/GiftCodePanel.h"
#include "Events/GoRankDetailView.h"
#include "Events/GoRankView.h"
#include "Events/MonsterInfested.h"
#include "Events/RechargeRankPanel.h"
#include "Frame/ReplyRoutes.h"
#include "Frame/RequestRoad.h"
#include "FuzzSetUp.h"
#include "Map/BlackMarket.h"
#include "Map/DeerMesa.h"
#include "Map/Divination.h"
#include "Map/FanCentsCave.h"
#include "Map/GoddessTemple.h"
#include "Map/MainUserPropLayer.h"
#include "Map/MapSpecialty.h"
#include "Player/Achievement.h"
#include "Player/DailyTaskLayer.h"
#include "Player/DailyTaskPanel.h"
#include "Player/Friends.h"
#include "Player/MailTransceiver.h"
#include "Player/MainTaskPanel.h"
#include "Player/SendMail.h"
#include "Player/TaskLayer.h"
#include "Player/ChangeHeadLayer.h"
#include "Player/ChangeNameLayer.h"
#include "Player/GiftLayer.h"
#include "Player/WorldCuList.h"
#include "cards/ScreenFixture.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/HttpResponse.h"
#include "engine/ui/EditBox.h"
#include "events/EventsFixture.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/invasion/InvasionFixture.h"
#include "tests/city/CityBuildingFixture.h"
#include "tests/city/CityInFixture.h"
#include "tests/places/PlaceFixture.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/social/SocialFixture.h"
#include "tests/tasks/TasksFixture.h"
#include "tests/trade/TradeFixture.h"
#include "tests/treasures/TreasureFixture.h"

namespace {

// Each value is tied to one harness by the switch in LLVMFuzzerTestOneInput, and that harness's
// open() branches on it again. A new value therefore needs a case in the switch and a branch in
// the open() it leads to; the compiler stays quiet if one is forgotten, because the switch has a
// default.
enum class Screen {
    ItemBag, QuickUse, Board,
    DeerMesa, BlackMarket, Divination, GoddessTemple, FanCentsCave,
    CardScreen, Upgrade, Summoning,
    CityIn, ElementSetting, Manor, Alchemy,
    Market, SpecialtyBag, BusinessMap, Merchant, Palace,
    GuidedTask, Achievements, DailyTasks,
    Friends, Applications, Mail, RewardMail, Composer,
    Arena,
    Events, EventsList, MonthCard, Notices, Ranking, GiftCode, RechargeView,
    Profile, CopperRanking,
    RankRaces, RankDetail, Invasion,
};

// One row a line: the row's name, the screen opened, the tag its reply comes under, and the
// SceneCode and treasure in use the reply finds (-1: as the screen left them).
struct Row {
    // Serves the look-up in pickRow and nothing else. Several rows may share a name as long as
    // their tags differ; where screen and tag are the same, as for "board20" to "board190", the
    // name has to tell the rows apart.
    const char* name;
    Screen screen;
    const char* tag;
    // Both codes are written to their globals after the screen is open, and just when they are 0
    // or more, so 0 would be a real value and not "leave it".
    int sceneCode = -1;
    int treasureInUse = -1;
};

// The pair of name and tag must stay unique, since pickRow takes the first match. Adding, removing
// or moving rows leaves the named inputs where they were, but changes which row an input with an
// unknown first line falls on, because that choice depends on the row count and the order.
const Row kRows[] = {
    {"itemBag", Screen::ItemBag, "treasure!useTreasure", 3},
    {"itemBag", Screen::ItemBag, "mall!buy"},
    {"itemBag", Screen::ItemBag, "special!discardSpecial"},
    {"itemBag", Screen::ItemBag, "special!listSpecialCities"},
    {"quickUse", Screen::QuickUse, "mall!buy"},
    {"board", Screen::Board, "mall!buy"},
    {"board", Screen::Board, "gu!changeStatusForMBX"},
    {"board", Screen::Board, "gu!chooseDirection"},
    {"board", Screen::Board, "treasure!useTreasure", 7},
    {"board20", Screen::Board, "treasure!useTreasure", 1, 20},
    {"board60", Screen::Board, "treasure!useTreasure", 1, 60},
    {"board90", Screen::Board, "treasure!useTreasure", 1, 90},
    {"board110", Screen::Board, "treasure!useTreasure", 1, 110},
    {"board120", Screen::Board, "treasure!useTreasure", 1, 120},
    {"board130", Screen::Board, "treasure!useTreasure", 1, 130},
    {"board150", Screen::Board, "treasure!useTreasure", 1, 150},
    {"board160", Screen::Board, "treasure!useTreasure", 1, 160},
    {"board180", Screen::Board, "treasure!useTreasure", 1, 180},
    {"board190", Screen::Board, "treasure!useTreasure", 1, 190},
    {"hud", Screen::Board, "gu!gainCopper"},
    {"deerMesa", Screen::DeerMesa, "city!tribute"},
    {"blackMarket", Screen::BlackMarket, "city!buyHS"},
    {"divination", Screen::Divination, "city!drawLots"},
    {"goddessTemple", Screen::GoddessTemple, "city!donateNWM"},
    {"fanCentsCave", Screen::FanCentsCave, "city!outMXD"},
    {"cardScreen", Screen::CardScreen, "card!updateCard"},
    {"cardScreen", Screen::CardScreen, "card!updateHierarchy"},
    {"upgrade", Screen::Upgrade, "card!updateCard"},
    {"summoning", Screen::Summoning, "card!juLing"},
    {"cityIn", Screen::CityIn, "cityIn!intoCity"},
    {"cityIn", Screen::CityIn, "cityIn!update"},
    {"cityIn", Screen::CityIn, "cityIn!gainAllOutput"},
    {"cityIn", Screen::CityIn, "cityIn!qzGet"},
    {"cityIn", Screen::CityIn, "cityIn!lblGet"},
    {"cityIn", Screen::CityIn, "cityIn!kcGetEle"},
    {"cityIn", Screen::CityIn, "cityIn!dcPromote"},
    {"cityIn", Screen::CityIn, "cityIn!promoteCard"},
    {"elementSetting", Screen::ElementSetting, "cityIn!setDefaultEles"},
    {"manor", Screen::Manor, "cityIn!jxzGetCard"},
    {"manor", Screen::Manor, "mall!buy"},
    {"alchemy", Screen::Alchemy, "cityIn!promoteCard"},
    {"market", Screen::Market, "city!listCityTradeInfo"},
    {"market", Screen::Market, "special!buy"},
    {"market", Screen::Market, "special!sell"},
    {"specialtyBag", Screen::SpecialtyBag, "special!discardSpecial"},
    {"businessMap", Screen::BusinessMap, "special!listSpecialCities"},
    {"businessMap", Screen::BusinessMap, "special!gainLimitSpecialCity"},
    {"merchant", Screen::Merchant, "city!buySpecial"},
    {"merchant", Screen::Merchant, "special!discardSpecial"},
    {"palace", Screen::Palace, "city!fillTYF"},
    {"guidedTask", Screen::GuidedTask, "gu!gainTaskAward"},
    {"achievements", Screen::Achievements, "task!listTasks"},
    {"achievements", Screen::Achievements, "task!gainAward"},
    {"dailyTasks", Screen::DailyTasks, "gu!gainDailyTasks"},
    {"dailyTasks", Screen::DailyTasks, "gu!refreshDailyTasks"},
    {"dailyTasks", Screen::DailyTasks, "gu!gainDailyTaskAward"},
    {"dailyTasks", Screen::DailyTasks, "gu!gainMainTaskAward"},
    {"friends", Screen::Friends, "buddy!listBuddies"},
    {"friends", Screen::Friends, "buddy!searchToAdd"},
    {"friends", Screen::Friends, "buddy!apply"},
    {"friends", Screen::Friends, "buddy!delete"},
    {"applications", Screen::Applications, "buddy!approve"},
    {"mail", Screen::Mail, "mail!gainMailsInfo"},
    {"mail", Screen::Mail, "mail!listPage"},
    {"mail", Screen::Mail, "mail!readMail"},
    {"mail", Screen::Mail, "mail!delete"},
    {"mail", Screen::Mail, "buddy!apply"},
    {"rewardMail", Screen::RewardMail, "mail!acceptAward"},
    {"rewardMail", Screen::RewardMail, "mail!readMail"},
    {"composer", Screen::Composer, "mail!send"},
    {"arena", Screen::Arena, "gu!listPvpRank"},
    {"arena", Screen::Arena, "pvp!challenge"},
    {"arena", Screen::Arena, "treasure!useTreasure", 4},
    {"arena", Screen::Arena, "pvp!listConvertibleGoods"},
    {"arena", Screen::Arena, "pvp!exchange"},
    {"events", Screen::Events, "activity!listActivities"},
    {"events", Screen::Events, "activity!joinActivity"},
    {"eventsList", Screen::EventsList, "activity!listActivities"},
    {"monthCard", Screen::MonthCard, "activity!gainYkAward"},
    {"notices", Screen::Notices, "activity!getLimitAward"},
    {"ranking", Screen::Ranking, "gu!hideName"},
    {"giftCode", Screen::GiftCode, "gu!gainPacks"},
    {"rechargeView", Screen::RechargeView, "activity!listActivities"},
    {"rechargeView", Screen::RechargeView, "activity!joinActivity"},
    {"profile", Screen::Profile, "gu!gainUserStatisticInfo"},
    {"profile", Screen::Profile, "gu!setHead"},
    {"profile", Screen::Profile, "gu!rename"},
    {"profile", Screen::Profile, "gu!gainPacks"},
    {"profile", Screen::Profile, "gu!gainUnfilledSpecials"},
    {"copperRanking", Screen::CopperRanking, "gu!listCopperRank"},
    {"copperRanking", Screen::CopperRanking, "gu!listCopperRankersAwards"},
    {"rankRaces", Screen::RankRaces, "activity!listRankersAwards"},
    {"rankDetail", Screen::RankDetail, "activity!listRankers"},
    {"invasion", Screen::Invasion, "monster!listMonsters"},
    {"invasion", Screen::Invasion, "monster!attack"},
    {"invasion", Screen::Invasion, "mall!buy"},
    {"invasion", Screen::Invasion, "treasure!useTreasure", 14},
};

// The first line must equal name, one blank and tag to the letter: "board60 treasure!useTreasure"
// gives the row that sets scene code 1 and treasure 60, while a trailing blank or carriage return
// makes it an unknown line. The result refers into the constant table, so it stays valid for the
// whole run.
const Row& pickRow(const std::string& head) {
    for (const Row& row : kRows)
        if (head == std::string(row.name) + " " + row.tag) return row;
    // An unknown line, the empty one included, still reaches a screen, so mutated input is not
    // wasted. The standard fixes a string's hash just within one run of a program, so a kept input
    // that must hit the same row under another library should name it in full.
    return kRows[std::hash<std::string>()(head) % (sizeof kRows / sizeof kRows[0])];
}

const char* const kDeadServer = "http://127.0.0.1:1/";

// Some of every element, so that a gain at the integer's bound would overflow the stock.
void holdElements(UserInfo& player) {
    player.goldEle = player.woodEle = player.waterEle = player.fireEle = player.earthEle = 5;
}

// A suite's fixture driven by hand: set up, the screen opened on it, torn down. The fixtures'
// log capture is replaced by the quiet log (a long run would only pile lines up).
template <class Fixture>
class Harness : public Fixture {
public:
    // gtest's Test leaves this pure virtual, so the harness could not be instantiated without it.
    // It stays empty: the harness is driven by start(), open() and stop(), not by the gtest
    // runner.
    void TestBody() override {}
    void start() {
        // SetUp comes first because what follows replaces settings the fixture may have made: its
        // log sink, and the server addresses. In the other order the fixture would have the last
        // word.
        Fixture::SetUp();
        eng::setLogSink([](const std::string&) {});
        // Both addresses are replaced, so that a request built from either one ends at the dead
        // port.
        serverUrl_str = kDeadServer;
        GLOBAL_SERVERURL_URL = kDeadServer;
    }
    // The quiet sink is put back after TearDown because startProcess installs it just once, on the
    // first input; later calls return early and would not restore it.
    void stop() {
        Fixture::TearDown();
        eng::setLogSink([](const std::string&) {});
    }
    // Adds a screen to the running scene; null when it could not be built.
    template <class Node>
    void show(Node* node, int z = 0) {
        if (node) testkit::runningScene()->addChild(node, z);
    }
};

// The board, its HUD and the panels over it, with the treasure table and a few held treasures.
class BoardHarness : public Harness<treasuretest::TreasureFixture> {
public:
    // The tables and the player's holdings come before the HUD, so the screens are built on filled
    // data. The plain board rows need nothing beyond the HUD; the bag and the quick-use panel are
    // then put over it. If the HUD does not open, this gives up, and runOn still delivers the
    // reply, now to a game without the screen.
    void open(Screen screen) {
        productGlobal_array = testkit::parseArray(R"([{"id": 10, "name": "丝绸", "price": 500}])");
        // The treasures that the rows "board20" to "board190" put in use are all in this list, so
        // a reply about one finds it held. A new row with another treasure id needs that id here
        // too.
        for (int treasure : {10, 20, 60, 90, 110, 120, 130, 150, 160, 180, 190, 510}) own(treasure, 2);
        inUse(10, 3);
        player()->specials.reset(testkit::parseArray("[10, 10]"));
        holdElements(*player());
        if (!openHud()) return;
        if (screen == Screen::ItemBag) {
            show(MapSpecialty::create());
            listener()->routes().runDeferredSetUp();
        } else if (screen == Screen::QuickUse) {
            // The panel hangs on the HUD and not on the scene, so without a HUD it is not even
            // created.
            MainInterface* h = hud();
            MainUserPropLayer* panel = h ? MainUserPropLayer::create() : nullptr;
            if (!panel) return;
            h->addChild(panel);
            listener()->registry.mainUserPropLayer = panel;  // as its purchase does
        }
    }
    // This hides Harness::stop and does not override it. It runs because runOn holds the harness
    // by its concrete type; called through the base, the product table set in open() would survive
    // into the next input.
    void stop() {
        productGlobal_array.reset();
        Harness::stop();
    }
};

// The place screens, each opened as its square opens it.
class PlaceHarness : public Harness<placestest::PlaceFixture> {
public:
    // Whatever the place, the player gets the same cards, decks, money and one treasure first,
    // because a place's reply may touch any of them. Then one place is run as the scene, and where
    // a reply answers an action, that action is taken as well.
    void open(Screen screen) {
        player()->cards.reset(testkit::parseArray(cardstest::kSixCards));
        player()->decks.reset(testkit::parseArray("[[101, 205], [], [], [], []]"));
        player()->defaultDeck = 1;
        player()->cardCaps = 25;
        player()->gold = 1000;
        player()->copper = 100000;
        own(10, 1);
        switch (screen) {
            case Screen::DeerMesa:
                run<DeerMesa>(DeerMesa::scene(50));
                listener()->removeMyUnusedTextures();
                break;
            case Screen::BlackMarket: {
                // Of the three wares, 10 is the one given to the player above, so a purchase can
                // concern a treasure already held or one that is new.
                eng::RefPtr<eng::Array> wares(testkit::parseArray("[10, 20, 30]"));
                BlackMarket* market = run<BlackMarket>(BlackMarket::scene(wares.get()));
                if (market) listener()->registry.blackMarket = market;  // as its purchase does
                break;
            }
            case Screen::Divination:
                if (Divination* temple = run<Divination>(Divination::scene())) {
                    // The stick is pressed before the confirmation, the order a player's taps
                    // would take. If the stick is not found, the confirmation is still given, with
                    // nothing chosen here.
                    if (auto* stick = dynamic_cast<eng::MenuItem*>(temple->stickMenu()->getChildByTag(10))) stick->activate();
                    temple->okDivination(nullptr);
                }
                break;
            case Screen::GoddessTemple: {
                eng::RefPtr<eng::Dictionary> arrival(testkit::parseObject(R"({"satisfaction": 57})"));
                if (GoddessTemple* temple = run<GoddessTemple>(GoddessTemple::scene(arrival.get()))) {
                    temple->selectDonationTypes(temple->stepMenu()->getChildByTag(2));
                    // Time passes between choosing the donation and giving the coin, so that what
                    // the choice set going has 0.35 s to run before donateCoin is called.
                    testkit::advanceSeconds(0.35);
                    temple->donateCoin(nullptr);
                }
                break;
            }
            // The dispatch sends five screens to this harness and four have a case above, so the
            // default stands for FanCentsCave.
            default: {
                eng::RefPtr<eng::Array> cells(testkit::parseArray("[8, 9, 14, 13]"));
                FanCentsCave* cave = run<FanCentsCave>(FanCentsCave::scene(cells.get()));
                if (cave) listener()->registry.fanCentsCave = cave;  // as its road's send does
                break;
            }
        }
    }
    // Appends a new entry and does not look for an old one: two calls with the same treasure would
    // give two entries, not one with the sum. The board harness does not use this method; its
    // own() comes from its fixture.
    void own(int treasure, int quantity) {
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setDouble(treasure, "baseId");
        entry->setDouble(quantity, "quantity");
        player()->userTreasures->addObject(entry);
    }
};

// The card screen, the upgrade screen and the summoning screen on the card suites' tables.
class CardHarness : public Harness<cardstest::ScreenFixture> {
public:
    // The three screens share one player. The card screen comes through the listener's link, the
    // upgrade screen is created directly, and the summoning view brings a scene of its own, so it
    // is replaced into the director and not added to the running scene.
    void open(Screen screen) {
        givePlayer(cardstest::kSixCards, "[[101, 205], [], [], [], []]", 1, R"([{"baseId": 810, "quantity": 4}])");
        player()->gold = 500;
        player()->copper = 5000;
        player()->goldEle = 5;
        player()->woodEle = 4;
        if (screen == Screen::CardScreen) {
            show(listener()->links.cardsIntroduce(101, 3, 1, 4, 0, true, 0, true), 3);
        } else if (screen == Screen::Upgrade) {
            show(MeltingCards::create(101, 3, 0, 4));
        } else {
            // The offer asks for 200 gold and 10 jxq; the player was given 500 gold above and the
            // offer itself states 25 jxq, so neither amount falls short when the purchase is
            // pressed.
            eng::RefPtr<eng::Dictionary> offer(testkit::parseObject(
                R"({"res": 0, "needGold": 200, "needJxq": 10, "jxq": 25, "jlCards": [101, 205, 305, 402, 503]})"));
            eng::Director::instance().replaceScene(JulingjieView::scene(offer.get()));
            // The replaced scene becomes the running one with a frame, so one frame passes before
            // the view is looked for there.
            testkit::advanceFrames(1);
            const std::vector<JulingjieView*> views = testkit::findOfType<JulingjieView>(testkit::runningScene());
            // Card 205 is one of the five in jlCards. Its face is pressed first and the purchase
            // second; if the view or the face is missing, neither happens and the reply comes to
            // an untouched screen.
            if (views.empty() || !views.front()->face(205)) return;
            views.front()->face(205)->cardItem->activate();
            views.front()->buyCardCallback(nullptr);
        }
    }
};

// The city interior and the element setting over it.
class CityInHarness : public Harness<cityintest::CityInFixture> {
public:
    // The elements are handed out before the layer exists, and the layer is in the scene before
    // its data arrives. Both screens of this harness take that road; the element setting then adds
    // its popup on top.
    void open(Screen screen) {
        holdElements(*UserInfo::shareSingleton());
        CityInLayer* layer = CityInLayer::create();
        show(layer);
        if (!layer) return;
        eng::RefPtr<eng::Dictionary> data(testkit::parseObject(cityintest::cityData({1, 2, 1, 0, 1, 0, 0, 0})));
        // The city's data goes straight to the layer's callback and not through the listener, so a
        // fuzzed reply, even one under cityIn!intoCity, meets a city that has been filled once.
        layer->cityInInfoCallBack(data.get());
        if (screen != Screen::ElementSetting) return;
        CityInKcSeting* popup = CityInKcSeting::create();
        show(popup, 999);
        // Goes through the save handler with the popup's own save item, so the fuzzed answer to
        // cityIn!setDefaultEles comes after a save was asked for.
        if (popup) popup->clickKcSaveItemAfter(popup->saveItem());
    }
};

// The recruiting manor and the alchemy room with the visit's offers.
class BuildingHarness : public Harness<citybuildingtest::CityBuildingFixture> {
public:
    void open(Screen screen) {
        player()->cards.reset(testkit::parseArray(R"([
            {"baseId": 402, "level": 2, "experience": 5, "hierarchy": 0, "soul": 0},
            {"baseId": 101, "level": 3, "experience": 4, "hierarchy": 0, "soul": 0}])"));
        player()->decks.reset(testkit::parseArray("[[402, 101], [], [], [], []]"));
        // Card 101 is already among the player's cards while 102 and 205 are not, so a reply can
        // concern a card held before as well as a new one. The offers are in place before either
        // building is created.
        addOffer(101, 500);
        addOffer(102, 800, 2);
        addOffer(205, 900, 0, true);
        if (screen == Screen::Manor) {
            JuXianZhuangLayer* manor = JuXianZhuangLayer::create();
            show(manor);
            if (manor) listener()->registry.juXianZhuangLayer = manor;  // as its purchases do
        } else {
            show(LianDanFangLayer::create());
            listener()->removeMyUnusedTextures();
        }
    }
};

// The specialty screens: the city's market, the bag, the business map, the merchant, the palace.
class TradeHarness : public Harness<tradetest::TradeFixture> {
public:
    void open(Screen screen) {
        // Product 10 is carried twice, with 20 in between, so the bag holds a repeated good whose
        // two pieces do not lie side by side.
        carry({10, 20, 10});
        // These settings are kept outside the screens, so a value changed during one input could
        // still be there for the next. Writing both before a screen opens gives each input the
        // same start.
        eng::UserDefault::instance().setStringForKey(SpecialtyTransaction::kMergeKey, "0");
        eng::UserDefault::instance().setStringForKey(BusinessSense::kOwnOnlyKey, "0");
        switch (screen) {
            case Screen::Market:
                show(SpecialtyTransaction::create());
                break;
            case Screen::SpecialtyBag:
                show(SpecialtyPack::create());
                advance(0.2);  // the grid comes 0.1 s later
                break;
            case Screen::BusinessMap:
                show(BusinessSense::create());
                break;
            case Screen::Merchant: {
                // The merchant offers 30 and 40, neither of which is among the goods carried
                // above.
                eng::RefPtr<eng::Array> offers(testkit::parseArray("[30, 40]"));
                show(TravelShop::create(offers.get()));
                break;
            }
            // Stands for the palace. Product 10 counts as donated already while the player still
            // carries two of it, and the clock runs 0.2 s so that steps the screen starts with a
            // short delay are through before the reply.
            default: {
                eng::RefPtr<eng::Array> donated(testkit::parseArray("[10]"));
                show(TooPrefecture::create(donated.get()));
                advance(0.2);
                break;
            }
        }
    }
};

// The task screens over the board: the guided task with a claim pending, the achievement list
// built and a claim pressed, the daily overlay built with a task, a chest and a step pressed.
class TaskHarness : public Harness<taskstest::TasksFixture> {
public:
    // The board runs first because the guided task and the daily overlay are added to it as
    // children; without a map they are left out. The achievement list is run as a screen of its
    // own.
    void open(Screen screen) {
        runMap();
        if (screen == Screen::GuidedTask) {
            // Task 2 is the current one and the second status, 1, is its own: that is the claim
            // which chickReceiveTasksAfter then sends.
            player()->curTask = 2;
            player()->taskStatus.reset(testkit::parseArray("[2, 1, 0, 0]"));
            TaskLayer* popup = TaskLayer::create();
            if (!popup || !map) return;
            map->addChild(popup, MainInterface::kTaskScreenZ);
            popup->chickReceiveTasksAfter(nullptr);
        } else if (screen == Screen::Achievements) {
            Achievement* list = run<Achievement>(Achievement::scene());
            if (!list) return;
            eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(
                R"({"achievements": [{"id": 3, "progress": 10, "status": 1}, {"id": 1, "progress": 2, "status": 0}]})"));
            // The list is built from a well-formed reply first, because the claim button exists
            // just after that. Entry 3 has status 1 and its button is pressed; entry 1 has status
            // 0 and stays as a row without a claim on its way.
            list->achievementServerCallBack(reply.get());
            if (eng::MenuItem* claim = list->claimButtonOf(3)) list->receiveAward(claim);
        } else {
            DailyTaskLayer* overlay = DailyTaskLayer::create();
            if (!overlay || !map) return;
            map->addChild(overlay, MainInterface::kTaskScreenZ);
            // The reply mixes what the overlay has to tell apart: two tasks, one done 1 of 1 and
            // one at 0 of 2, three entries from 10100 up without any counts, and main-line steps
            // including one with id 0.
            eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(R"({"dailyTasks": [
                {"id": 10001, "status": 1, "process": 1, "totalNum": 1}, {"id": 10002, "status": 0, "process": 0, "totalNum": 2},
                {"id": 10100, "status": 1}, {"id": 10101, "status": 0}, {"id": 10102, "status": 0}],
                "mainTasks": [{"id": 3, "status": 1}, {"id": 502, "status": 1}, {"id": 0, "status": 0}]})"));
            overlay->dailyTaskListCallBack(reply.get());
            // The two claims pressed are the ones with status 1: task 10001 and chest 10100. Both
            // belong to the daily panel, so they come before the tab is changed.
            overlay->chickReceiveRewardAfter(overlay->getDailyPanel()->claimControl(10001));
            overlay->chickReceiveRewardAfter(overlay->getDailyPanel()->claimControl(10100));
            // The main-line tab is turned to before its panel is asked for the button of step 502,
            // so the panel has been shown by then.
            overlay->clickZXRWbuttonAndMRRWbuttonAfter(overlay->tabButton(DailyTaskLayer::kMainLineTab));
            overlay->chickMainTaskReceiveRewardAfter(overlay->getMainLinePanel()->claimButton(502));
            // Gold and the permission to refresh are set before the refresh is asked for, so that
            // the request is not held back for want of either.
            player()->gold = 100;
            player()->ableRefreshDailyTask = 1;
            overlay->taskRefreshRequest(nullptr);
        }
    }
};

// The friends screen with a list shown and a deletion or an addition pending, the mail screen
// with a page shown and a mail in the reader, the composer over it.
class SocialHarness : public Harness<socialtest::SocialFixture> {
public:
    // Friends and applications share one screen and leave early. The mail rows go on through one
    // chain, each step building on the last: unread counts, a page of mails, a mail opened, its
    // content, and for the composer the reply button.
    void open(Screen screen) {
        player()->curTask = 4;
        player()->taskStatus.reset(testkit::parseArray("[2, 2, 2, 0, 0]"));
        if (screen == Screen::Friends || screen == Screen::Applications) {
            openFriends(screen == Screen::Applications);
            return;
        }
        MailTransceiver* mail = MailTransceiver::create();
        show(mail);
        if (!mail) return;
        const bool reward = screen == Screen::RewardMail;
        // The reward rows get their one unread mail in the third place of the counts; the other
        // rows have theirs in the first two.
        feed(mail, &MailTransceiver::mailUnreadQuantityCallBack, reward ? "[0, 0, 1]" : "[2, 1, 0]", "mailsInfo");
        eng::RefPtr<eng::Dictionary> page(testkit::parseObject(R"({"totalPage": 2, "array": [
            {"id": 3, "sender": "杨戬", "title": "一", "time": "12-26", "status": 0, "isAccept": 0},
            {"id": 7, "sender": "哪吒", "title": "二", "time": "12-25", "status": 1}]})"));
        mail->addMailCallBack(page.get());
        // The first row of the page, mail 3, is opened before its content is fed, so the content
        // arrives at an open reader. That mail is the one with isAccept 0, which the reply below
        // repeats.
        mail->viewMailStripeButtonAfter(mail->listNode(0));
        // The awards come in two forms, one with a quantity (num) and one with an awardId, so the
        // reader shows both before the fuzzed reply comes.
        eng::RefPtr<eng::Dictionary> read(testkit::parseObject(
            R"({"content": "贺礼", "isAccept": 0, "awards": [{"item": 20, "num": 5}, {"item": 40, "awardId": 104}]})"));
        mail->readMailCallBack(read.get());
        if (screen != Screen::Composer) return;
        mail->clickingReplyButtonAfter(nullptr);
        // The reply handler does not hand the composer back, so it is looked for by type in the
        // running scene.
        const std::vector<SendMail*> composers = testkit::findOfType<SendMail>(testkit::runningScene());
        if (!composers.empty()) listener()->registry.sendMail = composers.front();  // as its send does
    }

private:
    void openFriends(bool applications) {
        player()->friendsRequestNum = applications ? 1 : 0;
        Friends* friends = Friends::create();
        show(friends);
        if (!friends) return;
        // The same two people serve as applicants or as friends: just the key the list stands
        // under changes, "appliers" or "buddies".
        eng::RefPtr<eng::Dictionary> list(testkit::parseObject(std::string(R"({"friendCount": 4, "friendCaps": 20, ")") +
            (applications ? "appliers" : "buddies") + R"(": [
            {"id": 1, "userId": 1001, "name": "甲", "head": 1, "status": 1},
            {"id": 2, "userId": 1002, "name": "乙", "head": 2, "status": 0}]})"));
        friends->friendsOrApplyCallBack(list.get());
        if (applications) {
            // Rows are asked for by different numbers in the two lists: 1 is the first applicant's
            // id, while 1002 below is the second friend's userId.
            friends->clickingConcurOrRefuseButtonAfter(friends->rowButton(1));
            return;
        }
        friends->clickingDeleteFriendButtonAfter(friends->rowButton(1002));
    }
    // Wraps a bare list in a dictionary under the given key, since the handlers take a dictionary.
    // The handler is a pointer to a member of MailTransceiver, and the local RefPtr keeps the
    // dictionary alive for the length of the call.
    template <class Handler>
    static void feed(MailTransceiver* mail, Handler handler, const char* list, const char* key) {
        eng::RefPtr<eng::Dictionary> reply(eng::Dictionary::create());
        reply->setObject(testkit::parseArray(list), key);
        (mail->*handler)(reply.get());
    }
};

// The arena on the stand-in's ranking and goods, with a challenge, a banner use and an
// exchange each waiting for its reply.
class ArenaHarness : public Harness<arenatest::ArenaFixture> {
public:
    // The parameter is unnamed because the dispatch sends no other screen here. One opening has to
    // serve all the arena rows, so the exchange, the banner and the challenge are set off one
    // after another, none answered; whichever tag the row carries, its action has been taken
    // before.
    void open(Screen) {
        player()->userTreasures.reset(testkit::parseArray(R"([{"baseId": 205, "quantity": 2}])"));
        Arena* arena = Arena::create();
        show(arena);
        if (!arena) return;
        // The sample replies are looked up by request tag. One that does not parse to an object is
        // skipped, and the steps that depend on it then find no node and do nothing.
        eng::RefPtr<eng::Dictionary> ranking(testkit::parseObject(arenatest::fixture("gu!listPvpRank")));
        if (ranking) arena->challengeCallBack(ranking.get());
        eng::RefPtr<eng::Dictionary> goods(testkit::parseObject(arenatest::fixture("pvp!listConvertibleGoods")));
        if (goods) arena->exchangeRequestCallBack(goods.get());
        // The card is reached step by step, shop layer, goods view, card 2104, and each step
        // passes a null on. The quantity button is asked for after the card was pressed, since the
        // quantity belongs to the chosen product.
        eng::Node* shop = arena->getChildByTag(Arena::kShopLayerTag);
        eng::Node* view = shop ? shop->getChildByTag(Arena::kGoodsViewTag) : nullptr;
        if (eng::Node* card = view ? testkit::findByTag(view, 2104) : nullptr) arena->clickProductButtonAfter(card);
        if (eng::MenuItem* one = arena->quantityButton(1)) arena->clickExchangeRequest(one);
        arena->userXingHuangQi(nullptr);
        eng::Node* list = arena->getChildByTag(Arena::kListLayerTag);
        if (eng::Node* dare = list ? testkit::findByTag(list, 1) : nullptr) arena->clickChallengeButton(dare);
    }
};

// The rank races' list with a race asked for, a race's detail, or the monster invasion with its
// list shown, an attack sent and the stone bought and used during a cooldown.
class InvasionHarness : public Harness<invasion::InvasionFixture> {
public:
    // Three separate screens. The two rank screens are built straight from a sample reply passed
    // to create(); the invasion is created empty, and gets its list through its callback, as from
    // the server.
    void open(Screen screen) {
        if (screen == Screen::RankRaces) {
            eng::RefPtr<eng::Dictionary> races(testkit::parseObject(invasion::fixture("activity!listRankActivities")));
            GoRankView* list = GoRankView::create(races.get());
            show(list);
            // Asks for race 10010, so the fuzzed answer to activity!listRankersAwards comes to a
            // list that has a race pending.
            if (list) list->requiraActivityDate(10010);
            return;
        }
        if (screen == Screen::RankDetail) {
            eng::RefPtr<eng::Dictionary> detail(testkit::parseObject(invasion::fixture("activity!listRankersAwards")));
            show(GoRankDetailView::create(detail.get()));
            return;
        }
        MonsterInfested* monsters = MonsterInfested::create();
        show(monsters);
        if (!monsters) return;
        eng::RefPtr<eng::Dictionary> list(testkit::parseObject(invasion::fixture("monster!listMonsters")));
        monsters->monsterInfoCallBack(list.get());
        monsters->clickExterminateButtonAfter(testkit::findByTag(monsters->rows(), 1));
        // The cooldown starts after the attack was pressed: set earlier, it could hold the attack
        // back. The two stone actions come after it because they are meant for a running cooldown.
        player()->nextBeatTime = 3600;
        monsters->buyWuCaiShi(nullptr);
        monsters->userWuCaiShi(nullptr);
    }
};

// The profile with every dialog open and waiting for its reply (a head chosen, a name and a
// gift code sent), or the copper ranking with a list shown.
class ProfileHarness : public Harness<profiletest::ProfileFixture> {
public:
    // Four card types and card 102 are given first, for the head chooser. The ranking needs no HUD
    // and leaves early; the profile is opened just when the HUD stands.
    void open(Screen screen) {
        cardTypes(4);
        ownCard(102);
        if (screen == Screen::CopperRanking) {
            show(WorldCuList::create());
            eng::RefPtr<eng::Dictionary> list(testkit::parseObject(
                R"({"myRank": 2, "weekCopper": 900, "ranks": [{"nickname": "姜子牙", "level": 3, "head": 1, "weekCopper": 900}]})"));
            // The ranking is taken from its registry slot and not from create(), so the sample
            // list reaches it just when the screen has registered itself.
            if (WorldCuList* ranking = listener()->registry.worldCuList) ranking->copperRankAccepts(list.get());
            return;
        }
        if (!openHud()) return;
        gameConfigGlobal_dic.reset(eng::Dictionary::create());
        // The price of a name change is set to 100, as a string, and the player holds 500 gold, so
        // the renaming below is not stopped by its cost.
        gameConfigGlobal_dic->setString("100", "changeNameMoney");
        player()->gold = 500;
        UserInfoLayer* profile = UserInfoLayer::create();
        show(profile);
        profile->changeHeadCallback(nullptr);
        // The same pattern for each dialog: the profile's button opens it, dialogOn finds it, it
        // is filled in and confirmed. A dialog that did not open has its steps skipped and the
        // others still follow.
        if (ChangeHeadLayer* chooser = dialogOn<ChangeHeadLayer>(profile)) {
            // 102 is the card given at the top, so its head is one the player may choose; the
            // confirmation must follow the choice.
            chooser->clickingHeadButtonAfter(chooser->headButton(102));
            chooser->changeHeadCallback(nullptr);
        }
        profile->editNameCallback(nullptr);
        if (ChangeNameLayer* rename = dialogOn<ChangeNameLayer>(profile)) {
            rename->nameBox()->setText("子牙");
            rename->changeButtonCallback(nullptr);
        }
        profile->giftCallback(nullptr);
        if (GiftLayer* gift = dialogOn<GiftLayer>(profile)) {
            gift->codeBox()->setText("CODE");
            gift->sendGiftCode(nullptr);
        }
        profile->donateCallback(nullptr);
    }
};

// The events screen on a panel with a claim on its way (or, fresh, before its list), and the
// recharge-activity view on a page with a claim on its way.
class EventsHarness : public Harness<eventstest::EventsFixture> {
public:
    // The recharge view has its own scene and helper. The other rows share the events screen: it
    // is run as the scene, given the sample list, and then one panel is built by its callback and
    // a button on it pressed, so a claim is open when the fuzzed reply arrives.
    void open(Screen screen) {
        if (screen == Screen::RechargeView) {
            openView();
            return;
        }
        eng::Director::instance().replaceScene(ActivityLayer::scene());
        testkit::advanceFrames(1);
        const std::vector<ActivityLayer*> screens = testkit::findOfType<ActivityLayer>(testkit::runningScene());
        // Two rows carry activity!listActivities. For EventsList the screen is left here without a
        // list, so the fuzzed reply is the first it sees; for Events the list and the sign-in
        // panel stand already and the reply comes on top of them.
        if (screens.empty() || screen == Screen::EventsList) return;
        ActivityLayer* events = screens.front();
        events->requestActivityListCallBack(parsed(eventstest::kList));
        switch (screen) {
            case Screen::MonthCard:
                // The remaining days are set before the callback builds the panel, so that the
                // button pressed afterwards belongs to a running card.
                player()->ykRemainDays = 3;
                events->monthlyCardReceiveRewardCallBack(
                    parsed(R"({"res": 0, "curType": 1010, "activities": [{"id": 9001, "status": 0}]})"));
                press(events, 890);
                break;
            case Screen::Notices:
                // The award has been earned but not taken: finishTimes 2 equals needTimes 2 and
                // status is still 0. Its item number 1 is also the tag pressed below.
                events->rechargeNoticesCallBack(parsed(R"({"res": 0, "curType": 300, "activities": [{"id": 801,
                    "remainTime": 90, "limitAwardsArray": [{"item": 1, "needTimes": 2, "finishTimes": 2, "status": 0,
                    "award": {"item": 40, "awardId": 305, "num": 1}}]}]})"));
                press(events, 1);
                break;
            case Screen::Ranking:
                events->rechargeRankedCallBack(parsed(R"({"res": 0, "curType": 90, "remainDays90": 5000,
                    "awardCard90": 305, "rankers": [{"nickname": "甲", "gold": 9}], "myRank": {"rank": 3}})"));
                // panel() gives the general panel type, so the cast both reaches hideSwitch() and
                // checks that the ranking is the panel now standing.
                if (auto* ranking = dynamic_cast<RechargeRankPanel*>(events->panel())) ranking->hideSwitch()->activate();
                break;
            case Screen::GiftCode:
                events->createExchangeLayer();
                if (auto* gift = dynamic_cast<GiftCodePanel*>(events->panel())) {
                    gift->codeBox()->setText("VIP8");
                    gift->clickReceivingButtonAfter(nullptr);
                }
                break;
            // Stands for Screen::Events: the sign-in panel with its button 4012 pressed.
            default:
                events->dailyAttendanceCallBack(parsed(eventstest::signIn()));
                press(events, 4012);
                break;
        }
    }

private:
    // Returns a plain pointer that stays valid as long as the harness, because kept_ holds a
    // reference. The vector may grow and move its RefPtrs; the dictionaries themselves stay where
    // they are.
    eng::Dictionary* parsed(const std::string& text) {
        kept_.emplace_back(testkit::parseObject(text));
        return kept_.back().get();
    }
    // With no panel, or no button under that tag, nothing is pressed and the reply is delivered
    // all the same.
    static void press(ActivityLayer* events, int tag) {
        if (eng::MenuItem* button = events->panel() ? events->panel()->findButton(tag) : nullptr) button->activate();
    }
    void openView() {
        eng::Director::instance().replaceScene(ChargeActivityView::scene(parsed(R"({"rankActivities": [20, 21]})")));
        testkit::advanceFrames(1);
        const std::vector<ChargeActivityView*> views = testkit::findOfType<ChargeActivityView>(testkit::runningScene());
        if (views.empty()) return;
        // The 300 gold bought just meets the tier's param1 of 300, and its status is 0, so the
        // tier is at the very edge of being claimable when button 1002 is pressed.
        views.front()->getDate(parsed(R"({"res": 0, "goldBoughtPeriod": 300, "remainDays20": 9000, "activities": [
            {"id": 2, "status": 0, "param1": 300, "title": "x", "awards": [{"type": 10, "quantity": 5}]}]})"));
        if (eng::MenuItem* claim = views.front()->tierButton(1002)) claim->activate();
    }
    // Freed with the harness, which runOn destroys after stop(), so the sample replies outlast the
    // screens that were built from them.
    std::vector<eng::RefPtr<eng::Dictionary>> kept_;
};

// The reply handed to the listener as the HTTP client hands a finished transfer.
void deliver(const std::string& tag, const std::string& body) {
    // Does the bookkeeping of a send without sending: the request is stored and counted under its
    // tag before the callback runs, so the listener finds the finished transfer in its records
    // like one it sent itself. Success and status 200 lead it past the transport failures to the
    // body.
    MyListener* listener = MyListener::sharedListener();
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(serverUrl_str + tag);
    request->setTag(tag);
    listener->copyCommunicationDataStorage(request->getUrl(), tag, true, "");
    listener->requests().countSend(tag);
    // Created with new, so this function owns one reference and gives it up after the callback; a
    // handler that needs the response longer has to hold its own.
    eng::HttpResponse* response = new eng::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    // The body is copied by length, so zero bytes in the input arrive as they are and do not end
    // it.
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    listener->responseCallback(nullptr, response);
    response->release();
}

// H is the concrete harness, and that matters: open() and stop() are not virtual, so a pointer to
// a base would miss the stop() that BoardHarness adds. The order is fixed too: open a screen, drop
// its requests, set the codes, deliver, let time pass, tear down.
template <class H>
void runOn(const Row& row, const std::string& body) {
    auto harness = std::make_unique<H>();
    harness->start();
    harness->open(row.screen);
    // What the screen sent while opening is dropped unanswered: only the fuzzed reply arrives.
    eng::HttpClient::destroyInstance();
    // Set after open(), because opening a screen may write these globals itself. For the row
    // "board60" the reply then finds scene code 1 and treasure 60; for a row with -1, what the
    // screen left.
    if (row.sceneCode >= 0) currentScene_int = row.sceneCode;
    if (row.treasureInUse >= 0) useingPropId_int = row.treasureInUse;
    deliver(row.tag, body);
    // The clock runs while the screen still stands, so timers and closing boxes started by the
    // reply act on live nodes; torn down first, those steps would never be tried.
    eng::Director::instance().advance(2.5);
    harness->stop();
}

}  // namespace

// Takes one input from text to teardown. "upgrade card!updateCard", a line break and "{}" opens
// the upgrade screen in CardHarness and hands it "{}" under card!updateCard. Without a line break
// the whole input is the first line and the body is empty; an empty input is not turned away
// either, but picks its row by hash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    std::string head, body;
    fuzzkit::splitAtLine(data, size, head, body);
    const Row& row = pickRow(head);
    // The harness type is fixed at compile time, so the row's screen is turned into a template
    // argument here. Screens grouped under one case share a fixture and are told apart by that
    // harness's open().
    switch (row.screen) {
        case Screen::ItemBag:
        case Screen::QuickUse:
        case Screen::Board: runOn<BoardHarness>(row, body); break;
        case Screen::DeerMesa:
        case Screen::BlackMarket:
        case Screen::Divination:
        case Screen::GoddessTemple:
        case Screen::FanCentsCave: runOn<PlaceHarness>(row, body); break;
        case Screen::CardScreen:
        case Screen::Upgrade:
        case Screen::Summoning: runOn<CardHarness>(row, body); break;
        case Screen::CityIn:
        case Screen::ElementSetting: runOn<CityInHarness>(row, body); break;
        case Screen::Manor:
        case Screen::Alchemy: runOn<BuildingHarness>(row, body); break;
        case Screen::GuidedTask:
        case Screen::Achievements:
        case Screen::DailyTasks: runOn<TaskHarness>(row, body); break;
        case Screen::Friends:
        case Screen::Applications:
        case Screen::Mail:
        case Screen::RewardMail:
        case Screen::Composer: runOn<SocialHarness>(row, body); break;
        case Screen::Arena: runOn<ArenaHarness>(row, body); break;
        case Screen::Events:
        case Screen::EventsList:
        case Screen::MonthCard:
        case Screen::Notices:
        case Screen::Ranking:
        case Screen::GiftCode:
        case Screen::RechargeView: runOn<EventsHarness>(row, body); break;
        case Screen::Profile:
        case Screen::CopperRanking: runOn<ProfileHarness>(row, body); break;
        case Screen::RankRaces:
        case Screen::RankDetail:
        case Screen::Invasion: runOn<InvasionHarness>(row, body); break;
        // Takes the five specialty screens, Market to Palace. A new Screen value without a case of
        // its own would also land here, and TradeHarness would open the palace for it, so add the
        // case together with the value.
        default: runOn<TradeHarness>(row, body); break;
    }
    // Runs after runOn has destroyed the harness, so that objects let go during the teardown are
    // drained with this input and do not show up in the next one.
    fuzzkit::endIteration();
    return 0;
}
