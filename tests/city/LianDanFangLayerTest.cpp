// The alchemy room: its two stages, what a refining reply says (read alone and on the screen),
// the experience each card gained, and when the room stays or goes back to the city interior.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Cards/CardScrollLayer.h"
#include "City/LianDanFangLayer.h"
#include "City/RefinementReply.h"
#include "Frame/PlayerStock.h"
#include "Frame/TransitionTargets.h"
#include "Other/CardLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "engine/base/Json.h"
#include "engine/core/Sprite.h"
#include "tests/city/CityBuildingFixture.h"

namespace {

// The count is taken from a whole JSON number. Zero is a real answer and must stay apart from
// nullopt: zero ends the stay in the room, nullopt leaves the old count as it was. Text, a
// fraction, null and an absent key all give nullopt.
TEST(RefinementReplyTest, RefinementsLeftOnlyFromANumber) {
    struct Case {
        const char* reply;
        std::optional<int> left;
    };
    const Case cases[] = {
        {R"({"remainTimes": 2})", 2}, {R"({"remainTimes": 0})", 0},  {R"({})", std::nullopt},
        {R"({"remainTimes": "1"})", std::nullopt},                  {R"({"remainTimes": 1.5})", std::nullopt},
        {R"({"remainTimes": null})", std::nullopt},
    };
    for (const Case& c : cases) {
        eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(c.reply));
        // The reply text is printed on failure, since the cases share this one check.
        EXPECT_EQ(RefinementReply::refinementsLeft(reply.get()), c.left) << c.reply;
    }
}

// Six entries go in and three come out, in their order. A card number may come as a number or as
// numeric text ("101"); an entry without one, a bare string and "abc" are dropped without stopping
// the entries after them.
TEST(RefinementReplyTest, CardsWithoutACardAreLeftOut) {
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(R"({"cards": [
        {"card": 402, "cardLevel": 4, "cardExp": 30}, {"cardExp": 3}, "402", {"card": "abc"},
        {"card": "101", "cardExp": 7}, {"card": 205, "cardLevel": "x"}]})"));
    const std::vector<RefinementReply::Card> cards = RefinementReply::cards(reply.get());
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].card, 402);
    EXPECT_EQ(cards[0].level, 4);
    EXPECT_EQ(cards[0].experience, 30);
    EXPECT_EQ(cards[1].card, 101);
    // A level that was not given reads as -1, because 0 is a level a card can really have.
    EXPECT_EQ(cards[1].level, -1);
    EXPECT_EQ(cards[1].experience, 7);
    EXPECT_EQ(cards[2].card, 205);
    // The level "x" is not a number and no experience is given, so the card stays in the list but
    // has nothing to apply.
    EXPECT_TRUE(cards[2].changesNothing());

    // The cards must be a list. An object, text or an absent key gives an empty result, so callers
    // can loop over it without a check of their own.
    for (const char* bad : {R"({"cards": {"card": 402}})", R"({"cards": "402"})", R"({})"}) {
        eng::RefPtr<eng::Dictionary> other(testkit::parseObject(bad));
        EXPECT_TRUE(RefinementReply::cards(other.get()).empty()) << bad;
    }
    EXPECT_EQ(RefinementReply::line("赤焰狐", 165), "赤焰狐获得165经验。");
}

