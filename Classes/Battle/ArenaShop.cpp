// The arena's points shop: a layer over the screen with the goods in pages of nine, the chosen
// good's description, and the quantities the player exchanges it in.
#include <string>
#include <vector>

#include "Battle/Arena.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Other/ExchangeGoodCell.h"
#include "Other/ExchangeGoods.h"
#include "Other/ExchangeGoodsGrid.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kGoodsTag = "pvp!listConvertibleGoods";
const char* const kExchangeTag = "pvp!exchange";

const eng::Color3B kArenaColour{139, 100, 50};
constexpr int kShopZ = 10, kBlockerPriority = 0, kCloseZ = 5, kDescriptionZ = 3, kQuantityZ = 2, kRewardZ = 101;
constexpr int kGainBoxPlainTitle = 7;
// quantityButtons_ is filled in this order and searched by the same index. showGoodText names 5
// and 10 directly, so a changed quantity has to be changed there too, and each quantity needs its
// own word picture.
constexpr int kQuantities[] = {1, 5, 10};
constexpr float kQuantityStep = 180, kQuantityY = 60;
constexpr float kValueFont = 28, kValueGap = 50, kDescriptionFont = 24;
const eng::Size kDescriptionBox{450, 300};
const eng::Point kDetailFromTopRight{20, 30};

const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/ZhuXianZhenPic/ConvertRewardTitle.png";
const char* const kBackdrop = "InterfaceUI/ControlPic/Backdrop4.png";

// The shop's frame around the window: dx, dy centre the design screen, q shares a quarter of
// the extra height between the backdrop and the description.
struct ShopGeometry {
    // A 640 x 1136 window gives dx 0, dy 88 and q 44. The backdrop then centres at 88 + 545 + 44 =
    // 677 and the description's background at 88 + 200 - 44 = 244, so the two move apart as the
    // window grows.
    eng::Size w;
    float dx, dy, q;
    explicit ShopGeometry(const eng::Size& window)
        : w(window), dx((window.width - 640) / 2), dy((window.height - 960) / 2), q((window.height - 960) / 4) {}
};

// These are indices into the list built by shopRows, so both must keep the same order. A row
// inserted in only one of them would attach the close action, the value labels or the points tag
// to the wrong item.
enum ShopRow { kLeftArrowRow, kRightArrowRow, kBackdropRow, kPointsCaptionRow, kRankCaptionRow, kIntroduceRow,
               kExchangeBgRow, kCloseRow, kRankValueRow, kPointsValueRow };
// The rank and the points, each right of its caption (texts by the player's record).
const layout::Row kValueRow =
    layout::label("", "Arial", kValueFont, {0, 0}, 0, layout::kNoTag, {0, 0.5f}).withColour(kArenaColour);
// The value rows are given raw character pointers into rank and points. addShopHeader holds both
// strings as locals until layout::place has returned, which keeps the pointers valid during
// placement.
std::vector<layout::Row> shopRows(const ShopGeometry& g, const std::string& rank, const std::string& points) {
    return {
        layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {30, g.w.height / 2}),
        layout::picture("InterfaceUI/ControlPic/RightArrow.png", {g.w.width - 30, g.w.height / 2}),
        layout::picture(kBackdrop, {g.dx + 320, g.dy + 545 + g.q}),
        layout::picture("InterfaceUI/TitlePic/CurrentIntegral.png", {g.w.width / 2 + 100, g.w.height - 130}),
        layout::picture("InterfaceUI/TitlePic/CurrentRank.png", {g.w.width / 2 - 200, g.w.height - 130}),
        layout::picture("InterfaceUI/ControlPic/IntroduceBg.png", {g.dx + 320, g.dy + 200 - g.q}),
        layout::picture("InterfaceUI/TitlePic/exchangeBg.png", {g.w.width / 2, 0}, 0, layout::kNoTag, {0.5f, 0}),
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {g.w.width - 40, g.w.height - 39}),
        kValueRow.withFile(rank.c_str()).rightOf(kRankCaptionRow, kValueGap),
        kValueRow.withFile(points.c_str()).rightOf(kPointsCaptionRow, kValueGap),
    };
}
// The quantity buttons along the bottom, their tags the quantities (a word picture on each).
std::vector<layout::Row> quantityRows() {
    std::vector<layout::Row> rows;
    // The offsets from the bottom centre are -180, 0 and 180. Subtracting 1 centres the row only
    // while there are three quantities.
    for (std::size_t k = 0; k < std::size(kQuantities); ++k)
        rows.push_back(layout::button("InterfaceUI/Mall/mall_buyBt1.png", "InterfaceUI/Mall/mall_buyBt2.png",
                                      {kQuantityStep * (static_cast<float>(k) - 1), kQuantityY}, 0, kQuantities[k])
                           .fromBottomCentre());
    return rows;
}
const eng::Point kGoodsViewAt{80, 275};

