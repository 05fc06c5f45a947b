#pragma once
// The top-up screen: the gold packs, month card and quick-battle card the server offers for
// this client version, in pages; a purchase goes through the own pay box (an order from the
// game server handed to the activity's WeChat or Alipay purchase) or through the channel's pay
// plug-in. It never changes the wallet itself: results only have the player data refreshed.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Menu;
class MenuItem;
class MenuItemImage;
}  // namespace eng
class MyScrollView;

class RechargeLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kPayBoxTag = 2233;
    static constexpr int kPayBoxZOrder = 999;
    static constexpr int kLeftArrowTag = 111;
    static constexpr int kRightArrowTag = 112;
    static constexpr int kArrowMenuTag = 113;
    static constexpr int kScrollViewTag = 777;
    static constexpr float kResultDelay = 1.5f;
    static constexpr float kForegroundDelay = 0.1f;
    static constexpr float kRefreshGoldDelay = 1.0f;
    enum PayButton { kCloseButton = 1, kAlipayButton = 2, kWeChatButton = 3 };

    static RechargeLayer* create();
    bool init() override;
    ~RechargeLayer() override;
    const char* describe() const override { return "RechargeLayer"; }
    void onEnter() override;

    // ---- Requests and reply handlers ----
    void getServersRechargeList();
    void serversRechargeListCallBack(eng::Dictionary* reply);
    void buyFoWXBcallBack(eng::Dictionary* reply);
    void buyForZFBcallBack(eng::Dictionary* reply);

    // ---- Player actions ----
    void rechargeTypeNumber(eng::Object* sender);
    void payLayerButtonCallBack(eng::Object* sender);
    void onClickArrow(eng::Object* sender);
    void szCardRemind(eng::Object* sender);
    void mallTimeIntSet(eng::Object* sender);

    // ---- Results ----
    void boxYanChi(int code);
    void onPayResult(int code, const std::string& message);
    void closeZFBwap(eng::Object* sender);
    void yanChi(float dt);
    // True once when a channel payment was pending; the flag is cleared.
    bool takePendingWebPayment();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // The payment key the channel hands over ("product!gainHuaweiPrivateKey"): kept in memory
    // only, never logged.
    void setPaymentKey(const std::string& key) { paymentKey_ = key; }
    bool hasPaymentKey() const { return !paymentKey_.empty(); }

    // ---- What the screen shows (read by tests and the events screen) ----
    eng::MenuItem* monthCardItem = nullptr;
    int selectedProduct() const { return selectedProduct_; }
    int page() const { return page_; }
    int pageCount() const;
    bool firstBought() const { return firstBought_ != 0; }
    bool channelPaying() const { return channelPaying_; }
    eng::Array* products() const { return products_.get(); }
    eng::Layer* content() const { return content_; }
    eng::MenuItem* productCell(int index) const;  // 1-based, as the cells' tags
    eng::MenuItem* arrow(int tag) const;

private:
    void selectPaymentType();
    void payThroughChannel(const eng::Dictionary* product);
    void buildProduct(int index, const eng::Dictionary* product, eng::Menu* cells, eng::Node* container);
    void addSparkle(eng::Node* picture, const std::string& name, eng::Node* container);
    void showPage(int page);
    void showResult(int code);
    void showDeliveryNotice();
    void refreshGoldInterface(float dt);
    const eng::Dictionary* chosenProduct() const;
    MyScrollView* scrollView() const;

    int selectedProduct_ = 0;
    int page_ = 0;
    int firstBought_ = 0;
    bool channelPaying_ = false;
    eng::RefPtr<eng::Array> products_;
    eng::Layer* content_ = nullptr;
    eng::Menu* cells_ = nullptr;
    std::string paymentKey_;
    // The top-up screen that held the slot when this one took it (the events screen's hidden
    // one): it gets the slot back when this one leaves.
    eng::WeakRef<RechargeLayer> previous_;
};
