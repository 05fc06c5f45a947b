/*
 * Runs the points shop from the request for its goods to the payment for one of them. ask sends
 * for the list, open builds the panel from the reply, choose records a good, openExchangeBox fixes
 * its price and offers quantities, exchange sends the order and exchanged deducts the points.
 * Buttons are bound to methods of the screen, and the balance is the screen's own points_, read
 * and written here directly. Two counters pair replies with requests, so a reply that nothing is
 * waiting for is logged and dropped.
 */
#include "Events/ZhuXianZhenShop.h"

#include <string>
#include <vector>

#include "Events/ZhuXianZhen.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Other/ExchangeGoods.h"
#include "Other/ExchangeGoodsGrid.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyScrollView.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kGoodsTag = "zxz!listConvertibleGoods";
const char* const kExchangeTag = "zxz!exchange";

const eng::Color3B kShopColour{139, 100, 50};
const eng::Color3B kDescriptionColour{110, 74, 33};
// The priorities descend from the shop's blocker (3) and controls (2) to the box's blocker (-3)
// and buttons (-4). Keep each set of controls one below its own blocker, and the box's pair below
// the shop's.
constexpr int kShopZ = 6, kBlockerPriority = 3, kControlsPriority = 2, kCloseZ = 5, kRewardZ = 101, kDetailZ = 8;
constexpr int kBoxZ = 10, kBoxBlockerPriority = -3, kBoxButtonsPriority = -4;
constexpr unsigned char kBoxOpacity = 160;
constexpr float kBoxFade = 0.1f;
constexpr int kRewardTitle = 7;
constexpr int kQuantities[] = {1, 10, 100};
constexpr float kQuantityStep = 150;
constexpr float kPointsFont = 28, kNameFont = 25, kDescriptionFont = 23, kBoxNameFont = 21, kCostFont = 20;
const eng::Size kDescriptionBox{450, 300};

const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/ZhuXianZhenPic/ConvertRewardTitle.png";
const char* const kNothingChosen = "请选择需要兑换的物品";
const char* const kTooFewPoints = "积分不足！";

// The shop's backdrop and list are raised by three quarters of the extra height, its bottom
// panel by one quarter.
struct ShopGeometry {
    // Offsets are measured against a 640 by 960 layout. A 640 by 1136 window has 176 extra, so dx
    // is 0, raise 132 and quarter 44.
    eng::Size w;
    float dx, raise, quarter;
    ShopGeometry()
        : w(eng::Director::instance().winSize()), dx((w.width - 640) / 2), raise((w.height - 960) * 0.75f),
          quarter((w.height - 960) / 4) {}
    eng::Point raised(float x, float y) const { return {dx + x, raise + y}; }
    eng::Point low(float x, float y) const { return {dx + x, quarter + y}; }
};

// These values index the rows of shopRows by position, so a row added or moved in one must be
// added or moved in the other.
enum ShopRow { kBackdropRow, kPointsCaptionRow, kPanelRow, kPointsRow, kCloseRow };
std::vector<layout::Row> shopRows(const ShopGeometry& g) {
    return {
        layout::picture("InterfaceUI/ControlPic/Backdrop4.png", g.raised(320, 530)),
        layout::picture("InterfaceUI/ZhuXianZhenPic/DHintegral.png", {g.w.width / 2, g.w.height - 130}),
        layout::picture("InterfaceUI/ControlPic/blackMaketBg1.png", g.low(320, 160)),
        layout::label("", "Arial", kPointsFont, {g.w.width / 2 + 10, g.w.height - 130}, 1, ZhuXianZhen::kShopPointsTag),
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {g.w.width - 40, g.w.height - 39}),
    };
}
// Tied by position to the rows of controlRows, like ShopRow above.
enum ControlRow { kExchangeRow, kDetailRow };
std::vector<layout::Row> controlRows(const ShopGeometry& g) {
    return {
        layout::button("InterfaceUI/TitlePic/FSTExchange0.png", "InterfaceUI/TitlePic/FSTExchange1.png", g.low(510, 105)),
        layout::button("InterfaceUI/ControlPic/DetailButton0.png", "InterfaceUI/ControlPic/DetailButton1.png",
                       g.low(565, 215)),
    };
}
}  // namespace

// goods_ starts as an empty array rather than null, so that it can be counted and searched before
// a list has arrived.
ZhuXianZhenShop::ZhuXianZhenShop(ZhuXianZhen& screen) : screen_(screen), goods_(eng::Array::create()) {}

