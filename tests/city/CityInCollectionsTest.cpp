// Collecting in the city interior on the loopback server: the mine's three roads (level 1, the
// stored order, the element choice), refusals and losses, double yields, the furnace's failed
// refining, the alchemy card's experience box and all four at once.
#include <gtest/gtest.h>

#include "City/OnekeyLayer.h"
#include "CityInFixture.h"
#include "Frame/RequestRoad.h"
#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

using cityintest::CityInFixture;
using cityintest::cityData;
using testkit::Reply;

namespace {

// Presses the city interior's collect handlers against scripted replies and checks what each
// leaves behind in the request, the player's amounts, the city record, the icons and the popups. A
// test normally opens the screen with enter(), which answers the city data, then presses an icon
// through collect() and waits for the reply to be routed before it reads any result. The player
// and the CityInfoData singleton are shared state that outlives a layer. A test that opens a
// second layer therefore either releases the city record first or keeps it on purpose.
class CityInCollectionsTest : public CityInFixture {
protected:
    // Calls the handler directly with the layer's own icon, so no touch is involved. A failed
    // ASSERT_NE leaves only this helper, and the calling test runs on to its next check.
    void collect(CityInLayer* layer, int code) {
        eng::MenuItem* icon = layer->collect().icon(code);
        ASSERT_NE(icon, nullptr) << code;
        layer->receiveResource(icon);
    }
    // Null means that no gain box is shown, which some tests expect; otherwise the first one found
    // under the layer is returned.
    GainBoxLayer* popup(CityInLayer* layer) {
        std::vector<GainBoxLayer*> found = testkit::findOfType<GainBoxLayer>(layer);
        return found.empty() ? nullptr : found.front();
    }
    // Call it before collecting: the experience gained is counted from the level and experience
    // the card holds here. The list is created on first use, since a fresh player may have none.
    void ownCard(int baseId, int level, int experience) {
        if (!player()->cards) player()->cards = eng::Array::create();
        player()->cards->addObject(testkit::parseObject("{\"baseId\":" + std::to_string(baseId) + ",\"level\":" +
                                                        std::to_string(level) + ",\"experience\":" +
                                                        std::to_string(experience) + ",\"hierarchy\":1,\"soul\":0}"));
    }
};

// At level 1 there is no choice to make, so of the elements 40 and 10 the first listed goes out,
// as "eles=40" without a trailing comma.
TEST_F(CityInCollectionsTest, TheMineAtLevelOneTakesTheCitysFirstElementAndAStoredOrderSendsNone) {
    CityInLayer* layer = enter(cityData({3, 1, 1, 1, 1, 1, 1, 1}, R"("eles":[40,10])"));
    server.reply("cityIn!kcGetEle", Reply::json(R"({"addedFireEle":3})"));
    collect(layer, CityInLayer::kMineCode);
    // The reply has not been waited for yet: the selected state marks the icon as being collected.
    EXPECT_TRUE(layer->collect().icon(CityInLayer::kMineCode)->isSelected());
    ASSERT_TRUE(waitForReply("cityIn!kcGetEle"));
    EXPECT_EQ(server.last("cityIn!kcGetEle").body, "eles=40");
    EXPECT_EQ(player()->fireEle, 3);
    EXPECT_EQ(city()->building(2)->intForKey("receive"), 0);
    // A tag of 0 means no collection is under way; refusals, losses and cancelling must bring it
    // back to 0 as well.
    EXPECT_EQ(layer->collect().collectingTag(), 0);
    ASSERT_NE(popup(layer), nullptr);
    EXPECT_EQ(popup(layer)->getTitle(), 7);
    // The icon flies off and goes.
    advance(0.4);
    EXPECT_EQ(layer->collect().icon(CityInLayer::kMineCode), nullptr);

    // A mine above level 1 with the stored order on asks nothing and sends no list.
    CityInfoData::releaseInstance();
    layer->removeFromParent();
    // enter() counts the earlier intoCity requests first, so it waits for this layer's reply and
    // not for the one already received.
    CityInLayer* second = enter(cityData({3, 3, 1, 1, 1, 1, 1, 1}, R"("eles":[40,10],"useDefaultKcEles":1)"));
    collect(second, CityInLayer::kMineCode);
    EXPECT_EQ(second->collect().elementChoice(), nullptr);
    // The count runs over the whole test: the first mine's request is 1, this one is 2.
    ASSERT_TRUE(waitForReply("cityIn!kcGetEle", 2));
    EXPECT_EQ(server.last("cityIn!kcGetEle").body, "");
    // The request stays a POST even with an empty body, unlike the bank's, which is a GET.
    EXPECT_EQ(server.last("cityIn!kcGetEle").method, "POST");
}

// The mine is at level 5 and may give two of the three elements on offer, so the test can fill the
// choice, overfill it and swap one element.
TEST_F(CityInCollectionsTest, TheElementChoiceTakesUpToTheMinesCountAndSendsItInElementOrder) {
    CityInLayer* layer = enter(cityData({6, 5, 1, 1, 1, 1, 1, 1}, R"("eles":[40,20,10],"kcNum":2)"));
    server.reply("cityIn!kcGetEle", Reply::json(R"({"addedGoldEle":2,"addedFireEle":2,"rate":2})"));
    collect(layer, CityInLayer::kMineCode);
    ASSERT_NE(layer->collect().elementChoice(), nullptr);
    eng::Node* inner = layer->collect().elementChoice()->getChildByTag(CityInLayer::kElementChoiceTag);
    ASSERT_NE(inner, nullptr);
    // Finds the pressable icon by its element code. The direct child of inner with the same tag is
    // a different node, the mark that shows whether the element is chosen, so getChildByTag would
    // not do here.
    const auto icon = [inner](int code) -> eng::Node* {
        for (eng::Node* node : testkit::findOfType<eng::MenuItemImage>(inner)) {
            if (node->getTag() == code) return node;
        }
        return nullptr;
    };
    ASSERT_NE(icon(20), nullptr);
    EXPECT_EQ(icon(30), nullptr);  // not an element of this city

    // With nothing chosen the handler only shows a hint and leaves the choice open, so the
    // selections below still work on the same nodes.
    layer->receiveEle(nullptr);  // nothing chosen yet
    EXPECT_TRUE(shows("您当前矿场等级5,可收取2个元素,请继续选择。"));
    layer->selectEleButton(icon(40));
    layer->selectEleButton(icon(20));
    layer->selectEleButton(icon(10));  // a third is one too many
    EXPECT_TRUE(shows("最多可收取2个元素,如需要改变选择,请先取消所选。"));
    // A second press on a chosen element frees its place. The choice goes from 40 and 20 to 40
    // alone, and then 10 fits.
    layer->selectEleButton(icon(20));  // taken back
    layer->selectEleButton(icon(10));
    EXPECT_EQ(layer->collect().chosenCount(), 2);
    EXPECT_TRUE(inner->getChildByTag(40)->isVisible());
    EXPECT_FALSE(inner->getChildByTag(20)->isVisible());
    layer->receiveEle(nullptr);
    EXPECT_EQ(layer->collect().elementChoice(), nullptr);
    ASSERT_TRUE(waitForReply("cityIn!kcGetEle"));
    // The elements were pressed as 40, then 10, but go out in ascending order with a comma after
    // each one, the last included.
    EXPECT_EQ(server.last("cityIn!kcGetEle").body, "eles=10,40,");
    ASSERT_NE(popup(layer), nullptr);
    EXPECT_EQ(popup(layer)->getTitle(), 71);  // a double yield
    // The amount is added as the reply states it, 2 and not 4: the rate changes the popup's title,
    // not the sum.
    EXPECT_EQ(player()->goldEle, 2);
}

// Here the limit is one element, and a second press swaps the choice where the level 5 mine
// refuses the surplus one.
TEST_F(CityInCollectionsTest, AtMineLevelsTwoToFourAnotherElementReplacesTheFirstAndCancellingRestores) {
    CityInLayer* layer = enter(cityData({6, 3, 1, 1, 1, 1, 1, 1}, R"("eles":[40,20],"kcNum":1)"));
    collect(layer, CityInLayer::kMineCode);
    eng::Node* inner = layer->collect().elementChoice()->getChildByTag(CityInLayer::kElementChoiceTag);
    // Bare menu items are enough, because the handler tells the elements apart by the sender's
    // tag.
    eng::MenuItem* fire = eng::MenuItem::create();
    eng::MenuItem* wood = eng::MenuItem::create();
    fire->setTag(40);
    wood->setTag(20);
    layer->selectEleButton(fire);
    layer->selectEleButton(wood);
    EXPECT_EQ(layer->collect().chosenCount(), 1);
    // The slot is the element code divided by 10, less 1: wood's 20 sits in slot 1 and fire's 40
    // in slot 3, which the swap has cleared back to 0.
    EXPECT_EQ(layer->collect().chosenElements()[1], 20);
    EXPECT_EQ(layer->collect().chosenElements()[3], 0);
    EXPECT_FALSE(inner->getChildByTag(40)->isVisible());
    // Cancelling must undo everything the press on the icon began: the open choice, the icon's
    // selected state, the tag and the chosen elements. Nothing may have been sent.
    layer->cancelReceiveEle(nullptr);
    EXPECT_EQ(layer->collect().elementChoice(), nullptr);
    EXPECT_FALSE(layer->collect().icon(CityInLayer::kMineCode)->isSelected());
    EXPECT_EQ(layer->collect().collectingTag(), 0);
    EXPECT_EQ(layer->collect().chosenCount(), 0);
    EXPECT_EQ(server.count("cityIn!kcGetEle"), 0u);
}

TEST_F(CityInCollectionsTest, ACityWithoutElementsSendsNothingFromItsMine) {
    // The city data has no "eles" key, so the level 1 road finds no first element to send.
    CityInLayer* layer = enter(cityData({3, 1, 1, 1, 1, 1, 1, 1}));
    collect(layer, CityInLayer::kMineCode);
    // Queued work gets its turn before the count is read, so a request that was merely waiting
    // would still show.
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("cityIn!kcGetEle"), 0u);
    EXPECT_FALSE(layer->collect().icon(CityInLayer::kMineCode)->isSelected());
    EXPECT_EQ(layer->collect().collectingTag(), 0);
}

