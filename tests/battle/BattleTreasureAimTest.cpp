// A target treasure played as the player plays it: the picker's cell and its confirm, the
// banner, a real tap on a card of the board, the card's confirm box, the request to the
// loopback server and the effect its reply brings, for treasures aimed at either side.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Battle/BattleHeroPanel.h"
#include "Battle/BattleLayer.h"
#include "Battle/BattlePlayback.h"
#include "Battle/BattleProps.h"
#include "Battle/BattleTreasureShow.h"
#include "Battle/Rules/Battle.h"
#include "Other/CardLayer.h"
#include "Other/MyMenu5.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "support/BattleScreenFixture.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace {

class TreasureAim : public testkit::LiveServerOn<testkit::BattleScreenFixture> {
protected:
    void SetUp() override {
        LiveServerOn::SetUp();
        server.reply("treasure!useFightTreasure", testkit::Reply::json(R"({"res": 0})"));
        useFiveCards("[103, 101, 102, 104]");
        // The computer's cards are all of one type: the one on the field is not the one its
        // seen cards keep, and is still aimed at.
        currentScene_int = 12;
        enemyInfoGlobal_dic = testkit::parseObject(R"({"level": 8, "type": 20, "cards": [
            {"baseId": 103, "level": 1}, {"baseId": 103, "level": 1}, {"baseId": 103, "level": 1}]})");
        propsGlobal_array = testkit::parseArray(R"([
            {"id": 210, "type": 20, "serial": 1, "memo": "翻天印"}, {"id": 240, "type": 20, "serial": 2, "memo": "太极图"},
            {"id": 250, "type": 20, "serial": 3, "memo": "诛仙剑"}, {"id": 410, "type": 20, "serial": 4, "memo": "青云剑"},
            {"id": 480, "type": 20, "serial": 5, "memo": "火龙标"}])");
        player()->userTreasures = testkit::parseArray(R"([{"baseId": 210, "quantity": 1}, {"baseId": 240, "quantity": 1},
            {"baseId": 250, "quantity": 1}, {"baseId": 410, "quantity": 1}, {"baseId": 480, "quantity": 1}])");
        BattleLayer::setPlacementPolicy(&inOrder);
    }
    void TearDown() override {
        propsGlobal_array.reset();
        LiveServerOn::TearDown();
    }

    battle::Battle& model() { return layer->model(); }
    eng::Node* board() const { return testkit::findOfType<CardLayer>(layer).front()->getParent(); }
    eng::Point centreOf(int instance) {
        const eng::Rect box = layer->faceOf(instance)->boundingBox();
        return board()->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    void tap(int instance) { eng::Director::instance().touchDispatcher().tap(centreOf(instance)); }
    bool shows(const std::string& text) { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    // Message boxes hold every touch while open: the player closes them.
    void closeBoxes() {
        for (eng::Node* child : std::vector<eng::Node*>(testkit::runningScene()->getChildren()))
            if (child != layer) child->removeFromParent();
    }
    void confirmLastBox() {
        const auto boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        ASSERT_FALSE(boxes.empty());
        boxes.back()->getConfirmItem()->activate();
    }

    // Round 1 fought: an own card dragged into box 3 against the computer's card in box 13;
    // round 2 then waits for the player with a card on either side of box 3.
    void fightFirstRound() {
        layer = openBattle();
        ASSERT_NE(layer, nullptr);
        advance(0.5);
        model().side(true).mp = 10;
        const int own = model().side(true).hand.front();
        auto& fingers = eng::Director::instance().touchDispatcher();
        const eng::Point from = centreOf(own);
        const eng::Point to = board()->convertToWorldSpace({185, 272});
        fingers.touchDown(1, from);
        for (int step = 1; step <= 4; ++step) fingers.touchMove(1, from + (to - from) * (step / 4.0f));
        fingers.touchUp(1, to);
        advance(0.5);
        ASSERT_EQ(model().card(own)->tag, 3);
        press(99);
        for (int second = 0; second < 60 && model().round() == 1; ++second) advance(1.0);
        advance(1.0);
        ASSERT_EQ(model().round(), 2);
        ASSERT_TRUE(layer->mayAct());
        ASSERT_NE(model().cardAt(13), nullptr);
        ASSERT_NE(model().cardAt(3), nullptr);
    }
    // The treasure button, the treasure's cell (a short tap) and "确定要使用吗?" confirmed.
    void pickTreasure(int propId) {
        press(96);
        const auto pickers = testkit::findOfType<BattleProps>(layer);
        ASSERT_FALSE(pickers.empty());
        auto* cell = dynamic_cast<PropsBox*>(pickers[0]->container()->getChildByTag(propId));
        ASSERT_NE(cell, nullptr) << propId;
        dynamic_cast<MyMenu5*>(cell->menuItem->getParent())->PressState = 1;
        pickers[0]->selectProps(cell->menuItem);
        ASSERT_TRUE(shows("确定要使用吗?"));
        confirmLastBox();
    }

    testkit::InOrderPlacement inOrder;
    BattleLayer* layer = nullptr;
};

}  // namespace