const eng::Dictionary* ZhuXianZhenShop::goodOf(int goodId) const { return findRow(goods_.get(), goodId, "goodId"); }

// Each call counts one awaited reply, which open takes off again; sending without the count would
// make open discard the answer.
void ZhuXianZhenShop::ask() {
    ++listsAsked_;
    screen_.send(kGoodsTag, false);
}

void ZhuXianZhenShop::open(eng::Dictionary* reply) {
    if (listsAsked_ <= 0) {
        eng::log("诛仙阵：没有等待中的兑换列表，回复不处理");
        return;
    }
    // The request is used up before the list is checked, so a reply without "goods" also settles
    // it. That early return leaves a panel already on screen, and its selection, as they were.
    --listsAsked_;
    const eng::Array* list = reply ? reply->get<eng::Array>("goods") : nullptr;
    if (!list) {
        eng::log("诛仙阵：兑换列表回复没有 \"goods\" 列表，积分商店不打开");
        return;
    }
    // The new panel starts on its first page with nothing chosen, so the old choice must not
    // survive into it; 0 stands for no good.
    selectedGood_ = 0;
    page_ = 0;
    for (int row : ExchangeGoodsGrid::copyGoods(list, goods_.get()))
        eng::log("诛仙阵：兑换列表第%d项缺少 \"goodId\" 或 \"pointForExchange\"，略过", row);
    // The old panel goes first, so that a lookup by kShopTag finds the new one. addFrame then
    // points description_ and detailButton_ at the new panel's labels and buttons.
    screen_.removeChildByTag(ZhuXianZhen::kShopTag);
    eng::Layer* shop = eng::Layer::create();
    screen_.addChild(shop, kShopZ, ZhuXianZhen::kShopTag);
    ModalShape::addBlocker(shop, kBlockerPriority);
    global_createBg_title(shop, kBackground, kTitle);
    addFrame(shop);
    ExchangeGoodsGrid::add(shop, goods_.get(), ShopGeometry().raised(80, 260), ZhuXianZhen::kShopViewTag, &screen_,
                           kShopColour, eng::bindWeak(&screen_, &ZhuXianZhen::clickProductButtonAfter));
    // Has to follow addFrame, which creates the balance label with empty text.
    screen_.showPoints();
}

void ZhuXianZhenShop::addFrame(eng::Node* shop) {
    const ShopGeometry g;
    const layout::Placed placed = layout::place(shop, shopRows(g), layout::MenuPlacement(kCloseZ, kControlsPriority));
    // The rows carry no handler of their own, so the target is set here once the button exists.
    placed.get<eng::MenuItem>(kCloseRow)->setTarget(&screen_, &ZhuXianZhen::deleteParentClassLayer);

    description_ = eng::LabelTTF::create("", "Arial", kDescriptionFont, kDescriptionBox, eng::TextHAlignment::Left,
                                         eng::TextVAlignment::Center);
    description_->setColor(kDescriptionColour);
    description_->setPosition(g.low(310, 170));
    shop->addChild(description_, 1);
    // The name is placed relative to the bottom panel's picture and so moves with it when its row
    // changes.
    const eng::Point panel = placed.at(kPanelRow)->getPosition();
    eng::LabelTTF* name = eng::LabelTTF::create("", "Arial", kNameFont);
    name->setColor(kShopColour);
    name->setPosition(panel.x, panel.y + 68);
    shop->addChild(name, 1, ZhuXianZhen::kShopNameTag);

    const layout::Placed controls = layout::place(shop, controlRows(g), layout::MenuPlacement(kCloseZ, kControlsPriority));
    controls.get<eng::MenuItem>(kExchangeRow)->setTarget(&screen_, &ZhuXianZhen::clickExchangeButtonAfter);
    detailButton_ = controls.get<eng::MenuItem>(kDetailRow);
    detailButton_->setTarget(&screen_, &ZhuXianZhen::clickViewDetailButton);
    // Hidden until showGoodText finds that the chosen good is a card.
    detailButton_->setVisible(false);
}