TEST_F(CityInCollectionsTest, ARefusalRestoresTheIconAndALossAsksToCollectAgain) {
    CityInLayer* layer = enter(cityData({3, 1, 2, 1, 1, 1, 1, 1}));
    server.enqueue("cityIn!qzGet", Reply::json(R"({"res":1,"message":"今日已收取"})"));
    collect(layer, CityInLayer::kBankCode);
    ASSERT_TRUE(waitForReply("cityIn!qzGet"));
    EXPECT_EQ(server.last("cityIn!qzGet").method, "GET");
    EXPECT_TRUE(shows("今日已收取"));
    EXPECT_FALSE(layer->collect().icon(CityInLayer::kBankCode)->isSelected());
    // Still 1, so the bank can be collected again after a refusal; a successful collection sets it
    // to 0.
    EXPECT_EQ(city()->building(3)->intForKey("receive"), 1);

    // Lost in transport: the icon comes back and the request is not sent again behind it.
    server.enqueue("cityIn!qzGet", Reply::dropped());
    collect(layer, CityInLayer::kBankCode);
    // Waits for the message itself, since a dropped request has no reply to route.
    ASSERT_TRUE(testkit::waitUntil([this] { return shows("网络异常,请重新收取"); }));
    EXPECT_FALSE(layer->collect().icon(CityInLayer::kBankCode)->isSelected());
    EXPECT_EQ(layer->collect().collectingTag(), 0);
    EXPECT_EQ(listener()->retryStore().entryFor("cityIn!qzGet"), nullptr);
    // Time passes so that a late resend would show in the count, which must stay at 2: the refused
    // request and the lost one.
    advance(3.5);
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("cityIn!qzGet"), 2u);

    // Collected at last; the icon stays gone when the player comes back from a building.
    server.reply("cityIn!qzGet", Reply::json(R"({"addedCopper":300})"));
    const int copper = player()->copper;
    collect(layer, CityInLayer::kBankCode);
    ASSERT_TRUE(waitForReply("cityIn!qzGet", 3));
    EXPECT_EQ(player()->copper, copper + 300);
    layer->removeFromParent();
    // Created directly, not through enter(), and with the city record kept: the new layer has to
    // learn from that record that the bank was already collected.
    CityInLayer* back = CityInLayer::create();
    scene->addChild(back);
    EXPECT_EQ(back->collect().icon(CityInLayer::kBankCode), nullptr);
}

