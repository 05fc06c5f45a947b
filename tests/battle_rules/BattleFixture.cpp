/*
 * Builds the small world in which the rules' tests fight: a fixed set of card types, two equal
 * sides and a placement policy that needs no screen. Tests pass decks from deckOf to plainSetup,
 * give the battle the tables, and let playToEnd move it from phase to phase. The policy draws from
 * the battle's own generator and logs what it placed, so two battles can be compared by their
 * decisions.
 */
#include "BattleFixture.h"

#include <algorithm>

namespace battletest {

void FirstFitPolicy::plan(battle::Battle& fight, bool isUser) {
    fight.reseed();
    // A copy, so the shuffle leaves the side's own hand order alone and placing cards cannot
    // disturb the loop.
    std::vector<int> hand = fight.side(isUser).hand;
    // Walks down from the last card and swaps each with one at or before it; a hand of five makes
    // four rolls, with 5, 4, 3 and 2.
    for (std::size_t i = hand.size(); i > 1; --i)
        std::swap(hand[i - 1], hand[static_cast<std::size_t>(fight.roll(static_cast<int>(i)))]);
    std::vector<int> decision;
    for (int instance : hand) {
        const battle::BattleCard* card = fight.card(instance);
        if (card->cost > fight.side(isUser).mp) continue;
        for (int box = card->flying ? 1 : 2; box <= battle::Battle::kBoxes; ++box) {
            if (!fight.boxOpen(box) && box != 1) continue;
            if (box == 1 && !fight.boxOpen(1)) continue;
            if (fight.place(isUser, instance, box)) {
                decision.push_back(instance);
                decision.push_back(box);
                break;
            }
        }
    }
    // Logged even when nothing could be placed, so each plan has exactly one entry.
    decisions.push_back(decision);
}

battle::BattleTables plainTables() {
    battle::BattleTables tables;
    const int stats[][3] = {{101, 120, 300}, {102, 200, 250}, {103, 80, 500}, {104, 300, 150},
                            {105, 150, 400}, {106, 250, 200}, {107, 60, 700}, {108, 400, 100}};
    int star = 1;
    for (const auto& row : stats) {
        battle::CardRow card;
        card.id = row[0];
        card.name = "card";
        card.attack = row[1];
        card.hp = row[2];
        card.star = star;
        // Stars run 1 to 5 and start again: 101 has star 1 and element 20, 105 has star 5 and
        // element 10, 106 is back at star 1.
        card.element = 10 * (1 + star % 5);
        star = star % 5 + 1;
        tables.addCard(card);
    }
    battle::CardRow flyer;
    flyer.id = 109;
    flyer.attack = 90;
    flyer.hp = 200;
    flyer.star = 2;
    flyer.zeroSkill = 40;
    tables.addCard(flyer);
    // Integer growth, rounded down: attack 120 at level 3 gives 120 + 360 / 10 = 156, and level 0
    // leaves the base value.
    tables.setGrowth([](int base, int level, int) { return base + base * level / 10; },
                     [](int base, int level, int) { return base + base * level / 10; });
    return tables;
}

std::vector<battle::StackEntry> deckOf(std::initializer_list<int> baseIds, int level) {
    std::vector<battle::StackEntry> deck;
    for (int id : baseIds) deck.push_back({id, level, 0, 0});
    return deck;
}

battle::BattleSetup plainSetup(std::vector<battle::StackEntry> own, std::vector<battle::StackEntry> opponent) {
    battle::BattleSetup setup;
    setup.own.level = 10;
    setup.own.hpMax = 2000;
    setup.own.mpMax = 6;
    setup.own.deck = std::move(own);
    setup.opponent.level = 10;
    setup.opponent.hpMax = 2000;
    setup.opponent.mpMax = 6;
    setup.opponent.startHp = 2000;
    setup.opponent.deck = std::move(opponent);
    setup.sceneCode = 12;
    setup.seed = 42;
    return setup;
}

void playToEnd(battle::Battle& fight, FirstFitPolicy& policy, int maxSteps) {
    // Reaching maxSteps just returns without a failure, so the caller has to check over() itself.
    for (int step = 0; step < maxSteps && !fight.over(); ++step) {
        switch (fight.phase()) {
            case battle::Battle::Phase::Placing:
                policy.plan(fight, true);
                fight.fight();
                break;
            case battle::Battle::Phase::ReadyToFight: fight.fight(); break;
            case battle::Battle::Phase::Playback: fight.playbackDone(); break;
            case battle::Battle::Phase::Over: return;
        }
    }
}

}  // namespace battletest
