// The illustration books as the player meets them: the chooser over the board, the card book's
// heads, filters, pages, drags and details, the item books' cells, descriptions and drags, and
// the way back to the board.
#include <gtest/gtest.h>

#include "Cards/CardDetailLayer.h"
#include "Cards/HandbookLayer.h"
#include "Cards/IllustrationsCard.h"
#include "Cards/IllustrationsItemBook.h"
#include "Other/BYGraySprite.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "cards/ScreenFixture.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/ui/LabelTTF.h"

namespace {
using cardstest::kSixCards;

// Ten treasures, one of type 30 that the book leaves out: nine shown, one page.
const char* const kTreasures = R"([
  {"id": 10, "type": 10, "name": "甲", "memo": "甲的说明"}, {"id": 20, "type": 20, "name": "乙", "memo": "乙的说明"},
  {"id": 30, "type": 30, "name": "丙", "memo": "丙的说明"}, {"id": 40, "type": 40, "name": "丁", "memo": "丁的说明"},
  {"id": 50, "type": 10, "name": "戊", "memo": ""}, {"id": 60, "type": 20, "name": "己", "memo": ""},
  {"id": 70, "type": 40, "name": "庚", "memo": ""}, {"id": 80, "type": 10, "name": "辛", "memo": ""},
  {"id": 90, "type": 20, "name": "壬", "memo": ""}, {"id": 100, "type": 40, "name": "癸", "memo": ""}
])";
// The ids 10 and 20 also stand in the treasure table, so only the text tells which table a book
// was filled from: item 10 must read 西岐的丝绸 in the specialty book and 甲的说明 in the treasure book.
// The text sits under "comment" here and under "memo" there.
const char* const kSpecialties = R"([
  {"id": 10, "name": "丝绸", "comment": "西岐的丝绸"}, {"id": 20, "name": "茶叶", "comment": "冀州的山茶"}
])";

