// The playback of a round's records on the manual clock: step order and timing at the battle
// speed, the shown copies it keeps, and how it ends.
#include <gtest/gtest.h>

#include <map>

#include "Battle/BattlePlayback.h"
#include "Battle/Rules/ActionCode.h"
#include "Battle/Rules/BattleCard.h"
#include "Other/CardLayer.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "support/GameStateFixture.h"

using battle::ActionCode;
using battle::PlaybackRecord;
using battle::PlaybackStep;

namespace {

// Plays hand-made steps of records on a bare stage and checks the step index, the values shown on
// the cards and how the playback ends. The stage's callbacks read two maps: faces holds what is
// shown, cards holds what the battle has computed, and tests set the two apart on purpose. Time
// moves only through advance(), and play() collects each reported end in ends.
class Playback : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        layer = eng::Layer::create();
        scene->addChild(layer);
        board = eng::Layer::create();
        layer->addChild(board, 7);
        // The records address these nodes by tag: the hero hits use sprite 70, and blood() uses
        // the bars 103 and 105.
        for (int tag : {60, 70}) layer->addChild(eng::Sprite::create(), 1, tag);
        for (int tag : {103, 105}) layer->addChild(eng::ProgressTimer::create(eng::Sprite::create()), 1, tag);
        for (int tag : {104, 106, 112, 114}) layer->addChild(eng::LabelTTF::create("", "Arial", 20), 1, tag);
        addCard(1, 3, 300);
        addCard(2, 13, 500);
        BattlePlayback::Stage stage;
        stage.layer = layer;
        stage.board = board;
        stage.window = {640, 960};
        // The count check comes first because operator[] would insert an empty entry for an
        // unknown instance; the playback gets null instead.
        stage.face = [this](int instance) { return faces.count(instance) ? faces[instance] : nullptr; };
        // The values are read from the map at each call, so a test can change a card after play()
        // and later steps see the new HP.
        stage.card = [this](int instance) -> std::optional<BattlePlayback::CardValues> {
            if (!cards.count(instance)) return std::nullopt;
            const battle::BattleCard& card = cards[instance];
            return BattlePlayback::CardValues{card.hp, card.attack, card.initialHp, card.initialAttack};
        };
        playback = std::make_unique<BattlePlayback>(stage);
        // Both heroes start at 1000, so a blood record of -1000 brings one to exactly 0.
        playback->setShownHeroHp(1000, 1000);
    }
    // The shown HP and the computed HP start out equal; the tag is the card's place on the board.
    void addCard(int instance, int tag, int hp) {
        CardLayer* face = CardLayer::battleCreate(101, 1, 0, 101, 1, 1, false);
        face->shownHp = hp;
        board->addChild(face, 1, tag);
        faces[instance] = face;
        battle::BattleCard& card = cards[instance];
        card.instance = instance;
        card.initialHp = hp;
        card.hp = hp;
    }
    void play(std::vector<PlaybackStep> steps) {
        playback->play(std::move(steps), [this](BattlePlayback::End end) { ends.push_back(end); });
    }
    static PlaybackRecord cardRecord(int side, int instance, int code, int attackAdd = 0, int hpSub = 0) {
        return PlaybackRecord::card(side, 101, instance, code, attackAdd, hpSub);
    }
    // A negative delta is a loss. The side selects both the bar and the HP box.
    static PlaybackRecord blood(bool own, int delta) {
        PlaybackRecord record;
        record.kind = PlaybackRecord::Kind::Blood;
        record.cardTag = own ? 103 : 105;
        record.hpBox = own ? 101 : 102;
        record.hpValue = delta;
        record.bloodStr = "x";
        return record;
    }

    eng::Layer* layer = nullptr;
    eng::Layer* board = nullptr;
    std::map<int, CardLayer*> faces;
    std::map<int, battle::BattleCard> cards;
    std::unique_ptr<BattlePlayback> playback;
    std::vector<BattlePlayback::End> ends;
};

}  // namespace

TEST_F(Playback, AStepEndsWithItsLastRecordAtThePlaybackSpeed) {
    playback->setSpeed(1.5f);
    // The swing takes 1.16 s, the hit mark on the hero 0.8 s: the step ends with the mark.
    play({{cardRecord(0, 1, ActionCode::ownStrike), PlaybackRecord::hero(70, ActionCode::attacked)},
          {PlaybackRecord::hero(70, ActionCode::oppShake)}});
    EXPECT_EQ(playback->actionIdx(), 0);
    // 1.0 / 1.5 is about 0.667 s, so 0.65 s is just short of the first step and 0.70 s just past
    // it.
    advance(0.65);  // the banners' 1.0 s at 1.5
    EXPECT_EQ(playback->actionIdx(), 0);
    advance(0.05);
    EXPECT_EQ(playback->actionIdx(), 1);
    advance(0.45);  // 0.8 s / 1.5 = 0.53 s
    EXPECT_EQ(playback->actionIdx(), 1);
    // The clock is now at 1.25 s, about 0.58 s into the step. The mark ended after 0.53 s, but the
    // swing needs 1.16 / 1.5 = 0.77 s, so the next step starts while the swing is still running.
    advance(0.1);
    EXPECT_EQ(playback->actionIdx(), 2);
    advance(0.15 / 1.5 + 0.05);  // the shake, then the end of the round
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], BattlePlayback::End::Finished);
    // A finished playback sets the index back to 0, so the end is recognised by ends and not by
    // the index.
    EXPECT_EQ(playback->actionIdx(), 0);
}

