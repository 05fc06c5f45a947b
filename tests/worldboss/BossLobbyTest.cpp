// The world boss's lobby against the loopback server and the manual clock: the three states,
// both countdowns, the hit-point poll, the boss deck and the way into the fight.
#include <gtest/gtest.h>

#include "Cards/CardScrollLayer.h"
#include "Events/MeritoriousRank.h"
#include "Other/CardLayer.h"
#include "WorldBossFixture.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

using worldboss::WorldBossFixture;

namespace {
const char* const kRecord = "maou!gainMaou";
// Goes through the current info layer on each call, so infoLayer() must already be set; a missing
// node or one of another type gives null.
eng::ProgressTimer* bar(BeelzebubComes* lobby) {
    return dynamic_cast<eng::ProgressTimer*>(lobby->infoLayer()->getChildByTag(BeelzebubComes::kBloodBarTag));
}
}  // namespace

TEST_F(WorldBossFixture, TheFirstRecordWaitsForTheDeferredSetUpAndIsAskedOnce) {
    // Built by hand so that the state before the deferred set-up can be checked: the lobby is
    // registered but has asked for nothing.
    BeelzebubComes* lobby = BeelzebubComes::create();
    scene->addChild(lobby);
    EXPECT_EQ(listener()->registry.beelzebubComes, lobby);
    EXPECT_EQ(server.count(kRecord), 0u);
    listener()->removeMyUnusedTextures();
    ASSERT_TRUE(requested(kRecord, 1));
    listener()->removeMyUnusedTextures();  // a second set-up asks nothing more
    // The info layer appears only once the reply is handled, so by then a doubled request would
    // have shown in the count.
    ASSERT_TRUE(testkit::waitUntil([&] { return lobby->infoLayer() != nullptr; }));
    EXPECT_EQ(server.count(kRecord), 1u);
    // Back in the foreground the lobby asks again.
    listener()->links.beelzebubServerRequests = [](BeelzebubComes* l) { l->beelzebubServerRequests(); };
    // Reaches the lobby through the link set just above, which raises the count from 1 to 2.
    listener()->enterForegroundYanChi(0);
    EXPECT_TRUE(requested(kRecord, 2));
}

TEST_F(WorldBossFixture, APresentBossShowsItsTimeUnwrappedItsBarAndIsPolledEveryFiveSeconds) {
    BeelzebubComes* lobby = openLobby();
    eng::Node* info = lobby->infoLayer();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(textOf(info, BeelzebubComes::kLeaveLabelTag), "62:04");  // 62 min 5 s, lowered once at once
    EXPECT_EQ(textOf(info, BeelzebubComes::kBloodLabelTag), "62500/100000");
    // The bar shows the share left: 62500 of 100000 is 62.5, and after the poll 61000 of 100000 is
    // 61.
    EXPECT_FLOAT_EQ(bar(lobby)->getPercentage(), 62.5f);
    EXPECT_FALSE(testkit::findByFrameName(info, "battle/fireBg1.png").empty());
    EXPECT_FALSE(testkit::findByFrameName(info, "InterfaceUI/BeelzebubComesPic/mwyjl.png").empty());
    EXPECT_EQ(info->getChildByTag(BeelzebubComes::kDefeatMarkTag), nullptr);
    EXPECT_TRUE(says("火灵圣母"));
    EXPECT_TRUE(says("翻天印"));
    // The saved deck of the first record.
    EXPECT_EQ(lobby->deck(), (std::vector<int>{101, 204}));

    testkit::advanceSeconds(5.0);
    ASSERT_TRUE(requested("maou!gainRemainBlood", 1));
    // The clock is manual but the reply travels in real time, so it has to be waited for. The
    // layer is fetched anew each time rather than taken from info.
    ASSERT_TRUE(testkit::waitUntil([&] { return textOf(lobby->infoLayer(), BeelzebubComes::kBloodLabelTag) == "61000/100000"; }));
    EXPECT_FLOAT_EQ(bar(lobby)->getPercentage(), 61.0f);
    // Five seconds below 62:04: 3724 - 5 = 3719 s, which is 61 * 60 + 59. The poll reply leaves
    // the countdown alone.
    EXPECT_EQ(textOf(lobby->infoLayer(), BeelzebubComes::kLeaveLabelTag), "61:59");
}