// Puts both item tables in place for each test and swaps the link to the board for a stub, so that
// leaving a book ends in an empty scene known by its tag. The tests look a book up in the running
// scene after each change of scene instead of keeping the pointer to the one before.
class IllustrationBooksTest : public cardstest::ScreenFixture {
protected:
    // The base set-up runs first, so the tables and the link set here are the ones in force when
    // the test body starts.
    void SetUp() override {
        ScreenFixture::SetUp();
        propsGlobal_array = testkit::parseArray(kTreasures);
        productGlobal_array = testkit::parseArray(kSpecialties);
        // Nothing here has to restore this stub: the base tear-down installs the real links again.
        listener()->links.boardMapScene = [] {
            eng::Scene* board = eng::Scene::create();
            board->setTag(kBoardTag);
            return board;
        };
    }
    // Both tables are globals that outlive the fixture, so they are let go here; otherwise a later
    // test in the same program would find these treasures and specialties.
    void TearDown() override {
        propsGlobal_array.reset();
        productGlobal_array.reset();
        ScreenFixture::TearDown();
    }
    // Gives null when the running scene holds no such book, which lets a test check for the wrong
    // scene instead of reading the front of an empty list.
    template <class Book>
    Book* running() {
        auto found = testkit::findOfType<Book>(testkit::runningScene());
        return found.empty() ? nullptr : found.front();
    }
    // The chooser over the running scene, then the book of that button, its list built.
    template <class Book>
    Book* openFromChooser(int button) {
        // Added to the scene the fixture holds in `scene`. A test that opens a second book
        // therefore has to assign the fresh director's scene to that member first.
        HandbookLayer* chooser = HandbookLayer::create();
        scene->addChild(chooser, 100);
        advance(0.2);
        auto* item = dynamic_cast<eng::MenuItem*>(testkit::findByTag(chooser, button));
        // A missing button, or a node of another type under that tag, ends as a null book, so the
        // caller's own check fails rather than the activate call.
        if (!item) return nullptr;
        item->activate();
        advance(0.5);
        return running<Book>();
    }
    // The new scene gets one frame to become the running one, then 0.2 s more pass before the
    // lookup, so callers receive a book whose list can be used.
    IllustrationsCard* openCardBook() {
        eng::Director::instance().replaceScene(IllustrationsCard::scene());
        frames(1);
        advance(0.2);
        return running<IllustrationsCard>();
    }
    // One finger moves the list's content sideways by dx and lifts: its first move only starts
    // the drag (a drag scrolls nothing until the finger has passed the start threshold), then
    // it goes one point a move and rests before lifting, so nothing glides. The snap runs after.
    void drag(MyScrollView* view, float dx) {
        eng::TouchDispatcher& fingers = eng::Director::instance().touchDispatcher();
        const eng::Rect rect = view->getViewRect();
        const float sign = dx < 0 ? -1.0f : 1.0f;
        // Starting half the distance back keeps the finger's path near the middle of the view.
        // With dx = -60 it touches down 30 right of the centre, stands 18 right after the start
        // move and lifts 42 left of it.
        eng::Point at{rect.origin.x + rect.size.width / 2 - dx / 2, rect.origin.y + rect.size.height / 2};
        fingers.touchDown(1, at);
        // This stretch comes on top of dx: for dx = -40 the finger travels 52 points while the
        // content moves 40.
        at.x += sign * kStartMove;
        fingers.touchMove(1, at);
        // The cast drops any fraction of dx, so distances are whole points, which is what lets the
        // tests tell 30 from 31.
        for (int s = 0; s < static_cast<int>(std::abs(dx)); ++s) {
            at.x += sign;
            fingers.touchMove(1, at);
        }
        fingers.touchMove(1, at);
        fingers.touchUp(1, at);
        // A second is enough for the snap to end, so that the tests can compare the resting offset
        // exactly.
        advance(1);
    }
    // Has to pass the scroll view's start threshold in a single move. If it fell short, some of
    // the one-point moves would be spent on the threshold and the content would shift by less than
    // dx.
    static constexpr float kStartMove = 12;
    // Counts every grey sprite below the node, so it equals the number of unowned heads only as
    // long as the book draws nothing else with that class.
    static std::size_t greyHeads(eng::Node* book) { return testkit::findOfType<BYGraySprite>(book).size(); }
    // The width is the number of pages times the page width, 510 in the card book and 500 in the
    // item books, so the tests read the page count from it.
    static float containerWidth(MyScrollView* view) { return view->getContainer()->getContentSize().width; }
    // A static constant, so the stub link's lambda can use it without capturing the fixture.
    static constexpr int kBoardTag = 6161;
};
}  // namespace

TEST_F(IllustrationBooksTest, TheChooserOpensEachBookAndATouchBesideItClosesIt) {
    givePlayer(kSixCards);
    EXPECT_NE(openFromChooser<IllustrationsCard>(HandbookLayer::kCardBook), nullptr);
    // Each book is opened on a fresh director, so the lookup in the running scene cannot find the
    // book opened before.
    scene = startFreshDirector();
    IllustrationsItemBook* treasures = openFromChooser<IllustrationsItemBook>(HandbookLayer::kTreasureBook);
    ASSERT_NE(treasures, nullptr);
    // Both item books are the same class, so finding one by type does not show which one was
    // opened; its description does.
    EXPECT_STREQ(treasures->describe(), "IllustrationsTreasure");
    scene = startFreshDirector();
    IllustrationsItemBook* specialties = openFromChooser<IllustrationsItemBook>(HandbookLayer::kSpecialtyBook);
    ASSERT_NE(specialties, nullptr);
    EXPECT_STREQ(specialties->describe(), "IllustrationsSpecialty");

    scene = startFreshDirector();
    HandbookLayer* chooser = HandbookLayer::create();
    scene->addChild(chooser, 100);
    advance(0.2);
    testkit::tapPoint({20, 20});
    EXPECT_TRUE(testkit::findOfType<HandbookLayer>(scene).empty());
}

