#pragma once
// The recruiting manor of a city: the city's cards on offer, each with a copper price. The
// player recruits one card a visit, for its price or for one baler twine (treasure 50), and may
// buy a twine here for 180 gold. The offers and the one-card mark belong to the city visit, so
// an offer once recruited stays in its place, empty, until the visit ends; every way out goes
// back to the city interior.
#include <optional>
#include <string>

#include "Other/TreasureIds.h"
#include "engine/core/Layer.h"

namespace eng {
class Dictionary;
class LabelTTF;
class Menu;
class Scene;
}  // namespace eng

class JuXianZhuangLayer : public eng::Layer {
public:
    static eng::Scene* scene();
    static JuXianZhuangLayer* create();
    bool init() override;
    ~JuXianZhuangLayer() override;
    const char* describe() const override { return "JuXianZhuangLayer"; }

    // The card an offer recruits: its "id" read as a whole number (0 once recruited); none
    // when the id is not a number, and such an offer is not shown.
    static std::optional<int> offerCardId(const eng::Dictionary* offer);

    void selectorCard(eng::Object* sender);
    void viewCardDetail(eng::Object* sender);
    void buyButton(eng::Object* sender);
    void useBalerTwine(eng::Object* sender);
    void buyBalerTwine(eng::Object* sender);
    void buyCard(eng::Object* sender);
    void defineBuyProps(eng::Object* sender);
    void menuCloseback(eng::Object* sender);
    void buyCallBack(eng::Dictionary* reply);
    void buyBalerTwineCallBack(eng::Dictionary* reply);

    int selectedOffer() const { return selectedOffer_; }
    bool useTwine() const { return useTwine_; }
    eng::LabelTTF* twineCountLabel() const { return twineCount_; }
    eng::Menu* detailMenu() const { return detailMenu_; }

    static constexpr int kTwine = TreasureId::kRope;
    static constexpr int kTwineGold = 180;
    static constexpr int kDetailMenuTag = 555;
    static constexpr int kTwineCountTag = 556;
    static constexpr int kPricePlateTagBase = 1000;
    static constexpr const char* kRecruitTag = "cityIn!jxzGetCard";
    static constexpr const char* kBuyTag = "mall!buy";

private:
    void addOffer(int place, const eng::Dictionary* offer);
    void addPricePlate(int place, const eng::Dictionary* offer);
    void showTwineCount();
    eng::Dictionary* offerAt(int place) const;  // 1-based, null outside the offers
    void sendRegistered(const char* tag, const std::string& body);

    int selectedOffer_ = 0;
    bool useTwine_ = false;
    eng::LabelTTF* twineCount_ = nullptr;
    eng::Menu* detailMenu_ = nullptr;
};
