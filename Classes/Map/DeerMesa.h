#pragma once
// The deer mesa: the place screen of a deer-mesa square. The player may promote one of his
// cards below level 10 by one level a visit, for a tribute in copper: the experience the card
// still lacks for its next level times the place's copper per experience point. The card list
// is the shared card chooser, added by the listener's deferred set-up once the board's textures
// are gone; after the promotion the card level-up popup leads back to the board map.
#include "Cards/CardChooserHost.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

class CardLayer;
class CardScrollLayer;

class DeerMesa : public eng::Layer, public CardChooserHost {
public:
    static eng::Scene* scene(int copperPerExp);
    static DeerMesa* create(int copperPerExp);
    bool init() override { return eng::Layer::init(); }
    bool init(int copperPerExp);
    ~DeerMesa() override;
    const char* describe() const override { return "DeerMesa"; }

    // The tribute for this missing experience; empty text when nothing is missing (or -1).
    static std::string priceText(int missingExp, int copperPerExp);

    // The deferred set-up: the card list, the tribute button and the price.
    void addCardScrollLayer();
    bool hasCardList() const { return cardList_ != nullptr; }

    // ---- The card chooser's host ----
    Role chooserRole() const override { return Role::DeerTerrace; }
    void copperNumSetStr(int missingExp) override;

    void lvButton(eng::Object* sender);
    void levelCard(eng::Object* sender);
    void levelCardCallBack(eng::Dictionary* reply);
    void cardUpAction(eng::Node* node);
    void closeLayer(eng::Object* sender);

    CardScrollLayer* cardList() const { return cardList_; }
    eng::LabelTTF* priceLabel() const { return priceLabel_; }
    bool promoted() const { return promoted_; }
    int copperPerExp() const { return copperPerExp_; }

    static constexpr int kHintPlateTag = 5566;
    static constexpr int kLevelLimit = 10;
    static constexpr const char* kTributeTag = "city!tribute";

private:
    CardLayer* faceOf(int baseId) const;
    int chosenId() const;
    void playPromotion(CardLayer* face);

    eng::LabelTTF* priceLabel_ = nullptr;
    bool promoted_ = false;
    CardScrollLayer* cardList_ = nullptr;
    eng::RefPtr<eng::Array> levelUpRecords_;
    int copperPerExp_ = 0;
};