TEST_F(TreasureAim, ATargetTreasureGoesFromThePickerThroughATapToItsEffect) {
    enum class Aim { OwnField, OwnHand, OpponentField };
    struct Case {
        int propId;
        const char* banner;
        Aim aim;
        // The effect the reply brought on the chosen card.
        std::function<void(battle::Battle&, const battle::BattleCard& before, int instance)> check;
    };
    const Case cases[] = {
        {250, "诛仙剑使用中", Aim::OwnField,
         [](battle::Battle& fight, const battle::BattleCard& before, int id) {
             EXPECT_EQ(fight.card(id)->attack, before.attack + 500);
             EXPECT_EQ(fight.card(id)->initialHp, before.initialHp + 500);
         }},
        {410, "青云剑使用中", Aim::OwnHand,
         [](battle::Battle& fight, const battle::BattleCard& before, int id) {
             EXPECT_EQ(fight.card(id)->attack, before.attack + 100);
             EXPECT_EQ(fight.card(id)->hp, before.hp + 100);
         }},
        {240, "太极图使用中", Aim::OpponentField,
         [](battle::Battle& fight, const battle::BattleCard&, int id) { EXPECT_TRUE(fight.card(id)->charmed); }},
        {480, "火龙标使用中", Aim::OpponentField,
         [](battle::Battle& fight, const battle::BattleCard& before, int id) {
             EXPECT_EQ(fight.card(id)->hp, std::max(before.hp - 150, 0));
             EXPECT_EQ(fight.card(id)->baseHp, before.baseHp - 150);
         }},
        {210, "翻天印使用中", Aim::OpponentField,
         [](battle::Battle& fight, const battle::BattleCard&, int id) {
             const auto& grave = fight.side(false).grave;
             EXPECT_NE(std::find(grave.begin(), grave.end(), id), grave.end());
             EXPECT_EQ(fight.cardAt(13), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propId);
        fightFirstRound();
        if (HasFatalFailure()) return;
        const std::size_t sent = server.count("treasure!useFightTreasure");
        pickTreasure(c.propId);
        if (HasFatalFailure()) return;
        ASSERT_EQ(layer->treasureInUse(), c.propId);
        ASSERT_NE(testkit::findByTag(layer, BattleLayer::kBannerTag), nullptr);
        EXPECT_TRUE(shows(c.banner));

        // A tap on a card of the wrong side is refused and keeps target mode.
        const int wrong = c.aim == Aim::OpponentField ? model().cardAt(3)->instance : model().cardAt(13)->instance;
        tap(wrong);
        EXPECT_TRUE(shows(c.aim == Aim::OpponentField ? "不能向己方卡牌使用该法宝" : "不能向对方卡牌使用该法宝"));
        closeBoxes();
        EXPECT_EQ(layer->treasureInUse(), c.propId);

        int target = 0;
        int targetTag = 0;
        if (c.aim == Aim::OwnField) target = model().cardAt(3)->instance, targetTag = 3;
        if (c.aim == Aim::OpponentField) target = model().cardAt(13)->instance, targetTag = 13;
        if (c.aim == Aim::OwnHand) {
            target = model().side(true).hand.front();
            targetTag = model().card(target)->tag;
        }
        const battle::BattleCard before = *model().card(target);
        tap(target);
        ASSERT_TRUE(shows("确定要选择这张卡牌？"));
        EXPECT_EQ(layer->targetTag(), targetTag);
        confirmLastBox();
        ASSERT_TRUE(testkit::waitUntil([&] { return layer->treasureInUse() == 0; }));
        EXPECT_EQ(server.count("treasure!useFightTreasure"), sent + 1);
        EXPECT_EQ(server.last("treasure!useFightTreasure").body, "fightType=10&proId=" + std::to_string(c.propId));
        c.check(model(), before, target);
        EXPECT_EQ(testkit::findByTag(layer, BattleLayer::kBannerTag), nullptr);
        EXPECT_EQ(model().usedTreasures(), std::vector<int>{c.propId});
    }
}

// What the player sees of the treasures that strike, mark or heal, applied as their replies
// apply them: the numbers where they stand, the marks that stay, the blows and the flight of
// a killed card into the grave pile.
TEST_F(TreasureAim, TreasuresShowTheirNumbersMarksBlowsAndFlights) {
    fightFirstRound();
    if (HasFatalFailure()) return;
    eng::Node* boardNode = board();
    const auto numberOn = [&](eng::Node* parent, const std::string& text) -> eng::Node* {
        for (eng::Node* found : testkit::findByText(parent, text))
            if (found->getParent() == parent) return found;
        return nullptr;
    };
    const auto aimAt = [&](int propId, int tag) {
        layer->battleProp(propId);
        ASSERT_TRUE(layer->chooseTreasureTarget(tag, false));
        closeBoxes();
        layer->usingChoosePropCallback(propId);
    };

    // An own card's buff: the treasure's picture rises on it, the gains by it at half speed.
    const int own = model().cardAt(3)->instance;
    CardLayer* ownFace = layer->faceOf(own);
    aimAt(250, 3);
    const auto pictures = testkit::findByFrameName(ownFace, "OtherPic/PropPic/Prop250.png");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->getPosition(), eng::Point(80, 100));
    EXPECT_GT(pictures[0]->numberOfRunningActions(), 0u);
    eng::Node* attackGain = numberOn(boardNode, "+500");
    ASSERT_NE(attackGain, nullptr);
    EXPECT_EQ(attackGain->getPosition(), ownFace->getPosition() + eng::Point(40, 60));
    EXPECT_FLOAT_EQ(attackGain->getScale(), 0.7f);

    // TaiJiTu leaves the charm mark playing on the card, at (80, 110), scale 1.5.
    const int opp = model().cardAt(13)->instance;
    CardLayer* oppFace = layer->faceOf(opp);
    aimAt(240, 13);
    eng::Node* charm = oppFace->getChildByTag(BattleTreasureShow::kMarkTag);
    ASSERT_NE(charm, nullptr);
    EXPECT_EQ(charm->getPosition(), eng::Point(80, 110));
    EXPECT_FLOAT_EQ(charm->getScale(), 1.5f);
    advance(5.0);
    EXPECT_GT(charm->numberOfRunningActions(), 0u);  // it repeats for as long as the card stands

    // HuoLongBiao: the -150 by the card; the card shakes after the blow.
    const eng::Point oppAt = oppFace->getPosition();
    aimAt(480, 13);
    eng::Node* loss = numberOn(boardNode, "-150");
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->getPosition(), oppAt + eng::Point(45, 15));
    EXPECT_GT(oppFace->numberOfRunningActions(), 0u);
    advance(3.0);

    // FanTianYin: the killed card flies into the grave pile, and is gone once there.
    aimAt(210, 13);
    EXPECT_TRUE(oppFace->isVisible());
    EXPECT_GT(oppFace->numberOfRunningActions(), 0u);
    advance(2.0);
    EXPECT_FALSE(oppFace->isVisible());
    EXPECT_EQ(oppFace->getPosition(), layer->playback().graveTarget(false));

    // HongHuLu: +600 by the own HP.
    model().side(true).hp = model().side(true).hpMax - 700;
    layer->usingQuickPropCallback(370);
    // The HP label is the layer's own child of that tag (a button elsewhere shares it).
    eng::Node* ownHp = layer->getChildByTag(BattleHeroPanel::kOwn.hpLabel);
    ASSERT_NE(ownHp, nullptr);
    EXPECT_NE(numberOn(ownHp, "+600"), nullptr);
    advance(3.0);

    // QianKunGong: the red number by the opponent's HP, the head shaken.
    model().side(false).hp = model().side(false).hpMax;
    layer->usingQuickPropCallback(350);
    eng::Node* oppHp = layer->getChildByTag(BattleHeroPanel::kOpponent.hpLabel);
    ASSERT_NE(oppHp, nullptr);
    // The number is the damage drawn (450 to 799), also when the hero had less left.
    eng::Node* heroLoss = nullptr;
    for (int drawn = 450; drawn < 800 && !heroLoss; ++drawn) heroLoss = numberOn(oppHp, "-" + std::to_string(drawn));
    ASSERT_NE(heroLoss, nullptr);
    EXPECT_EQ(heroLoss->getPosition(), eng::Point(100, 0));
    EXPECT_FLOAT_EQ(heroLoss->getScale(), 0.6f);
    EXPECT_GT(layer->getChildByTag(BattleHeroPanel::kOpponent.head)->numberOfRunningActions(), 0u);
}

