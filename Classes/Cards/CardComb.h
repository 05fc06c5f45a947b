#pragma once
// The combination panel of one formation group: the group's explanation and its member cards,
// owned members in colour and the others grey, and a mark on owned members that stand in the
// deck (the deck editor's edited deck while the editor is open, else the current deck). A
// touch outside its band closes it.
#include "Cards/CombinationRules.h"
#include "engine/core/Layer.h"

class CardComb : public eng::Layer {
public:
    static CardComb* create(int group);
    const char* describe() const override { return "CardComb"; }

    void closeMy(eng::Object* sender);
    const Combination& combination() const { return combination_; }

private:
    bool initComb(int group);
    void addPanel(int group);
    void addMembers(eng::Node* panel);
    static std::vector<int> markedDeck();

    Combination combination_;
};
