#pragma once
// The handbook chooser over the board: three buttons for the card, treasure and specialty
// books, each replacing the scene by its book; a touch outside the panel closes it.
#include "engine/core/Layer.h"

class HandbookLayer : public eng::Layer {
public:
    enum Book { kCardBook = 1, kTreasureBook = 2, kSpecialtyBook = 3 };

    static HandbookLayer* create();
    bool init() override;
    const char* describe() const override { return "HandbookLayer"; }

    void touchCallback(eng::Object* sender);
    void removeLayer(eng::Object* sender);
};
