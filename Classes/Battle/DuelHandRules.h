#pragma once
// The arithmetic of the pre-duel hand that knows no nodes: where each dealt card lies in the
// paged list, how wide the list is, what a replacement costs and which page a drag ends on.
#include "engine/base/Geometry.h"

namespace duelhand {

constexpr int kCardsPerPage = 8;
constexpr float kPageWidth = 534;
constexpr float kViewHeight = 400;
constexpr float kRebuiltHeight = 365;
constexpr int kReplaceAllPrice = 50;
constexpr int kReplaceOnePrice = 5;

// Content width of a list of n cards: one page up to 8 cards, else 524 a page less 15.
float contentWidth(int cards);
// Where card i of the list lies in the content: 8 a page in two rows of four.
eng::Point cardPosition(int index);
// What the next single replacement costs after `done` of them on this screen.
int replaceOnePrice(int done);
// The page offset a finished drag at content offset x settles on: more than 30 points past
// the page turns one page that way, never past the first or the last page.
float pageAfterDrag(float pageOffset, float x, int cards);

}  // namespace duelhand
