// Battle treasures in a duel's placing phase, with the chooser stood in for by its pick: the
// treasures that act at once, aiming at a card through the touch dispatcher with its confirm
// and cancel, the gain preview, the icons and their expiry, and the aiming box against the
// waiting overlay and the start of a replay.
#include "DuelFixture.h"

#include "Battle/BattleProps.h"
#include "Battle/DuelControlPanel.h"
#include "Battle/DuelTreasureIcons.h"
#include "Battle/SmallPropIcon.h"
#include "Battle/TreasureAimBox.h"
#include "Cards/CardDetailLayer.h"
#include "Frame/VelaSFSListener.h"
#include "Other/BattleCardLayer.h"
#include "Other/WarnBox.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"

namespace {

using duel_test::kRoom;

// Seat 1: own hand 101, 102, 103; the rival's 101 and the immune 325.
const char* const kOpening = R"({"roomId": 42, "round": "0", "level": "20", "totalBlood1": "500", "totalBlood2": "600",
  "magic": "10", "fightFirst": "1", "time": "15", "cards": "101,1,0!102,1,0!325,1,0",
  "embattle": "101,102,103!101,325", "handleCard": "0,0,0,0,0@0,0,0,0,0"})";

// The tests enter at three depths. pick runs the whole way from the chooser's result, tapCard with
// confirm adds the aim and its question, and some tests set propTargetTag and call
// usingChoosePropCallback themselves to try an effect without the aiming rules.
class DuelTreasures : public duel_test::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        // The card has to be in the global list before openDuel, since the opening text deals 325
        // to the rival by its id alone.
        cardGlobal_array->addObject(testkit::parseObject(
            R"({"id": 325, "name": "石猴", "attack": 100, "hp": 200, "star": 1, "type": 50, "group": 1,
                "zero_skill": 0, "five_skill": 0, "ten_skill": 0})"));
    }
    PVPBattleLayer* openDuel() { return openPlacing(kOpening); }
    // What the chooser does on a confirmed pick.
    static void pick(PVPBattleLayer* duel, int propId) {
        // The order matters: afterUseProp gets no id and works on the newest entry of pickedProps,
        // so the pick must be in the list first.
        duel->pickedProps.push_back(propId);
        duel->afterUseProp(nullptr);
    }
    void stock(int propId, int quantity) {
        // This replaces the whole treasure list with one entry, so a test has stock of one
        // treasure at a time and others it uses find none to spend.
        player()->userTreasures = testkit::parseArray(R"([{"baseId": )" + std::to_string(propId) +
                                                      R"(, "quantity": )" + std::to_string(quantity) + "}]");
    }
    // The stock of the one treasure the player has; a spent one leaves the list.
    int quantity() const {
        const auto* entry = player()->userTreasures->at<eng::Dictionary>(0);
        return entry ? entry->intForKey("quantity") : 0;
    }
    static std::vector<std::pair<int, int>> used(PVPBattleLayer* duel) {
        std::vector<std::pair<int, int>> entries;
        for (const auto& entry : *duel->usedProps) {
            const auto* use = dynamic_cast<const eng::Dictionary*>(entry.get());
            // The index is 0 for a treasure that acts without a target; for an aimed one it is the
            // target's tag, such as 3 for the card in own box 3.
            entries.emplace_back(use->intForKey("propId"), use->intForKey("index"));
        }
        return entries;
    }
    static std::vector<SmallPropIcon*> cardIcons(PVPBattleLayer* duel, bool own, int id) {
        return testkit::findOfType<SmallPropIcon>(duel->cardNode(own, id));
    }
    static std::size_t headIcons(PVPBattleLayer* duel) { return duel->treasureIcons().headPropIcons()->count(); }
    WarnBox* question() const {
        // The search covers the running scene and takes the last box found. Null means no question
        // is open, which several tests check for.
        const auto boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        return boxes.empty() ? nullptr : boxes.back();
    }
    void confirm() {
        WarnBox* box = question();
        // A failed ASSERT leaves just this helper and the calling test goes on, so its later
        // checks fail as well. The second that passes after the tap lets the box close and the
        // effects run.
        ASSERT_NE(box, nullptr);
        box->getConfirmItem()->activate();
        advance(1.0f);
    }
    static bool aiming(PVPBattleLayer* duel) { return TreasureAimBox::isOpen(duel->battleField()); }
    static bool menuOn(PVPBattleLayer* duel, int tag) { return duel->controls().menu(tag)->isEnabled(); }
};