// Shared ground of the room tests: a player with known cards, and helpers that take the room
// through opening, choosing a card and refining it.
class LianDanFangLayerTest : public citybuildingtest::CityBuildingFixture {
protected:
    // The base set-up runs first; the cards and decks given here then replace what it left in the
    // player.
    void SetUp() override {
        CityBuildingFixture::SetUp();
        // 赤焰狐 (two stars) and 金甲卫 in the current deck, 青藤精 beside them.
        player()->cards = testkit::parseArray(R"([
            {"baseId": 402, "level": 2, "experience": 5, "hierarchy": 0, "soul": 0},
            {"baseId": 101, "level": 3, "experience": 4, "hierarchy": 0, "soul": 0},
            {"baseId": 205, "level": 1, "experience": 0, "hierarchy": 0, "soul": 0}])");
        // The first of the five decks holds 402 and 101. Card 205 is owned but in no deck, so the
        // chooser's opening view must show two faces, not three.
        player()->decks = testkit::parseArray("[[402, 101], [], [], [], []]");
    }
    // The room with its second stage built, as the listener's deferred set-up does it.
    LianDanFangLayer* open() {
        LianDanFangLayer* room = LianDanFangLayer::create();
        if (!room) return nullptr;
        scene->addChild(room);
        // This call builds the chooser. Before it chooser() is null, and faceOf and hook would
        // dereference null.
        listener()->removeMyUnusedTextures();
        return room;
    }
    // Searches all faces of the chooser, not just those shown now. The pointer is borrowed from
    // the chooser, and null means that the card has no face there.
    static CardLayer* faceOf(LianDanFangLayer* room, int card) {
        for (const auto& face : room->chooser()->allCards())
            if (face->baseId == card) return face.get();
        return nullptr;
    }
    // Chooses a card through the chooser's own selection handler. A failed ASSERT leaves this
    // helper but not the calling test, which runs on with no card chosen.
    void hook(LianDanFangLayer* room, int card) {
        CardLayer* face = faceOf(room, card);
        ASSERT_NE(face, nullptr) << card;
        room->chooser()->selectCardHook(face->cardItem);
    }
    // Refines through the loopback server and waits for the reply.
    void refineWith(LianDanFangLayer* room, const std::string& reply) {
        // The reply has to be in place before promptUp sends the request.
        server.reply("cityIn!promoteCard", testkit::Reply::json(reply));
        const std::size_t sent = server.count("cityIn!promoteCard");  // before the request can arrive
        room->promptUp(nullptr);
        // Counting from the requests already sent lets a test refine more than once and still wait
        // for its own reply.
        ASSERT_TRUE(waitForReply("cityIn!promoteCard", sent + 1));
    }
    // Null while no box is up, which the tests use to check when it appears and goes.
    PopBox* resultBox() const { return theOne<PopBox>(); }
    // Reads the player's own record of a card. The chooser's face keeps its own level and
    // experience, so tests check both.
    const eng::Dictionary* owned(int card) const { return PlayerStock(*player()).ownedCard(card); }
};

// The room opens in two steps: creating it and adding it to the scene gives the background and
// status picture, and the listener's later clean-up call adds the chooser.
TEST_F(LianDanFangLayerTest, TheChooserComesWithTheDeferredSetUp) {
    eng::RefPtr<eng::Scene> opened(TransitionTargets::sceneFor(TransitionTargets::kAlchemyRoom));
    ASSERT_NE(opened.get(), nullptr);
    ASSERT_EQ(testkit::findOfType<LianDanFangLayer>(opened.get()).size(), 1u);
    // The first scene is let go before a second room is made, so the registry checks below concern
    // one room.
    opened.reset();

    // A wallet is registered beforehand so that the room's clearing of that entry can be seen: it
    // goes from this wallet to null.
    CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(2);
    scene->addChild(wallet);
    ASSERT_EQ(listener()->registry.coinAnGoldLayer, wallet);
    LianDanFangLayer* room = LianDanFangLayer::create();
    scene->addChild(room);
    EXPECT_EQ(listener()->registry.lianDanFangLayer, room);
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    EXPECT_EQ(room->chooser(), nullptr);
    // A lower bound: more decoration may be added without breaking the test.
    EXPECT_TRUE(testkit::findOfType<eng::Sprite>(room).size() >= 4u);
    ASSERT_NE(room->getChildByTag(LianDanFangLayer::kStatusTag), nullptr);

    listener()->removeMyUnusedTextures();
    CardScrollLayer* chooser = room->chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->mode(), CardScrollLayer::kPickMode);
    // It opens on the current deck's cards, on screen.
    ASSERT_EQ(chooser->shownCards().size(), 2u);
    EXPECT_NE(faceOf(room, 402)->getParent(), nullptr);
    EXPECT_FALSE(testkit::findByFrameName(room, "InterfaceUI/TitlePic/LTTributes2Bt1.png").empty());
    // Running the clean-up again must keep the same chooser. A rebuilt one would lose the player's
    // choice and leave earlier pointers to its faces dangling.
    listener()->removeMyUnusedTextures();
    EXPECT_EQ(room->chooser(), chooser);

    // One card at a time.
    hook(room, 402);
    hook(room, 101);
    // The second choice replaces the first; it is not refused.
    EXPECT_EQ(chooser->hookedIds(), std::vector<int>{101});
}

