#pragma once
// The inn: the place screen of an inn square. It shows the cards the inn offers today, each
// with a copper price; the player recruits one a visit, for its price or for one binding rope
// (treasure 50), and may buy a rope here for 180 gold. Every way out returns to the board map.
#include "Other/TreasureIds.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class Scene;
}  // namespace eng

class HotelInn : public eng::Layer {
public:
    static eng::Scene* scene(eng::Array* cards);
    static HotelInn* create(eng::Array* cards);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Array* cards);
    ~HotelInn() override;
    const char* describe() const override { return "HotelInn"; }

    // The offers the card table knows, each a copy of its card template with the offer's
    // "hierarchy" (0 when absent), "price" and "isActivityCard"; unknown ids are left out.
    static eng::Array* offeredCards(const eng::Array* offers, const eng::Array* cardTable);

    void selectorCard(eng::Object* sender);
    void viewCardDetail(eng::Object* sender);
    void buyButton(eng::Object* sender);
    void useBalerTwine(eng::Object* sender);
    void buyBalerTwine(eng::Object* sender);
    void defineBuyProps(eng::Object* sender);
    void buyCard(eng::Object* sender);
    void menuCloseback(eng::Object* sender);
    void clickRechargeAfter(eng::Object* sender);
    void buyCallBack(eng::Dictionary* reply);
    void buyBalerTwineCallBack(eng::Dictionary* reply);

    eng::Array* cards() const { return offeredCards_.get(); }
    int selection() const { return selection_; }
    bool ropeFlag() const { return ropeFlag_; }
    bool bought() const { return bought_; }
    eng::LabelTTF* ropeCountLabel() const { return ropeCount_; }
    eng::Menu* detailMenu() const { return detailMenu_; }

    static constexpr int kRope = TreasureId::kRope;
    static constexpr int kRopeGold = 180;
    static constexpr int kDetailMenuTag = 555;
    static constexpr int kRopeCountTag = 556;
    static constexpr int kPriceGroupTagBase = 1000;
    static constexpr const char* kRecruitTag = "city!recruitCard";
    static constexpr const char* kBuyTag = "mall!buy";

private:
    void addCard(int i, const eng::Dictionary* card);
    void addTutorial();
    void showRopeCount();
    void removeSelected();
    void sendRegistered(const char* tag, const std::string& body);

    eng::RefPtr<eng::Array> offeredCards_;
    int selection_ = 0;
    bool ropeFlag_ = false;
    bool bought_ = false;
    eng::Node* tutorial_ = nullptr;
    eng::LabelTTF* ropeCount_ = nullptr;
    eng::Menu* detailMenu_ = nullptr;
};