TEST_F(DuelTreasures, QuickTreasuresActAtOnceByTheirRow) {
    // 280 differs from 220 in that its icon is permanent. 440 puts up an icon but gives no message
    // and spends nothing. 999 has no row of its own, yet its pick is still recorded as used.
    struct Case {
        int id;
        std::size_t headIcons;
        bool permanent;
        bool announced;
        int stockLeft;
    } const cases[] = {
        {220, 1, false, true, 1}, {280, 1, true, true, 1}, {380, 0, false, true, 1},
        {420, 0, false, true, 1}, {440, 1, false, false, 2}, {999, 0, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PVPBattleLayer* duel = openDuel();
        ASSERT_NE(duel, nullptr);
        stock(c.id, 2);
        pick(duel, c.id);
        advance(1.0f);
        EXPECT_EQ(used(duel), (std::vector<std::pair<int, int>>{{c.id, 0}}));
        ASSERT_EQ(headIcons(duel), c.headIcons);
        if (c.headIcons) {
            // A head icon hangs on the duel layer itself, unlike a card icon, which is a child of
            // the card's node and goes where the card goes.
            auto* icon = duel->treasureIcons().headPropIcons()->at<SmallPropIcon>(0);
            EXPECT_EQ(icon->getIsForever(), c.permanent);
            EXPECT_EQ(icon->getPropType(), DuelTreasureIcons::kOnHead);
            EXPECT_EQ(icon->getParent(), duel);
        }
        EXPECT_EQ(shown("成功使用法宝！"), c.announced);
        EXPECT_EQ(quantity(), c.stockLeft);
        EXPECT_FALSE(aiming(duel));
    }
}

TEST_F(DuelTreasures, TheFlyingBowlAndTheCostCutChangeTheHand) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    DuelModel& m = duel->model();
    // With 103 on the field and 101 and 102 in the hand, the loop below shows that flying reaches
    // cards in both places.
    ASSERT_TRUE(duel->placeCard(true, 103, 3));
    pick(duel, 320);
    for (int id : {101, 102, 103}) EXPECT_TRUE(m.own.card(id)->flying) << id;
    EXPECT_TRUE(duel->cardNode(true, 101)->isFlying);
    // Measured after the first treasure and just before the second, so the difference of 1 can
    // come from the cost cut alone.
    const int before = duel->handCostOf(102);
    pick(duel, 400);
    EXPECT_EQ(m.own.costCut, 1);
    EXPECT_EQ(duel->handCostOf(102), before - 1);
    EXPECT_EQ(duel->cardNode(true, 102)->cost, before - 1) << "the badge follows";
    EXPECT_EQ(used(duel), (std::vector<std::pair<int, int>>{{320, 0}, {400, 0}}));
}

TEST_F(DuelTreasures, TheMirrorNeedsAGraveCardAndAFreeBox) {
    struct Case {
        const char* name;
        bool graveCard;
        bool fullField;
        const char* text;
    } const cases[] = {
        {"empty grave", false, false, "墓地没有卡牌，阴阳镜使用失败！"},
        {"no free box", true, true, "战场没有空余位置，阴阳镜使用失败！"},
        {"used", true, false, "阴阳镜使用成功！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVPBattleLayer* duel = openDuel();
        ASSERT_NE(duel, nullptr);
        DuelModel& m = duel->model();
        stock(230, 1);
        // In the full-field row the grave is filled as well, otherwise the refusal could come from
        // the empty grave and the box check would go untested.
        if (c.graveCard) m.own.put(103, DuelZone::Grave);
        // Six made-up ids, 901 to 906, fill the field list. They belong to no card; it is their
        // number that leaves no box free.
        if (c.fullField)
            for (int box = 1; box <= 6; ++box) m.own.field.push_back(900 + box);
        pick(duel, 230);
        EXPECT_TRUE(shown(c.text));
        const bool usedIt = !c.fullField && c.graveCard;
        EXPECT_EQ(used(duel).size(), usedIt ? 1u : 0u);
        EXPECT_EQ(headIcons(duel), usedIt ? 1u : 0u);
        // A refusal takes the id out of pickedProps again, and the fresh chooser below reads that
        // same list, so 230 is on offer once more.
        EXPECT_EQ(duel->pickedProps.size(), usedIt ? 1u : 0u) << "a refused pick does not count";
        EXPECT_EQ(BattleProps::create(duel)->isPropsEnable(230), !usedIt) << "the chooser offers it again";
        EXPECT_EQ(quantity(), 1) << "the stock is the server's to spend";
    }
}

TEST_F(DuelTreasures, APickOutsideThePlacingTimeAndTheRedrawBag) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // This treasure is settled by the server: the client sends one request to the duel's room and
    // changes nothing by itself.
    pick(duel, 460);
    EXPECT_EQ(peer->sendsOf("game.useRYQKD").size(), 1u);
    EXPECT_EQ(peer->sendsOf("game.useRYQKD")[0].room, kRoom);
    EXPECT_TRUE(used(duel).empty()) << "the reply records it";

    // Ready state 3 ends the placing time for this side. The refusal differs from the mirror's: it
    // gives a message and records no use, but 220 stays in pickedProps and so still counts as
    // picked.
    duel->model().own.readyState = 3;
    pick(duel, 220);
    EXPECT_TRUE(shown("请在布阵时间使用法宝！"));
    EXPECT_TRUE(used(duel).empty());
    EXPECT_EQ(duel->pickedProps, (std::vector<int>{460, 220})) << "the pick stays";
}

