// A round replayed on the duel screen on the manual clock: the placements, then the steps one
// after another, the round's end or the duel's, and the clean-up.
#include "DuelFixture.h"

#include "Battle/DuelPlayback.h"
#include "Other/BattleCardLayer.h"
#include "Battle/SmallPropIcon.h"
#include "Other/GainBoxLayer.h"

namespace {

using duel_test::kRoom;

// "cards" lists the rival's draw pile, and "embattle" deals 101 and 102 to each hand, our part
// before the "!". Both heroes start at 1000, so the blood figures below are plain subtractions.
const char* const kOpening = R"({"roomId": 42, "round": "0", "level": "20", "totalBlood1": "1000", "totalBlood2": "1000",
  "magic": "10", "time": "15", "cards": "101,1,0!102,1,0!103,1,0!104,1,0!105,1,0",
  "embattle": "101,102!101,102"})";

// Rounds go in through getBattleDateFromServer as JSON, and the installed replay turns them into
// steps that move only when a test advances the clock. isPlaying is the sign to watch: it is set
// once a round is taken and falls when its steps have run and the round has ended.
class DuelReplay : public duel_test::DuelTest {
protected:
    PVPBattleLayer* openDuel() {
        peer->addRoom(kRoom, "game10", 1);
        return open(kOpening);
    }
    void round(PVPBattleLayer* duel, const std::string& json) { duel->getBattleDateFromServer(testkit::parseObject(json)); }
    std::size_t popups() const { return testkit::findOfType<GainBoxLayer>(testkit::runningScene()).size(); }
    // The cards placed and sent, then the round that fights them.
    void placeBoth(PVPBattleLayer* duel) {
        // Both cards stand on box 3, which the steps call 3 for our side and 13 for the rival's.
        // The "handleCard" of the rounds below names the same placements, so no card is taken back
        // before the steps play.
        ASSERT_TRUE(duel->placeCard(true, 101, 3));
        ASSERT_TRUE(duel->placeCard(false, 101, 3));
        duel->packageEmbattleDateToServer();
    }
};

TEST_F(DuelReplay, ARoundsStepsPlayToItsEndAtTheDuelsSpeed) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    placeBoth(duel);
    // Our card hits the rival hero for 250, theirs hits ours for 100.
    round(duel, R"({"round": "1", "time": "15", "battle": "######1,3,0,0!2,250,0,0;2,13,0,0!1,100,0,0", "embattle": "103!103",
        "handleCard": "@101,3#@101,3"})");
    EXPECT_TRUE(duel->isPlaying);
    EXPECT_EQ(duel->model().rival.blood, 1000) << "the placements play first";
    advance(1.0f);
    EXPECT_TRUE(duel->isPlaying);
    EXPECT_EQ(duel->model().rival.blood, 750) << "the model changed as the steps were built";
    EXPECT_EQ(duel->model().rival.bloodShown, 1000) << "the shown values wait for the steps";
    EXPECT_TRUE(shown("1/30"));
    // At most 40 half seconds: a replay that stalls fails the next expectation after 20 s of
    // manual time instead of hanging the test.
    for (int i = 0; i < 40 && duel->isPlaying; ++i) advance(0.5f);
    EXPECT_FALSE(duel->isPlaying);
    EXPECT_TRUE(shown("2/30"));
    EXPECT_EQ(duel->model().rival.bloodShown, 750);
    EXPECT_EQ(duel->model().own.bloodShown, 900);
    EXPECT_EQ(duel->model().own.zoneOf(103), DuelZone::Hand) << "the next round's cards were dealt";
    // No effect or number node of the round is left on the field or on a card.
    for (eng::Node* node : testkit::allNodes(duel->battleField())) {
        // Only direct children of the field or of a card are checked. Tags 131 to 150 must be gone
        // from both places, tags 500 to 519 from the cards only: a node tagged 505 passes on the
        // field and fails on a card.
        if (node == duel->battleField()) continue;
        const int tag = node->getTag();
        const bool onCard = dynamic_cast<BattleCardLayer*>(node->getParent()) != nullptr;
        if (onCard || node->getParent() == duel->battleField()) {
            EXPECT_FALSE(tag >= 131 && tag < 131 + 20) << "tag " << tag;
            EXPECT_FALSE(tag >= 500 && tag < 520 && onCard) << "tag " << tag;
        }
    }
}

