#pragma once
// Divination: the place screen of a temple square, where the player draws one fortune stick a
// visit for 20 gold. The server decides the stick: the best (a card or a treasure), a good one
// (a treasure, or a god of wealth who joins the player), a middle one (the gold comes back) or
// a bad one. Every result leads back to the board map.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Menu;
class Scene;
}  // namespace eng

class Divination : public eng::Layer {
public:
    static eng::Scene* scene();
    static Divination* create();
    bool init() override;
    ~Divination() override;
    const char* describe() const override { return "Divination"; }

    // The prize's name of a best or good stick ("card", "treasureId" or "attachGod"), empty
    // when the reply names none.
    static std::string prizeName(const eng::Dictionary& reply, const eng::Array* cardTable, const eng::Array* treasureTable);
    // The copper a god of wealth brings (entry 0 of "wenWangQian" for god 10, entry 1 for any
    // other); false when the rule table lacks the entry.
    static bool godCopper(int god, const eng::Dictionary* rules, int* copper);

    void templeTabMenu(eng::Object* sender);
    void okDivination(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void clickRechargeAfter(eng::Object* sender);
    void deleteHelpLayer(eng::Object* sender);
    void emptyLayerClose(eng::Object* sender);
    void godDivination(eng::Object* sender);
    void divinationCallBack(eng::Dictionary* reply);

    int selectedStick() const { return selected_; }
    int drawnGod() const { return drawnGod_; }
    bool drawn() const { return drawn_; }
    eng::Menu* stickMenu() const { return stickMenu_; }

    static constexpr int kPriceGold = 20;
    static constexpr int kSmallGodOfWealth = 10;
    static constexpr const char* kDrawTag = "city!drawLots";

private:
    void showPrize(const std::string& name);

    int selected_ = 0;
    int drawnGod_ = 0;
    bool drawn_ = false;
    eng::Menu* stickMenu_ = nullptr;
};
