#pragma once
// The specialty market of a city: above, the city's offers (the buy list); below, the carried
// specialties priced at what this city pays (the sell grid, plain or one cell a kind). Offers
// or carried items are selected, never both sides at once, and bought or sold (a sale after a
// confirmation). The bag button pushes the specialty bag; the close button goes back to the
// board, which reopens the city dialog.
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
}  // namespace eng
class CoinAnGoldLayer;
class MyScrollView;

class SpecialtyTransaction : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kBuyListTag = 1;
    static constexpr int kSellGridTag = 2;
    static constexpr int kSellContainerTag = 3;
    static constexpr int kBuyContainerTag = 677;  // the tutorial finds the offers here
    static constexpr int kMergedCountZ = 99;
    static constexpr const char* kListTag = "city!listCityTradeInfo";
    static constexpr const char* kBuyTag = "special!buy";
    static constexpr const char* kSellTag = "special!sell";
    static constexpr const char* kMergeKey = "merge_specialty_string_key";

    static eng::Scene* scene();
    static SpecialtyTransaction* create();
    bool init() override;
    ~SpecialtyTransaction() override;
    const char* describe() const override { return "SpecialtyTransaction"; }
    void onEnter() override;

    // ---- Player actions ----
    void selectsSpecialtyBuy(eng::Object* sender);
    void selectsSpecialtySell(eng::Object* sender);
    void specialtyBuy(eng::Object* sender);
    void specialtySell(eng::Object* sender);
    void sureSpecialtySell(eng::Object* sender);
    void selectSpecialtiesShow(eng::Object* sender);
    void toSpecialtyPack(eng::Object* sender);
    void closeLayer(eng::Object* sender);

    // ---- Replies ----
    void specialtyInfoCallBack(eng::Dictionary* reply);
    void buySpecialtyCallBack(eng::Dictionary* reply);
    void sellSpecialtyCallBack(eng::Dictionary* reply);

    // ---- Rebuilders ----
    void createBuySpecialsScrollView();
    void createSellSpecialsScrollView(int merged);
    void settingMySpecialtyQtyLabel();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows (tests and the tutorial) ----
    int selectSide() const { return selectSide_; }
    int mergeMode() const { return mergeMode_; }
    int sellPageOffset() const { return sellPageOffset_; }
    int sellCount() const { return sellCount_; }
    eng::Array* buySpecials() const { return buySpecials_.get(); }
    eng::Array* sellSpecials() const { return sellSpecials_.get(); }
    eng::Array* mergedSpecials() const { return merged_.get(); }
    eng::MenuItem* buyButton() const { return buyButton_; }
    eng::MenuItem* sellButton() const { return sellButton_; }
    eng::MenuItemImage* mergeBox() const { return mergeBox_; }
    eng::LabelTTF* countLabel() const { return countLabel_; }
    MyScrollView* buyList() const;
    MyScrollView* sellGrid() const;
    // The cell of an offer (by offer id) and of a carried item (by usId), null when none.
    eng::MenuItem* offerCell(int offerId) const;
    eng::MenuItem* sellCell(int usId) const;

private:
    void addLayout();
    void addTutorial();
    void registerSelf();
    void clearSellSelection();
    void clearBuySelection();
    void prepareCarried(eng::Dictionary* item) const;
    // Adds the carried items of a reply's list `key` (request `tag`) to the sell list, each
    // prepared for its cell; an empty entry is logged and left out. `wholeDiscount` keeps the
    // bought discount as a whole number (the purchase's own items).
    void addCarried(const eng::Array* entries, const char* tag, const char* key, bool wholeDiscount = false);
    eng::Array* selectedCarried() const;
    void addOfferCell(eng::Node* container, eng::Menu* menu, int index, eng::Dictionary* offer);
    void addLock(eng::Node* container, int index, const eng::Dictionary* offer);

    int selectSide_ = 0;
    int mergeMode_ = 0;
    int sellPageOffset_ = 0;
    int sellCount_ = 0;
    eng::RefPtr<eng::Array> buySpecials_;
    eng::RefPtr<eng::Array> sellSpecials_;
    eng::RefPtr<eng::Array> merged_;
    eng::MenuItem* buyButton_ = nullptr;
    eng::MenuItem* sellButton_ = nullptr;
    eng::MenuItemImage* mergeBox_ = nullptr;
    eng::LabelTTF* countLabel_ = nullptr;
    eng::Node* tutorial_ = nullptr;
    eng::WeakRef<CoinAnGoldLayer> wallet_;
};