TEST_F(DuelTreasures, TheSwordOnAnOwnCardShowsItsGainAndOnePermanentIcon) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    DuelModel& m = duel->model();
    stock(250, 2);
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    // The rival's 101 has the same id as the own card. It serves as the card that must be dimmed
    // during the aim and get its colour back afterwards.
    ASSERT_TRUE(duel->placeCard(false, 101, 3));
    DuelCard* card = m.own.card(101);
    BattleCardLayer* face = duel->cardNode(true, 101);
    // Current, shown and base values are set alike, so that a raise of 500 gives 1300 and 1400
    // both in the model and on the card's face.
    card->attack = card->attackShown = card->baseAttack = 800;
    card->hp = card->hpShown = card->baseHp = 900;
    advance(1.0f);

    pick(duel, 250);
    ASSERT_TRUE(aiming(duel));
    eng::Node* box = duel->battleField()->getChildByTag(TreasureAimBox::kTag);
    EXPECT_EQ(box->getZOrder(), TreasureAimBox::kZ);
    EXPECT_FALSE(testkit::findByText(box, "诛仙剑使用中").empty());
    // Ready and auto are switched off for the length of the aim, since either could end the
    // placing phase with a treasure half used.
    EXPECT_FALSE(menuOn(duel, DuelControlPanel::kReadyMenu));
    EXPECT_FALSE(menuOn(duel, DuelControlPanel::kAutoMenu));
    EXPECT_EQ(duel->usingPropId, 250);
    EXPECT_NE(duel->cardNode(false, 101)->cardPicture->getColor(), eng::Color3B::white()) << "the rival side is dimmed";
    EXPECT_EQ(face->cardPicture->getColor(), eng::Color3B::white());

    // While aiming, the same tap that would open the card detail asks for confirmation instead.
    // Nothing is applied until the question is confirmed.
    tapCard(duel, true, 101);
    ASSERT_NE(question(), nullptr);
    EXPECT_TRUE(shown("确定要选择这张卡牌？"));
    EXPECT_TRUE(testkit::findOfType<CardDetailLayer>(duel).empty()) << "no detail while aiming";
    confirm();

    EXPECT_EQ(card->attack, 1300);
    EXPECT_EQ(card->hp, 1400);
    EXPECT_EQ(face->shownAttack, 1300);
    EXPECT_EQ(face->shownHp, 1400);
    // Two labels, one for attack and one for hit points; the robe, which raises one value, leaves
    // a single label.
    EXPECT_EQ(testkit::findByText(duel->battleField(), "+500").size(), 2u);
    const auto icons = cardIcons(duel, true, 101);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_TRUE(icons[0]->getIsForever());
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 0.25f);
    EXPECT_EQ(used(duel), (std::vector<std::pair<int, int>>{{250, 3}}));
    EXPECT_EQ(quantity(), 1);
    EXPECT_EQ(duel->usingPropId, 0);
    EXPECT_FALSE(aiming(duel));
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(menuOn(duel, DuelControlPanel::kReadyMenu));
    EXPECT_EQ(duel->cardNode(false, 101)->cardPicture->getColor(), eng::Color3B::white());
    // The round's text puts treasures before "@" and cards after it, each as id and place:
    // treasure 250 on box 3, then card 101 in box 3.
    EXPECT_EQ(duel->embattleOfRound(), "250,3@101,3");

    // The marked card stays on the field.
    pullDown(duel, 101);
    // The card was placed this round and would otherwise come back to the hand; the treasure used
    // on it is what holds it on the field.
    EXPECT_EQ(m.own.zoneOf(101), DuelZone::Field);
    EXPECT_TRUE(shown("此张卡牌已战斗过，不可当逃兵"));
}