// Two refusals in turn: no card chosen, then one card chosen while no refinement is left (1 is
// more than 0).
TEST_F(LianDanFangLayerTest, RefiningNeedsOneChosenCardWithinTheRefinementsLeft) {
    LianDanFangLayer* room = open();
    room->promptUp(nullptr);
    EXPECT_TRUE(popBoxSays("您还未选择卡牌"));
    // The first box is closed so that the next check can read the new one.
    closeBoxes();
    hook(room, 402);
    remainTimes = 0;
    room->promptUp(nullptr);
    EXPECT_TRUE(popBoxSays("您所选卡牌数量超过可升级卡牌的数量"));
    // Both refusals come before anything is sent.
    EXPECT_EQ(server.count("cityIn!promoteCard"), 0u);
}

// The gain is what the card needed to reach its new level, plus its new experience, less the old.
// From level 2 with 5 to level 4 with 30: 60 + 80 + 30 - 5 = 165. On the same level it is the
// plain difference: 25 - 5 = 20.
TEST_F(LianDanFangLayerTest, ExperienceGainedByEachRefinedCard) {
    // 赤焰狐 stands at level 2 with 5 experience; a two-star card needs 60 at level 2, 80 at 3.
    struct Case {
        const char* entry;
        const char* line;
        int level;
        int experience;
    };
    const Case cases[] = {
        {R"({"card": 402, "cardLevel": 4, "cardExp": 30})", "赤焰狐获得165经验。", 4, 30},
        {R"({"card": 402, "cardLevel": 3, "cardExp": 0})", "赤焰狐获得55经验。", 3, 0},
        {R"({"card": 402, "cardLevel": 2, "cardExp": 25})", "赤焰狐获得20经验。", 2, 25},
        {R"({"card": 402, "cardExp": 25})", "赤焰狐获得20经验。", 2, 25},
        // Experience not given is kept: the rise alone counts.
        {R"({"card": 402, "cardLevel": 3})", "赤焰狐获得60经验。", 3, 5},
        // Neither given: nothing changes, and the card is not added again.
        {R"({"card": 402})", "赤焰狐获得0经验。", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The cases share one player, and the round before has changed this card, so level and
        // experience go back to 2 and 5. The arguments are the value first, then the key.
        player()->cards->at<eng::Dictionary>(0)->setDouble(2, "level");
        player()->cards->at<eng::Dictionary>(0)->setDouble(5, "experience");
        // Each round needs a new room, whose faces are built from the record just reset and whose
        // list of rises starts empty.
        LianDanFangLayer* room = open();
        eng::RefPtr<eng::Dictionary> reply(
            testkit::parseObject(std::string(R"({"res": 0, "remainTimes": 1, "cards": [)") + c.entry + "]}"));
        // Hands the reply straight to the handler, with no server in between. One refinement left
        // keeps the return to the city out of this test.
        room->upCardCallBack(reply.get());
        EXPECT_EQ(room->resultText(), c.line);
        EXPECT_EQ(owned(402)->intForKey("level"), c.level);
        EXPECT_EQ(owned(402)->intForKey("experience"), c.experience);
        // The face must follow the player's record, or the screen would go on showing the old
        // level.
        EXPECT_EQ(faceOf(room, 402)->level, c.level);
        EXPECT_EQ(faceOf(room, 402)->exp, c.experience);
        // The reply updates the owned card; a second copy would make four.
        EXPECT_EQ(player()->cards->count(), 3u);
        // A card counts as risen when it ends above its starting level 2.
        EXPECT_EQ(room->levelUps()->count(), c.level > 2 ? 1u : 0u);
        closeBoxes();
        room->removeFromParent();
    }
}

TEST_F(LianDanFangLayerTest, WithRefinementsLeftThePlayerStays) {
    LianDanFangLayer* room = open();
    hook(room, 402);
    // Starts at 2, so that the 1 checked below must come from the refinement.
    remainTimes = 2;
    refineWith(room, R"({"res": 0, "remainTimes": 1, "cards": [{"card": 402, "cardLevel": 4, "cardExp": 30}]})");
    EXPECT_EQ(server.last("cityIn!promoteCard").body, "cards=402");
    EXPECT_EQ(remainTimes, 1);
    EXPECT_EQ(alchemyCard, 0);
    auto* status = dynamic_cast<eng::Sprite*>(room->getChildByTag(LianDanFangLayer::kStatusTag));
    ASSERT_NE(status, nullptr);
    // The texture name may carry a folder, so the file name is searched for and not compared
    // whole.
    EXPECT_NE(status->textureName().find("ltBg5.png"), std::string::npos);
    EXPECT_FLOAT_EQ(status->getContentSize().width, 252);

    // The face plays its rise first; the box follows a second later and waits for its button.
    EXPECT_EQ(resultBox(), nullptr);
    // Just past the one second, so that the box's timer has surely run out.
    testkit::advanceSeconds(1.05);
    PopBox* box = resultBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "赤焰狐获得165经验。");
    testkit::advanceSeconds(3);
    // The same box after three more seconds shows that it does not close by itself.
    ASSERT_EQ(resultBox(), box);
    // The button closes the box, and that brings up the layer showing the card's rise.
    box->getMenuItem()->activate();
    EXPECT_EQ(resultBox(), nullptr);
    UpLevelLayer* rise = theOne<UpLevelLayer>();
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(room->levelUps()->count(), 1u);
    testkit::advanceSeconds(3);
    rise->closeItem->activate();
    // With a refinement left, closing the rise does not open the city interior.
    EXPECT_EQ(cityInOpened, 0);
}