std::string quantityPicture(int quantity) { return "InterfaceUI/Mall/buyZ" + std::to_string(quantity) + ".png"; }
}  // namespace

// Gives null for a quantity outside kQuantities, and also while the shop's buttons have not been
// built, so callers test the result.
eng::MenuItem* Arena::quantityButton(int quantity) const {
    for (std::size_t k = 0; k < std::size(kQuantities); ++k) {
        if (kQuantities[k] == quantity) return quantityButtons_[k];
    }
    return nullptr;
}

const eng::Dictionary* Arena::goodOf(int goodId) const {
    return findRow(goods_.get(), goodId, "goodId");
}

void Arena::clickNavigationButtonAfter(eng::Object*) {
    // The server is asked only while no goods are held. Later openings rebuild the layer from
    // goods_, and a reply that left the list empty leads to a new request at the next click.
    if (goods_->count() == 0) {
        exchangeRequest(0);
    } else {
        createExchangeProductList();
    }
}

void Arena::exchangeRequest(float) { send(kGoodsTag, false); }

void Arena::exchangeRequestCallBack(eng::Dictionary* reply) {
    const eng::Array* list = reply ? reply->get<eng::Array>("goods") : nullptr;
    // Without a list the held goods stay untouched and no layer is built. A list with some
    // incomplete rows still opens the shop; those rows are only logged.
    if (!list) {
        eng::log("竞技场：兑换列表回复没有 \"goods\" 列表，积分商店不打开");
        return;
    }
    for (int row : ExchangeGoodsGrid::copyGoods(list, goods_.get()))
        eng::log("竞技场：兑换列表第%d项缺少 \"goodId\" 或 \"pointForExchange\"，略过", row);
    createExchangeProductList();
}

void Arena::createExchangeProductList() {
    // The old layer goes first, so that two shops never share the tag. The pointers cleared next
    // refer to controls inside that layer; addShopHeader and addShopControls set them again for
    // the new one.
    removeChildByTag(kShopLayerTag);
    description_ = nullptr;
    detailButton_ = nullptr;
    for (eng::MenuItem*& button : quantityButtons_) button = nullptr;
    eng::Layer* shop = eng::Layer::create();
    addChild(shop, kShopZ, kShopLayerTag);
    ModalShape::addBlocker(shop, kBlockerPriority);
    global_createBg_title(shop, kBackground, kTitle);
    addShopHeader(shop);
    addShopControls(shop);
    addGoodsGrid(shop);
    // Zero means that nothing is chosen. Every rebuild returns to it, so the player has to pick a
    // good again before an exchange is accepted.
    chosenGood_ = 0;
}

void Arena::addShopHeader(eng::Node* shop) {
    const ShopGeometry g(eng::Director::instance().winSize());
    const std::string rank = std::to_string(rank_), points = numConver(points_);
    const layout::Placed placed = layout::place(shop, shopRows(g, rank, points), layout::MenuPlacement(kCloseZ));
    placed.get<eng::MenuItem>(kCloseRow)->setTarget(this, &Arena::removeLayer);
    // Only the points label is tagged, the rank label is not: an exchange changes the points while
    // the shop is open.
    placed.at(kPointsValueRow)->setTag(kPointsLabelTag);

    // Starts empty and is filled by showGoodText. The fixed box makes long descriptions wrap
    // within 450 x 300.
    description_ = eng::LabelTTF::create("", "Arial", kDescriptionFont, kDescriptionBox, eng::TextHAlignment::Left,
                                         eng::TextVAlignment::Center);
    description_->setColor(kArenaColour);
    description_->setPosition(g.dx + 300, g.dy + 190 - g.q);
    shop->addChild(description_, kDescriptionZ);
}

