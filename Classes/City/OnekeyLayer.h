#pragma once
// What the one-key collection brought: one row each for the bank, the mine, the treasure
// furnace and the alchemy room, with a building's reason when it gave nothing and a mark on a
// double yield. Building it applies the gains to the player; the alchemy card opens the card
// screen.
#include "engine/core/Layer.h"

namespace eng {
class Dictionary;
}

class OnekeyLayer : public eng::Layer {
public:
    static constexpr int kRowsZ = 10;
    static constexpr int kCardScreenZ = 100;

    static OnekeyLayer* createLayer(eng::Dictionary* reply);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Dictionary* reply);
    const char* describe() const override { return "OnekeyLayer"; }

    void initDate(eng::Dictionary* reply);
    static void createEleBox(eng::Node* layer, int kind, int amount, const eng::Point& point);

    void removeLayer(eng::Object* sender);
    void emptyCallback(eng::Object*) {}
    void onClickCard(eng::Object* sender);

    eng::Node* rows() const { return rows_; }

private:
    void bankRow(const eng::Dictionary* section, float cx, float cy);
    void mineRow(const eng::Dictionary* section, float cx, float cy);
    void furnaceRow(const eng::Dictionary* section, float cx, float cy);
    void alchemyRow(const eng::Dictionary* section, float cx, float cy);
    void countLabel(eng::Node* frame, const std::string& text);

    eng::Layer* rows_ = nullptr;
};