TEST_F(WorldBossFixture, ABossStillToComeCountsDownFromTheAnnouncedSecondsPlusOneAndAsksAgain) {
    server.reply(kRecord, testkit::Reply::json(worldboss::fixture("maou-states/coming")));
    BeelzebubComes* lobby = openLobby();
    // Ten announced seconds plus one; after ten seconds one is left, and the record is asked for
    // again only when the eleventh has passed.
    EXPECT_EQ(textOf(lobby->infoLayer(), BeelzebubComes::kArrivalLabelTag), "00:00:11");
    EXPECT_FALSE(testkit::findByFrameName(lobby->infoLayer(), "InterfaceUI/BeelzebubComesPic/MWUnopenedBestmap.png").empty());
    testkit::advanceSeconds(10.0);
    EXPECT_EQ(textOf(lobby->infoLayer(), BeelzebubComes::kArrivalLabelTag), "00:00:01");
    EXPECT_EQ(server.count(kRecord), 1u);
    // The boss arrives: the new record has no arrival key, so no stale countdown stays.
    server.reply(kRecord, testkit::Reply::json(worldboss::fixture(kRecord)));
    testkit::advanceSeconds(1.0);
    ASSERT_TRUE(requested(kRecord, 2));
    // The layer can be absent while the new record is being shown, so it is awaited before its
    // labels are read.
    ASSERT_TRUE(testkit::waitUntil([&] { return lobby->infoLayer() != nullptr; }));
    EXPECT_EQ(lobby->arrivalSeconds(), 0);
    EXPECT_EQ(textOf(lobby->infoLayer(), BeelzebubComes::kLeaveLabelTag), "62:04");
    // A countdown left over from the first record would ask again within this time; the count must
    // stay at 2.
    testkit::advanceSeconds(30.0);
    EXPECT_EQ(server.count(kRecord), 2u);
    // The deck and the chooser were set up from the first record only.
    EXPECT_TRUE(lobby->deck().empty());
}

TEST_F(WorldBossFixture, AKilledBossShowsTheDefeatMarkAndIsNotPolled) {
    server.reply(kRecord, testkit::Reply::json(worldboss::fixture("maou-states/killed")));
    BeelzebubComes* lobby = openLobby();
    eng::Node* info = lobby->infoLayer();
    EXPECT_NE(info->getChildByTag(BeelzebubComes::kDefeatMarkTag), nullptr);
    // These nodes are hidden, not removed: each is still found by its tag, and only its visibility
    // changes.
    EXPECT_FALSE(bar(lobby)->isVisible());
    EXPECT_FALSE(info->getChildByTag(BeelzebubComes::kLeaveLabelTag)->isVisible());
    EXPECT_FALSE(info->getChildByTag(BeelzebubComes::kBaseMapTag)->isVisible());
    eng::Node* fightMenu = info->getChildByTag(BeelzebubComes::kFightMenuTag);
    ASSERT_NE(fightMenu, nullptr);
    // Asserted first, so that a missing button stops the test here instead of being dereferenced
    // on the next line.
    ASSERT_NE(fightMenu->getChildByTag(40), nullptr);
    EXPECT_FALSE(fightMenu->getChildByTag(40)->isVisible());
    // Two poll periods of five seconds, so a poll still running would show in the count.
    testkit::advanceSeconds(10.0);
    EXPECT_EQ(server.count("maou!gainRemainBlood"), 0u);
}

TEST_F(WorldBossFixture, AShortLeaveTimeAsksForANewRecordAtOnce) {
    // Only 1.5 s remain, and one second is taken off at once when the record is shown, so the time
    // runs out and a second request follows without the test moving the clock.
    server.reply(kRecord, testkit::Reply::json(R"({"maouAttr": 10, "maouLeaveRemainTime": 1500, "blood": 10, "remainBlood": 5})"));
    openLobby();
    EXPECT_TRUE(requested(kRecord, 2));
}

