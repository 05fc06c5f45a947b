#pragma once
// The ZhuXianZhen points shop panel: a layer over the screen with the goods in pages of nine,
// the chosen good's name and description, and the confirm box that exchanges it in 1, 10 or
// 100. It owns the goods list and the choice; the points balance is the screen's, and the
// screen's shop methods forward here.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Node;
}  // namespace eng
class MyScrollView;
class ZhuXianZhen;

class ZhuXianZhenShop {
public:
    explicit ZhuXianZhenShop(ZhuXianZhen& screen);

    // GET "zxz!listConvertibleGoods".
    void ask();
    // The goods reply: the shop layer with its grid.
    void open(eng::Dictionary* reply);
    // Page snapping after a drag of the goods' view.
    void snap(MyScrollView* view);
    // A good's box tapped: it is chosen and its texts shown.
    void choose(eng::Object* box);
    // The chosen card good's popup.
    void showCardDetail() const;
    // The confirm box of the chosen good, with its quantities; its close.
    void openExchangeBox();
    void closeExchangeBox();
    // A quantity button tapped (its tag is the quantity): POST "zxz!exchange".
    void exchange(eng::Object* button);
    // The exchange reply.
    void exchanged(eng::Dictionary* reply);

    int selectedGood() const { return selectedGood_; }
    int page() const { return page_; }
    int exchangeQuantity() const { return exchangeQuantity_; }
    int selectedPrice() const { return selectedPrice_; }
    const std::string& selectedName() const { return selectedName_; }
    bool cardGood() const { return cardGood_; }
    eng::Array* goods() const { return goods_.get(); }
    eng::MenuItem* detailButton() const { return detailButton_; }
    eng::LabelTTF* descriptionLabel() const { return description_; }

private:
    void addFrame(eng::Node* shop);
    void showGoodText(int goodId);
    void addQuantityButton(eng::Node* box, eng::Node* menu, int quantity, const eng::Point& at);
    const eng::Dictionary* goodOf(int goodId) const;

    ZhuXianZhen& screen_;
    int selectedGood_ = 0;       // the chosen good, 0 for none
    int page_ = 0;               // 0, -1, -2 ... as the content moves left
    int exchangeQuantity_ = 0;   // 1, 10, 100
    int selectedPrice_ = 0;
    std::string selectedName_;
    bool cardGood_ = false;      // the chosen good is a card, exchanged one at a time
    eng::RefPtr<eng::Array> goods_;
    eng::MenuItem* detailButton_ = nullptr;
    eng::LabelTTF* description_ = nullptr;
    // Each reply is taken once for a request that asked for it.
    int listsAsked_ = 0;
    int exchangesAsked_ = 0;
};