// A step with nothing to act on still has to hand over to the next one, or isPlaying would stay
// set and the label would never reach 2/30.
TEST_F(DuelReplay, AStepNamingAMissingCardDoesNotStall) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    placeBoth(duel);
    // A skill cast from the empty box 5, a treasure of the rival on a card that is nowhere.
    round(duel, R"({"round": "1", "time": "15", "battle": "2,300!999,40,0###1,5,30,0,0,0,0!777,0,50,0,0##", "embattle": "",
        "handleCard": "@101,3#@101,3"})");
    for (int i = 0; i < 40 && duel->isPlaying; ++i) advance(0.5f);
    EXPECT_FALSE(duel->isPlaying);
    EXPECT_TRUE(shown("2/30"));
    EXPECT_TRUE(logged("no card in box 5"));
}

// The first hit takes 5000 from 1000, which shows as 0 and not as -4000. A further hit for 10 is
// queued behind it, and the last 10 s of clock give any leftover step its chance to open a second
// result.
TEST_F(DuelReplay, AHeroAtZeroStopsTheStepsAndOpensTheResultOnce) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    placeBoth(duel);
    round(duel, R"({"round": "1", "time": "15", "battle": "######1,3,0,0!2,5000,0,0@1,3,0,0!2,10,0,0", "embattle": "103!103",
        "handleCard": "@101,3#@101,3", "battleOver": {"winner": 1, "addedGold": 40}})");
    for (int i = 0; i < 40 && popups() == 0; ++i) advance(0.5f);
    EXPECT_EQ(popups(), 1u);
    EXPECT_EQ(duel->model().rival.bloodShown, 0);
    EXPECT_FALSE(shown("2/30")) << "the round did not end: the duel did";
    advance(10.0f);
    EXPECT_EQ(popups(), 1u);
}

TEST_F(DuelReplay, ARivalsTreasureLeavesItsIconOnTheCard) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    placeBoth(duel);
    round(duel, R"({"round": "1", "time": "15", "battle": "2,250!101,50,0######", "embattle": "",
        "handleCard": "@101,3#@101,3"})");
    for (int i = 0; i < 40 && duel->isPlaying; ++i) advance(0.5f);
    EXPECT_FALSE(duel->isPlaying);
    BattleCardLayer* face = duel->cardNode(false, 101);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(testkit::findOfType<SmallPropIcon>(face).size(), 1u);
    EXPECT_EQ(face->shownHp, duel->model().rival.card(101)->hp) << "the gain labels caught the shown value up";
}

// The queue is read from the model alone, so nothing has to be sent or received first. Our records
// come before the rival's, whose tag is the box plus 10: box 1 gives 11, while our box 3 stays 3.
TEST_F(DuelReplay, ThePlacementQueueHoldsTheCardsPlacedThisRound) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(duel->placeCard(true, 102, 3));
    ASSERT_TRUE(duel->placeCard(false, 101, 1));
    const auto records = DuelPlayback::placements(duel->model());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].player, battle::PlacementRecord::kOwn);
    EXPECT_EQ(records[0].cardTag, 3);
    EXPECT_EQ(records[1].player, battle::PlacementRecord::kOpponent);
    EXPECT_EQ(records[1].cardTag, 11);
}

TEST_F(DuelReplay, ATreasureBoostShowsAtOnce) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 250, "quantity": 2}])");
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    const int attack = duel->model().own.card(101)->attack;
    // Set beforehand so that the call has something to clear. The model and the shown attack
    // change together, without the clock running.
    duel->usingPropId = 250;
    duel->playPropAction(3, 30, 40, 250);
    EXPECT_EQ(duel->model().own.card(101)->attack, attack + 30);
    EXPECT_EQ(duel->cardNode(true, 101)->shownAttack, attack + 30);
    EXPECT_EQ(duel->usingPropId, 0);
    EXPECT_FALSE(testkit::findByText(duel->battleField(), "+40").empty());
    EXPECT_EQ(player()->userTreasures->at<eng::Dictionary>(0)->intForKey("quantity"), 1) << "one used up";
}

}  // namespace
