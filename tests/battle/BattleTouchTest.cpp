// Placing the own cards by touch: fingers go through the engine's touch dispatcher onto the
// battle screen, which drags, drops, takes back and taps the cards on its board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/BattleActions.h"
#include "Battle/BattleControlPanel.h"
#include "Battle/BattleLayer.h"
#include "Battle/BattlePlayback.h"
#include "Battle/BattleTouchPanel.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/PlacementPolicy.h"
#include "Frame/TransitionTargets.h"
#include "Other/CardLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/ui/ImageEncoder.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "support/BattleScreenFixture.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"

namespace {

// The middle of each box's drop area on the board.
eng::Point dropPoint(int box) {
    const float x[] = {0, 60, 60, 185, 310, 435, 560};
    return {x[box], box == 1 ? 85.0f : 272.0f};
}

// The size the sample content draws a picture at (its row of Resources-src/pictures.txt).
eng::Size sampleSize(const std::string& picture) {
    const char* source = std::getenv("SAGA_SOURCE_DIR");
    std::ifstream rows(std::string(source ? source : ".") + "/Resources-src/pictures.txt");
    std::string line;
    while (std::getline(rows, line)) {
        std::istringstream words(line);
        std::string name;
        float width = 0;
        float height = 0;
        if (words >> name >> width >> height && name == picture) return {width, height};
    }
    return {};
}

class BattleTouch : public testkit::BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        useFiveCards("[101, 102, 103, 104, 105]");
        skillGlobal_array = testkit::parseArray(R"([{"id": 40, "name": "飞行", "value": 3}])");
        currentScene_int = 12;
        enemyInfoGlobal_dic = testkit::parseObject(R"({"level": 8, "type": 20, "cards": [
            {"baseId": 103, "level": 1}, {"baseId": 101, "level": 2}, {"baseId": 102, "level": 1},
            {"baseId": 104, "level": 2}, {"baseId": 105, "level": 1}, {"baseId": 101, "level": 1}]})");
        listener()->links.cardDetail = [this](int baseId, int, int) -> eng::Node* {
            details.push_back(baseId);
            return nullptr;
        };
        BattleLayer::setPlacementPolicy(&nobody);
    }
    void TearDown() override {
        skillGlobal_array.reset();
        BattleScreenFixture::TearDown();
    }
    BattleLayer* open() {
        layer = openBattle();
        if (layer) {
            advance(0.5);  // the drawn cards reach their places
            board = boardNode();
        }
        return layer;
    }
    // The board holds every card face.
    eng::Node* boardNode() const {
        const auto faces = testkit::findOfType<CardLayer>(layer);
        return faces.empty() ? nullptr : faces.front()->getParent();
    }
    battle::Battle& model() { return layer->model(); }

    // Nobody places: pressing start brings the next round at once.
    void toRound(int round) {
        while (model().round() < round) {
            pressStart();
            advance(0.5);
        }
    }
    // A finger on the start button: the battle layer's touches leave its buttons to them.
    void pressStart() {
        eng::Node* button = testkit::findByTag(layer, BattleControlPanel::kStart);
        ASSERT_NE(button, nullptr);
        testkit::tapNode(button);
    }
    void giveMp(int mp) {
        model().side(true).mp = mp;
        model().side(true).mpMax = std::max(model().side(true).mpMax, mp);
        layer->updateCampCardEnable();
    }

    int handCard(int cardId) {
        for (int id : model().side(true).hand)
            if (model().card(id)->cardId == cardId) return id;
        return 0;
    }
    int handCardAt(int handTag) {
        for (int id : model().side(true).hand)
            if (model().card(id)->tag == handTag) return id;
        return 0;
    }
    eng::Point centreOf(int instance) {
        const eng::Rect box = layer->faceOf(instance)->boundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    eng::Point world(const eng::Point& onBoard) const { return board->convertToWorldSpace(onBoard); }

    // A finger from one board point to another, in a few moves, then lifted.
    void drag(const eng::Point& from, const eng::Point& to, bool lift = true) {
        eng::TouchDispatcher& fingers = eng::Director::instance().touchDispatcher();
        fingers.touchDown(1, world(from));
        for (int step = 1; step <= 4; ++step) fingers.touchMove(1, world(from + (to - from) * (step / 4.0f)));
        if (lift) fingers.touchUp(1, world(to));
    }
    void lift(const eng::Point& at) { eng::Director::instance().touchDispatcher().touchUp(1, world(at)); }
    void tap(const eng::Point& at) { eng::Director::instance().touchDispatcher().tap(world(at)); }
    void dragCardTo(int instance, int box) { drag(centreOf(instance), dropPoint(box)); }

    bool shows(const std::string& text) { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    // Message and confirm boxes hold every touch while open: the player closes them.
    void closeBoxes() {
        const std::vector<eng::Node*> children = testkit::runningScene()->getChildren();
        for (eng::Node* child : children)
            if (child != layer) child->removeFromParent();
    }
    bool markShown(int tag) {
        eng::Node* mark = board->getChildByTag(tag);
        return mark && mark->isVisible();
    }

    testkit::NoPlacement nobody;
    BattleLayer* layer = nullptr;
    eng::Node* board = nullptr;
    std::vector<int> details;
};

}  // namespace

