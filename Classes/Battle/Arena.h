#pragma once
// The arena: the server's ranking of players with their stored decks. The player challenges a
// listed opponent; the challenge reply carries the opponent's deck, which the card battle
// fights on the device (in automatic placement) before it comes back to a fresh arena. The
// arena also sells extra challenges for the yellow banner (treasure 205) and exchanges the
// arena points for goods in its points shop, a layer over the screen.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace eng

class Arena : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kShopButtonTag = 11;
    static constexpr int kChallengesLabelTag = 12;
    static constexpr int kListLayerTag = 13;
    static constexpr int kShopLayerTag = 14;
    static constexpr int kListViewTag = 15;
    static constexpr int kExchangeDialogTag = 16;
    static constexpr int kPointsLabelTag = 17;
    static constexpr int kBannersLabelTag = 19;
    static constexpr int kQuantityMenuTag = 534;
    static constexpr int kGoodsViewTag = 535;

    static eng::Scene* scene();
    static Arena* create();
    bool init() override;
    void onEnter() override;
    ~Arena() override;
    const char* describe() const override { return "Arena"; }

    // ---- Replies ----
    void challengeCallBack(eng::Dictionary* reply);
    void darePlayersCallback(eng::Dictionary* reply);
    void addChallengeNumberCallBack(eng::Dictionary* reply);
    void exchangeRequestCallBack(eng::Dictionary* reply);
    void exchangeRequestCompleteCallBack(eng::Dictionary* reply);

    // ---- Requests (each registers the arena first) ----
    void myDareRequest(float dt);
    void exchangeRequest(float dt);

    // ---- Builders ----
    void pvpCreateListLayer();
    void createExchangeProductList();

    // ---- Buttons ----
    void closeButtonAfter(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void clickNavigationButtonAfter(eng::Object* sender);
    void addChallengeNumber(eng::Object* sender);
    void userXingHuangQi(eng::Object* sender);
    void clickChallengeButton(eng::Object* sender);
    void clickProductButtonAfter(eng::Object* sender);
    void clickExchangeRequest(eng::Object* sender);
    void clickViewDetailButton(eng::Object* sender);
    void removeLayer(eng::Object* sender);
    // No control opens these: a quantity dialog of 1, 10 or 100, and the closes of it and of a
    // help layer.
    void clickExchangeButtonAfter(eng::Object* sender);
    void closeExchangeLayer(eng::Object* sender);
    void deleteHelpLayer(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    // ---- What the screen holds ----
    eng::Array* ranks() const { return ranks_.get(); }
    eng::Array* goods() const { return goods_.get(); }
    int challengedRow() const { return challengedRow_; }
    int chosenGood() const { return chosenGood_; }
    bool mustBuy() const { return mustBuy_; }
    bool cardGood() const { return cardGood_; }
    int chosenPrice() const { return chosenPrice_; }
    int points() const { return points_; }
    int rank() const { return rank_; }
    int exchangeQuantity() const { return exchangeQuantity_; }
    const std::string& chosenName() const { return chosenName_; }
    eng::LabelTTF* descriptionLabel() const { return description_; }
    eng::MenuItem* detailButton() const { return detailButton_; }
    eng::MenuItem* quantityButton(int quantity) const;

private:
    void addHeaderLabels();
    void showPoints();
    void showChallengesLeft();
    void showBanners();
    void addRankRow(eng::Node* container, eng::Node* menu, int row, int rowCount);
    void addShopHeader(eng::Node* shop);
    void addShopControls(eng::Node* shop);
    void addGoodsGrid(eng::Node* shop);
    void showGoodText(int goodId);
    void send(const char* tag, bool isPost, const std::string& body = std::string());
    const eng::Dictionary* goodOf(int goodId) const;

    // The fields of the screen, in the order of its data.
    int challengedRow_ = 0;   // 1-based row of the pending challenge
    int chosenGood_ = 0;      // the chosen good's id, 0 for none
    bool mustBuy_ = false;    // the banner is not held and is bought with the extra challenge
    bool cardGood_ = false;   // the chosen good is a card, exchanged one at a time
    int chosenPrice_ = 0;
    int points_ = 0;
    int rank_ = 0;
    int exchangeQuantity_ = 0;
    std::string chosenName_;
    eng::RefPtr<eng::Array> ranks_;
    eng::RefPtr<eng::Array> goods_;
    eng::LabelTTF* description_ = nullptr;
    eng::MenuItem* detailButton_ = nullptr;
    eng::MenuItem* quantityButtons_[3] = {nullptr, nullptr, nullptr};

    // Each reply is taken once for a request that asked for it: the requests still waiting.
    bool challengeAsked_ = false;
    int extraChallengesAsked_ = 0;
    int exchangesAsked_ = 0;
    bool battleOpened_ = false;
};