TEST_F(IllustrationBooksTest, TheCardBookListsByElementAndStarWithUnownedHeadsGrey) {
    // Made before the book opens, for the check below that the registry's slot for it is empty
    // once the book is running.
    CoinAnGoldLayer::create(1);
    givePlayer(R"([{"baseId": 305, "level": 3, "experience": 0, "hierarchy": 5, "soul": 0}])");
    IllustrationsCard* book = openCardBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    std::vector<int> all;
    for (const BookEntry& e : book->entries().all) all.push_back(e.id);
    // The elements follow one another as metal, wood, water, fire and earth, and the higher star
    // leads within an element: 102 with two stars stands before 101 with one.
    EXPECT_EQ(all, (std::vector<int>{102, 101, 205, 305, 402, 503}));
    MyScrollView* list = book->list();
    ASSERT_NE(list, nullptr);
    // Six cards fill half of a page of twelve, and the content is still a full page wide.
    EXPECT_FLOAT_EQ(containerWidth(list), 510);
    // Five grey heads, each with its frame; the owned one in colour.
    EXPECT_EQ(greyHeads(book), 5u);
    // Seventeen in all: two for each of the six heads and one more for each of the five grey ones.
    EXPECT_EQ(testkit::findByFrameName(list, "InterfaceUI/SettingPic/itemBoxBg.png").size(), 6u * 2 + 5);
    // Stars: 2 + 1 + 1 + 3 + 2 + 4.
    EXPECT_EQ(testkit::findByFrameName(list, "InterfaceUI/ControlPic/Stars.png").size(), 13u);
}

TEST_F(IllustrationBooksTest, AnElementFilterPressedTwiceReturnsToTheFullList) {
    givePlayer(kSixCards);
    IllustrationsCard* book = openCardBook();
    // The filter buttons outlive the list, so these two pointers hold through all the presses. The
    // heads go with the list and are asked for again by id each time.
    eng::MenuItem* metal = book->filterButton(IllustrationsCard::kMetalButton);
    eng::MenuItem* earth = book->filterButton(IllustrationsCard::kEarthButton);
    metal->activate();
    EXPECT_EQ(book->activeFilter(), IllustrationsCard::kMetalButton);
    EXPECT_TRUE(metal->isSelected());
    EXPECT_NE(book->headButton(102), nullptr);
    EXPECT_EQ(book->headButton(205), nullptr);
    // Switches straight from one element to another, with no press in between to clear the first.
    // The old button has to be unselected by this press.
    earth->activate();
    EXPECT_FALSE(metal->isSelected());
    EXPECT_TRUE(earth->isSelected());
    EXPECT_NE(book->headButton(503), nullptr);
    EXPECT_EQ(book->headButton(102), nullptr);
    earth->activate();
    EXPECT_EQ(book->activeFilter(), 0);
    EXPECT_FALSE(earth->isSelected());
    EXPECT_NE(book->headButton(102), nullptr);
    EXPECT_NE(book->headButton(503), nullptr);
    // The list has been built on opening and changed by three presses. Counting by tag shows that
    // no earlier list is left lying under the current one.
    EXPECT_EQ(testkit::findNodes(book, [](eng::Node* n) { return n->getTag() == IllustrationsCard::kScrollViewTag; }).size(),
              1u);  // the old list went
}

TEST_F(IllustrationBooksTest, TwelveAndThirteenCardsOfOneElementGiveOneAndTwoPagesAndEmptyGivesNone) {
    givePlayer("[]");
    // One card more than a full page doubles the width, from 510 to 1020, and no cards give a
    // width of 0 rather than one empty page.
    for (const auto& [n, pages] : std::vector<std::pair<int, int>>{{12, 1}, {13, 2}, {0, 0}}) {
        // Beside them a card of star 6 and one of type 60, in no list.
        std::string json = R"([{"id": 601, "star": 6, "type": 20}, {"id": 602, "star": 2, "type": 60})";
        // The two left-out cards come first in the text, so each added card can begin with a comma
        // and the table is valid even for n = 0.
        for (int i = 0; i < n; ++i) json += R"(, {"id": )" + std::to_string(201 + i) + R"(, "star": 2, "type": 20})";
        cardGlobal_array = testkit::parseArray(json + "]");
        IllustrationsCard* book = openCardBook();
        ASSERT_NE(book, nullptr) << n;
        // Equality with n also shows that the two extra cards were dropped, since the table holds
        // n + 2 rows.
        EXPECT_EQ(static_cast<int>(book->entries().all.size()), n);
        EXPECT_FLOAT_EQ(containerWidth(book->list()), 510.0f * pages) << n;
        // All listed cards are of one type, so the filtered list must be as wide as the full one:
        // still 1020 for 13 cards.
        book->filterButton(998)->activate();
        EXPECT_FLOAT_EQ(containerWidth(book->list()), 510.0f * pages) << n;
    }
}

