#pragma once
// The arithmetic of the duel hall's popups, apart from nodes: the ranking's score and the
// scroll that brings the own row into view, the bean shop's cells and quantity buttons, the
// ticket exchange's list, grid and paging, and the chat bubbles' scale.
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

namespace duelpopups {

// ---- Replies ----
// The data of a reply event ("param" then "params"); null when either is missing.
eng::Dictionary* eventParams(const eng::Dictionary* event);
// The server's refusal text ("message"); empty when there is none.
std::string refusalOf(const eng::Dictionary* params);

// ---- Ranking ----
constexpr float kRankRowHeight = 150;
// The first of "score_today", "score_yesterday", "score" that the row holds; 0 when none.
int rankerScore(const eng::Dictionary* ranker);
// The vertical offset that puts own row g (0-based from the top) of n at the bottom of a view
// of `visible` rows; nothing while the row is already in the first view.
std::optional<float> ownRowOffset(int rows, int ownRow, int visible);

// ---- Bean shop ----
constexpr float kOfferRowHeight = 240;
constexpr int kGoldButtonBase = 1000;
constexpr int kGoldCountLabelBase = 1100;
constexpr int kBeanHundredTag = 200;
// Two offers a row.
int offerRows(int offers);
// The lower-left corner of offer i's cell (0-based) in a content of `rows` rows.
eng::Point offerCell(int offer, int rows);

// The three buttons of the quantity dialog: tag, quantity bought, price, and whether it may
// be pressed (a disabled one shows its "not enough" caption).
struct QuantityButton {
    int tag = 0;
    int quantity = 0;
    long long price = 0;
    bool enabled = true;
};
struct QuantityButtons {
    QuantityButton one, ten, third;
};
// Gold: the third buys all m affordable within the purchases left (tag 100 + m); ten is off
// when ten are not affordable or fewer than ten purchases are left.
QuantityButtons goldButtons(int unitPrice, int gold, int remaining);
// Beans: the third buys 100 (tag 200); ten and a hundred are off when the beans do not reach.
QuantityButtons beanButtons(int unitPrice, int beans);
// The quantity a pressed button's tag buys.
int purchaseQuantity(int tag, bool withBeans);

// ---- Ticket exchange ----
constexpr int kGridPerPage = 9;
constexpr float kGridPageWidth = 548;
constexpr float kGridPageTurn = 50;
// For every owned treasure of star 1 or 2 in the treasure table: a copy of the table row with
// the owned "quantity", in the order owned. Owned entries without "baseId" or not in the table
// are left out.
eng::Array* exchangeableTreasures(const eng::Array* owned, const eng::Array* table);
// The lower-left corner of grid cell k (1-based): three across, three down, pages of nine;
// the first page starts at y 365, the later ones at 370.
eng::Point gridCell(int k);
// The content width: whole pages of nine (none for an empty grid).
float gridContentWidth(int treasures);
// The page value after a drag that ended at horizontal offset x (0, -1, -2 ...): one page
// on past 50 points either way, held within the pages there are.
int pageAfterDrag(int page, int offsetX, int pages);

// ---- Chat ----
// The bubble's vertical scale for a message label t high: t / 60 + 0.1, at least 1.
float bubbleScale(float labelHeight);
// Where a line's message label stands above the line's base y, and where the next line starts.
float messageRise(float scale, float labelHeight);
float lineHeight(float scale);

}  // namespace duelpopups