void Arena::addShopControls(eng::Node* shop) {
    const ShopGeometry g(eng::Director::instance().winSize());
    const layout::Placed quantities = layout::place(shop, quantityRows(), layout::MenuPlacement(kQuantityZ));
    eng::Menu* menu = quantities.menu;
    menu->setTag(kQuantityMenuTag);
    for (std::size_t k = 0; k < std::size(kQuantities); ++k) {
        auto* button = quantities.get<eng::MenuItem>(k);
        // All three buttons share one handler, which reads the quantity from the sender's tag set
        // in quantityRows.
        button->setCallback(eng::bindWeak(this, &Arena::clickExchangeRequest));
        // The word picture is the button's own child, which a row does not place.
        eng::Sprite* words = eng::Sprite::create(quantityPicture(kQuantities[k]));
        words->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(words);
        quantityButtons_[k] = button;
    }
    // This sprite is created only to measure the backdrop picture and is never added to the shop.
    // If it cannot be created, the size counts as zero and the detail button lands near the
    // backdrop's centre.
    eng::Sprite* probe = eng::Sprite::create(kBackdrop);
    const eng::Size backdrop = probe ? probe->getContentSize() : eng::Size();
    auto* detail = eng::MenuItemImage::create("InterfaceUI/ControlPic/DetailButton0.png",
                                              "InterfaceUI/ControlPic/DetailButton1.png",
                                              eng::bindWeak(this, &Arena::clickViewDetailButton));
    // With this anchor the position means the button's top right corner. For a 600 x 500 backdrop
    // in a 640 x 960 window it is x = 320 + 300 - 20 = 600 and y = 545 + 250 - 30 = 765.
    detail->setAnchorPoint({1, 1});
    detail->setPosition(g.dx + 320 + backdrop.width / 2 - kDetailFromTopRight.x,
                        g.dy + 545 + g.q + backdrop.height / 2 - kDetailFromTopRight.y);
    // Hidden until a card is chosen; showGoodText then switches it with each choice.
    detail->setVisible(false);
    menu->addChild(detail);
    detailButton_ = detail;
}

void Arena::addGoodsGrid(eng::Node* shop) {
    const ShopGeometry g(eng::Director::instance().winSize());
    ExchangeGoodsGrid::add(shop, goods_.get(), {g.dx + kGoodsViewAt.x, g.dy + kGoodsViewAt.y + g.q}, kGoodsViewTag, this,
                           kArenaColour, eng::bindWeak(this, &Arena::clickProductButtonAfter));
}

void Arena::removeLayer(eng::Object*) { removeChildByTag(kShopLayerTag); }

// ---- Choosing and exchanging ----

void Arena::clickProductButtonAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    // When the sender is no menu item or the choice is not taken, the earlier price, text and
    // button layout remain as they were.
    if (!button || !ExchangeGoodsGrid::choose(button, chosenGood_)) return;
    const eng::Dictionary* good = goodOf(chosenGood_);
    // The price is stored with the choice because the points check, the dialog's labels and the
    // later deduction all read it.
    chosenPrice_ = good ? good->intForKey("pointForExchange") : 0;
    showGoodText(chosenGood_);
}

void Arena::showGoodText(int goodId) {
    const eng::Size w = eng::Director::instance().winSize();
    cardGood_ = ExchangeGoods::isCard(goodId);
    const ExchangeGoods::Text text = ExchangeGoods::describe(goodId, cardGlobal_array.get(), propsGlobal_array.get());
    if (text.name.empty()) eng::log("竞技场：兑换物品 %d 不在表中，名称和说明为空", goodId);
    chosenName_ = text.name;
    if (detailButton_) detailButton_->setVisible(cardGood_);
    // Cards are exchanged one at a time, so the single button takes the middle and the other two
    // disappear. In a 640 wide window it moves to x = 320 for a card and back to 320 - 180 = 140,
    // its original place, for other goods.
    if (eng::MenuItem* one = quantityButton(1)) one->setPositionX(cardGood_ ? w.width / 2 : w.width / 2 - kQuantityStep);
    for (int quantity : {5, 10}) {
        if (eng::MenuItem* button = quantityButton(quantity)) button->setVisible(!cardGood_);
    }
    if (description_) description_->setString(text.description);
}

// Serves both the shop's buttons and the dialog's. Since the quantity comes from the tag and not
// from kQuantities, the dialog's 100 works here as well.
void Arena::clickExchangeRequest(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int quantity = button->getTag();
    if (chosenGood_ == 0) {
        listener()->addPopBox("请选择兑换物品！");
        return;
    }
    // The product is computed in 64 bits: 100 pieces at 30,000,000 would overflow an int and could
    // pass the check. Having exactly enough is accepted, so 500 points buy 5 pieces at 100.
    if (static_cast<long long>(points_) < static_cast<long long>(quantity) * chosenPrice_) {
        listener()->addPopBox("积分不足！");
        return;
    }
    // Kept for the reply handler, which works out the points spent from this value and not from
    // the reply.
    exchangeQuantity_ = quantity;
    // Counted before sending, so that the handler finds an exchange waiting however soon the reply
    // is processed.
    ++exchangesAsked_;
    RequestParam params;
    params.addParam("item", std::to_string(chosenGood_));
    params.addParam("num", std::to_string(quantity));
    send(kExchangeTag, true, params.toString("&"));
}