TEST_F(BattleTouch, ADraggedCardEntersEachBoxAndPaysItsCost) {
    const struct {
        int box;
        int cardId;
    } rows[] = {{1, 105}, {2, 104}, {3, 101}, {4, 103}, {5, 102}, {6, 101}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box);
        ASSERT_NE(open(), nullptr);
        toRound(3);
        giveMp(30);
        const int id = handCard(row.cardId);
        ASSERT_NE(id, 0);
        const battle::BattleCard before = *model().card(id);
        dragCardTo(id, row.box);
        advance(0.5);
        const battle::BattleCard& after = *model().card(id);
        EXPECT_EQ(after.tag, row.box);
        EXPECT_EQ(layer->faceOf(id)->getTag(), row.box);
        const auto& field = model().side(true).field;
        EXPECT_NE(std::find(field.begin(), field.end(), id), field.end());
        EXPECT_EQ(model().side(true).mp, 30 - before.cost);
        const BattleActions positions(director().winSize());
        EXPECT_EQ(layer->faceOf(id)->getPosition(), positions.getCardPos(row.box));
        // Forward raises the attack by a tenth, mid the HP by 15 %, at once and on the label.
        EXPECT_EQ(after.attack, row.box == 2 ? static_cast<int>(before.attack + before.attack * 0.1) : before.attack);
        EXPECT_EQ(after.shownAttack, after.attack);
        EXPECT_EQ(after.hp, row.box == 4 ? static_cast<int>(before.hp + before.hp * 0.15) : before.hp);
        EXPECT_EQ(layer->faceOf(id)->shownHp, after.hp);
        // No record is written for a placement by hand: it stands already.
        EXPECT_TRUE(model().placements().empty());
        EXPECT_FALSE(shows("该卡牌没有飞行技能，不能放置于云台"));
    }
}

TEST_F(BattleTouch, RefusedDropsSendTheCardBackToItsPlace) {
    ASSERT_NE(open(), nullptr);
    giveMp(30);
    const BattleActions positions(director().winSize());
    // Round 1: the forward box is still locked.
    const int forward = handCard(104);
    const int place = model().card(forward)->tag;
    dragCardTo(forward, 2);
    advance(0.5);
    EXPECT_EQ(model().card(forward)->tag, place);
    EXPECT_EQ(layer->faceOf(forward)->getPosition(), positions.getCardPos(place));
    EXPECT_FLOAT_EQ(layer->faceOf(forward)->getScale(), 0.73f);
    EXPECT_EQ(model().side(true).mp, 30);
    EXPECT_FALSE(shows("该卡牌没有飞行技能，不能放置于云台"));

    // A card without the flying skill over the cloud deck shows its lock; dropped there it
    // comes back with the message.
    const int walker = handCard(101);
    drag(centreOf(walker), dropPoint(1), false);
    EXPECT_TRUE(markShown(701));
    EXPECT_NE(board->getChildByTag(BattleTouchPanel::kHighlightTag), nullptr);
    lift(dropPoint(1));
    advance(0.5);
    EXPECT_FALSE(markShown(701));
    EXPECT_EQ(board->getChildByTag(BattleTouchPanel::kHighlightTag), nullptr);
    EXPECT_GT(model().card(walker)->tag, 20);
    EXPECT_TRUE(shows("该卡牌没有飞行技能，不能放置于云台"));
    closeBoxes();

    // Too little MP: the card cannot even be dragged.
    giveMp(0);
    const int flyer = handCard(105);
    dragCardTo(flyer, 1);
    advance(0.5);
    EXPECT_GT(model().card(flyer)->tag, 20);
    EXPECT_EQ(layer->faceOf(flyer)->getPosition(), positions.getCardPos(model().card(flyer)->tag));
    // With its cost paid for the flyer takes the deck.
    giveMp(30);
    dragCardTo(flyer, 1);
    advance(0.5);
    EXPECT_EQ(model().card(flyer)->tag, 1);
}

