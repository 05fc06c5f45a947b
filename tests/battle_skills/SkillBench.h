#pragma once
// A small battle to show one skill, formation or counter at a time: card types made for the
// case, both sides' cards put straight into their boxes, the generator steered to the rolls a
// case needs, and the records a step queued.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Battle.h"
#include "BattleClock.h"
#include "SkillEngine.h"

namespace skilltest {

// A card type of a case: skills in the zero, five and ten slot (cards are made at level 10).
struct Type {
    int id = 0;
    int attack = 100;
    int hp = 500;
    int star = 1;
    int element = 10;
    int group = 0;
    int skills[3] = {0, 0, 0};
};
Type type(int id, int attack, int hp, int star = 1, int element = 10, int group = 0, int s0 = 0, int s1 = 0, int s2 = 0);

class SetClock : public battle::BattleClock {
public:
    long long nowMillis() override { return now; }
    long long now = 1;
};

class CollectingLog : public battle::RulesLog {
public:
    void line(const std::string& text) override { lines.push_back(text); }
    bool has(const std::string& text) const;
    int count(const std::string& text) const;
    std::vector<std::string> lines;
};

class SkillBench : public ::testing::Test {
protected:
    CollectingLog log;
    battle::SkillEngine engine{&log};
    SetClock clock;
    battle::BattleTables tables;
    std::unique_ptr<battle::Battle> fight;

    // A battle with these card types; each side's cards are made up front (level 10, the
    // given grade) and wait in the hand until put into a box.
    void begin(const std::vector<Type>& types, const std::vector<int>& own, const std::vector<int>& opp, int hierarchy = 0,
               int level = 10);
    // The first hand card of the type goes into the box (1-6) of its side; its instance.
    int put(bool isUser, int cardId, int box);
    // A hand card of the type; 0 when none.
    int inHand(bool isUser, int cardId) const;
    battle::BattleCard& at(bool isUser, int box);
    battle::BattleCard& cardOf(int instance) { return *fight->card(instance); }
    // Reseeds so that the next rolls the given test accepts come next.
    void steer(const std::function<bool(battle::Rand48&)>& accept);
    void release(int skillId, int kind, bool isUser, int box) { engine.cardSkill(*fight, skillId, kind, isUser, box); }
    // The steps queued since mark().
    void mark() { mark_ = fight->playback().size(); }
    std::vector<battle::PlaybackStep> queued() const;
    // The step codes queued since mark(), a step a string: "101,141,154".
    std::vector<std::string> codes() const;
    bool queuedName(const std::string& picture) const;

private:
    std::size_t mark_ = 0;
};

}  // namespace skilltest