TEST_F(DuelTreasures, TheRobeRaisesOnlyHitPoints) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    stock(430, 1);
    ASSERT_TRUE(duel->placeCard(true, 102, 3));
    const int attack = duel->model().own.card(102)->attack;
    const int hp = duel->model().own.card(102)->hp;
    // Tag 3 means own box 3. Setting it by hand skips the aim, so the test covers the effect and
    // not the choice of a target.
    duel->propTargetTag = 3;
    duel->usingChoosePropCallback(430);
    EXPECT_EQ(duel->model().own.card(102)->attack, attack);
    EXPECT_EQ(duel->model().own.card(102)->hp, hp + 500);
    EXPECT_EQ(testkit::findByText(duel->battleField(), "+500").size(), 1u);
}

TEST_F(DuelTreasures, TapsWhileAimingGoToTheRightSideOnly) {
    // Five rows are refusals, each with its own text, and they cover hand, field, wrong side and
    // immunity. The last is the one valid target, which brings up the question in place of a text.
    struct Case {
        const char* name;
        int treasure;
        bool own;
        int card;
        const char* text;  // null: the target question opens
    } const cases[] = {
        {"seal on an own hand card", 210, true, 102, "不能向己方卡牌使用该法宝!"},
        {"sword on an own hand card", 250, true, 102, "未出战卡牌不能使用该法宝!"},
        {"seal on an own field card", 210, true, 101, "不能向己方卡牌使用该法宝"},
        {"sword on a rival card", 250, false, 101, "不能向对方卡牌使用该法宝"},
        {"seal on an immune rival", 210, false, 325, "该卡牌免疫所有法宝，请重新选择其他卡牌！"},
        {"seal on a rival card", 210, false, 101, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVPBattleLayer* duel = openDuel();
        ASSERT_NE(duel, nullptr);
        // The own 101 and both rival cards go to the field, while 102 is left in the hand for the
        // two hand-card rows.
        ASSERT_TRUE(duel->placeCard(true, 101, 3));
        ASSERT_TRUE(duel->placeCard(false, 101, 1));
        ASSERT_TRUE(duel->placeCard(false, 325, 3));
        advance(1.0f);
        pick(duel, c.treasure);
        tapCard(duel, c.own, c.card);
        if (c.text) {
            EXPECT_TRUE(shown(c.text));
            EXPECT_EQ(question(), nullptr);
        } else {
            EXPECT_NE(question(), nullptr);
            // Rival boxes are tagged 10 plus the box number, so the rival's 101 in box 1 gives 11.
            EXPECT_EQ(duel->propTargetTag, 11);
        }
        // A refused tap must leave the aim as it was, so that the player can tap another card
        // without picking the treasure again.
        EXPECT_EQ(duel->usingPropId, c.treasure) << "aiming goes on";
        EXPECT_TRUE(aiming(duel));
        EXPECT_EQ(duel->model().own.zoneOf(102), DuelZone::Hand) << "a hand card tapped is not placed";
    }
}

TEST_F(DuelTreasures, CancellingTheAimReopensTheChooserAndThePickDoesNotCount) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    advance(1.0f);
    pick(duel, 210);
    EXPECT_NE(duel->cardNode(true, 101)->cardPicture->getColor(), eng::Color3B::white()) << "the own side is dimmed";
    eng::Node* box = duel->battleField()->getChildByTag(TreasureAimBox::kTag);
    auto menus = testkit::findOfType<eng::Menu>(box);
    ASSERT_EQ(menus.size(), 1u);
    // The aiming box holds a single menu, and its first item is the cancel button, activated here
    // without a touch.
    dynamic_cast<eng::MenuItem*>(menus[0]->getChildren().front())->activate();
    EXPECT_FALSE(aiming(duel));
    EXPECT_TRUE(duel->pickedProps.empty());
    EXPECT_EQ(duel->usingPropId, 0);
    // 10 is the resting value and means no target: own boxes run from 1 to 6 and rival boxes start
    // at 11, so it can match neither.
    EXPECT_EQ(duel->propTargetTag, 10);
    EXPECT_TRUE(used(duel).empty());
    EXPECT_TRUE(menuOn(duel, DuelControlPanel::kReadyMenu));
    EXPECT_TRUE(menuOn(duel, DuelControlPanel::kAutoMenu));
    EXPECT_EQ(duel->cardNode(true, 101)->cardPicture->getColor(), eng::Color3B::white());
    const auto choosers = testkit::findOfType<BattleProps>(duel);
    ASSERT_EQ(choosers.size(), 1u);
    // The chooser is a new one, opened above the duel at height 200, and with the pick taken back
    // it can offer the treasure again.
    EXPECT_EQ(choosers[0]->getZOrder(), 200);
    EXPECT_EQ(choosers[0]->host(), duel);
}

