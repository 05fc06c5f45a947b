// The route table mechanism on stand-in screens: tags to the slot that receives them,
// fallback chains, "also" steps, dropped replies, keyed choices and the slot hand-over rule.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Frame/KeyedSteps.h"
#include "Frame/ReplyRouter.h"
#include "Frame/ScreenRegistry.h"

using eng::Dictionary;

namespace {

// Stand-in screens: each handler writes its name and the reply's "n" into the shared journal.
struct Journal {
    // Lines stand in the order the handlers ran, so comparing the whole vector checks the order of
    // delivery as well as who received the reply.
    std::vector<std::string> lines;
};

// Keeps a reference to the journal, so the journal has to outlive the screen; the fixture declares
// it first for that reason.
class FakeScreen : public eng::Object {
public:
    explicit FakeScreen(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void onReply(Dictionary* reply) {
        // A null reply is written as "none", so a handler called without a reply still leaves a
        // trace. The number set by replyNumbered(1) reads back as the text "1", which gives
        // "shop:1".
        journal_.lines.push_back(name_ + ":" + (reply ? reply->stringForKey("n") : std::string("none")));
    }
    void onOther(Dictionary*) { journal_.lines.push_back(name_ + ":other"); }
    void refresh() { journal_.lines.push_back(name_ + ":refresh"); }

private:
    Journal& journal_;
    std::string name_;
};
// Separate types let each slot and handler have its own name, such as Inn::onReply. The inherited
// constructors stay public even though the using line sits in a private section, because they keep
// the access they have in the base.
class Shop : public FakeScreen { using FakeScreen::FakeScreen; };
class Inn : public FakeScreen { using FakeScreen::FakeScreen; };
class Monster : public FakeScreen { using FakeScreen::FakeScreen; };

// A null pointer means the screen is closed. Tests change these after the rows are built, and the
// router must follow the change.
struct Slots {
    Shop* shop = nullptr;
    Inn* inn = nullptr;
    Monster* monster = nullptr;
};

// The caller does not release the reply; TearDown drains the autorelease pool after the test.
Dictionary* replyNumbered(int n) {
    Dictionary* reply = Dictionary::create();
    reply->setDouble(n, "n");
    return reply;
}

class ReplyRouterTest : public ::testing::Test {
protected:
    // The rows are built while the slots are still null, so a step has to look its slot up when a
    // reply is routed, not when the row is added.
    ReplyRouterTest() {
        // Read like the game's table: chains in order, an "also" row, an ignored row.
        router.add({"mall!buy"}, {VIA(slots.shop, Shop::onReply), VIA(slots.inn, Inn::onReply),
                                  VIA(slots.monster, Monster::onReply)});
        // Two tags share one row with a single step, so an open shop makes no difference to them.
        router.add({"city!betSG", "city!betYSG"}, {VIA(slots.inn, Inn::onReply)});
        // The chain is empty and both steps are "also" steps: with shop and inn open the journal
        // gets "shop:1" and then "inn:1", where a chain would stop at the shop.
        router.add({"activity!joinActivity"}, {}, {VIA(slots.shop, Shop::onReply), VIA(slots.inn, Inn::onReply)});
        router.add({"special!discardSpecial"}, {VIA(slots.shop, Shop::onReply), VIA(slots.inn, Inn::onReply)},
                   {VIA(slots.monster, Monster::refresh)});
        router.addIgnored({"card!setDefaultDeck"});
        router.add({"mall!buy"}, {VIA(slots.monster, Monster::onOther)});  // a later duplicate never decides
    }
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }

    // Members are destroyed in reverse order, so the router and its steps go before the slots and
    // screens they reach, and the journal goes last.
    Journal journal;
    Shop shop{journal, "shop"};
    Inn inn{journal, "inn"};
    Monster monster{journal, "monster"};
    Slots slots;
    ReplyRouter router;
};

TEST_F(ReplyRouterTest, TagsReachTheFirstRegisteredSlotOfTheirRow) {
    // The three flags say which screens are open, and the last column gives the expected journal
    // in order; an empty list means the reply was dropped.
    const struct {
        const char* tag;
        bool shop, inn, monster;
        std::vector<std::string> journal;
    } cases[] = {
        {"mall!buy", true, true, true, {"shop:1"}},
        {"mall!buy", false, true, true, {"inn:1"}},
        {"mall!buy", false, false, true, {"monster:1"}},
        {"mall!buy", false, false, false, {}},
        {"city!betSG", true, true, false, {"inn:1"}},
        {"city!betYSG", false, true, false, {"inn:1"}},
        {"activity!joinActivity", true, true, false, {"shop:1", "inn:1"}},
        {"activity!joinActivity", false, true, false, {"inn:1"}},
        {"special!discardSpecial", false, true, true, {"inn:1", "monster:refresh"}},
        {"special!discardSpecial", false, false, true, {"monster:refresh"}},
        {"card!setDefaultDeck", true, true, true, {}},
        {"no!suchTag", true, true, true, {}},
    };
    for (const auto& c : cases) {
        // The screens share one journal across the cases, so lines left from the case before would
        // fail this one.
        journal.lines.clear();
        slots.shop = c.shop ? &shop : nullptr;
        slots.inn = c.inn ? &inn : nullptr;
        slots.monster = c.monster ? &monster : nullptr;
        router.route(c.tag, replyNumbered(1));
        EXPECT_EQ(journal.lines, c.journal) << c.tag << " shop " << c.shop << " inn " << c.inn;
    }
}

TEST_F(ReplyRouterTest, TheRouterAnswersWhichHandlersGotTheReply) {
    slots.inn = &inn;
    slots.monster = &monster;
    // The shop is closed, so the chain falls to the inn; the monster's "also" step follows. The
    // returned names keep that order.
    EXPECT_EQ(router.route("special!discardSpecial", replyNumbered(2)),
              (std::vector<std::string>{"Inn::onReply", "Monster::refresh"}));
    EXPECT_TRUE(router.route("no!suchTag", replyNumbered(2)).empty());
    // An ignored tag and an unknown tag both deliver nothing; hasRow is what tells them apart.
    EXPECT_TRUE(router.hasRow("card!setDefaultDeck"));
    EXPECT_FALSE(router.hasRow("no!suchTag"));
}

TEST_F(ReplyRouterTest, AReplyForAScreenThatHasGoneIsDropped) {
    slots.shop = &shop;
    router.route("mall!buy", replyNumbered(1));
    slots.shop = nullptr;  // the shop closed before the second reply came
    router.route("mall!buy", replyNumbered(2));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"shop:1"}));
}