TEST_F(Playback, FastSpeedKeepsTheOrderAndShortensTheTime) {
    playback->setSpeed(2.5f);
    play({{cardRecord(0, 1, ActionCode::ownLunge)}, {cardRecord(0, 1, ActionCode::ownReturn)}});
    advance(0.42);  // 1.0 s / 2.5
    EXPECT_EQ(playback->actionIdx(), 1);
    // The lunge ends at 0.40 + 0.04 = 0.44 s and the clock is at 0.47 s.
    advance(0.05);  // 0.1 s / 2.5
    EXPECT_EQ(playback->actionIdx(), 2);
    advance(0.1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Playback, LossNumbersStopAtTheShownHpUnlessTheCardLives) {
    play({{cardRecord(0, 1, ActionCode::lossLabel, 0, 500)}, {cardRecord(10, 2, ActionCode::gainLabel, 120, 0)}});
    // Set after play() but before the first step starts, so the loss label finds a card that is
    // dead in the computation.
    cards[1].hp = 0;
    advance(0.7);
    EXPECT_EQ(faces[1]->shownHp, 0);
    const auto* number = dynamic_cast<eng::LabelAtlas*>(faces[1]->getChildByTag(131 + 1));
    ASSERT_NE(number, nullptr);
    // The loss is 500 but only 300 HP were shown, so the number is cut to 300 and the shown HP
    // stops at 0.
    EXPECT_EQ(number->getString(), "-300");
    advance(1.0);
    EXPECT_EQ(faces[2]->shownAttack, faces[2]->attack + 120);
    EXPECT_EQ(faces[2]->attackLabel->getColor(), eng::Color3B(54, 173, 195));

    // A card healed in the computation shows its real HP instead of a false death.
    ends.clear();
    faces[1]->shownHp = 300;
    // 300 - 500 would show a death, but the computed card still has 80 HP, and that is what the
    // face takes over.
    cards[1].hp = 80;
    play({{cardRecord(0, 1, ActionCode::lossLabel, 0, 500)}});
    advance(0.7);
    EXPECT_EQ(faces[1]->shownHp, 80);
}

TEST_F(Playback, AFallenHeroEndsThePlaybackWhenTheNextStepWouldStart) {
    play({{blood(true, -1000)}, {cardRecord(0, 1, ActionCode::ownLunge)}, {blood(false, -1000)}});
    advance(0.7);
    EXPECT_EQ(playback->shownHeroHp(true), 0);
    // The shown HP drops as the step starts, but the end is reported only when the bar has run for
    // 0.2 / 1.5 = 0.13 s.
    EXPECT_TRUE(ends.empty());
    advance(0.2);  // the bar's 0.2 s at 1.5
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], BattlePlayback::End::OwnHeroFell);
    // The index stays at 1: neither the lunge nor the opponent's loss is started.
    EXPECT_EQ(playback->actionIdx(), 1);
}

TEST_F(Playback, RecordsWithoutACardOrAMotionDoNotHoldTheRoundUp) {
    play({{cardRecord(0, 99, ActionCode::ownLunge)},
          {cardRecord(0, 1, ActionCode::lossLabel, 0, 0)},
          {cardRecord(0, 1, 230)},
          {PlaybackRecord::hero(70, 300)}});
    // The banners take 0.667 s, which leaves about 0.03 s for four steps. An unknown instance, a
    // loss of 0 and codes without a motion must therefore each take no time.
    advance(0.7);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], BattlePlayback::End::Finished);
}

TEST_F(Playback, ToBoxRaisesTheShownValuesAndTheCleanUpRemovesWhatWasAttached) {
    faces[1]->shownAttack = 255;
    faces[1]->shownHp = 333;
    play({{cardRecord(0, 1, 2)}, {cardRecord(0, 1, 4)}, {cardRecord(0, 1, 154)}});
    advance(0.7);
    // The first step raises only the shown attack, from 255 to 280; the second then lifts the
    // shown HP from 333 to 382.
    EXPECT_EQ(faces[1]->shownAttack, 280);
    advance(0.3);
    EXPECT_EQ(faces[1]->shownHp, 382);
    advance(0.2);
    // The third step hangs a node with tag 503 on the face. It must be there during the round and
    // gone once the round has ended.
    EXPECT_NE(faces[1]->getChildByTag(500 + 3), nullptr);
    advance(1.0);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(faces[1]->getChildByTag(500 + 3), nullptr);
}

TEST_F(Playback, StoppedPlaybackPlaysNothingMore) {
    play({{cardRecord(0, 1, ActionCode::ownLunge)}, {cardRecord(0, 1, ActionCode::ownReturn)}});
    advance(0.7);
    playback->stop();
    // Two seconds are far more than both steps need. Stopping reports no end, and the index keeps
    // its value instead of going back to 0.
    advance(2.0);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(playback->actionIdx(), 1);
}
