#pragma once
// The chooser's sort popup: the four sort keys; it stays open until its outside item is
// touched.
#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"

class CardScrollLayer;

class CardSortPopup : public eng::Layer {
public:
    // `sortButton` is where the chooser's sort button stands; the box hangs below it.
    static CardSortPopup* create(CardScrollLayer* chooser, const eng::Point& sortButton);
    const char* describe() const override { return "CardSortPopup"; }

private:
    bool initPopup(CardScrollLayer* chooser, const eng::Point& sortButton);
};
