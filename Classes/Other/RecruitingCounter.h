#pragma once
// What the inn and the recruiting manor share of recruiting a card: the price plate under each
// offered face, the one face hooked at a time, and the reply of a rope bought for gold (the
// costs paid here, the rest credited by the reward popup). Each screen keeps its own offers,
// texts and one-per-visit rule.
namespace eng {
class Dictionary;
class Node;
}  // namespace eng

namespace RecruitingCounter {

// The price plate of the offer in place `place` (from 0): its coins, its price, and the free
// badge of an activity card; a layer tagged `tag`, added to `screen`.
void addPricePlate(eng::Node* screen, int place, int tag, const eng::Dictionary* offer);

// Hooks the face tagged `touched` on `screen` and unhooks the one hooked before (`selected`,
// which becomes `touched`); nothing when `touched` is no face.
void hookFace(eng::Node* screen, int touched, int& selected);

// A rope bought for gold: the gold and copper it cost are paid and taken out of the reply, and
// the reward popup (title `title`, at `z`) credits the rest, the rope among it.
void takeRopePurchase(eng::Node* screen, eng::Dictionary* reply, int title, int z);

}  // namespace RecruitingCounter