// Treasure 440 burns every opponent field card: its number stands 60 points right of the card
// and the card shakes once the fire has struck.
TEST_F(TreasureAim, TheSpreadingFireNumbersEachCardItBurns) {
    fightFirstRound();
    if (HasFatalFailure()) return;
    const int opp = model().cardAt(13)->instance;
    CardLayer* face = layer->faceOf(opp);
    const eng::Point at = face->getPosition();
    const int hp = model().card(opp)->shownHp;
    layer->usingQuickPropCallback(440);
    const int burnt = hp - std::max(model().card(opp)->shownHp, 0);
    ASSERT_GE(burnt, 1);
    eng::Node* loss = nullptr;
    for (int drawn = 150; drawn < 500 && !loss; ++drawn)
        for (eng::Node* found : testkit::findByText(board(), "-" + std::to_string(drawn)))
            if (found->getParent() == board()) loss = found;
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->getPosition(), at + eng::Point(60, 15));
    // The fire plays on the card, at (80, 100), scale 1.42.
    bool fire = false;
    for (eng::Node* child : face->getChildren())
        fire = fire || (child->getPosition() == eng::Point(80, 100) && child->getScale() == 1.42f &&
                        child->numberOfRunningActions() > 0);
    EXPECT_TRUE(fire);
    EXPECT_GT(face->numberOfRunningActions(), 0u);
}