void Arena::exchangeRequestCompleteCallBack(eng::Dictionary* reply) {
    // A reply that no exchange is waiting for must not take points off, so it is dropped before
    // anything changes.
    if (!reply || exchangesAsked_ <= 0) {
        eng::log("竞技场：没有等待中的兑换，回复不处理");
        return;
    }
    --exchangesAsked_;
    // The points are taken off below even if no reward box could be created; the box only displays
    // the gain.
    if (GainBoxLayer* popup = GainBoxLayer::create(kGainBoxPlainTitle, reply, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardZ);
    }
    // Five pieces at 100 cost 500, so 1200 points become 700. The cost is widened before
    // multiplying, and the result is brought back into int range before it is stored. showPoints
    // has to follow the assignment to display the new value.
    const long long spent = static_cast<long long>(chosenPrice_) * exchangeQuantity_;
    points_ = Saturating::toInt(Saturating::difference(points_, spent));
    showPoints();
}

void Arena::clickViewDetailButton(eng::Object*) { ExchangeGoodsGrid::showCardDetail(this, chosenGood_, 100); }

// ---- The quantity dialog no control opens ----

void Arena::clickExchangeButtonAfter(eng::Object*) {
    // The dialog's question and prices describe the chosen good, so without a choice it is not
    // built at all.
    if (chosenGood_ == 0) {
        listener()->addPopBox("请选择兑换物品！");
        return;
    }
    const eng::Size w = eng::Director::instance().winSize();
    // Removing an open dialog first keeps a second call from stacking another one under the same
    // tag.
    removeChildByTag(kExchangeDialogTag);
    eng::Layer* dialog = eng::Layer::create();
    addChild(dialog, kShopZ, kExchangeDialogTag);
    ModalShape::addDimmer(dialog, 150, 0, 0);
    ModalShape::addBlocker(dialog, ModalShape::kBoxPriority + 1);
    eng::Sprite* box = eng::Sprite::create("InterfaceUI/TitlePic/FSTBasemap2.png");
    box->setPosition(w.width / 2, w.height / 2);
    dialog->addChild(box);
    // Everything placed in the box below uses coordinates from the box's own lower left corner,
    // not the window's.
    const eng::Size b = box->getContentSize();

    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    box->addChild(menu);
    auto* close = eng::MenuItemImage::create("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                                             eng::bindWeak(this, &Arena::closeExchangeLayer));
    close->setPosition(b.width - 20, b.height - 20);
    menu->addChild(close);
    const struct {
        int quantity;
        const char* normal;
        const char* pressed;
    } choices[] = {{1, "InterfaceUI/ControlPic/OneExchange0.png", "InterfaceUI/ControlPic/OneExchange1.png"},
                   {10, "InterfaceUI/ControlPic/TenExchange0.png", "InterfaceUI/ControlPic/TenExchange1.png"},
                   {100, "InterfaceUI/ControlPic/HundredExchange0.png", "InterfaceUI/ControlPic/HundredExchange1.png"}};
    // The choices stand at one, two and three quarters of the width: a 600 wide box puts them at
    // 150, 300 and 450.
    float x = b.width / 4;
    for (const auto& choice : choices) {
        auto* button = eng::MenuItemImage::create(choice.normal, choice.pressed, eng::bindWeak(this, &Arena::clickExchangeRequest));
        button->setPosition(x, b.height / 4);
        // The same one-card limit as in showGoodText, but here the larger choices stay visible,
        // disabled and without a price.
        const bool refused = cardGood_ && choice.quantity > 1;
        button->setEnabled(!refused);
        // The tag carries the quantity to clickExchangeRequest, so it must match the number on the
        // picture.
        menu->addChild(button, 0, choice.quantity);
        const long long price = static_cast<long long>(chosenPrice_) * choice.quantity;
        eng::LabelTTF* label = eng::LabelTTF::create(refused ? "" : std::to_string(price), "Arial", 22);
        label->setColor(kArenaColour);
        label->setPosition(x, b.height / 4 - 50);
        box->addChild(label);
        x += b.width / 4;
    }
    eng::LabelTTF* question = eng::LabelTTF::create("确定要兑换 " + chosenName_ + " ?", "Arial", 34);
    question->setColor(kArenaColour);
    question->setPosition(b.width / 2, b.height * 0.65f);
    box->addChild(question);
}

// Only the dialog goes away; the shop layer and the chosen good stay, so the player can continue
// from there.
void Arena::closeExchangeLayer(eng::Object*) { removeChildByTag(kExchangeDialogTag); }
