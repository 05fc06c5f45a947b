#pragma once
// The black market: the place screen of a black-market square. It offers today's treasures at
// their black-market prices, in gold or in copper; the player buys one a visit, and closing
// the purchase's reward popup (or the close button) returns to the board map.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

class PropsBox;

class BlackMarket : public eng::Layer {
public:
    static eng::Scene* scene(eng::Array* treasures);
    static BlackMarket* create(eng::Array* treasures);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Array* treasures);
    ~BlackMarket() override;
    const char* describe() const override { return "BlackMarket"; }

    // The treasure-table entries of the listed ids, in the list's order; ids the table does not
    // know are left out. An entry of the list is an id, or a dictionary holding "id".
    static eng::Array* wares(const eng::Array* treasures, const eng::Array* treasureTable);
    // A ware is paid in copper when its "black_unit" is 2, in gold otherwise.
    static bool paidInGold(const eng::Dictionary& ware) { return ware.intForKey("black_unit") != kCopperUnit; }

    void selectProp(eng::Object* sender);
    void buyGoods(eng::Object* sender);
    void defineBuy(eng::Object* sender);
    void buyCallBack(eng::Dictionary* reply);
    void closeLayer(eng::Object* sender);

    eng::Array* wareList() const { return wares_.get(); }
    int selection() const { return selection_; }
    int purchasesLeft() const { return purchasesLeft_; }
    eng::LabelTTF* descriptionLabel() const { return description_; }
    eng::LabelTTF* nameLabel() const { return name_; }
    PropsBox* cell(int number) const;

    static constexpr int kCopperUnit = 2;
    static constexpr const char* kBuyTag = "city!buyHS";

private:
    void addWare(int number, const eng::Dictionary& ware);
    const eng::Dictionary* selectedWare() const;

    eng::LabelTTF* description_ = nullptr;
    eng::LabelTTF* name_ = nullptr;
    eng::RefPtr<eng::Array> wares_;
    int selection_ = 0;
    int purchasesLeft_ = 1;
};
