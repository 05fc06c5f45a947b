// The level-up popups: the player's rows and reward, the feature unlock, the card level-up chain
// dismissed popup by popup, the card advance, and their opening lock.
#include <string>
#include <vector>

#include "Frame/CardLevelUp.h"
#include "Frame/PresentationQueue.h"
#include "Frame/RuleFormulas.h"
#include "KitCardsFixture.h"
#include "Other/BoxLayer.h"
#include "Other/CardLayer.h"
#include "Other/UpLevelLayer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"

using kitcardstest::KitCardsFixture;

namespace {
// Builds the level-up popups from hand-made records, lets time pass with advance and taps them,
// then reads the outcome from the scene. A popup ignores taps while it opens: in these tests a tap
// after 0.7 seconds does nothing and one after 0.8 seconds works. With a callback the popup leaves
// its own removal to that callback, and without one it removes itself. Card records form a chain
// in which each tap opens the next popup, and the callback runs only after the last. Tests that
// inspect a popup after it has closed hold a reference to it first.
eng::Dictionary* texts(std::initializer_list<std::pair<const char*, const char*>> values) {
    eng::Dictionary* d = eng::Dictionary::create();
    for (const auto& [key, value] : values) d->setString(value, key);
    return d;
}

// Only the levels vary. Magic and the card limit always rise, while life, the goods limit and the
// vigor limit stay level, so each record has both rising and unchanged rows. The level-bound row
// has no entry here, since the popup derives it from the two levels.
eng::Dictionary* playerLevelUp(const char* oldLevel, const char* newLevel) {
    return texts({{"oldlv", oldLevel}, {"lv", newLevel}, {"oldLife", "280"}, {"newLife", "280"},
                  {"oldMagic", "3"}, {"newMagic", "4"}, {"oldCardCaps", "24"}, {"newCardCaps", "25"},
                  {"oldGoodsCaps", "13"}, {"newGoodsCaps", "13"}, {"oldVigorCaps", "52"}, {"newVigorCaps", "52"}});
}

// The label shown at a design point (the window is the design size).
eng::LabelTTF* labelAt(eng::Node* root, float x, float y) {
    // Compares each label's position within its own parent, so this works only for labels placed
    // in window coordinates. It returns null when no label sits there.
    for (eng::LabelTTF* label : testkit::findOfType<eng::LabelTTF>(root))
        if (label->getPosition() == eng::Point(x, y)) return label;
    return nullptr;
}

bool arrowAt(eng::Node* root, float y) {
    // All arrows share x = 432.5, the middle between the old values at 370 and the new ones at
    // 495, so the height alone identifies the row.
    for (eng::Node* arrow : testkit::findByFrameName(root, "InterfaceUI/UpLevelPic/arrowBg.png"))
        if (arrow->getPosition() == eng::Point(432.5f, y)) return true;
    return false;
}
}  // namespace

class UpLevelLayerTest : public KitCardsFixture {
protected:
    // Searches the scene afresh on each call, so the result shows which popups are open now.
    // Pointers from an earlier call may belong to popups already closed.
    std::vector<UpLevelLayer*> popups() { return testkit::findOfType<UpLevelLayer>(scene); }
    UpLevelLayer* show(UpLevelLayer* popup) {
        // The inner box starts at scale 0 before the popup joins the scene, the same state in
        // which the presentation queue test finds a popup opened by the listener.
        popup->boxLayer->setScale(0);
        scene->addChild(popup);
        return popup;
    }
    eng::Dictionary* cardRecord(int id, int oldLevel, int newLevel) {
        // The fixed 1 and 30 are the card's hierarchy and experience; they come back in that role
        // when the card screen is opened in a later test. The template and the formulas come from
        // the fixture's global tables, so the attribute values follow the loaded data.
        return CardLevelUp::build(id, 1, 30, oldLevel, newLevel, CardLevelUp::findTemplate(cardGlobal_array.get(), id),
                                  RuleFormulas(dataGlobal_dic.get()));
    }
};

