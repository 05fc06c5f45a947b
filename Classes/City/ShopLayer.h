#pragma once
// The mall screen: a popup of five tabs (card packs, treasures, discount packages, the
// mysterious shop, top-up). Each of tabs 1-4 lists its offers once per opening, in pages of six;
// an offer is selected and bought by the piece; the mysterious shop refreshes on a countdown.
// The fifth tab holds a new top-up screen each time it is entered.
#include <array>
#include <string>

#include "City/RechargeLayer.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Object.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemImage;
class Sprite;
}  // namespace eng
class MyScrollView;


class ShopLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kTabCount = 5;
    static constexpr int kFirstTabLayerTag = 101;
    static constexpr int kBuyLayerTag = 205;
    static constexpr int kPriceLabelTag = 203;
    static constexpr int kCountdownLabelTag = 204;
    static constexpr int kCellMenuTag = 301;
    static constexpr int kScrollViewTag = 302;
    static constexpr int kLeftArrowTag = 501;
    static constexpr int kRightArrowTag = 502;
    static constexpr int kRewardZOrder = 101;

    static ShopLayer* create(int tab);
    bool init() override { return eng::Layer::init(); }
    bool init(int tab);
    ~ShopLayer() override;
    const char* describe() const override { return "ShopLayer"; }

    // ---- Reply handlers ----
    void getServerList(eng::Dictionary* reply);
    void getBuyBack(eng::Dictionary* reply);
    void getRefreshSM_back(eng::Dictionary* reply);

    // ---- Player actions ----
    void shopLayerChange(eng::Object* sender);
    void onClickItemBox(eng::Object* sender);
    void onClickBuy(eng::Object* sender);
    void onClickArrow(eng::Object* sender);
    void refreshSM(eng::Object* sender);
    void openChargeLayer(eng::Object* sender);
    void removeLayer(eng::Object* sender);
    void emptyCallback(eng::Object* sender);
    void updateRefreshTime(float dt);

    // 0 enough, 1 too little gold, 2 too little copper, for the selected offer of this tab.
    int checkMoneyEnough(int quantity) const;
    void setLayerUnselected(int tab);
    void setScrollViewEnable(int tab);
    static std::string getPropInfo(int id);
    static std::string getPropName(int id);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows (read by tests and the events screen) ----
    int currentTab() const { return currentTab_; }
    int selected() const { return selected_; }
    int page(int tab) const { return validTab(tab) ? pages_[tab - 1] : 0; }
    int refreshSeconds() const { return refreshSeconds_; }
    int refreshPrice() const { return refreshPrice_; }
    eng::Layer* tabLayer(int tab) const { return validTab(tab) ? tabLayers_[tab - 1] : nullptr; }
    eng::Array* offers(int tab) const { return validTab(tab) ? lists_[tab - 1].get() : nullptr; }
    eng::MenuItemImage* tabButton(int tab) const { return validTab(tab) ? tabButtons_[tab - 1] : nullptr; }
    eng::Sprite* panel() const { return panel_; }
    RechargeLayer* rechargeLayer() const { return recharge_.get(); }
    // The buy button of a tab by the quantity it buys (its tag), null when absent.
    eng::MenuItem* buyButton(int tab, int quantity) const;
    eng::MenuItem* offerButton(int tab, int treasureId) const;
    eng::MenuItem* arrow(int tab, int arrowTag) const;

private:
    static bool validTab(int tab) { return tab >= 1 && tab <= kTabCount; }
    void initLayer(int tab);
    void selectTab(int tab);
    void requestList(int tab);
    void buildTab(int tab, const eng::Array* list, const eng::Dictionary* reply);
    void addArrows(eng::Layer* layer);
    void addInfoPanel(int tab, eng::Layer* layer);
    void addBuyLayer(int tab, eng::Layer* layer);
    void addCells(int tab, eng::Layer* layer, MyScrollView* view);
    void addRefreshControls(eng::Layer* layer, const eng::Dictionary* reply);
    void startCountdown(int seconds);
    void stopCountdown();
    void showPage(int tab, int page, bool animated);
    void showRechargeTab();
    void askForTopUp();
    eng::Menu* cellMenu(int tab) const;
    MyScrollView* scrollView(int tab) const;
    int tabPages(int tab) const;

    int currentTab_ = 0;
    int selected_ = 0;
    int refreshPrice_ = 0;
    int refreshSeconds_ = 0;
    bool hubOpen_ = false;
    eng::Sprite* panel_ = nullptr;
    std::array<eng::Layer*, kTabCount> tabLayers_{};
    std::array<eng::MenuItemImage*, kTabCount> tabButtons_{};
    std::array<eng::RefPtr<eng::Array>, kTabCount> lists_{};
    std::array<int, kTabCount> pages_{};
    std::array<eng::LabelTTF*, kTabCount> nameLabels_{};
    std::array<eng::LabelTTF*, kTabCount> infoLabels_{};
    eng::WeakRef<RechargeLayer> recharge_;
};