TEST_F(CityInCollectionsTest, AFurnaceThatRefinedNothingIsCollectedWithoutAPopup) {
    CityInLayer* layer = enter(cityData({3, 2, 1, 1, 1, 1, 1, 1}));
    // A reply with a rate but no treasureId is a failed refining. It still counts as a collection,
    // so "receive" drops to 0 and the icon goes.
    server.reply("cityIn!lblGet", Reply::json(R"({"rate":1})"));
    collect(layer, CityInLayer::kFurnaceCode);
    ASSERT_TRUE(waitForReply("cityIn!lblGet"));
    EXPECT_TRUE(shows("可惜了，这趟宝物没炼成功！"));
    EXPECT_EQ(city()->building(6)->intForKey("receive"), 0);
    EXPECT_EQ(layer->collect().icon(CityInLayer::kFurnaceCode), nullptr);
    EXPECT_EQ(popup(layer), nullptr);
}

TEST_F(CityInCollectionsTest, TheAlchemyCardShowsTheExperienceItGainedAcrossLevels) {
    // The need is looked up by level, counted from 0: level 3 needs 320, so a card with 100 has
    // 220 to go.
    ownCard(101, 3, 100);
    CityInLayer* layer = enter(cityData({3, 1, 1, 1, 1, 1, 1, 2}, R"("ldfCard":101)"));
    // cardExp is what the card holds within its new level, not what it gained. The gain has to be
    // worked out from the old level and experience.
    server.reply("cityIn!promoteCard",
                 Reply::json(R"({"remainTimes":0,"cards":[{"card":101,"cardExp":50,"cardLevel":5}]})"));
    collect(layer, CityInLayer::kAlchemyCode);
    ASSERT_TRUE(waitForReply("cityIn!promoteCard"));
    EXPECT_EQ(server.last("cityIn!promoteCard").body, "cards=101");
    EXPECT_EQ(city()->ldfCard, 0);
    EXPECT_EQ(city()->remainTimes, 0);
    EXPECT_TRUE(city()->alchemyVisited);
    EXPECT_FALSE(layer->buildings().alchemyDot()->isVisible());
    EXPECT_EQ(player()->cards->at<eng::Dictionary>(0)->intForKey("level"), 5);
    // 220 left of level 3, all 460 of level 4 and 50 of level 5; 650 needed there.
    EXPECT_TRUE(shows("本次获得【730】经验，等级提升至5级！"));
    EXPECT_TRUE(shows("50/650"));
    eng::Node* box = layer->getChildByTag(CityInLayer::kCardBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::findOfType<CardLayer>(box).size(), 1u);
    EXPECT_EQ(popup(layer), nullptr);
    // The box and its menu are separate children of the layer, so closing has to remove both.
    layer->deleteCardExperienceBox(nullptr);
    EXPECT_EQ(layer->getChildByTag(CityInLayer::kCardBoxTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(CityInLayer::kCardBoxMenuTag), nullptr);
}

TEST_F(CityInCollectionsTest, AnAlchemyCardNotOwnedCountsFromNothingAndAnEmptyBarIsZero) {
    CityInLayer* layer = enter(cityData({3, 1, 1, 1, 1, 1, 1, 2}, R"("ldfCard":204)"));
    server.reply("cityIn!promoteCard", Reply::json(R"({"cards":[{"card":204,"cardExp":0,"cardLevel":0}]})"));
    // With a need of 0 at every listed level the bar would be 0 divided by 0. The percentage must
    // come out as 0, and a NaN would fail the comparison below.
    dataGlobal_dic->setObject(testkit::parseArray("[0,0,0,0,0,0,0,0,0,0]"), "cardUpNeedExp");
    collect(layer, CityInLayer::kAlchemyCode);
    ASSERT_TRUE(waitForReply("cityIn!promoteCard"));
    EXPECT_TRUE(shows("本次获得【0】经验，等级提升至0级！"));
    std::vector<eng::ProgressTimer*> bars = testkit::findOfType<eng::ProgressTimer>(layer);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars.front()->getPercentage(), 0);
}