TEST_F(UpLevelLayerTest, PlayerLevelUpShowsTheLevelBoundRowByTheLevels) {
    struct Case {
        const char* oldLevel;
        const char* newLevel;
        const char* oldBound;
        const char* newBound;
        bool rose;
    };
    // The expected bounds are twice the level but at least 20. Going from 9 to 10 therefore shows
    // 20 on both sides, white and without an arrow, although the level itself rose, while 10 to 11
    // gives 20 and 22.
    const Case cases[] = {
        {"10", "11", "20", "22", true},
        {"9", "10", "20", "20", false},
        {"14", "15", "28", "30", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldLevel) + " -> " + c.newLevel);
        UpLevelLayer* popup = UpLevelLayer::createUpLevel(playerLevelUp(c.oldLevel, c.newLevel), nullptr);
        ASSERT_NE(labelAt(popup, 370, 427), nullptr);
        EXPECT_EQ(labelAt(popup, 370, 427)->getString(), c.oldBound);
        EXPECT_EQ(labelAt(popup, 495, 427)->getString(), c.newBound);
        EXPECT_EQ(labelAt(popup, 495, 427)->getColor(), c.rose ? eng::Color3B(0, 255, 0) : eng::Color3B(255, 255, 255));
        EXPECT_EQ(arrowAt(popup, 427), c.rose);
        auto levels = testkit::findOfType<eng::LabelAtlas>(popup);
        // The new level is the popup's only LabelAtlas, which is what lets it be found by type
        // alone.
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0]->getString(), c.newLevel);
        EXPECT_EQ(levels[0]->getPosition(), eng::Point(368, 730));
    }
}