TEST_F(DuelTreasures, IconsExpireAtTheNextRoundUnlessPermanent) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    DuelModel& m = duel->model();
    stock(210, 5);
    ASSERT_TRUE(duel->placeCard(false, 101, 1));
    ASSERT_TRUE(duel->placeCard(false, 325, 3));
    pick(duel, 220);
    pick(duel, 280);
    // The loop goes through the steps after a tap by hand, with rival boxes 1 and 3 as targets.
    // Going round the tap is what lets 260 land on 325, which an aiming tap would refuse.
    for (const auto& [treasure, tag] : {std::pair{210, 11}, std::pair{260, 13}}) {
        duel->pickedProps.push_back(treasure);
        duel->initUseChooseProp(treasure);
        duel->propTargetTag = tag;
        duel->usingChoosePropCallback(treasure);
    }
    advance(2.0f);
    EXPECT_EQ(headIcons(duel), 2u);
    EXPECT_EQ(cardIcons(duel, false, 101).size(), 1u);
    EXPECT_EQ(cardIcons(duel, false, 325).size(), 1u) << "immunity is a rule of the aiming tap";
    EXPECT_TRUE(m.rival.card(325)->sealed);
    // Four treasures were used but the stock holds 210 alone, so it falls from 5 to 4 and the
    // other three spend nothing.
    EXPECT_EQ(quantity(), 4) << "one seal spent";
    const eng::Size w = director().winSize();
    auto* second = duel->treasureIcons().headPropIcons()->at<SmallPropIcon>(1);
    // Head icons stand in a row, 40 apart, starting 105 left of the middle. 280 was picked second,
    // so it stands one step to the right.
    EXPECT_EQ(second->getPosition(), eng::Point(w.width / 2 - 105 + 40, 137));
    EXPECT_EQ(second->convertToWorldSpace({0, 0}), eng::Point(w.width / 2 - 105 + 40, 137))
        << "its picture shrinks about its own place";
    SmallPropIcon* onCard = cardIcons(duel, false, 101)[0];
    // The icon's own origin must fall on its position, or scaling the picture down would shift it
    // away from its place on the card.
    EXPECT_EQ(onCard->convertToWorldSpace({0, 0}), onCard->getParent()->convertToWorldSpace(onCard->getPosition()));

    duel->roundAgain();
    advance(1.0f);
    EXPECT_EQ(headIcons(duel), 1u);
    // The icon of 220 has expired, so the permanent 280 moves up from index 1 to index 0.
    EXPECT_EQ(duel->treasureIcons().headPropIcons()->at<SmallPropIcon>(0)->getPropId(), 280);
    EXPECT_EQ(testkit::findOfType<SmallPropIcon>(duel).size(), 2u) << "the banner and the fire cage";
    EXPECT_TRUE(cardIcons(duel, false, 101).empty());
    EXPECT_EQ(cardIcons(duel, false, 325).size(), 1u);
    // The uses belong to one round and are cleared with it, even for the two treasures whose icons
    // stay.
    EXPECT_TRUE(used(duel).empty());
}