TEST_F(ReplyRouterTest, CustomRowsChooseByTheirOwnRules) {
    slots.shop = &shop;
    // The function both delivers the reply and returns the name of the handler it used, which
    // route then reports. An empty string stands for no delivery.
    router.addCustom({"zxz!gainNewZXZ"}, [this](Dictionary* reply) -> std::string {
        if (!slots.shop) return {};
        if (reply->hasKey("returnDices")) {
            slots.shop->onOther(reply);
            return "Shop::onOther";
        }
        slots.shop->onReply(reply);
        return "Shop::onReply";
    });
    Dictionary* dices = replyNumbered(3);
    // The presence of the key decides, not its value, so 2 has no special meaning here.
    dices->setDouble(2, "returnDices");
    EXPECT_EQ(router.route("zxz!gainNewZXZ", dices), std::vector<std::string>{"Shop::onOther"});
    EXPECT_EQ(router.route("zxz!gainNewZXZ", replyNumbered(4)), std::vector<std::string>{"Shop::onReply"});
}

// The treasure-use rule on stand-ins: scene codes guard steps tried in order, the last step
// applies in any scene, and the map's step chooses again by the treasure in use.
TEST_F(ReplyRouterTest, KeyedStepsFollowTheirOrderAndFallBackToTheDefault) {
    // The map step captures this by reference and reads it at delivery, so a later assignment
    // changes the choice without rebuilding the steps.
    int propInUse = 0;
    KeyedSteps byProp;
    byProp.add({60, 110}, VIA(slots.inn, Inn::onOther)).otherwise(VIA(slots.inn, Inn::onReply));
    KeyedSteps byScene;
    // Two steps under key 2 form a chain: the shop first, the monster when the shop is closed. The
    // map step is written out by hand with its name, its test for an open screen and its action.
    byScene.add({2}, VIA(slots.shop, Shop::onReply))
        .add({2}, VIA(slots.monster, Monster::onOther))
        .add({1}, RouteStep{"Inn by treasure", [this] { return slots.inn != nullptr; },
                            [&](Dictionary* reply) { byProp.deliver(propInUse, reply); }})
        .add({KeyedSteps::kAnyKey}, VIA(slots.monster, Monster::onReply));

    slots.shop = &shop;
    slots.monster = &monster;
    EXPECT_EQ(byScene.deliver(2, replyNumbered(1)), "Shop::onReply");
    slots.shop = nullptr;
    EXPECT_EQ(byScene.deliver(2, replyNumbered(1)), "Monster::onOther");
    // No step is listed for 5, so the step under kAnyKey takes the reply.
    EXPECT_EQ(byScene.deliver(5, replyNumbered(1)), "Monster::onReply");
    EXPECT_EQ(byScene.deliver(1, replyNumbered(1)), "Monster::onReply") << "map step needs its screen";

    slots.inn = &inn;
    journal.lines.clear();
    // 60 is in the inner list and reaches onOther; 70 is not, so otherwise() sends reply 8 to
    // onReply.
    propInUse = 60;
    byScene.deliver(1, replyNumbered(7));
    propInUse = 70;
    byScene.deliver(1, replyNumbered(8));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"inn:other", "inn:8"}));

    slots.monster = nullptr;
    // With the monster closed even the kAnyKey step cannot deliver, and the result is an empty
    // name.
    EXPECT_EQ(byScene.deliver(9, replyNumbered(1)), "");
}

TEST(ScreenRegistryTest, ADestructorClearsOnlyItsOwnSlot) {
    ScreenRegistry registry;
    // The addresses are just two different values to compare; nothing may dereference them.
    auto* first = reinterpret_cast<ShopLayer*>(0x1000);
    auto* second = reinterpret_cast<ShopLayer*>(0x2000);
    registry.shopLayer = second;  // a new shop took the slot during the cross-fade
    // The slot no longer holds first, so leaving must not touch it; clearing it here would lose
    // the screen that took over.
    ScreenRegistry::leave(registry.shopLayer, first);
    EXPECT_EQ(registry.shopLayer, second);
    ScreenRegistry::leave(registry.shopLayer, second);
    EXPECT_EQ(registry.shopLayer, nullptr);
}

}  // namespace