// The order to keep is reply, box, rise, city interior. The return must wait for the last of
// these, or the player would not see the rise.
TEST_F(LianDanFangLayerTest, TheLastRefinementReturnsAfterTheBoxAndTheRises) {
    LianDanFangLayer* room = open();
    hook(room, 402);
    refineWith(room, R"({"res": 0, "remainTimes": 0, "cards": [{"card": 402, "cardLevel": 4, "cardExp": 30}]})");
    testkit::advanceSeconds(1.05);
    ASSERT_NE(resultBox(), nullptr);
    resultBox()->getMenuItem()->activate();
    UpLevelLayer* rise = theOne<UpLevelLayer>();
    ASSERT_NE(rise, nullptr);
    // The box is closed but the rise is still up, so the return has to wait.
    EXPECT_EQ(cityInOpened, 0);
    testkit::advanceSeconds(3);
    rise->closeItem->activate();
    // Exactly one: box and rise together must not open the city interior twice.
    EXPECT_EQ(cityInOpened, 1);
}

// Card 101 stays at level 3 and goes from 4 to 9 experience, a gain of 5. With no rise to wait
// for, the box's button itself leads back.
TEST_F(LianDanFangLayerTest, WithoutARiseTheLastRefinementReturnsAtTheBox) {
    LianDanFangLayer* room = open();
    hook(room, 101);
    refineWith(room, R"({"res": 0, "remainTimes": 0, "cards": [{"card": 101, "cardLevel": 3, "cardExp": 9}]})");
    testkit::advanceSeconds(1.05);
    PopBox* box = resultBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "金甲卫获得5经验。");
    box->getMenuItem()->activate();
    EXPECT_TRUE(shownOf<UpLevelLayer>().empty());
    EXPECT_EQ(cityInOpened, 1);
}