TEST_F(DuelTreasures, TheHerbHealsBackToTheStartAndClearsTheMarks) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    stock(450, 1);
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    DuelCard* card = duel->model().own.card(101);
    // All three values start 50 below startHp, so the heal has to raise the model's hit points and
    // the number on the card by the same 50.
    card->hp = card->hpShown = card->baseHp = card->startHp - 50;
    card->dazed = card->halved = card->locked = true;
    // Without an aim nobody has set this field, so the test sets it in order to see the callback
    // put it back to 0.
    duel->usingPropId = 450;
    duel->propTargetTag = 3;
    duel->usingChoosePropCallback(450);
    EXPECT_EQ(card->hp, card->startHp);
    EXPECT_EQ(duel->cardNode(true, 101)->shownHp, card->startHp);
    EXPECT_FALSE(card->dazed || card->halved || card->locked);
    // The one piece in stock is spent and its entry leaves the list, which quantity reads as 0.
    EXPECT_EQ(quantity(), 0);
    EXPECT_EQ(duel->usingPropId, 0);
    EXPECT_NE(duel->cardNode(true, 101)->getChildByTag(131), nullptr) << "the herb's picture grows on the card";
}

TEST_F(DuelTreasures, AConfirmAfterTheReadyWaitsForTheNextPlacingPhase) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    stock(250, 1);
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    advance(1.0f);
    pick(duel, 250);
    tapCard(duel, true, 101);
    // The phase ends between the tap and the confirm. The placing time therefore has to be checked
    // again at the confirm; the check made at the pick is out of date by then.
    duel->model().own.readyState = 3;
    confirm();
    EXPECT_TRUE(shown("请在布阵时间使用法宝！"));
    EXPECT_FALSE(aiming(duel));
    EXPECT_TRUE(used(duel).empty());
    EXPECT_EQ(quantity(), 1);
    // Unlike a cancel, which resets the id to 0, this refusal closes the box but keeps 250 as the
    // treasure in use.
    EXPECT_EQ(duel->usingPropId, 250) << "still aimed";
}

TEST_F(DuelTreasures, TheAimingBoxOutlivesTheWaitingOverlayButNotAReplay) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    pick(duel, 210);
    // A request while aiming puts the waiting overlay on the scene; its answer takes it away.
    peer->expect("game.toContinueFight").reply("game.bReady", R"({"p1": "2", "p2": "3", "tType": "1"})", 0.5);
    duel->sendReconnectRequire();
    ASSERT_NE(testkit::runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr);
    advance(1.0f);
    EXPECT_EQ(testkit::runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr);
    EXPECT_EQ(duel->model().rival.readyState, 3) << "the answer reached the duel";
    // The overlay hangs on the scene and the aiming box on the battle field, so taking the overlay
    // away by its tag leaves the aim alone.
    EXPECT_TRUE(aiming(duel));

    // The start of a replay ends the aim like a cancel does: the box goes, the pick is taken back
    // and the target returns to 10.
    duel->setDateToBattleStatus();
    EXPECT_FALSE(aiming(duel));
    EXPECT_TRUE(duel->pickedProps.empty());
    EXPECT_EQ(duel->usingPropId, 0);
    EXPECT_EQ(duel->propTargetTag, 10);
    // On the second call there is no aiming box and no pick left. Taking back a pick has to depend
    // on the box, because removing the last element of an empty vector is undefined.
    duel->setDateToBattleStatus();
    EXPECT_TRUE(duel->pickedProps.empty()) << "nothing more without an aiming box";
}

TEST_F(DuelTreasures, TheTreasureButtonOpensTheDuelsChooser) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // menuCallback chooses its action by the sender's tag, so a plain node with the treasure tag
    // can stand for the button.
    eng::RefPtr<eng::Node> button = eng::Node::create();
    button->setTag(DuelControlPanel::kTreasure);
    duel->menuCallback(button.get());
    const auto choosers = testkit::findOfType<BattleProps>(duel);
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0]->host(), duel);
    EXPECT_TRUE(choosers[0]->isPropsEnable(210));
    // The chooser is already open when the pick is added, and its answer for 210 changes at once:
    // it reads the duel's list at each question and keeps no copy of its own.
    duel->pickedProps.push_back(210);
    EXPECT_FALSE(choosers[0]->isPropsEnable(210)) << "a once-a-duel treasure counts the duel's picks";
}

}  // namespace
