// The battle set-up read from the pending battle's dictionary, the player and the tables.
#include <gtest/gtest.h>

#include "Battle/BattleSetupReader.h"
#include "Battle/BattleTableReader.h"
#include "Frame/RuleFormulas.h"
#include "support/GameStateFixture.h"

namespace {

// Card 101 names skill 190, which SetUp puts in the skill table, while card 102 names skill 40,
// which gets no row there. One lookup therefore succeeds and the other fails.
const char* const kCards = R"([
  {"id": "101", "name": "青龙", "attack": "100", "hp": "300", "star": "2", "type": "10", "group": "1",
   "zero_skill": "0", "five_skill": "190", "ten_skill": "0"},
  {"id": "102", "name": "白虎", "attack": "200", "hp": "200", "star": "3", "type": "20", "group": "2",
   "zero_skill": "40", "five_skill": "0", "ten_skill": "0"}
])";

// SetUp fills the global tables first and only then builds the typed ones from them, because
// fromLoadedTables takes its input from those globals. Each test may then adjust the player and
// passes its own JSON through read().
class BattleSetupReading : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        cardGlobal_array = testkit::parseArray(kCards);
        skillGlobal_array = testkit::parseArray(R"([{"id": "190", "name": "钻地", "value": "5"}])");
        tables = BattleTableReader::fromLoadedTables();
        UserInfo* me = player();
        me->level = 12;
        // The order and the duplicate matter: 102 is owned first but stands last in the deck, and
        // 101 is owned at level 7 and again at level 1. This tells deck order from owned order,
        // and the first copy from a later one.
        me->cards = testkit::parseArray(R"([{"baseId": 102, "level": 3, "hierarchy": 1},
                                             {"baseId": 101, "level": 7, "hierarchy": 0},
                                             {"baseId": 101, "level": 1, "hierarchy": 0}])");
        me->decks = testkit::parseArray("[[101, 999, 102], [], [], [], []]");
        me->defaultDeck = 1;
    }
    void TearDown() override {
        // The global outlives the test object, so its skill row could otherwise reach the next
        // test.
        skillGlobal_array.reset();
        GameStateFixture::TearDown();
    }
    // The local reference keeps the dictionary alive during the read. The set-up is returned by
    // value and used after that reference is gone.
    battle::BattleSetup read(const char* json, int sceneCode = 12) {
        eng::RefPtr<eng::Dictionary> setup(testkit::parseObject(json));
        BattleSetupReader::Context context;
        context.sceneCode = sceneCode;
        return BattleSetupReader::read(setup.get(), *player(), tables, context);
    }
    battle::BattleTables tables;
};

}  // namespace

TEST_F(BattleSetupReading, TablesComeInTyped) {
    const battle::CardRow* row = tables.card(101);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "青龙");
    EXPECT_EQ(row->fiveSkill, 190);
    // The kind is the skill row's value, 5, not its id.
    EXPECT_EQ(tables.skillKind(190), 5);
    EXPECT_EQ(tables.skillKind(40), battle::BattleTables::kNoKind);
    EXPECT_EQ(tables.attackAt(100, 10, 0), backCardAtt(100, 10, 0));
}

TEST_F(BattleSetupReading, HeroesAndDecks) {
    const battle::BattleSetup setup =
        read(R"({"level": 5, "type": 40, "cards": [{"baseId": 102, "level": 2}, {"baseId": 777, "level": 1},
                 {"baseId": 101, "level": 4, "hierarchy": 2}]})");
    EXPECT_EQ(setup.own.level, 12);
    EXPECT_EQ(setup.own.hpMax, backBlood(12));
    EXPECT_EQ(setup.own.mpMax, backPower(12));
    EXPECT_EQ(setup.opponent.hpMax, backBlood(5));
    EXPECT_EQ(setup.opponent.startHp, backBlood(5));
    EXPECT_EQ(setup.backgroundType, 40);
    // The own stack: the first owned card of every deck id; ids not owned are left out.
    ASSERT_EQ(setup.own.deck.size(), 2u);
    // Deck 101, 999, 102 shrinks to two entries, so index 1 is card 102 with its hierarchy 1.
    EXPECT_EQ(setup.own.deck[0].baseId, 101);
    EXPECT_EQ(setup.own.deck[0].level, 7);
    EXPECT_EQ(setup.own.deck[1].hierarchy, 1);
    // An opponent card type not in the table is skipped; a missing grade is 0.
    ASSERT_EQ(setup.opponent.deck.size(), 2u);
    // With 777 dropped, index 1 is the third JSON card, 101.
    EXPECT_EQ(setup.opponent.deck[0].hierarchy, 0);
    EXPECT_EQ(setup.opponent.deck[1].hierarchy, 2);
    // Head and name default to the first card's.
    EXPECT_EQ(setup.opponent.head, 102);
    EXPECT_EQ(setup.opponent.name, "白虎");
    EXPECT_EQ(setup.mode, 0);
}

// Without a key the opponent starts at the full HP for its level. A remnantHp of 0 still counts as
// given, remnantHp wins over remainBlood (40, not 50), and in scene 14 blood wins over remnantHp.
TEST_F(BattleSetupReading, OpponentStartHpByKeyAndScene) {
    const struct {
        const char* json;
        int scene;
        int hp;
    } cases[] = {
        {R"({"level": 5, "cards": []})", 12, backBlood(5)},
        {R"({"level": 5, "cards": [], "remnantHp": 0})", 12, 0},
        {R"({"level": 5, "cards": [], "remainBlood": 50})", 7, 50},
        {R"({"level": 5, "cards": [], "remnantHp": 40, "remainBlood": 50})", 7, 40},
        {R"({"level": 5, "cards": [], "remnantHp": 40, "blood": 9000})", 14, 9000},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.json, c.scene).opponent.startHp, c.hp) << c.json;
}

TEST_F(BattleSetupReading, ContextFromTheScene) {
    const battle::BattleSetup arena =
        read(R"({"level": 5, "type": 70, "id": 321, "head": 7, "nickname": "对手", "cards": []})", 13);
    EXPECT_EQ(arena.mode, 1);
    EXPECT_EQ(arena.opponentId, 321);
    EXPECT_EQ(arena.opponent.head, 7);
    EXPECT_EQ(arena.opponent.name, "对手");
    EXPECT_EQ(arena.backgroundType, 70);
    // Type 80 falls back to background 30, just as a missing type does, whereas 40 and 70 are
    // kept.
    EXPECT_EQ(read(R"({"level": 5, "type": 80, "cards": []})").backgroundType, 30);
    EXPECT_EQ(read(R"({"level": 5, "cards": []})").backgroundType, 30);
    EXPECT_EQ(read(R"({"level": 5, "randomGoal": 3, "cards": []})").randomGoal, 3);
}

// Deck numbers count from 1, so 0, 6 and -1 select no list and must give an empty stack.
TEST_F(BattleSetupReading, ACurrentDeckOutsideTheFiveIsEmpty) {
    for (int deck : {0, 6, -1}) {
        player()->defaultDeck = deck;
        EXPECT_TRUE(read(R"({"level": 5, "cards": []})").own.deck.empty()) << deck;
    }
    // Deck 2 is in range, but its list is empty.
    player()->defaultDeck = 2;
    EXPECT_TRUE(read(R"({"level": 5, "cards": []})").own.deck.empty());
}