TEST_F(WorldBossFixture, TheBossDeckHoldsThreeCardsAndIsSavedInTheOrderOfChoice) {
    // This record brings no saved deck, so the choice starts from nothing.
    server.reply(kRecord, testkit::Reply::json(worldboss::fixture("maou-states/coming")));
    BeelzebubComes* lobby = openLobby();
    ASSERT_NE(lobby->chooser(), nullptr);
    // Closing with an empty deck sends nothing.
    lobby->selectorMarshallingCard(nullptr);
    lobby->closeScrollLayer(nullptr);
    testkit::advanceSeconds(0.5);
    EXPECT_EQ(server.count("gu!setMaouCards"), 0u);

    // The ids are deliberately unsorted, so a deck kept in numeric order would fail the check of
    // the body below.
    for (int id : {302, 101, 204}) lobby->groupAddCard(id, true);
    EXPECT_EQ(lobby->deckSize(), 3);
    lobby->closeScrollLayer(nullptr);
    ASSERT_TRUE(requested("gu!setMaouCards", 1));
    EXPECT_EQ(server.last("gu!setMaouCards").method, "POST");
    EXPECT_EQ(server.last("gu!setMaouCards").body, "maouCards=302,101,204");
    // Waits for the first save to be confirmed before the deck is changed again.
    ASSERT_TRUE(testkit::waitUntil([&] { return says("卡牌编组成功"); }));
    // Taking one back and choosing another keeps the order of choice.
    lobby->groupAddCard(101, false);
    // With 101 gone from the middle the deck is 302,204; the new card goes to the end, giving
    // 302,204,503.
    lobby->groupAddCard(503, true);
    lobby->closeScrollLayer(nullptr);
    ASSERT_TRUE(requested("gu!setMaouCards", 2));
    EXPECT_EQ(server.last("gu!setMaouCards").body, "maouCards=302,204,503");
}

TEST_F(WorldBossFixture, EnteringTheFightNeedsADeckAndHandsOverTheOwnedCards) {
    BeelzebubComes* lobby = openLobby();
    // The fight button carries the boss's scene code as its tag.
    eng::Node* menu = lobby->infoLayer()->getChildByTag(BeelzebubComes::kFightMenuTag);
    ASSERT_NE(menu, nullptr);
    eng::Node* fightButton = menu->getChildByTag(40);
    ASSERT_NE(fightButton, nullptr);
    // Empties the saved deck of 101 and 204, so that the first try at entering is refused with a
    // message.
    lobby->groupAddCard(101, false);
    lobby->groupAddCard(204, false);
    lobby->clickFightingMenuAfter(fightButton);
    EXPECT_TRUE(says("请在设置卡牌处编辑上阵卡牌后进入战斗。。。"));

    lobby->groupAddCard(404, true);  // not owned: left out without a word
    lobby->groupAddCard(204, true);
    // The deck now holds 404 and 204, but only the owned 204 becomes a face in the fight.
    lobby->clickFightingMenuAfter(fightButton);
    testkit::advanceSeconds(0.5);
    // Searched from the running scene and not from the lobby, so the fight is found wherever it
    // was added. The size is asserted before front() is used.
    auto devils = testkit::findOfType<BattleDevil>(testkit::runningScene());
    ASSERT_EQ(devils.size(), 1u);
    ASSERT_EQ(devils.front()->faces().size(), 1u);
    EXPECT_EQ(devils.front()->faces().front()->baseId, 204);
    EXPECT_EQ(devils.front()->faces().front()->hierarchy, 1);
}

TEST_F(WorldBossFixture, TheDamageRankingListsTheRowsWithTheKillingBlowMarked) {
    BeelzebubComes* lobby = openLobby();
    lobby->clickRankMenuAfter(nullptr);
    auto ranks = testkit::findOfType<MeritoriousRank>(lobby);
    ASSERT_EQ(ranks.size(), 1u);
    // The own rank comes with the reply, so it marks the moment the list is filled; the rows are
    // then read without a further wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return ranks.front()->ownRank() == 4; }));
    EXPECT_EQ(ranks.front()->ownDamage(), 5200);
    EXPECT_TRUE(says("伤害:30次    21000"));
    EXPECT_TRUE(says("太乙真人"));
    // Exactly one row carries the killing-blow mark, while the rankBZ1 picture appears three
    // times.
    EXPECT_EQ(testkit::findByFrameName(ranks.front(), "InterfaceUI/BeelzebubComesPic/zhyj.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(ranks.front(), "InterfaceUI/BeelzebubComesPic/rankBZ1.png").size(), 3u);
    // The trophy list opens within the ranking itself, so its picture is looked for under the same
    // node.
    ranks.front()->clickTrophyListAfter(nullptr);
    EXPECT_FALSE(testkit::findByFrameName(ranks.front(), "battle/devil/mwJLT.png").empty());
}
