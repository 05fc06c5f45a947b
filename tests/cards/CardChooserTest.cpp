/*
 * Drives the card list through paging, the filter popup, sort keys, the deck and advance views,
 * and pick mode. Each test gives the player cards before creating the list, because the list is
 * built from them. A rebuild decides which cards are listed and returns to page 1, while the
 * scroll offset decides which pages have their faces attached. The tests therefore compare two
 * things: shownCards(), which holds every listed card, and the faces in the scroll container,
 * which belong only to the current page and its neighbours.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cards/CardFilterPopup.h"
#include "Cards/CardScrollLayer.h"
#include "Other/MyScrollView.h"
#include "cards/ScreenFixture.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using cardstest::kSixCards;

// Metal cards of two kinds, levels 0, 1, 2, ...: nine make two pages.
std::string metalCards(int n = 9) {
    std::string cards = "[";
    for (int i = 0; i < n; ++i) {
        if (i) cards += ",";
        // Even places get card 101 and odd ones 102, so nine cards are five of the first and four
        // of the second, told apart by level.
        cards += R"({"baseId": )" + std::to_string(i % 2 ? 102 : 101) + R"(, "level": )" + std::to_string(i) +
                 R"(, "experience": 0, "hierarchy": 0, "soul": 0})";
    }
    return cards + "]";
}

class CardChooserTest : public cardstest::ScreenFixture {
protected:
    CardScrollLayer* pickChooser() {
        // The second flag is off here; the pick mode test creates its own list with it on.
        CardScrollLayer* chooser = CardScrollLayer::create(false, false);
        scene->addChild(chooser);
        return chooser;
    }
    // Counts faces attached to the container, not listed cards, and so shows which pages are laid
    // out.
    static int facesInContainer(CardScrollLayer* chooser) {
        return static_cast<int>(testkit::findByClass(chooser->getScrollView()->getContainer(), "CardLayer").size());
    }
    static eng::MenuItem* filterItem(CardScrollLayer* chooser, int value) {
        eng::Node* popup = chooser->getChildByTag(CardScrollLayer::kPopupTag);
        // The popup has to be open. The cast is part of the search because another kind of node
        // may carry the same tag; without a match the result is null.
        for (eng::Node* node : testkit::findNodes(popup, [&](eng::Node* n) {
                 return n->getTag() == value && dynamic_cast<eng::MenuItem*>(n) != nullptr;
             }))
            return dynamic_cast<eng::MenuItem*>(node);
        return nullptr;
    }
};
}  // namespace

TEST_F(CardChooserTest, EmptyAndTwoPageLists) {
    givePlayer("[]");
    CardScrollLayer* empty = pickChooser();
    // The width is 40 plus 570 for each page: 40 for an empty list, 40 + 2 * 570 = 1180 for the
    // nine cards below.
    EXPECT_EQ(empty->getScrollView()->getContainer()->getContentSize().width, 40);
    EXPECT_TRUE(empty->shownCards().empty());
    empty->onTouchCard(nullptr);  // nothing to touch
    empty->removeFromParentAndCleanup(true);

    givePlayer(metalCards());
    CardScrollLayer* chooser = pickChooser();
    EXPECT_EQ(facesInContainer(chooser), 0);  // nothing is laid out before the first scroll
    // A host's offset of (0.01, 0) lays out page 1 (the list does not bounce: it stays at 0).
    chooser->getScrollView()->setContentOffset({0.01f, 0}, false);
    EXPECT_EQ(chooser->getScrollView()->getContainer()->getContentSize().width, 1180);
    // Page 1 and its neighbour are laid out: all nine faces, the ninth at the top left of page 2.
    EXPECT_EQ(chooser->currentPage(), 1);
    EXPECT_EQ(facesInContainer(chooser), 9);
    // A page holds eight faces, so index 8 is the first on page 2. Tags count from 1, hence 9.
    EXPECT_EQ(chooser->shownCards()[8]->getPosition(), (eng::Point{560, 200}));
    EXPECT_EQ(chooser->shownCards()[8]->getTag(), 9);
    // Scrolled to page 2, page 1 stays and page 3 does not exist; a rebuild starts over.
    chooser->getScrollView()->setContentOffset({-570, 0}, false);
    EXPECT_EQ(chooser->currentPage(), 2);
    EXPECT_EQ(facesInContainer(chooser), 9);
    chooser->cardListIndex();
    EXPECT_EQ(chooser->currentPage(), 1);
}

TEST_F(CardChooserTest, FilterPopupTicksCountsAndConfirms) {
    givePlayer(kSixCards);
    CardScrollLayer* chooser = pickChooser();
    chooser->onClickSelect(chooser->getChildByTag(CardScrollLayer::kViewMenuTag)->getChildByTag(CardScrollLayer::kFilterButtonTag));
    eng::Node* popup = chooser->getChildByTag(CardScrollLayer::kPopupTag);
    ASSERT_NE(popup, nullptr);
    auto* count = dynamic_cast<eng::LabelTTF*>(testkit::findByTag(popup, CardFilterPopup::kCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "6");
    // A tick changes only the sets and the count: two of the six cards are metal. The mark for
    // value 10 has tag 1010.
    filterItem(chooser, 10)->activate();  // metal
    EXPECT_EQ(count->getString(), "2");
    EXPECT_TRUE(testkit::findByTag(popup, 1010)->isVisible());
    EXPECT_EQ(shownIds(chooser).size(), 6u);  // not rebuilt before the confirm
    filterItem(chooser, CardFilterPopup::kConfirmTag)->activate();
    EXPECT_EQ(chooser->getChildByTag(CardScrollLayer::kPopupTag), nullptr);
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{101, 102}));

    // Touching outside empties the sets, yet the list stays filtered until the next rebuild.
    chooser->onClickSelect(chooser->getChildByTag(CardScrollLayer::kViewMenuTag)->getChildByTag(CardScrollLayer::kFilterButtonTag));
    EXPECT_TRUE(testkit::findByTag(chooser->getChildByTag(CardScrollLayer::kPopupTag), 1010)->isVisible());
    // Closing this way empties the sets without rebuilding, so for a while the list and the sets
    // disagree. Code that reads the sets to learn what is on screen would be wrong in this state.
    filterItem(chooser, CardFilterPopup::kOutsideTag)->activate();
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{101, 102}));
    EXPECT_FALSE(chooser->rules().inFilter(CardListRules::kElementSet, 10));
    // Opening the popup again reads the sets, not the list: no tick, and all six cards counted
    // although two are shown.
    chooser->onClickSelect(chooser->getChildByTag(CardScrollLayer::kViewMenuTag)->getChildByTag(CardScrollLayer::kFilterButtonTag));
    EXPECT_FALSE(testkit::findByTag(chooser->getChildByTag(CardScrollLayer::kPopupTag), 1010)->isVisible());
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(testkit::findByTag(chooser->getChildByTag(CardScrollLayer::kPopupTag),
                                                              CardFilterPopup::kCountTag))->getString(), "6");
}

TEST_F(CardChooserTest, SortKeysAndViews) {
    givePlayer(kSixCards, "[[402,101],[],[],[],[]]", 1, R"([{"baseId": 810, "quantity": 8}])");
    CardScrollLayer* chooser = pickChooser();
    chooser->onChooseRankType(nullptr);  // no key: nothing
    // The handler needs only the tag of its sender, so a bare item on the stack stands in for a
    // button.
    auto key = [&](int tag) {
        eng::MenuItem item;
        item.setTag(tag);
        chooser->onChooseRankType(&item);
    };
    // A new list sorts in descending order, so the highest level comes first.
    key(CardListRules::kByLevel);
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{402, 205, 102, 101, 305, 503}));
    key(CardScrollLayer::kSortDirectionButtonTag);  // ascending
    EXPECT_EQ(chooser->rules().sortDirection, CardListRules::kAscending);
    // Were the direction reset for the key already in use, a repeated tap would undo the player's
    // ascending order.
    key(CardListRules::kByLevel);  // the key in use: nothing changes
    EXPECT_EQ(chooser->rules().sortDirection, CardListRules::kAscending);
    key(CardListRules::kStoredOrder);  // another key: descending again
    EXPECT_EQ(chooser->rules().sortDirection, CardListRules::kDescending);
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{101, 205, 305, 402, 503, 102}));

    eng::Node* views = chooser->getChildByTag(CardScrollLayer::kViewMenuTag);
    chooser->onClickSelect(views->getChildByTag(CardScrollLayer::kDeckViewButtonTag));  // the current deck
    // The deck is stored as 402, 101, yet the view lists 101 first: it filters the sorted list and
    // does not follow the order in the deck.
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{101, 402}));
    chooser->onClickSelect(views->getChildByTag(CardScrollLayer::kAdvanceButtonTag));
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{101}));
    eng::MenuItem wrong;
    wrong.setTag(7);
    chooser->onClickSelect(&wrong);
    EXPECT_TRUE(logged("item tag was wrong ,tag = 7"));
}

TEST_F(CardChooserTest, PickModeMarksAndTheDeckViewDropsAnUnhookedCard) {
    givePlayer(kSixCards);
    CardScrollLayer* chooser = CardScrollLayer::create(false, true);
    scene->addChild(chooser);
    // With this on, the deck view lists the marked cards, so marking two cards narrows the list to
    // them.
    chooser->setShowHookedInDeckView(true);
    EXPECT_EQ(chooser->settingHookCard(std::vector<int>{205, 305}), 2);
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{205, 305}));
    EXPECT_TRUE(face(chooser, 205)->hookMark->isVisible());
    // Removing the mark has to rebuild the list as well, or the card would stay visible without
    // belonging to the view. The face is still found afterwards, though no longer listed.
    chooser->selectCardHook(face(chooser, 205)->cardItem);
    EXPECT_FALSE(face(chooser, 205)->hookMark->isVisible());
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{305}));
}

TEST_F(CardChooserTest, AtMostThreePagesOfFacesAtATime) {
    // At eight faces a page, 33 cards make four full pages and a fifth with one card.
    givePlayer(metalCards(33));  // five pages
    CardScrollLayer* chooser = pickChooser();
    chooser->cardListIndex();
    EXPECT_EQ(facesInContainer(chooser), 16);  // pages 1 and 2
    // Page 3 starts at -1140. Pages 2 to 4 are full, which gives 3 * 8 = 24 faces, and page 1 has
    // to be taken off again.
    chooser->getScrollView()->setContentOffset({-2 * 570, 0}, false);
    EXPECT_EQ(chooser->currentPage(), 3);
    EXPECT_EQ(facesInContainer(chooser), 24);  // pages 2 to 4
    // A face taken off stays in the list and only loses its parent, so it can be attached again
    // when its page comes back.
    EXPECT_EQ(chooser->shownCards()[0]->getParent(), nullptr);
    // The box pictures are counted too: they have to go with their faces and must not pile up
    // while scrolling.
    EXPECT_EQ(testkit::findByFrameName(chooser->getScrollView()->getContainer(), "InterfaceUI/FSB/cardBox.png").size(), 24u);
}

TEST_F(CardChooserTest, ATappedOffDeckButtonInTheDeckViewTakesItsFaceOutOfTheList) {
    givePlayer(kSixCards, "[[101,205],[],[],[],[]]", 1);
    CardPackageLayer* editor = openEditor();
    CardScrollLayer* chooser = editor->chooser();
    chooser->onClickSelect(
        chooser->getChildByTag(CardScrollLayer::kViewMenuTag)->getChildByTag(CardScrollLayer::kDeckViewButtonTag));
    ASSERT_EQ(shownIds(chooser), (std::vector<int>{101, 205}));
    // The tapped button sits on the face that its own handler takes out of the list. The edited
    // deck and the list must both lose the card.
    testkit::tapNode(deckButton(chooser, 101));
    EXPECT_EQ(shownIds(chooser), (std::vector<int>{205}));
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{205}));
    EXPECT_EQ(face(chooser, 101)->getParent(), nullptr);
    // Two more frames run with the face detached, so that anything still due for it happens inside
    // the test.
    frames(2);
}