TEST_F(CityInCollectionsTest, AllAtOnceEmptiesTheIconsAndShowsWhatEachBuildingGave) {
    ownCard(101, 2, 10);
    CityInLayer* layer = enter(cityData({3, 2, 2, 1, 1, 1, 1, 1}, R"("ldfCard":101,"eles":[20])"));
    // A reply with only a message and no building's output is a refusal of the whole request, so
    // the icons stay.
    server.enqueue("cityIn!gainAllOutput", Reply::json(R"({"message":"今日已收取过"})"));
    layer->onClickOneKEY(layer->oneKeyButton());
    ASSERT_TRUE(waitForReply("cityIn!gainAllOutput"));
    EXPECT_TRUE(shows("今日已收取过"));
    EXPECT_NE(layer->collect().icon(CityInLayer::kBankCode), nullptr);

    // Each building answers in its own part: the bank with a double rate, the furnace with only a
    // message, and the alchemy card without a cardLevel, which means its level did not change.
    server.reply("cityIn!gainAllOutput", Reply::json(R"({
        "qzOutput": {"rate": 2, "addedCopper": 500},
        "kcOutput": {"rate": 1, "addedWoodEle": 4, "addedFireEle": 1},
        "lblOutput": {"message": "炼宝炉正在冷却"},
        "ldfOutput": {"cards": [{"card": 101, "cardExp": 40}]}})"));
    const int copper = player()->copper;
    layer->onClickOneKEY(layer->oneKeyButton());
    ASSERT_TRUE(waitForReply("cityIn!gainAllOutput", 2));
    EXPECT_EQ(layer->collect().menu()->getChildrenCount(), 0u);
    // The furnace, building 6, is marked as collected too, although its part held only a message.
    for (const int b : {2, 3, 6, 7}) EXPECT_EQ(city()->building(b)->intForKey("receive"), 0) << b;
    EXPECT_EQ(city()->ldfCard, 0);
    std::vector<OnekeyLayer*> popups = testkit::findOfType<OnekeyLayer>(layer);
    ASSERT_EQ(popups.size(), 1u);
    eng::Node* rows = popups.front()->rows();
    // As with the mine, the double rate does not multiply the amount: 500 is added, not 1000.
    EXPECT_EQ(player()->copper, copper + 500);
    EXPECT_EQ(player()->woodEle, 4);
    EXPECT_EQ(player()->fireEle, 1);
    EXPECT_EQ(testkit::findByText(rows, "500").size(), 1u);
    EXPECT_EQ(testkit::findByText(rows, "炼宝炉正在冷却").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(rows, "CityInUI/doubleIcon.png").size(), 1u);  // the bank's double yield
    // Level unchanged: 30 gained, the bar 40 of level 2's 220.
    EXPECT_EQ(testkit::findByText(rows, "30").size(), 1u);
    EXPECT_EQ(testkit::findByText(rows, "40/220").size(), 1u);
    // Two element boxes, wood then fire, 75 apart.
    std::vector<eng::Node*> boxes = testkit::findNodes(rows, [](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        // rfind from position 0 is a prefix test, so it matches the element boxes whichever
        // element each one shows.
        return s && s->textureName().rfind("CityInUI/eleIcon", 0) == 0;
    });
    ASSERT_EQ(boxes.size(), 2u);
    const float cx = director().winSize().width / 2;
    EXPECT_FLOAT_EQ(boxes[0]->getPositionX(), cx - 65 - 11);
    EXPECT_FLOAT_EQ(boxes[1]->getPositionX(), cx + 10 - 11);

    // The card opens the card screen.
    int opened = 0;
    // Stands in for the card screen and checks what is handed over: the star comes from the card
    // table, and the experience is the reply's 40, not the 10 the card had before.
    listener()->links.cardsIntroduce = [&opened](int baseId, int, int star, int exp, int, bool, int, bool) -> eng::Node* {
        EXPECT_EQ(baseId, 101);
        EXPECT_EQ(star, 1);
        EXPECT_EQ(exp, 40);
        ++opened;
        return eng::Node::create();
    };
    std::vector<eng::MenuItemImage*> cards = testkit::findOfType<eng::MenuItemImage>(rows);
    // The card is the only image item in the rows, so the first one found is the one to press.
    ASSERT_EQ(cards.size(), 1u);
    popups.front()->onClickCard(cards.front());
    EXPECT_EQ(opened, 1);
}

