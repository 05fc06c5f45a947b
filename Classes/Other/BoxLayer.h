#pragma once
// The reward icon cell: one 120 x 120 square showing one gain (an amount, a specialty, a
// treasure, a card or card souls), anchored at its centre so hosts can pop it in about its
// middle. It only shows; a card cell opens the card detail popup when its host lets taps through.
#include <functional>

#include "engine/core/Layer.h"
#include "engine/ui/LabelTTF.h"

class BoxLayer : public eng::Layer {
public:
    // `count`: the amount; for cards 0 means new to the player; not shown for specialties.
    // `rareFrame`: allows the animated frame of rare treasures and cards.
    static BoxLayer* create(int kind, int count, int id, bool rareFrame);
    bool init() override { return eng::Layer::init(); }
    bool init(int kind, int count, int id, bool rareFrame);
    const char* describe() const override { return "BoxLayer"; }

    // A card cell opens the card detail popup (level 0, hierarchy 1) on the running scene.
    void openCardIntroduce(eng::Object* sender);

    int getKind() const { return kind_; }
    int getId() const { return id_; }
    eng::LabelTTF* getCountLabel() const { return countLabel_; }

private:
    void addFramed(const std::string& picture);
    void addSpecialty();
    void addTreasure(bool rareFrame);
    void addCard(int count, bool rareFrame);
    void addSouls(int count, bool rareFrame);
    // The card's stars; answers the star count (1 for a card missing from the table).
    int addStars(int cardId);
    void addRareFrame();
    void addAdvanceMark(const eng::Node* head, int cardId, int star);

    int kind_ = 0;
    int id_ = 0;
    eng::LabelTTF* countLabel_ = nullptr;
};