TEST_F(BattleTouch, ACardPlacedThisRoundIsTakenBackByDraggingItDown) {
    ASSERT_NE(open(), nullptr);
    toRound(2);
    giveMp(30);
    const int id = handCard(104);
    const battle::BattleCard before = *model().card(id);
    dragCardTo(id, 2);
    advance(0.5);
    ASSERT_EQ(model().card(id)->tag, 2);
    ASSERT_GT(model().card(id)->attack, before.attack);
    const eng::Point onBox = centreOf(id);
    drag(onBox, onBox - eng::Point(0, 60));
    advance(0.5);
    const battle::BattleCard& back = *model().card(id);
    EXPECT_EQ(back.tag, before.tag);
    EXPECT_EQ(back.attack, before.attack);
    EXPECT_EQ(back.shownAttack, before.attack);
    EXPECT_EQ(back.hp, before.hp);
    EXPECT_EQ(model().side(true).mp, 30);
    EXPECT_TRUE(model().side(true).field.empty());
    EXPECT_EQ(layer->faceOf(id)->getTag(), before.tag);
    EXPECT_EQ(layer->faceOf(id)->getPosition(), BattleActions(director().winSize()).getCardPos(before.tag));

    // A drag upwards takes nothing back.
    dragCardTo(id, 2);
    advance(0.5);
    drag(centreOf(id), centreOf(id) + eng::Point(0, 60));
    advance(0.5);
    EXPECT_EQ(model().card(id)->tag, 2);
}

TEST_F(BattleTouch, ACardThatHasFoughtStaysWithAMessage) {
    ASSERT_NE(open(), nullptr);
    giveMp(30);
    const int id = handCard(101);
    dragCardTo(id, 3);
    advance(0.5);
    ASSERT_EQ(model().card(id)->tag, 3);
    pressStart();
    for (int second = 0; second < 60 && model().round() == 1; ++second) advance(1.0);
    ASSERT_EQ(model().round(), 2);
    advance(1.0);
    ASSERT_TRUE(layer->mayAct());
    const eng::Point onBox = centreOf(id);
    drag(onBox, onBox - eng::Point(0, 60));
    advance(0.5);
    EXPECT_EQ(model().card(id)->tag, 3);
    EXPECT_TRUE(shows("此张卡牌已战斗过，不可当逃兵"));
}

TEST_F(BattleTouch, ATapOnAHandCardOpensItsDetailsAndPutsItBack) {
    ASSERT_NE(open(), nullptr);
    giveMp(30);
    const int id = handCard(102);
    const int place = model().card(id)->tag;
    tap(centreOf(id));
    advance(0.5);
    EXPECT_EQ(details, (std::vector<int>{102}));
    EXPECT_EQ(model().card(id)->tag, place);
    EXPECT_FLOAT_EQ(layer->faceOf(id)->getScale(), 0.73f);
    EXPECT_FALSE(layer->touchPanel().moved());
    EXPECT_EQ(layer->touchPanel().selection(), BattleTouchPanel::kNothing);
}

TEST_F(BattleTouch, InAutoModeAHandCardLiftsButDoesNotMove) {
    ASSERT_NE(open(), nullptr);
    giveMp(30);
    const int id = handCard(101);
    auto* autoButton = dynamic_cast<eng::MenuItem*>(testkit::findByTag(layer, BattleControlPanel::kAuto));
    ASSERT_NE(autoButton, nullptr);
    autoButton->activate();
    ASSERT_EQ(model().mode(), 1);
    const eng::Point start = layer->faceOf(id)->getPosition();
    drag(centreOf(id), dropPoint(3), false);
    EXPECT_NE(board->getChildByTag(BattleTouchPanel::kHighlightTag), nullptr);
    EXPECT_EQ(layer->faceOf(id)->getPosition(), start);
    lift(dropPoint(3));
}

TEST_F(BattleTouch, TheTutorialLetsOneCardIntoOneBox) {
    ASSERT_NE(open(), nullptr);
    toRound(2);
    newbieLayoutId_int = 136;
    layer->menuEnbale(BattleControlPanel::kStartMenu, false);
    board->getChildByTag(600)->setVisible(true);
    giveMp(30);
    const int first = handCardAt(21);
    const int second = handCardAt(22);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // Only the first hand card can be dragged at this step.
    const eng::Point secondAt = layer->faceOf(second)->getPosition();
    drag(centreOf(second), dropPoint(2), false);
    EXPECT_EQ(layer->faceOf(second)->getPosition(), secondAt);
    lift(dropPoint(2));
    advance(0.5);
    EXPECT_EQ(model().card(second)->tag, 22);
    // Boxes 3 and 4 refuse it.
    for (int box : {3, 4}) {
        dragCardTo(first, box);
        advance(0.5);
        EXPECT_EQ(model().card(first)->tag, 21) << box;
    }
    EXPECT_FALSE(layer->touchPanel().moved());
    dragCardTo(first, 2);
    advance(0.5);
    EXPECT_EQ(model().card(first)->tag, 2);
    EXPECT_FALSE(markShown(600));
    auto* start = dynamic_cast<eng::Menu*>(testkit::findByTag(layer, BattleControlPanel::kStartMenu));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isEnabled());
}

