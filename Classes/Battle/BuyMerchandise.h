#pragma once
// The bean shop of the duel hall: treasures offered by the real-time server, each bought with
// beans (the duel currency the hall keeps) or, from a duel title level on and within a limit
// per player, with gold; and the collection of the beans the duel server has granted.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

class BuyMerchandise : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kListTag = 20;
    static constexpr int kContentTag = 30;
    static constexpr int kWalletTag = 99;
    static constexpr int kBeanLabelTag = 100;
    static constexpr int kGoldLabelTag = 101;
    static constexpr int kDialogTag = 111;
    static constexpr int kGlowTag = 123;
    static constexpr int kCollectMenuTag = 456;
    static constexpr int kBeanAnimationTag = 789;
    static constexpr int kPopupZ = 999;

    static BuyMerchandise* create();
    bool init() override;
    ~BuyMerchandise() override;
    const char* describe() const override { return "BuyMerchandise"; }

    // ---- Replies (whole events) ----
    void merchandiseSpeciesDataCallBack(eng::Dictionary* event);
    void beanReceiveDataCallBack(eng::Dictionary* event);
    void sutraBuyCloseCallback(eng::Dictionary* event);

    // ---- Buttons ----
    void beanReceiveButtonAfter(eng::Object* sender);
    // An offer's bean button (tag i) or gold button (tag 1000 + i): the checks, then the dialog.
    void buyMerchandiseButtomAfter(eng::Object* sender);
    // A quantity button of the dialog.
    void clickExchangeRequest(eng::Object* sender);
    // The dialog's close button closes the dialog, any other the popup.
    void closeButtonAfter(eng::Object* sender);
    // The collect button's glow, which grows and starts again.
    void apertureActionAfter();

    eng::Array* offers() const { return offers_.get(); }

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

private:
    void addCollection();
    void buildOffers(int n);
    void addOfferCell(eng::Node* content, eng::Node* menu, int index, const eng::Dictionary* offer, int rows);
    void openDialog(bool withBeans, const eng::Dictionary* offer);
    eng::Dictionary* chosenOffer() const;
    bool chosenWithBeans() const;
    void showBeans(int beans);
    void showGold();

    eng::RefPtr<eng::Array> offers_;
    int chosenTag_ = -1;
    int lastQuantity_ = 0;
    // Each request's reply is applied once.
    bool purchaseAsked_ = false;
    bool collectAsked_ = false;
};