TEST_F(IllustrationBooksTest, TheCardBookSnapsBackAfterFortyPointsAndTurnsAfterSixty) {
    givePlayer(kSixCards);
    // One card of type 10 and twelve of type 20 make 13, the smallest number that gives a second
    // page to turn to.
    std::string json = R"([{"id": 101, "star": 1, "type": 10})";
    for (int i = 0; i < 12; ++i) json += R"(, {"id": )" + std::to_string(201 + i) + R"(, "star": 2, "type": 20})";
    cardGlobal_array = testkit::parseArray(json + "]");
    IllustrationsCard* book = openCardBook();
    MyScrollView* list = book->list();
    drag(list, -40);
    EXPECT_EQ(book->cardPage(), 0);
    EXPECT_FLOAT_EQ(list->getContentOffset().x, 0);
    drag(list, -60);
    // Pages count downwards as the content moves left, so that page times 510 is the resting
    // offset: page -1 rests at -510.
    EXPECT_EQ(book->cardPage(), -1);
    EXPECT_FLOAT_EQ(list->getContentOffset().x, -510);
    // The distance is measured from the current page's offset, not from zero: the content stops at
    // -470, 40 away from -510, and returns.
    drag(list, 40);
    EXPECT_EQ(book->cardPage(), -1);
    EXPECT_FLOAT_EQ(list->getContentOffset().x, -510);
    drag(list, 60);
    EXPECT_EQ(book->cardPage(), 0);
    EXPECT_FLOAT_EQ(list->getContentOffset().x, 0);
    EXPECT_TRUE(testkit::findOfType<CardDetailLayer>(book).empty());  // a drag opens no detail
}

TEST_F(IllustrationBooksTest, ATouchedCardOpensItsDetailAtTheOwnedGrade) {
    givePlayer(R"([{"baseId": 305, "level": 3, "experience": 0, "hierarchy": 5, "soul": 0}])");
    IllustrationsCard* book = openCardBook();
    book->headButton(305)->activate();
    auto popups = testkit::findOfType<CardDetailLayer>(book);
    ASSERT_EQ(popups.size(), 1u);
    // The digit in the picture's name is the owned card's "hierarchy" of 5, so the detail has to
    // look the card up in the player's cards and not only in the card table.
    EXPECT_EQ(popups.front()->detail().badge, "InterfaceUI/UpLevelPic/Shui5.png");
    EXPECT_EQ(popups.front()->getZOrder(), IllustrationsCard::kDetailZ);
    EXPECT_TRUE(book->headButton(305)->isSelected());
    EXPECT_EQ(book->selectedCardId(), 305);
    // Closed before the next head is touched, so that the count of one below stands for the new
    // detail alone.
    popups.front()->closeLayer(nullptr);

    book->headButton(402)->activate();
    popups = testkit::findOfType<CardDetailLayer>(book);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->detail().badge, "");  // not owned: grade 0
    EXPECT_FALSE(book->headButton(305)->isSelected());
    EXPECT_EQ(book->selectedCardId(), 402);
}