// The lesson lights the box it asks for with a frame: wherever inside that frame the player lets
// the card go, the card stands in the box (the frame is drawn at the sample content's size).
TEST_F(BattleTouch, ACardLetGoInsideTheLessonsFrameStandsInTheLitBox) {
    const eng::Size picture = sampleSize("battle/chooseBox.png");
    ASSERT_GT(picture.width, 0) << "SAGA_SOURCE_DIR finds the sample pictures";
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(picture.width * picture.height * 4), 200);
    dirs.writeResource("battle/chooseBox.png",
                       eng::ImageEncoder::encodePng(pixels, static_cast<int>(picture.width), static_cast<int>(picture.height)));
    const struct {
        int step;
        int handTag;
        int frame;
        int box;
    } rows[] = {{133, 21, 601, 3}, {136, 21, 600, 2}, {138, 22, 602, 4}, {139, 21, 603, 6}};
    // The frame's middle and its four corners, a point inside.
    const auto inside = [](const eng::Rect& frame, int which) {
        const float left = frame.origin.x + 1;
        const float right = frame.origin.x + frame.size.width - 1;
        const float bottom = frame.origin.y + 1;
        const float top = frame.origin.y + frame.size.height - 1;
        const eng::Point points[] = {{(left + right) / 2, (bottom + top) / 2}, {left, bottom}, {left, top},
                                     {right, bottom}, {right, top}};
        return points[which];
    };
    for (const auto& row : rows) {
        for (int which = 0; which < 5; ++which) {
            newbieLayoutId_int = 0;  // the battle opens as an ordinary one; the step comes later
            ASSERT_NE(open(), nullptr);
            const eng::Point at = inside(board->getChildByTag(row.frame)->boundingBox(), which);
            SCOPED_TRACE(testing::Message() << "step " << row.step << " at " << at.x << "," << at.y);
            toRound(3);
            newbieLayoutId_int = row.step;
            giveMp(30);
            const int card = handCardAt(row.handTag);
            ASSERT_NE(card, 0);
            drag(centreOf(card), at);
            advance(0.5);
            EXPECT_EQ(model().card(card)->tag, row.box);
        }
    }
}

TEST_F(BattleTouch, TargetTapsChooseTheCardATreasureActsOn) {
    BattleLayer::setPlacementPolicy(nullptr);  // the computer places with the AI
    ASSERT_NE(open(), nullptr);
    giveMp(30);
    const int own = handCard(101);
    dragCardTo(own, 3);
    advance(0.5);
    ASSERT_EQ(model().card(own)->tag, 3);
    pressStart();
    for (int second = 0; second < 60 && model().round() == 1; ++second) advance(1.0);
    ASSERT_FALSE(model().side(false).field.empty());
    advance(1.0);
    const int opp = model().side(false).field.front();
    ASSERT_NE(layer->faceOf(opp), nullptr);
    const int oppTag = model().card(opp)->tag;
    ASSERT_TRUE(model().side(true).field.size() == 1);

    // Target mode is the battle's: the touch reads the treasure the battle waits with.
    layer->battleProp(480);  // aimed at an opponent card
    tap(centreOf(own));
    EXPECT_TRUE(shows("不能向己方卡牌使用该法宝"));
    EXPECT_EQ(layer->targetTag(), BattleLayer::kNoTarget);
    closeBoxes();

    // No treasure acts on an immune card type.
    const int type = model().card(opp)->cardId;
    model().card(opp)->cardId = 126;
    tap(centreOf(opp));
    EXPECT_TRUE(shows("该卡牌免疫所有法宝，请重新选择其他卡牌！"));
    EXPECT_EQ(layer->targetTag(), BattleLayer::kNoTarget);
    closeBoxes();
    model().card(opp)->cardId = type;

    tap(centreOf(opp));
    EXPECT_EQ(layer->targetTag(), oppTag);
    EXPECT_TRUE(shows("确定要选择这张卡牌？"));
    closeBoxes();

    // A treasure for own cards: the opponent card is refused, the own card chosen.
    layer->battleProp(250);
    tap(centreOf(opp));
    EXPECT_TRUE(shows("不能向对方卡牌使用该法宝"));
    closeBoxes();
    tap(centreOf(own));
    EXPECT_EQ(layer->targetTag(), 3);
}
