#pragma once
// The illustration books' rules apart from their nodes: the card book's entry lists by star and
// element, the page counts, where each cell of a page stands, the treasure types the treasure
// book shows, and where a drag that has come to rest snaps.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

struct BookEntry {
    int id = 0;
    int star = 0;
    bool operator==(const BookEntry& o) const { return id == o.id && star == o.star; }
};

struct CardBookLists {
    std::vector<BookEntry> all, metal, wood, water, fire, earth;
};

class IllustrationRules {
public:
    static constexpr int kCardsPerPage = 12;
    static constexpr int kItemsPerPage = 9;
    static constexpr float kCardPageWidth = 510;
    static constexpr float kItemPageWidth = 500;

    // Stars 1 to 5 and the five element types only; every list runs from star 5 down, table
    // order within a star; `all` is metal, wood, water, fire, earth one after another.
    static CardBookLists cardLists(const eng::Array* cardTable);
    // The integer part of n / perPage + 0.99: a partly filled page counts, no entries no page.
    static int pages(int entries, int perPage);
    // The lower-left corners of the first n cells: three columns and four rows a page of the
    // card book, three by three in the item books.
    static std::vector<eng::Point> cardCells(int n);
    static std::vector<eng::Point> itemCells(int n);
    // The treasure book shows types 10, 20 and 40.
    static bool shownTreasure(int type);
    // The card book's page (0, -1, -2 ...) after a drag ended at offsetX: more than 50 points
    // from the page's own offset turns one page. No bound: beyond the ends lie empty pages.
    static int cardPageAfterDrag(int cardPage, int offsetX);
    // The item books' page offset (0, -500, ...) after a drag: more than 30 points turns.
    static int itemOffsetAfterDrag(int pageOffset, int offsetX);
};