TEST_F(IllustrationBooksTest, TheTreasureBookLeavesOutTypeThirtyAndTurnsAfterThirtyOnePoints) {
    givePlayer(kSixCards);
    eng::Director::instance().replaceScene(IllustrationsItemBook::treasureScene());
    // A single frame, not the usual 0.2 s, so the book is caught while it runs without a list.
    // Code that asks for the list this early has to expect null.
    frames(1);
    IllustrationsItemBook* book = running<IllustrationsItemBook>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->list(), nullptr);  // built 0.1 s after init
    advance(0.2);
    ASSERT_NE(book->list(), nullptr);
    EXPECT_EQ(book->shownItems(), 9);
    EXPECT_EQ(book->cell(30), nullptr);
    EXPECT_FLOAT_EQ(containerWidth(book->list()), 500);
    // The left-out treasure leaves no gap. Item 100 is the tenth row but the ninth shown, at index
    // 8: third column, 7 + 2 * 170 = 347, and third row, 354 - 2 * 176 = 2.
    EXPECT_EQ(book->cell(100)->getPosition(), eng::Point(347, 2));

    book->cell(20)->menuItem->activate();
    EXPECT_EQ(book->descriptionLabel()->getString(), "\t乙的说明");
    book->cell(40)->menuItem->activate();
    EXPECT_EQ(book->selectedItemId(), 40);
    EXPECT_FALSE(book->cell(20)->menuItem->isSelected());
    EXPECT_TRUE(book->cell(40)->menuItem->isSelected());
    EXPECT_EQ(book->descriptionLabel()->getString(), "\t丁的说明");

    // A tenth shown treasure opens a second page.
    propsGlobal_array->addObject(testkit::parseObject(R"({"id": 110, "type": 10, "name": "子", "memo": ""})"));
    // Opened again so that the list is built from the longer table.
    eng::Director::instance().replaceScene(IllustrationsItemBook::treasureScene());
    advance(0.3);
    book = running<IllustrationsItemBook>();
    EXPECT_FLOAT_EQ(containerWidth(book->list()), 1000);
    // Index 9 is the first cell of the second page: the x of the first cell plus one page width, 7
    // + 500, in the top row.
    EXPECT_EQ(book->cell(110)->getPosition(), eng::Point(507, 354));
    // Exactly 30 points is not enough; the turn needs more than 30, as the drag of 31 below shows.
    drag(book->list(), -30);
    EXPECT_EQ(book->pageOffset(), 0);
    EXPECT_FLOAT_EQ(book->list()->getContentOffset().x, 0);
    drag(book->list(), -31);
    // This book keeps its page as an offset in points, where the card book keeps a page number.
    EXPECT_EQ(book->pageOffset(), -500);
    EXPECT_FLOAT_EQ(book->list()->getContentOffset().x, -500);
    drag(book->list(), 31);
    EXPECT_EQ(book->pageOffset(), 0);
}

TEST_F(IllustrationBooksTest, TheSpecialtyBookShowsEveryCommentAndEmptyTablesGiveNoPages) {
    givePlayer(kSixCards);
    eng::Director::instance().replaceScene(IllustrationsItemBook::specialtyScene());
    advance(0.3);
    IllustrationsItemBook* book = running<IllustrationsItemBook>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->shownItems(), 2);
    book->cell(10)->menuItem->activate();
    EXPECT_EQ(book->descriptionLabel()->getString(), "\t西岐的丝绸");

    // The table is null here, not an empty array. The book must still open and build a list, of
    // width 0, because the lines below use that list.
    propsGlobal_array.reset();
    eng::Director::instance().replaceScene(IllustrationsItemBook::treasureScene());
    advance(0.3);
    book = running<IllustrationsItemBook>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->shownItems(), 0);
    EXPECT_FLOAT_EQ(containerWidth(book->list()), 0);
    drag(book->list(), -40);  // nothing to drag, nothing breaks
}

TEST_F(IllustrationBooksTest, ClosingABookGoesBackToTheBoard) {
    givePlayer(kSixCards);
    IllustrationsCard* book = openCardBook();
    // The button is reached through its picture, whose parent is the menu item. The picture must
    // be found, since front() of an empty result is undefined.
    eng::MenuItem* close = dynamic_cast<eng::MenuItem*>(
        testkit::findByFrameName(book, "InterfaceUI/SettingPic/closeBt1.png").front()->getParent());
    ASSERT_NE(close, nullptr);
    close->activate();
    // Checked before any time passes: the button is off and the list gone at once, while the scene
    // change still has to run, so a second press in between finds a disabled button.
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(book->list(), nullptr);
    advance(0.5);
    EXPECT_EQ(testkit::runningScene()->getTag(), kBoardTag);

    eng::Director::instance().replaceScene(IllustrationsItemBook::specialtyScene());
    advance(0.3);
    IllustrationsItemBook* items = running<IllustrationsItemBook>();
    // Called directly with no sender, so the handler must not rely on having a button to disable.
    items->closeButtonAfter(nullptr);
    advance(0.5);
    EXPECT_EQ(testkit::runningScene()->getTag(), kBoardTag);
}
