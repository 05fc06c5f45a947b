#pragma once
// The lottery house of the board's square: two games on two tabs. The number lottery takes one
// stake per visit on one of 36 numbers, in copper or, from level 15, in gold. The element bet
// lets the player drag three elements into three slots and bet 10 gold on that combination for
// a prize card. The draws are the server's; each new visit starts with both games open.
#include <array>
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
class Scene;
class Sprite;
class Touch;
}  // namespace eng
class MyScrollView;

class BigLottery : public eng::Layer, public MyScrollViewDelegate {
public:
    enum class Bet { Number, Element };
    static constexpr int kTopLayerTag = 3;
    static constexpr int kNumberLayerTag = 10, kElementLayerTag = 11;
    static constexpr int kGoldLabelTag = 100, kCopperLabelTag = 101, kOddsLabelTag = 102;
    static constexpr int kCellMenuTag = 200, kStakeMenuTag = 201;
    static constexpr int kBoughtMarkTag = 300;  // on a number's cell
    static constexpr int kDraggedTag = 9999;
    static constexpr int kSlotPictureTag = 77;  // on a slot
    static constexpr int kStripTag = 400;
    static constexpr int kTouchPriority = 2;

    static eng::Scene* scene(eng::Dictionary* arrival);
    static BigLottery* create(eng::Dictionary* arrival);
    bool initWithArrival(eng::Dictionary* arrival);
    ~BigLottery() override;
    const char* describe() const override { return "BigLottery"; }

    // ---- Replies ----
    // Both bets come back here, each told by the request it answers.
    void bigBetsCallBack(Bet bet, eng::Dictionary* reply);
    void listLastBetCallBack(eng::Dictionary* reply);

    // ---- Buttons ----
    void selectLayer(eng::Object* sender);
    void menuCloseCallback(eng::Object* sender);
    void buy(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void hitsBets(eng::Object* sender);
    void clickBullionsOrCoinsMenuAfter(eng::Object* sender);
    void viewCard(eng::Object* sender);
    void bigLotBets();
    void eleBetsMenu();
    // No control calls these: the top-up screen, the close of a help layer, a digits check.
    void clickRechargeAfter(eng::Object* sender);
    void deleteHelpLayer(eng::Object* sender);
    static bool isValidChar(const std::string& text);

    // ---- The element drag (claimed only when it begins on a source square) ----
    bool ccTouchBegan(eng::Touch* touch);
    void ccTouchMoved(eng::Touch* touch);
    void ccTouchEnded(eng::Touch* touch);
    void movedOver();
    bool onTouchBegan(eng::Touch* touch) override { return ccTouchBegan(touch); }
    void onTouchMoved(eng::Touch* touch) override { ccTouchMoved(touch); }
    void onTouchEnded(eng::Touch* touch) override { ccTouchEnded(touch); }

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen holds ----
    bool numberBought() const { return numberBet_; }
    bool elementBought() const { return elementBet_; }
    int stakeButton() const { return stake_; }
    int chosenNumber() const { return number_; }
    int shownTab() const { return tab_; }
    const std::array<int, 3>& chosenElements() const { return chosen_; }
    int draggedElement() const { return dragged_; }
    float stripOffset() const { return stripOffset_; }
    eng::Array* bets() const { return bets_.get(); }
    eng::Layer* numberLayer() const { return numberLayer_.get(); }
    eng::Layer* elementLayer() const { return elementLayer_.get(); }
    eng::Node* slot(int k) const;
    const eng::Rect& source(int k) const { return sources_[static_cast<std::size_t>(k)]; }
    eng::MenuItem* cell(int number) const;
    eng::MenuItem* tabButton(int tab) const;

private:
    void addTopLayer();
    void initBig(const eng::Array* numberBets);
    void initEle(const eng::Array* elementBets);
    void addPrizeCard(eng::Node* layer);
    void addElementStrip(eng::Node* layer, const eng::Array* elementBets);
    void labelUpdate();
    void goBigLottery();
    void goAnother();
    void markBought(int number);
    void send(const char* tag, const std::string& body);
    void bookNumberBet();
    void bookElementBet();
    eng::Dictionary* betOf(int number) const;

    bool numberBet_ = false;
    bool elementBet_ = false;
    int stake_ = 1;
    int number_ = 0;
    int tab_ = 1;
    int prizeCard_ = 0;
    int odds_ = 0;
    eng::RefPtr<eng::Layer> numberLayer_;
    eng::RefPtr<eng::Layer> elementLayer_;
    eng::RefPtr<eng::Array> bets_;
    eng::Sprite* circle_ = nullptr;
    eng::MenuItem* chosenCell_ = nullptr;
    int dragged_ = 0;
    float stripOffset_ = 0;
    std::array<int, 3> chosen_{};
    std::array<eng::Sprite*, 3> slots_{};
    std::array<eng::Rect, 5> sources_{};
    // The bets sent and not yet answered: a reply is booked once, as the bet it answers.
    bool numberAsked_ = false;
    bool elementAsked_ = false;
    int askedNumber_ = 0;  // the number and stake of the number bet sent
    int askedStake_ = 1;
};