TEST_F(UpLevelLayerTest, PlayerLevelUpMarksOnlyTheRowsThatRose) {
    UpLevelLayer* popup = UpLevelLayer::createUpLevel(playerLevelUp("3", "4"), nullptr);
    // Life stayed: white, no arrow; magic rose: green with an arrow.
    EXPECT_EQ(labelAt(popup, 370, 675)->getString(), "280");
    // Old values are brown in any case; only the new value's colour tells whether the row rose.
    EXPECT_EQ(labelAt(popup, 370, 675)->getColor(), eng::Color3B(139, 100, 50));
    EXPECT_EQ(labelAt(popup, 495, 675)->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_FALSE(arrowAt(popup, 675));
    EXPECT_EQ(labelAt(popup, 495, 613)->getString(), "4");
    EXPECT_EQ(labelAt(popup, 495, 613)->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_TRUE(arrowAt(popup, 613));
    // Rows lie 62 points apart from 675 down to 365. The one at 551 is the second rising value of
    // the record, and those at 489 and 365 did not change.
    EXPECT_TRUE(arrowAt(popup, 551));
    EXPECT_FALSE(arrowAt(popup, 489));
    EXPECT_FALSE(arrowAt(popup, 365));
    // The new value is set larger than the old one, 30 against 25.
    EXPECT_FLOAT_EQ(labelAt(popup, 495, 551)->getFontSize(), 30);
    EXPECT_FLOAT_EQ(labelAt(popup, 370, 551)->getFontSize(), 25);
}

TEST_F(UpLevelLayerTest, PlayerLevelUpWithoutRewardClosesOnceOpened) {
    int closed = 0;
    // This callback only counts and removes nothing, so the popup must still be in the scene after
    // the tap that closes it for the caller.
    UpLevelLayer* popup = show(UpLevelLayer::createUpLevel(playerLevelUp("3", "4"), [&closed](eng::Object*) { ++closed; }));
    // A player level-up without a reward has an empty cell list, not a null one; the feature
    // unlock below leaves the list null.
    ASSERT_NE(popup->cells, nullptr);
    EXPECT_TRUE(popup->cells->empty());
    advance(0.7);
    tap(320, 480);
    EXPECT_EQ(closed, 0);  // still opening
    advance(0.1);
    tap(320, 480);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popup->getParent(), scene);  // a given callback removes the popup itself
    EXPECT_EQ(popup->dimLayer->getOpacity(), 150);
}

TEST_F(UpLevelLayerTest, LevelUpRewardIsAppliedAndItsCellsPopInOneByOne) {
    UserInfo* player = UserInfo::shareSingleton();
    player->copper = 100;
    player->gold = 7;
    eng::Dictionary* record = playerLevelUp("3", "4");
    eng::Dictionary* reward = eng::Dictionary::create();
    // Both copper amounts are added to the player, 100 + 500 + 20 = 620, but they share one cell,
    // so two cells are expected for three reward entries.
    reward->setDouble(500, "addedCopper");
    reward->setDouble(20, "cszCopper");
    reward->setDouble(3, "addedGold");
    record->setObject(reward, "getDic");

    UpLevelLayer* popup = show(UpLevelLayer::createUpLevel(record, nullptr));
    // The popup removes itself on the last tap, and this reference keeps it alive so that its
    // parent can still be read afterwards.
    const eng::RefPtr<UpLevelLayer> keep(popup);
    // The reward is booked before any time passes or any tap arrives, so closing the popup must
    // not add it again.
    EXPECT_EQ(player->copper, 620);
    EXPECT_EQ(player->gold, 10);
    ASSERT_EQ(popup->cells->count(), 2u);
    auto* first = popup->cells->at<BoxLayer>(0);
    auto* second = popup->cells->at<BoxLayer>(1);
    EXPECT_EQ(first->getKind(), 2);
    EXPECT_EQ(second->getKind(), 3);
    EXPECT_EQ(first->getPosition(), eng::Point(220, 157));
    // Cells are placed 110 points apart, from 220 to 330.
    EXPECT_EQ(second->getPosition(), eng::Point(330, 157));
    EXPECT_FLOAT_EQ(first->getScale(), 0);

    // The cells pop in one after the other, and the tap lock lasts until the final one is done. At
    // 1.0 second the first has reached 0.75 and a tap is still ignored; at 1.25 the second has
    // arrived and the same tap closes the popup.
    advance(1.0);  // opening, the wait, and the first cell
    EXPECT_FLOAT_EQ(first->getScale(), 0.75f);
    tap(320, 480);
    EXPECT_EQ(popup->getParent(), scene);  // the second cell is still popping in
    advance(0.25);
    EXPECT_FLOAT_EQ(second->getScale(), 0.75f);
    tap(320, 480);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(UpLevelLayerTest, FeatureUnlockShowsThePictureOfItsLevel) {
    eng::Dictionary* record = eng::Dictionary::create();
    // The number stored here becomes part of the picture's name, so each unlock level needs its
    // own UnlockFunction picture.
    record->setDouble(15, "unlockFunction");
    UpLevelLayer* popup = show(UpLevelLayer::createUpLevelUnlockFeatures(record, nullptr));
    const eng::RefPtr<UpLevelLayer> keep(popup);
    EXPECT_EQ(testkit::findByFrameName(popup, "InterfaceUI/UpLevelPic/UnlockFunction15.png").size(), 1u);
    EXPECT_EQ(popup->cells, nullptr);
    EXPECT_EQ(popup->light->getParent(), popup);
    advance(0.8);
    // A tap in the far corner closes the popup as well, because its menu covers the whole window.
    tap(10, 10);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(UpLevelLayerTest, PresentationQueuePlaysTheLevelUpThenTheUnlock) {
    // The listener opens the popups through its links, so they have to be installed before the
    // queue is played.
    installScreenLinks(MyListener::sharedListener()->links);
    MyListener* listener = MyListener::sharedListener();
    int finished = 0;
    listener->presentationQueue().push(playerLevelUp("9", "10"));
    eng::Dictionary* unlock = eng::Dictionary::create();
    unlock->setDouble(10, "unlockFunction");
    listener->presentationQueue().push(unlock);
    // Two records are queued but the callback may run once only, after the second popup is
    // dismissed.
    listener->presentationQueue().setFinalCallback([&finished](eng::Object* sender) {
        ++finished;
        // The final callback closes the popup of the tapped item.
        auto* item = dynamic_cast<eng::Node*>(sender);
        // The sender is the menu item, its parent the menu, and that menu's parent the popup. A
        // change in this nesting would make the callback remove the wrong node.
        if (item) item->getParent()->getParent()->removeFromParent();
    });

    listener->upLvAndNewCardAction(nullptr);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_FLOAT_EQ(popups()[0]->boxLayer->getScale(), 0);
    advance(0.8);
    tap(320, 480);
    // There is again exactly one popup, now the unlock: the level-up went away when its successor
    // opened, without the final callback being involved.
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(scene, "InterfaceUI/UpLevelPic/UnlockFunction10.png").size(), 1u);
    advance(0.8);
    tap(320, 480);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(popups().empty());
}

TEST_F(UpLevelLayerTest, ChainOfThreeCardLevelUpsIsDismissedInOrder) {
    // Held by the test as a caller holds its list across frames.
    eng::RefPtr<eng::Array> records = eng::Array::create();
    records->addObject(cardRecord(150, 4, 5));   // learns skill 190
    records->addObject(cardRecord(250, 1, 2));   // learns nothing
    records->addObject(cardRecord(150, 9, 10));  // learns skill 440
    std::vector<eng::Object*> finals;
    // As the card screens do: the callback closes the popup of the tapped item.
    auto finish = [&finals](eng::Object* sender) {
        finals.push_back(sender);
        if (auto* item = dynamic_cast<eng::Node*>(sender)) item->getParent()->getParent()->removeFromParent();
    };

    show(UpLevelLayer::createCardUpLevel(records.get(), finish));
    // Opening the chain takes the first record out of the caller's own array. The count is still 2
    // at the end of the test, so the later steps must not take theirs from that array.
    EXPECT_EQ(records->count(), 2u);  // the caller's array lost its first record
    const int expectedIds[] = {150, 250, 150};
    const int expectedLevels[] = {5, 2, 10};
    const char* const expectedSkills[] = {"钻地", nullptr, "嗜血"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(popups().size(), 1u);  // the earlier popup went when this one opened
        // This pointer is good only until the tap that ends the step, so the popup is looked up
        // again in each round.
        UpLevelLayer* popup = popups()[0];
        ASSERT_NE(popup->cardFace, nullptr);
        EXPECT_EQ(popup->cardFace->baseId, expectedIds[step]);
        EXPECT_EQ(popup->cardFace->level, expectedLevels[step]);
        if (expectedSkills[step]) {
            EXPECT_EQ(testkit::findByText(popup, expectedSkills[step]).size(), 1u);
        } else {
            // A card that learns nothing shows a single dash in place of a skill name.
            EXPECT_EQ(testkit::findByText(popup, "-").size(), 1u);
        }
        tap(320, 480);  // still opening: nothing happens
        EXPECT_EQ(popups().size(), 1u);
        EXPECT_EQ(popups()[0], popup);
        advance(0.8);
        tap(150, 480);  // over the card face: the popup's full-window menu takes it
        // The callback must stay silent for the first two dismissals and run on the third.
        EXPECT_EQ(finals.size(), step == 2 ? 1u : 0u);
    }
    EXPECT_EQ(finals.size(), 1u);
    EXPECT_NE(finals[0], nullptr);
    EXPECT_TRUE(popups().empty());
    advance(1.0);
    tap(320, 480);  // nothing replays
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(finals.size(), 1u);
    EXPECT_EQ(records->count(), 2u);
}

TEST_F(UpLevelLayerTest, ChainWithoutCallbackLeavesNothingBehind) {
    eng::Array* records = eng::Array::create();
    records->addObject(cardRecord(150, 4, 5));
    records->addObject(cardRecord(250, 1, 2));
    // With no callback the last popup has to remove itself. The array is not used after this call,
    // so unlike in the test above no reference to it is held.
    show(UpLevelLayer::createCardUpLevel(records, nullptr));
    advance(0.8);
    tap(320, 480);
    advance(0.8);
    tap(320, 480);
    EXPECT_TRUE(popups().empty());
}

TEST_F(UpLevelLayerTest, CardLevelUpPlacesSkillsAndDashesByTheirIndex) {
    eng::Dictionary* record = cardRecord(150, 4, 5);
    eng::Array* skills = eng::Array::create();
    skills->addObject(eng::Double::create(190));
    skills->addObject(eng::Double::create(0));
    // Replaces the skills worked out by the builder with one real skill and a 0, so that both
    // kinds of slot appear in one popup.
    record->setObject(skills, "jiNeng");
    eng::Array* records = eng::Array::create();
    records->addObject(record);
    UpLevelLayer* popup = UpLevelLayer::createCardUpLevel(records, nullptr);
    std::vector<eng::Node*> icons = testkit::findByFrameName(popup, "OtherPic/SkillPic/SkillIcon190.pvr.ccz");
    ASSERT_EQ(icons.size(), 1u);
    // Index 0 is centred at x = 425, with the icon at 368 and the name below it at 319. The 0 at
    // index 1 becomes a dash at x = 495 and does not close up to the left.
    EXPECT_EQ(icons[0]->getPosition(), eng::Point(425, 368));
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 0.6f);
    EXPECT_NE(labelAt(popup, 425, 319), nullptr);
    ASSERT_NE(labelAt(popup, 495, 350), nullptr);
    EXPECT_EQ(labelAt(popup, 495, 350)->getString(), "-");
    // Old values brown, new ones green where they rose.
    EXPECT_EQ(labelAt(popup, 378, 554)->getString(), "4");
    EXPECT_EQ(labelAt(popup, 495, 554)->getString(), "5");
    EXPECT_EQ(labelAt(popup, 495, 554)->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(labelAt(popup, 495, 492)->getString(), record->stringForKey("newAtt"));

    eng::Array* none = eng::Array::create();
    none->addObject(cardRecord(250, 1, 2));
    UpLevelLayer* dash = UpLevelLayer::createCardUpLevel(none, nullptr);
    // Without any learned skill the dash stands at x = 405, a place of its own that differs from
    // both slots above.
    ASSERT_NE(labelAt(dash, 405, 350), nullptr);
    EXPECT_TRUE(testkit::findByFrameName(dash, "OtherPic/SkillPic/SkillIcon0.pvr.ccz").empty());
}

TEST_F(UpLevelLayerTest, CardFaceOpensTheCardScreenWithItsValues) {
    std::vector<int> asked;
    // Replaces the card screen with a recorder. It still returns an empty layer, since the popup
    // adds the result as a child, and the booleans are kept as 0 or 1 in the list of integers.
    MyListener::sharedListener()->links.cardsIntroduce = [&asked](int id, int level, int star, int exp, int hie,
                                                                  bool fromDeck, int deckState, bool share) {
        asked = {id, level, star, exp, hie, fromDeck, deckState, share};
        return eng::Layer::create();
    };
    eng::Array* records = eng::Array::create();
    records->addObject(cardRecord(150, 4, 5));
    UpLevelLayer* popup = show(UpLevelLayer::createCardUpLevel(records, nullptr));
    // The selection is called directly, because a tap over the face would be taken by the popup's
    // full-window menu and dismiss it.
    popup->selectCard(popup->cardFace->cardItem);
    // The screen receives the new level 5, not the old 4, with star 3 and then experience 30 and
    // hierarchy 1 in that order.
    EXPECT_EQ(asked, (std::vector<int>{150, 5, 3, 30, 1, 0, 0, 0}));
    EXPECT_EQ(popup->getChildrenCount(), 5u);  // dimmer, light, menu, inner layer and the screen
    EXPECT_EQ(popup->getChildren().back()->getZOrder(), 10);
}

TEST_F(UpLevelLayerTest, CardAdvanceShowsBothGradesAndAnyTapCloses) {
    eng::Dictionary* record = eng::Dictionary::create();
    record->setDouble(250, "id");
    record->setDouble(6, "lv");
    // The record holds the grade before the advance. The second face adds one, so 2 gives the
    // badges Mu2 and Mu3.
    record->setDouble(2, "hie");
    UpLevelLayer* popup = show(UpLevelLayer::createCardJinJie(record, nullptr));
    const eng::RefPtr<UpLevelLayer> keep(popup);
    std::vector<CardLayer*> faces = testkit::findOfType<CardLayer>(popup);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0]->hierarchy, 2);
    EXPECT_EQ(faces[1]->hierarchy, 3);
    EXPECT_EQ(faces[0]->hierarchyBadge->textureName(), "InterfaceUI/UpLevelPic/Mu2.png");
    EXPECT_EQ(faces[1]->hierarchyBadge->textureName(), "InterfaceUI/UpLevelPic/Mu3.png");
    // Both faces are placed 74 left of and 102 below a given point, which puts them at (113.5,
    // 361.5) and (377, 361). The second is also enlarged to 1.2.
    EXPECT_EQ(faces[0]->getPosition(), eng::Point(187.5f - 74, 463.5f - 102));
    EXPECT_EQ(faces[1]->getPosition(), eng::Point(451 - 74, 463 - 102));
    EXPECT_FLOAT_EQ(faces[1]->getScale(), 1.2f);
    // The faces' own items are switched off so that they cannot catch the tap; the one below lands
    // at (451, 463), over the second face, and must close the popup.
    EXPECT_FALSE(faces[0]->cardItem->isEnabled());
    EXPECT_FALSE(faces[1]->cardItem->isEnabled());
    advance(0.8);
    tap(451, 463);
    EXPECT_EQ(popup->getParent(), nullptr);
}
