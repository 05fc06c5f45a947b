/*
 * Builds a small battle around made-up card types and lets a test put cards into boxes, steer the
 * random rolls and read the queued steps. begin comes first, since the other helpers work on the
 * battle it creates; put then takes cards from the hands it filled. steer finds a seed on a
 * separate generator and hands it to the battle through the clock. The reading helpers look only
 * at the playback added since the last mark.
 */
#include "SkillBench.h"

#include <algorithm>

#include "SkillRule.h"

namespace skilltest {

Type type(int id, int attack, int hp, int star, int element, int group, int s0, int s1, int s2) {
    Type made;
    made.id = id;
    made.attack = attack;
    made.hp = hp;
    made.star = star;
    made.element = element;
    made.group = group;
    made.skills[0] = s0;
    made.skills[1] = s1;
    made.skills[2] = s2;
    return made;
}

bool CollectingLog::has(const std::string& text) const { return count(text) > 0; }

// Counts lines equal to the whole text; a line that merely contains it does not count.
int CollectingLog::count(const std::string& text) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Sets up tables, decks and battle, then draws both decks into the hands. The grade and level
// apply to the cards of both sides. The types are added to whatever the tables already hold, so a
// test that calls this twice empties them first.
void SkillBench::begin(const std::vector<Type>& types, const std::vector<int>& own, const std::vector<int>& opp,
                       int hierarchy, int level) {
    for (const Type& t : types)
        tables.addCard({t.id, "card", t.attack, t.hp, t.star, t.element, t.group, t.skills[0], t.skills[1], t.skills[2]});
    for (const battle::SkillRule& rule : battle::skillRules()) tables.addSkill({rule.id, rule.name, rule.chain});
    tables.addSkill({40, "flying", 99});
    tables.addSkill({460, "GangYi", 99});
    battle::BattleSetup setup;
    setup.own.level = setup.opponent.level = 20;
    setup.own.hpMax = setup.opponent.hpMax = setup.opponent.startHp = 5000;
    setup.own.mpMax = setup.opponent.mpMax = 30;
    for (int id : own) setup.own.deck.push_back({id, level, hierarchy, 0});
    for (int id : opp) setup.opponent.deck.push_back({id, level, hierarchy, 0});
    setup.sceneCode = 12;
    fight = std::make_unique<battle::Battle>(setup, tables, clock);
    fight->setSkillHook(&engine);
    // Every card is drawn up front: the hands hold whole decks, as a holding place only.
    std::vector<int> held[2];
    // One start need not empty a stack, so it is repeated until both are empty. After each one the
    // drawn cards are set aside and the hand cleared; held is indexed by the side, 1 for the user
    // and 0 for the other.
    while (!fight->side(true).stack.empty() || !fight->side(false).stack.empty()) {
        fight->start();
        for (bool isUser : {true, false}) {
            std::vector<int>& hand = fight->side(isUser).hand;
            held[isUser].insert(held[isUser].end(), hand.begin(), hand.end());
            hand.clear();
        }
    }
    for (bool isUser : {true, false}) fight->side(isUser).hand = held[isUser];
}

int SkillBench::inHand(bool isUser, int cardId) const {
    for (int id : fight->side(isUser).hand)
        if (fight->card(id)->cardId == cardId) return id;
    return 0;
}

int SkillBench::put(bool isUser, int cardId, int box) {
    const int id = inHand(isUser, cardId);
    EXPECT_NE(id, 0) << "no card " << cardId << " in the hand";
    // Boxes are 1 to 6 for either side here, while the battle numbers the other side's 11 to 16:
    // box 3 becomes 13.
    fight->sentToBattle(id, isUser ? box : box + 10, isUser);
    return id;
}

battle::BattleCard& SkillBench::at(bool isUser, int box) {
    battle::BattleCard* card = fight->cardInBox(isUser, box);
    EXPECT_NE(card, nullptr) << "no card in box " << box;
    return *card;
}

// Tries the seeds from 1 upward, each on a fresh generator, and takes the first that passes, so a
// case gets the same rolls on every run. The test must draw with the same spans and in the same
// order as the skill will.
void SkillBench::steer(const std::function<bool(battle::Rand48&)>& accept) {
    for (long long time = 1; time < 2'000'000; ++time) {
        battle::Rand48 probe;
        probe.seed(static_cast<long>(time));
        if (accept(probe)) {
            // The clock is set before the reseed because the battle takes its seed from it.
            clock.now = time;
            fight->reseed();
            return;
        }
    }
    FAIL() << "no seed gives the rolls asked for";
}

std::vector<battle::PlaybackStep> SkillBench::queued() const {
    const auto& all = fight->playback();
    // A mark may come from an earlier, longer battle; the limit then gives an empty list instead
    // of a start beyond the end.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, all.size())), all.end()};
}

std::vector<std::string> SkillBench::codes() const {
    std::vector<std::string> list;
    for (const battle::PlaybackStep& step : queued()) {
        std::string text;
        for (const battle::PlaybackRecord& record : step) text += (text.empty() ? "" : ",") + std::to_string(record.actionTag);
        list.push_back(text);
    }
    return list;
}

bool SkillBench::queuedName(const std::string& picture) const {
    for (const battle::PlaybackStep& step : queued())
        for (const battle::PlaybackRecord& record : step)
            if (record.nameStr == "battle/skillName/" + picture + ".png") return true;
    return false;
}

}  // namespace skilltest
