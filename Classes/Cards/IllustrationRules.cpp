/*
 * Works out the illustration books' contents and geometry without touching a node. cardLists()
 * sorts the card table into element lists by way of star buckets, cells() walks the grid for both
 * cardCells() and itemCells(), and the two drag functions turn a resting scroll offset into the
 * place to snap to. No state is kept here: the caller holds the current page or offset and passes
 * it in.
 */
#include "Cards/IllustrationRules.h"

namespace {
constexpr int kElementTypes[] = {10, 20, 30, 40, 50};
constexpr int kHighestStar = 5;
constexpr float kCardCellStep = 160;
const eng::Point kFirstCardCell{40, 575};
constexpr float kItemCellStepX = 170, kItemCellStepY = 176;
const eng::Point kFirstItemCell{7, 354};
constexpr int kColumns = 3;
constexpr int kCardTurn = 50;
constexpr int kItemTurn = 30;

std::vector<BookEntry>* listOf(CardBookLists& lists, int type) {
    switch (type) {
        case 10: return &lists.metal;
        case 20: return &lists.wood;
        case 30: return &lists.water;
        case 40: return &lists.fire;
        case 50: return &lists.earth;
        default: return nullptr;
    }
}

// Cells go along a row, then down a row, then on to the next page, which starts its first row
// at the first cell moved right by the page width.
std::vector<eng::Point> cells(int n, const eng::Point& first, float stepX, float stepY, float pageWidth,
                              int perPage) {
    std::vector<eng::Point> out;
    float x = first.x, y = first.y;
    int page = 0;
    for (int i = 1; i <= n; ++i) {
        out.push_back({x, y});
        if (i % kColumns != 0) {
            x += stepX;
        } else {
            y -= stepY;
            x = page * pageWidth + first.x;
        }
        // This test must follow the row step, because it overrides it. In the card book cell 3
        // ends a row, so x returns to 40 and y drops from 575 to 415; after cell 12 x becomes 510
        // + 40 = 550 and y is 575 again.
        if (i % perPage == 0) {
            ++page;
            x = page * pageWidth + first.x;
            y = first.y;
        }
    }
    return out;
}
}  // namespace

CardBookLists IllustrationRules::cardLists(const eng::Array* cardTable) {
    CardBookLists lists;
    if (!cardTable) return lists;
    struct Typed { BookEntry entry; int type; };
    // Slot 0 stays empty so that a star can index its bucket directly; the range check below keeps
    // other values out.
    std::vector<Typed> byStar[kHighestStar + 1];
    for (std::size_t i = 0; i < cardTable->count(); ++i) {
        const auto* card = cardTable->at<eng::Dictionary>(i);
        if (!card) continue;
        const int star = card->intForKey("star");
        if (star < 1 || star > kHighestStar) continue;
        byStar[star].push_back({{card->intForKey("id"), star}, card->intForKey("type")});
    }
    // Buckets are read from 5 down and each keeps table order, so no separate sort is needed. A
    // type outside the five elements has no list and is dropped here.
    for (int star = kHighestStar; star >= 1; --star) {
        for (const Typed& typed : byStar[star]) {
            if (std::vector<BookEntry>* list = listOf(lists, typed.type)) list->push_back(typed.entry);
        }
    }
    for (const int type : kElementTypes) {
        // Dereferenced without a test, so each number in kElementTypes must have a case in
        // listOf().
        const std::vector<BookEntry>& list = *listOf(lists, type);
        lists.all.insert(lists.all.end(), list.begin(), list.end());
    }
    return lists;
}

int IllustrationRules::pages(int entries, int perPage) {
    if (perPage <= 0 || entries <= 0) return 0;
    // With 12 a page, 13 entries give 1.08 + 0.99 = 2.07, so 2 pages, while 12 give 1.99, so 1.
    return static_cast<int>(static_cast<double>(entries) / perPage + 0.99);
}

std::vector<eng::Point> IllustrationRules::cardCells(int n) {
    return cells(n, kFirstCardCell, kCardCellStep, kCardCellStep, kCardPageWidth, kCardsPerPage);
}

std::vector<eng::Point> IllustrationRules::itemCells(int n) {
    return cells(n, kFirstItemCell, kItemCellStepX, kItemCellStepY, kItemPageWidth, kItemsPerPage);
}

bool IllustrationRules::shownTreasure(int type) { return type == 10 || type == 20 || type == 40; }

int IllustrationRules::cardPageAfterDrag(int cardPage, int offsetX) {
    // Offsets run negative as pages advance. On page -1 the resting offset is -510: a drag ending
    // at -570 gives -60 and page -2, one ending at -450 gives 60 and page 0.
    const int d = offsetX - static_cast<int>(kCardPageWidth) * cardPage;
    if (d < -kCardTurn) return cardPage - 1;
    if (d > kCardTurn) return cardPage + 1;
    return cardPage;
}

int IllustrationRules::itemOffsetAfterDrag(int pageOffset, int offsetX) {
    const int width = static_cast<int>(kItemPageWidth);
    // Works on the offset itself, not a page number: from -500, a drag to -540 differs by 40 and
    // snaps to -1000.
    if (pageOffset - offsetX > kItemTurn) return pageOffset - width;
    if (offsetX - pageOffset > kItemTurn) return pageOffset + width;
    return pageOffset;
}