// An entry that cannot be shown must not stop the others: 102 has no face, the second entry names
// no card, and 101 after them is still updated.
TEST_F(LianDanFangLayerTest, CardsOutsideTheChooserAndBadRepliesTouchNoFace) {
    LianDanFangLayer* room = open();
    // 白虎将 joined after the chooser was built, so it has no face there.
    listener()->gainCard(102, -1, -1);
    // The expected gains are 20 + 10 = 30 for card 102, which climbs from level 0 to 1, and 6 - 4
    // = 2 for card 101. The entry without a card adds no text.
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(R"({"res": 0, "remainTimes": "0", "cards": [
        {"card": 102, "cardLevel": 1, "cardExp": 10}, {"cardExp": 99}, {"card": 101, "cardExp": 6}]})"));
    room->upCardCallBack(reply.get());
    // Its line starts from the owned card (level 0, no experience): a two-star card needs 20.
    EXPECT_EQ(room->resultText(), "白虎将获得30经验。\n金甲卫获得2经验。");
    EXPECT_EQ(owned(102)->intForKey("level"), 1);
    EXPECT_EQ(owned(102)->intForKey("experience"), 10);
    // The handler does not build a face for a card the chooser lacks.
    EXPECT_EQ(faceOf(room, 102), nullptr);
    EXPECT_EQ(faceOf(room, 101)->exp, 6);
    EXPECT_EQ(remainTimes, 1);  // text is not a count: unchanged
    EXPECT_TRUE(logged("remainTimes"));
    closeBoxes();

    eng::RefPtr<eng::Dictionary> notAList(testkit::parseObject(R"({"res": 0, "remainTimes": 1, "cards": 402})"));
    room->upCardCallBack(notAList.get());
    // The text of the reply before must not linger when the new one has no usable list.
    EXPECT_EQ(room->resultText(), "");
    EXPECT_TRUE(logged("cards 不是列表"));
    // No face played, so the box comes at once.
    EXPECT_NE(resultBox(), nullptr);
}

}  // namespace

namespace {

// The stand-in's reply on the city-visit road: the road's own file, else the shared one.
eng::Object* standInReply(const std::string& tag) {
    // Without the variable the path starts at the working directory, so the test then has to run
    // from the source root.
    const char* source = std::getenv("SAGA_SOURCE_DIR");
    const std::string fixtures = std::string(source ? source : ".") + "/tools/server/fixtures/";
    for (const std::string& folder : {fixtures + "city-visit/", fixtures}) {
        std::ifstream in(folder + tag + ".json");
        // A file that cannot be opened is no error here: the next folder is tried.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        return eng::json::parse(text.str());
    }
    // Null when neither folder has the reply. A dynamic_cast of null is null again, so the
    // callers' ASSERT checks report it.
    return nullptr;
}

// The server stand-in's replies on the city-visit road fit the player of its login: the
// refinement raises a deck card two levels, the recruitment pays copper for a card not yet
// owned, the twine costs 180 gold.
TEST(CityBuildingStandInTest, RepliesFitTheSamplePlayer) {
    // Keeps the whole login reply alive; player and cards below point into it.
    eng::RefPtr<eng::Object> login(standInReply("account!login"));
    auto* player = dynamic_cast<eng::Dictionary*>(login.get());
    ASSERT_NE(player, nullptr) << "SAGA_SOURCE_DIR finds the fixtures";
    const eng::Array* cards = player->get<eng::Array>("cards");
    ASSERT_NE(cards, nullptr);
    // Gives -1 for a card the player does not own, which the recruitment check below uses.
    auto levelOf = [cards](int baseId) {
        for (const auto& item : *cards)
            if (auto* card = dynamic_cast<eng::Dictionary*>(item.get()); card && card->intForKey("baseId") == baseId)
                return card->intForKey("level");
        return -1;
    };

    eng::RefPtr<eng::Object> refined(standInReply("cityIn!promoteCard"));
    const std::vector<RefinementReply::Card> risen = RefinementReply::cards(dynamic_cast<eng::Dictionary*>(refined.get()));
    // Must hold before the first entry is read.
    ASSERT_EQ(risen.size(), 1u);
    EXPECT_EQ(risen[0].level, levelOf(risen[0].card) + 2);

    eng::RefPtr<eng::Object> recruited(standInReply("cityIn!jxzGetCard"));
    auto* recruitment = dynamic_cast<eng::Dictionary*>(recruited.get());
    ASSERT_NE(recruitment, nullptr);
    // A cost is a negative amount added. The sign is turned for the comparison with the purse: an
    // added -500 would need at least 500 copper.
    EXPECT_LT(recruitment->intForKey("addedCopper"), 0);
    EXPECT_EQ(levelOf(recruitment->intForKey("card")), -1);
    EXPECT_LE(-recruitment->intForKey("addedCopper"), player->intForKey("copper"));

    eng::RefPtr<eng::Object> bought(standInReply("mall!buy"));
    auto* purchase = dynamic_cast<eng::Dictionary*>(bought.get());
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->intForKey("addedGold"), -180);
    EXPECT_EQ(purchase->intForKey("treasureId"), 50);
}

}  // namespace