TEST_F(CityInCollectionsTest, OneKeyFurnaceWithNothingRefinedGainsNothingAndEmptyCardsDrawNoRow) {
    // No server or city layer takes part: the popup is built straight from a reply.
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(
        R"({"lblOutput": {"rate": 1}, "ldfOutput": {"cards": []}})"));
    OnekeyLayer* popup = OnekeyLayer::createLayer(reply.get());
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    EXPECT_EQ(testkit::findByText(popup->rows(), "可惜了，这趟宝物没炼成功！").size(), 1u);
    EXPECT_TRUE(testkit::findOfType<eng::MenuItemImage>(popup->rows()).empty());
    // Either no list or an empty one will do, since a fresh player may not have a list yet.
    EXPECT_TRUE(!player()->userTreasures || player()->userTreasures->empty());
    popup->removeLayer(nullptr);
    EXPECT_TRUE(testkit::findOfType<OnekeyLayer>(scene).empty());

    // A refined treasure is one more of it, shown in its frame with "1".
    eng::RefPtr<eng::Dictionary> refined(testkit::parseObject(R"({"lblOutput": {"rate": 2, "treasureId": 210}})"));
    OnekeyLayer* second = OnekeyLayer::createLayer(refined.get());
    scene->addChild(second);
    ASSERT_TRUE(player()->userTreasures);
    // No other object handles this reply, so the popup itself adds the treasure to the player's
    // list. The rate of 2 brings the double icon but still only one treasure.
    ASSERT_EQ(player()->userTreasures->count(), 1u);
    EXPECT_EQ(player()->userTreasures->at<eng::Dictionary>(0)->intForKey("baseId"), 210);
    EXPECT_EQ(testkit::findByText(second->rows(), "1").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(second->rows(), "CityInUI/doubleIcon.png").size(), 1u);
}