void ZhuXianZhenShop::snap(MyScrollView* view) {
    if (!view) return;
    // page_ carries over from one drag to the next, and the result is held within the pages that
    // goods_ fills.
    page_ = ZhuXianZhenRules::pageAfterDrag(page_, view->getContentOffset().x,
                                            ZhuXianZhenRules::pageCount(static_cast<int>(goods_->count())));
    // Runs even when the page has not changed, so a drag too short to turn the page slides back to
    // where it began.
    view->setContentOffsetInDuration({static_cast<float>(page_) * ExchangeGoods::kPageWidth, 0},
                                     MyScrollView::kAnimatedMoveSeconds);
}

// ---- Choosing a good ----

void ZhuXianZhenShop::choose(eng::Object* box) {
    auto* button = dynamic_cast<eng::MenuItem*>(box);
    // The text is refreshed only when the grid reports a choice; a sender that is no menu item is
    // ignored.
    if (!button || !ExchangeGoodsGrid::choose(button, selectedGood_)) return;
    showGoodText(selectedGood_);
}

void ZhuXianZhenShop::showGoodText(int goodId) {
    const ExchangeGoods::Text text = ExchangeGoods::describe(goodId, cardGlobal_array.get(), propsGlobal_array.get());
    if (text.name.empty()) eng::log("诛仙阵：兑换物品 %d 不在表中，名称和说明为空", goodId);
    // cardGood_ and selectedName_ outlive this call: the confirm box takes its heading from the
    // name and limits the quantities by the card flag.
    cardGood_ = ExchangeGoods::isCard(goodId);
    selectedName_ = text.name;
    if (detailButton_) detailButton_->setVisible(cardGood_);
    if (description_) description_->setString(text.description);
    eng::Node* shop = screen_.getChildByTag(ZhuXianZhen::kShopTag);
    // The label is looked up through the panel's tag each time, and a missing panel or label just
    // skips the update.
    if (auto* name = dynamic_cast<eng::LabelTTF*>(shop ? shop->getChildByTag(ZhuXianZhen::kShopNameTag) : nullptr))
        name->setString(text.name);
}

void ZhuXianZhenShop::showCardDetail() const { ExchangeGoodsGrid::showCardDetail(&screen_, selectedGood_, kDetailZ); }

// ---- The confirm box ----

void ZhuXianZhenShop::openExchangeBox() {
    // A selected id that is not in goods_ gets the same message as no selection at all.
    const eng::Dictionary* good = selectedGood_ != 0 ? goodOf(selectedGood_) : nullptr;
    if (!good) {
        listener()->addPopBox(kNothingChosen);
        return;
    }
    // The price is fixed here for the whole purchase: the cost labels, the check in exchange and
    // the deduction in exchanged all use this value.
    selectedPrice_ = good->intForKey("pointForExchange");
    const eng::Size w = eng::Director::instance().winSize();
    screen_.removeChildByTag(ZhuXianZhen::kExchangeBoxTag);
    eng::LayerColor* box = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0});
    screen_.addChild(box, kBoxZ, ZhuXianZhen::kExchangeBoxTag);
    // The backdrop is created fully transparent and darkens to opacity 160 within a tenth of a
    // second.
    box->runAction(eng::FadeTo::create(kBoxFade, kBoxOpacity));
    ModalShape::addBlocker(box, kBoxBlockerPriority);

    eng::Sprite* frame = eng::Sprite::create("InterfaceUI/Mall/MallBox1.png");
    frame->setPosition(w.width / 2, w.height / 2);
    box->addChild(frame);
    const eng::Size f = frame->getContentSize();
    const float left = w.width / 2 - f.width / 2, right = w.width / 2 + f.width / 2, top = w.height / 2 + f.height / 2;
    eng::Sprite* inner = eng::Sprite::create("InterfaceUI/ControlPic/dhzdk.png");
    inner->setPosition(w.width / 2 + 5, w.height / 2 - 5);
    box->addChild(inner);
    eng::Sprite* talk = eng::Sprite::create("InterfaceUI/ZhuXianZhenPic/talkBg.png");
    talk->setAnchorPoint({0, 0});
    talk->setPosition(left, top - 50);
    box->addChild(talk);
    eng::LabelTTF* name = eng::LabelTTF::create(selectedName_, "Arial", kBoxNameFont);
    name->setPosition(left + 256, top - 50 + 26);
    box->addChild(name, 1);

    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), kBoxButtonsPriority);
    box->addChild(menu, 2);
    auto* close = eng::MenuItemImage::create("InterfaceUI/SettingPic/MailPic/closeBt1.png",
                                             "InterfaceUI/SettingPic/MailPic/closeBt2.png",
                                             eng::bindWeak(&screen_, &ZhuXianZhen::closeExchangeLayer));
    close->setPosition(right - 25, top - 30);
    menu->addChild(close);
    const eng::Point middle = inner->getPosition();
    // Offsets from the middle are -150, 0 and 150 for quantities 1, 10 and 100. The cast to float
    // comes before the subtraction because k is unsigned, and k - 1 would wrap round at 0.
    for (std::size_t k = 0; k < std::size(kQuantities); ++k)
        addQuantityButton(box, menu, kQuantities[k], middle + eng::Point(kQuantityStep * (static_cast<float>(k) - 1), 0));
}

