#pragma once
// The travelling merchant of a board square: the specialties of the arrival event at their
// table price, several bought at once while the bag has room and the copper suffices. The
// screen closes itself after the reward popup of the last purchase.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace eng
class PropsBox;

class TravelShop : public eng::Layer {
public:
    static constexpr const char* kBuyTag = "city!buySpecial";
    static constexpr int kOfferMenuKind = 3;

    static eng::Scene* scene(eng::Array* specialtyIds);
    static TravelShop* create(eng::Array* specialtyIds);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Array* specialtyIds);
    ~TravelShop() override;
    const char* describe() const override { return "TravelShop"; }

    // ---- Player actions ----
    void selectProp(eng::Object* sender);
    void buyGoods(eng::Object* sender);
    void defineBuy(eng::Object* sender);
    void toSpecialtyPack(eng::Object* sender);
    void closeLayer(eng::Object* sender);

    // ---- Replies ----
    void buyCallBack(eng::Dictionary* reply);
    void settingMySpecialtyQtyLabel();

    // ---- What the screen shows ----
    eng::Array* offerTemplates() const { return offerTemplates_.get(); }
    eng::Array* selectedOffers() const { return selected_.get(); }
    int offersLeft() const { return offersLeft_; }
    eng::LabelTTF* nameLabel() const { return name_; }
    eng::LabelTTF* descriptionLabel() const { return description_; }
    eng::LabelTTF* countLabel() const { return count_; }
    eng::MenuItem* buyButton() const { return buyButton_; }
    // The cell of the k-th offer (from 1), null once bought.
    PropsBox* offerCell(int k) const;

private:
    void addLayout();
    void addOffers();
    void showLastSelected();
    const eng::Dictionary* offerTemplate(int k) const;

    eng::RefPtr<eng::Array> offerTemplates_;
    eng::RefPtr<eng::Array> selected_;
    int offersLeft_ = 0;
    eng::LabelTTF* name_ = nullptr;
    eng::LabelTTF* description_ = nullptr;
    eng::LabelTTF* count_ = nullptr;
    eng::MenuItem* buyButton_ = nullptr;
};