// Goes through the touch dispatcher where the other tests call handlers, so the buttons' positions
// and the way touches reach them are covered too.
TEST_F(CityInCollectionsTest, RealTouchesCloseTheOneKeyPopupByItsButtonAndLeaveTheCity) {
    CityInLayer* layer = enter(cityData({3, 2, 2, 1, 1, 1, 1, 1}));
    server.reply("cityIn!gainAllOutput", Reply::json(R"({"qzOutput":{"addedCopper":5}})"));
    // Half the content size is the centre in the node's own coordinates; the dispatcher needs it
    // in world coordinates.
    const auto centreOf = [](const eng::Node* n) {
        return n->convertToWorldSpace(eng::Point(n->getContentSize().width / 2, n->getContentSize().height / 2));
    };
    eng::TouchDispatcher& fingers = director().touchDispatcher();
    fingers.tap(centreOf(layer->oneKeyButton()));
    ASSERT_TRUE(waitForReply("cityIn!gainAllOutput"));
    advance(0.5);
    // The search covers the whole scene and counts only sprites really on show, so exactly one
    // close button can be the target of the tap.
    std::vector<eng::Node*> close = testkit::findNodes(scene, [](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        return s && s->textureName() == "InterfaceUI/SettingPic/MailPic/closeBt1.png" && s->isVisibleInTree();
    });
    ASSERT_EQ(close.size(), 1u);
    fingers.tap(centreOf(close.front()));
    EXPECT_TRUE(testkit::findOfType<OnekeyLayer>(scene).empty());
    fingers.tap(centreOf(layer->exitButton()));
    // The count rises in the fixture's boardMapScene link, so 1 means the exit button asked for
    // the board exactly once.
    EXPECT_EQ(boardScenes, 1);
}

}  // namespace
