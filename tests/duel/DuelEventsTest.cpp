// The round record's sections turned into playback steps over the duel model: what changes in
// the model and which codes the steps carry, without playing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/DuelRoundEvents.h"
#include "engine/base/Log.h"

namespace {

using Steps = std::vector<battle::PlaybackStep>;

// A test places cards, passes a record text to `build` and then looks at two results: the model,
// which has already changed when `build` returns, and the steps, which merely describe what to
// show.
class DuelEvents : public ::testing::Test {
protected:
    void SetUp() override {
        model.mySeat = 1;
        model.rivalSeat = 2;
        for (DuelSide* side : {&model.own, &model.rival}) side->blood = side->bloodShown = side->bloodMax = 1000;
        // The sink refers to this fixture, so `TearDown` must remove it before the fixture is
        // destroyed.
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { eng::setLogSink({}); }

    // Current, shown, base and starting values begin equal, so a later difference shows which of
    // them a record changed. Slots from 21 up are hand slots, lower ones are on the field. Use the
    // returned reference before adding another card to the same side.
    DuelCard& card(bool own, int typeId, int slot, int hp = 300, int attack = 100) {
        DuelSide& side = model.side(own);
        DuelCard c;
        c.typeId = typeId;
        c.slot = slot;
        c.hp = c.hpShown = c.baseHp = c.startHp = hp;
        c.attack = c.attackShown = c.baseAttack = c.startAttack = attack;
        c.element = 10;
        side.cards.push_back(c);
        side.put(typeId, slot >= 21 ? DuelZone::Hand : DuelZone::Field);
        return side.cards.back();
    }
    // Each call has its own events object, so steps do not carry over, but the model does: later
    // calls in a test start from what earlier ones left.
    Steps build(const std::string& text) {
        DuelRoundEvents events(model, 0);
        return events.build(duel::strtokBattleDetailToArray(text));
    }
    // The codes of each step, for comparing with a table.
    static std::vector<std::vector<int>> codes(const Steps& steps) {
        std::vector<std::vector<int>> all;
        for (const auto& step : steps) {
            std::vector<int> one;
            for (const auto& record : step) one.push_back(record.actionTag);
            all.push_back(one);
        }
        return all;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    DuelModel model;
    std::vector<std::string> logLines;
};

TEST_F(DuelEvents, AProjectileSkillHitsItsTargetAndShowsEachStep) {
    card(true, 101, 3);
    card(false, 205, 13, 300);
    // Four separators place the item in the fifth of seven sections. Before the "!" stand seat 1
    // and slot 3, which is card 101; after it the target 205, defence 0 and damage 120, so 300 -
    // 120 = 180.
    const Steps steps = build("####1,3,30,0,0,0,0!205,0,120,0,0##");
    EXPECT_EQ(model.rival.card(205)->hp, 180);
    EXPECT_EQ(model.rival.card(205)->baseHp, 180);
    EXPECT_EQ(codes(steps), (std::vector<std::vector<int>>{{101, 144, 192}, {108}, {133}, {102}}));
    EXPECT_EQ(steps[0][2].cardId2, 205);
    // Both sides may hold the same card id, so the record also carries an instance made from the
    // side and the id.
    EXPECT_EQ(steps[0][2].instance2, DuelRoundEvents::instanceOf(false, 205));
    EXPECT_EQ(steps[2][0].hpSub, 120);
    EXPECT_EQ(steps[0][1].nameStr, "battle/skillName/FeiJu.png");
}

TEST_F(DuelEvents, ProtectingDefencesShowTheirPictureAndKeepTheCardUnharmed) {
    // The defence number goes into the target's second field. Defence 2 has a picture and still
    // leaves the card dazed, while 1, 3 and 5 prevent that. Defence 0 expects no picture.
    struct Case {
        int defence;
        std::vector<int> defenceStep;
        bool dazed;
    } const cases[] = {{0, {}, true}, {1, {161, 143}, false}, {2, {158, 143}, true}, {3, {162, 143}, false}, {5, {2420}, false}};
    for (const Case& c : cases) {
        // A dazed card from the row before would spoil the next result, so the model starts again
        // and the seat and both cards are set anew.
        model = DuelModel();
        model.mySeat = 1;
        card(true, 101, 3);
        card(false, 205, 13);
        const Steps steps = build("####1,3,130,0,0,0,0!205," + std::to_string(c.defence) + ",0,0,0##");
        EXPECT_EQ(model.rival.card(205)->dazed, c.dazed) << c.defence;
        bool pictured = c.defenceStep.empty();
        // Compares a whole step, so the defence's codes must stand together and in this order,
        // with nothing else in the step.
        for (const auto& codesOfStep : codes(steps))
            if (!c.defenceStep.empty() && codesOfStep == c.defenceStep) pictured = true;
        EXPECT_TRUE(pictured) << c.defence;
    }
}

TEST_F(DuelEvents, ARevivalGoesToAFreeHandSlotOrToThePileWhenTheHandIsFull) {
    for (bool fullHand : {false, true}) {
        model = DuelModel();
        model.mySeat = 1;
        card(true, 101, 3);
        card(false, 205, 13);
        // Fills the rival's hand slots 31 to 35.
        if (fullHand)
            for (int i = 0; i < 5; ++i) card(false, 300 + i, 31 + i);
        // The damage of 300 takes all hit points, and the 2 after it asks for a return to the
        // hand. With the hand full, the card leaves its zone and the pile grows by one.
        build("######1,3,0,0!205,300,2,0");
        EXPECT_EQ(model.rival.zoneOf(205), fullHand ? DuelZone::None : DuelZone::Hand) << fullHand;
        EXPECT_EQ(model.rival.stack.size(), fullHand ? 1u : 0u);
        if (!fullHand) {
            EXPECT_EQ(model.rival.card(205)->slot, 31);
            EXPECT_EQ(model.rival.card(205)->hp, 300) << "back at its starting values";
        }
    }
}

TEST_F(DuelEvents, TwoCardsOfABoxDealingNothingDodgeTwice) {
    card(true, 101, 3);
    card(false, 205, 13);
    // The semicolon separates two items: card 101 strikes 205, then seat 2's card in slot 13
    // strikes 101. Both deal 0, and the first step brings both cards forward together.
    const Steps steps = build("######1,3,0,0!205,0,0,0;2,13,0,0!101,0,0,0");
    int dodges = 0;
    for (const auto& step : codes(steps))
        for (int code : step) dodges += code == 157;
    EXPECT_EQ(dodges, 2);
    EXPECT_EQ(codes(steps)[0], (std::vector<int>{111, 151, 112, 151}));
}

TEST_F(DuelEvents, AHitOnAHeroShakesItsHeadAndLowersItsBlood) {
    card(true, 101, 3);
    // A target id of 2 is the rival's seat, so the hit goes to the hero: 1000 - 250 = 750, which
    // is 75 percent.
    const Steps steps = build("######1,3,0,0!2,250,0,0");
    EXPECT_EQ(model.rival.blood, 750);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[1][0].cardTag, 70);
    EXPECT_EQ(steps[2][0].cardTag, 105);
    EXPECT_EQ(steps[2][0].hpValue, -250);
    EXPECT_EQ(steps[2][0].bloodStr, "750/1000");
    EXPECT_FLOAT_EQ(steps[2][0].toPercent, 75.0f);
    // Fewer than seven sections: no attack replay at all.
    model.rival.blood = 1000;
    // One separator fewer leaves six sections, with the attack in the last of them.
    EXPECT_TRUE(build("#####1,3,0,0!2,250,0,0").empty());
}

TEST_F(DuelEvents, TheOwnPlayersBoostTreasuresAddNoStep) {
    card(true, 101, 3);
    card(false, 205, 13);
    // The model is not reset between treasures, so the rival card's gains add up: seven of the ten
    // raise its hit points by 50, giving 650 at the end.
    for (int prop : {250, 270, 290, 310, 340, 390, 410, 430, 450, 470}) {
        EXPECT_TRUE(build("1," + std::to_string(prop) + "!101,50,0######").empty()) << prop;
        EXPECT_FALSE(build("2," + std::to_string(prop) + "!205,50,0######").empty()) << prop << " of the rival";
    }
    EXPECT_EQ(model.rival.card(205)->hp, 300 + 50 * 7) << "250, 270, 340, 390, 410 raise both, 430 and 450 hit points";
    // An attack treasure of the own player is replayed: the banner, then its effect.
    const Steps steps = build("1,300!205,40,1######");
    EXPECT_EQ(steps[0][0].cardTag, 121);
    EXPECT_EQ(steps[0][0].nameStr, "battle/skillName/prop1300.png");
    EXPECT_EQ(model.rival.zoneOf(205), DuelZone::Grave);
}

TEST_F(DuelEvents, TheFourHeavenlyKingsSendTheirTargetsByTheirDeathStates) {
    DuelCard& member = card(true, 101, 3);
    // The record's head is "1,60", a seat and a group instead of a slot, so a card of ours must
    // belong to that group.
    member.group = 60;
    card(false, 201, 12);
    card(false, 202, 13);
    card(false, 203, 14);
    // Each target loses 30 of 300, so none dies by its hit points. The last field sends them: 1 to
    // the grave, 2 to the hand, 3 to the pile.
    build("##1,60!201,30,1!202,30,2!203,30,3####");
    EXPECT_EQ(model.rival.zoneOf(201), DuelZone::Grave);
    EXPECT_EQ(model.rival.zoneOf(202), DuelZone::Hand);
    EXPECT_EQ(model.rival.card(202)->slot, 31) << "the first free slot";
    EXPECT_EQ(model.rival.zoneOf(203), DuelZone::None);
    EXPECT_EQ(model.rival.stack.size(), 1u);
    EXPECT_EQ(model.rival.card(201)->slot, 60);
}

TEST_F(DuelEvents, DeathSkillsReadTheirValuesAfterTheDeathState) {
    card(true, 101, 3);
    card(false, 205, 13);
    card(false, 206, 14);
    // SiShi: the dying card's hero-side opponent loses the value three fields after the state.
    build("######1,3,0,0!205,300,1,1,0,80");
    EXPECT_EQ(model.own.blood, 1000 - 80) << "the rival card dies and its death skill hits our hero";
    EXPECT_EQ(model.rival.zoneOf(205), DuelZone::Grave);
    // SiZhou on a short item: the target field past its end reads 0, logged, nothing halved.
    logLines.clear();
    build("######1,3,0,0!206,300,1,2");
    EXPECT_TRUE(logged("no card 0"));
    EXPECT_FALSE(model.own.card(101)->halved);
}

TEST_F(DuelEvents, TruncatedItemsOfEverySectionAreLoggedAndSkipped) {
    card(true, 101, 3);
    // All texts have the full seven sections, with a lone "1" moving from the first to the last,
    // so each section's reader meets an item that ends too early.
    const char* const truncated[] = {"1######", "#1#####", "##1####", "###1###", "####1##", "#####1#", "######1"};
    for (const char* text : truncated) {
        logLines.clear();
        const Steps steps = build(text);
        EXPECT_FALSE(logLines.empty()) << text;
        for (const auto& step : steps)
            for (const auto& record : step) EXPECT_GE(record.actionTag, 0) << text;
    }
}

TEST_F(DuelEvents, FindsACardOfTheOtherSideWhenThePreferredHasNone) {
    card(false, 205, 13);
    DuelRoundEvents events(model, 0);
    const DuelRoundEvents::Found found = events.getCardById(true, 205);
    // The first argument is a preference, not a filter; `own` in the result tells on which side
    // the card was really found.
    ASSERT_TRUE(found);
    EXPECT_FALSE(found.own);
    EXPECT_FALSE(events.getCardById(true, 999));
    // An id above 1000 names the field card at tag id - 1000.
    EXPECT_EQ(events.getCardById(true, 1013).card, found.card);
}

TEST_F(DuelEvents, BloodStaysWithinItsBoundsAndInstantStyleEndsAtZero) {
    DuelRoundEvents events(model, 0);
    events.bloodUpdate(true, 50);
    EXPECT_EQ(model.own.blood, 1000);
    // The limited gain still adds a step, with a value of 0.
    ASSERT_EQ(events.steps().size(), 1u);
    EXPECT_EQ(events.steps()[0][0].hpValue, 0) << "a gain is limited to the missing hit points";
    events.bloodUpdate(true, -5000);
    EXPECT_EQ(model.own.blood, 0);
    // Style 2 changes the blood without steps: 10 - 20 stops at 0 and marks the duel as ended.
    DuelRoundEvents instant(model, 2);
    model.rival.blood = 10;
    instant.bloodUpdate(false, -20);
    EXPECT_TRUE(instant.duelEnded());
    EXPECT_TRUE(instant.steps().empty());
}

}  // namespace