void ZhuXianZhenShop::addQuantityButton(eng::Node* box, eng::Node* menu, int quantity, const eng::Point& at) {
    auto* button = eng::MenuItemImage::create("InterfaceUI/ControlPic/dhan0.png", "InterfaceUI/ControlPic/dhan1.png",
                                              "InterfaceUI/ControlPic/dhan2.png",
                                              eng::bindWeak(&screen_, &ZhuXianZhen::clickExchangeRequest));
    button->setPosition(at);
    // The quantity doubles as the button's tag, which exchange reads back to learn what was
    // ordered. Another tag here would change the amount sent.
    menu->addChild(button, 0, quantity);
    // A card is exchanged one at a time.
    const bool offered = !cardGood_ || quantity == 1;
    button->setEnabled(offered);
    eng::Sprite* words = eng::Sprite::create(numberedName("InterfaceUI/Mall/buyZ%d.png", quantity));
    words->setPosition(at.x, at.y + 10);
    // The words, mark and cost are children of the box at z 3, above the menu at 2, so they draw
    // over the button's picture.
    box->addChild(words, 3);
    eng::Sprite* mark = eng::Sprite::create("InterfaceUI/ZhuXianZhenPic/integral2.png");
    mark->setPosition(at.x - 25, at.y - 33);
    box->addChild(mark, 3);
    // Worked out in long long because 100 times a price of 30,000,000 is 3,000,000,000, more than
    // a 32-bit int holds.
    const long long cost = Saturating::product(quantity, selectedPrice_);
    // A quantity that is not offered keeps its words and mark but shows no cost.
    eng::LabelTTF* label = eng::LabelTTF::create(offered ? numConver(cost) : std::string(), "Arial", kCostFont);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at.x - 10, at.y - 33);
    box->addChild(label, 3);
}

void ZhuXianZhenShop::closeExchangeBox() { screen_.removeChildByTag(ZhuXianZhen::kExchangeBoxTag); }

void ZhuXianZhenShop::exchange(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || selectedGood_ == 0) return;
    const int quantity = button->getTag();
    // Points equal to the cost are enough. The comparison is made in long long, like the cost
    // label, so a large product is not cut down to int first.
    if (static_cast<long long>(screen_.points_) < Saturating::product(quantity, selectedPrice_)) {
        listener()->addPopBox(kTooFewPoints);
        return;
    }
    // Kept for the reply, since exchanged computes the deduction from this quantity and not from
    // anything the server returns.
    exchangeQuantity_ = quantity;
    ++exchangesAsked_;
    RequestParam params;
    params.addParam("item", std::to_string(selectedGood_));
    params.addParam("num", std::to_string(quantity));
    screen_.send(kExchangeTag, true, params.toString("&"));
}

void ZhuXianZhenShop::exchanged(eng::Dictionary* reply) {
    // A null reply returns before the counter is touched, so the exchange still counts as awaited.
    if (!reply || exchangesAsked_ <= 0) {
        eng::log("诛仙阵：没有等待中的兑换，回复不处理");
        return;
    }
    --exchangesAsked_;
    closeExchangeBox();
    // The deduction below does not depend on the popup: if none is created, the points are still
    // taken off.
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        screen_.addChild(popup, kRewardZ);
    }
    // A reference to the screen's own field, so the assignment below changes the balance that the
    // next exchange is checked against.
    int& points = screen_.points_;
    // With 500 points, ten goods at 30 leave 500 - 300 = 200. The arithmetic stays wide until
    // toInt brings the result back into int range.
    points = Saturating::toInt(Saturating::difference(points, Saturating::product(exchangeQuantity_, selectedPrice_)));
    // After an exchange both balances read as plain numbers.
    screen_.showPoints(std::to_string(points));
}
