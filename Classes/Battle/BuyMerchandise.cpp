// The bean shop: the offers, the quantity dialog, the purchase and the bean collection.
#include "Battle/BuyMerchandise.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Battle/DuelPopupReply.h"
#include "Battle/DuelPopupRules.h"
#include "Battle/DuelQuantityDialog.h"
#include "Battle/HallWallet.h"
#include "Battle/ImmortalAssembly.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }
UserInfo* player() { return UserInfo::shareSingleton(); }
eng::Size windowSize() { return eng::Director::instance().winSize(); }

const char* const kShopName = "仙豆商店";
const char* const kCollectName = "仙豆领取";
constexpr int kGainTitle = 7;
// Sent as "type" with room.buyShopProduct to tell the server which currency pays.
constexpr int kBuyWithGold = 10, kBuyWithBeans = 20;
constexpr float kListTop = 195, kListBottom = 35, kListWidth = 590, kListHalf = 285;
const eng::Point kCorner{0, 0};

// The collection: the bean animation, its button and the glow over the button.
const char* const kBeanFrame = "ImmortalWitsPic/beanAnimation%d.png";
// Pictures 4 to 7 of the series move; 1 to 3 are the glow and the two states of the button.
constexpr int kFirstBeanFrame = 4, kLastBeanFrame = 7;
const eng::Rect kBeanFrameRect{0, 0, 320, 320};
constexpr float kBeanFrameSeconds = 0.15f, kGlowScale = 1.5f, kGlowSeconds = 2.0f;
constexpr int kCollectZ = 5, kGlowZ = 9;
// The collect button and the glow over it, from the window's top left corner.
const layout::Row kCollectRow =
    layout::button("ImmortalWitsPic/beanAnimation2.png", "ImmortalWitsPic/beanAnimation3.png", {80, 60})
        .fromTopLeft()
        .scaled(0.8f);
// Stands at the button's point but above its menu, z 9 over z 5. The tag lets each new glow, and
// the end of the collection, remove the old one.
const layout::Row kGlowRow =
    layout::picture("ImmortalWitsPic/beanAnimation1.png", {80, 60}, kGlowZ, BuyMerchandise::kGlowTag).fromTopLeft();

// One offer's cell, from the cell's lower-left corner: its back, the treasure (picture chosen by
// the offer), its name and bean price; then either the lock and the grade it needs (both chosen
// by the offer) or the gold price, the bought mark and the bought count.
enum OfferRow { kOfferBackRow, kTreasureRow, kTreasureNameRow, kBeanPriceRow };
// addOfferCell() fills in the rows that depend on the offer through the enum above, so enum and
// table must keep the same order.
const std::vector<layout::Row> kOfferRows = {
    layout::picture("ImmortalWitsPic/buyMerchandise3.png", {0, 0}, 0, layout::kNoTag, {0, 0}),
    layout::picture("", {80, 106}, 1, layout::kNoTag, {0, 0}),
    layout::label("", "Arial", 18, {136, 98}, 2),
    layout::label("", "Arial", 24, {82, 58}, 2),
};
enum LockRow { kLockRow, kGradeRow };
const std::vector<layout::Row> kLockRows = {
    layout::picture("ImmortalWitsPic/lssdDT.png", {129, 28}, 1, layout::kNoTag, {0, 0}),
    layout::picture("", {138, 40}, 2, layout::kNoTag, {0, 0}),
};
enum GoldRow { kGoldPriceRow, kBoughtRow, kBoughtCountRow };
// The bought count gets its tag per offer in addOfferCell(), since a purchase later has to find
// that one label again.
const std::vector<layout::Row> kGoldRows = {
    layout::label("", "Arial", 24, {207, 58}, 2),
    layout::picture("ImmortalWitsPic/yigou.png", {155, 20}, 2),
    layout::label("", "Arial", 22, {208, 22}, 2).withColour({61, 121, 115}),
};
const eng::Point kBeanButtonAt{17, 28}, kGoldButtonAt{135, 28};

// The dialog's plates and price labels.
const std::array<eng::Point, 3> kPlates = {{{127, 107}, {284, 107}, {447, 107}}};
const std::array<eng::Point, 3> kPrices = {{{142, 110}, {297, 110}, {462, 110}}};

eng::Point plus(const eng::Point& a, const eng::Point& b) { return {a.x + b.x, a.y + b.y}; }

// The rows moved onto a cell whose lower left corner is `cell`.
std::vector<layout::Row> onCell(std::vector<layout::Row> rows, const eng::Point& cell) {
    // The rows come in by value, so the shared table keeps its cell-relative points for the next
    // cell.
    for (layout::Row& row : rows) row.at = plus(cell, row.at);
    return rows;
}

eng::Sprite* addCornerPicture(eng::Node* parent, const std::string& file, const eng::Point& at, int z = 1) {
    eng::Sprite* picture = eng::Sprite::create(file);
    picture->setAnchorPoint(kCorner);
    picture->setPosition(at);
    parent->addChild(picture, z);
    return picture;
}

std::string boughtText(const eng::Dictionary* offer) {
    const int limit = offer->intForKey("limit");
    // Despite its key, remain_time is a number of purchases still open: limit 10 with 7 remaining
    // reads "3/10".
    return std::to_string(limit - offer->intForKey("remain_time")) + "/" + std::to_string(limit);
}

// The keys an offer should carry; a missing one is logged and its text left empty.
const char* const kOfferKeys[] = {"id", "good_id", "min_level", "remain_time", "limit", "need_gold", "need_bean"};
std::string textOf(const eng::Dictionary* offer, const char* key) {
    return offer->hasKey(key) ? std::to_string(offer->intForKey(key)) : "";
}
}  // namespace

BuyMerchandise* BuyMerchandise::create() { return eng::makeAutoreleased<BuyMerchandise>(); }

// Undoes the registration made in init(), so that the listener keeps no pointer to a shop that is
// gone.
BuyMerchandise::~BuyMerchandise() { ScreenRegistry::leave(listener()->registry.buyMerchandise, this); }

// Builds the fixed parts and asks for the offers. The list is not here yet:
// merchandiseSpeciesDataCallBack() builds it when the reply comes, so the shop first stands
// without offers.
bool BuyMerchandise::init() {
    if (!eng::Layer::init()) return false;
    offers_.reset(eng::Array::create());
    // Registered before the products are asked for, so the shop is on record by the time a reply
    // can arrive.
    listener()->registry.buyMerchandise = this;
    const eng::Size w = windowSize();
    ModalShape::addBlocker(this, 0);
    global_createBg_title(this, "InterfaceUI/ControlPic/InterfaceBg1.png", "ImmortalWitsPic/buyMerchandise1.png");
    const layout::Placed close = layout::place(
        this, {layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                              {w.width - 45, w.height - 45})},
        layout::MenuPlacement(1));
    close.get<eng::MenuItem>(0)->setTarget(this, &BuyMerchandise::closeButtonAfter);
    realtime()->sendSFSExtensionMessage("room.getShopProduct", nullptr);

    ImmortalAssembly* hall = HallWallet::hall();
    eng::Dictionary* record = hall ? hall->fighterRecord() : nullptr;
    // The collection appears only while the hall's record holds beans to award; without a hall or
    // a record it stays away.
    if (record && record->intForKey("abled_award_bean") > 0) addCollection();

    eng::Sprite* wallet = eng::Sprite::create("ImmortalWitsPic/yuanbaoxd.png");
    wallet->setPosition({w.width / 2, w.height - 140});
    addChild(wallet, 1, kWalletTag);
    // The hall may be absent, and then the player counts as having no beans. The purchase checks
    // below treat it the same way.
    const std::string beans = std::to_string(hall ? hall->beanCount : 0);
    const std::string gold = std::to_string(player()->gold);
    // The labels are children of the wallet picture and carry tags, by which showBeans() and
    // showGold() find them again.
    layout::place(wallet, {
                              layout::label(beans.c_str(), "Arial", 22, ZCPP(292, 28, 22, beans), 1, kBeanLabelTag),
                              layout::label(gold.c_str(), "Arial", 22, ZCPP(116, 28, 22, gold), 1, kGoldLabelTag),
                          });
    return true;
}

// ---- Bean collection ----

void BuyMerchandise::addCollection() {
    const eng::Size w = windowSize();
    std::vector<eng::SpriteFrame*> frames;
    // Both ends are included: four frames of 0.15 seconds make a round of 0.6 seconds.
    for (int i = kFirstBeanFrame; i <= kLastBeanFrame; ++i) {
        const std::string file = numberedName(kBeanFrame, i);
        frames.push_back(eng::SpriteFrame::create(file, eng::TextureCache::instance().addImage(file), kBeanFrameRect));
    }
    eng::Sprite* beans = eng::Sprite::createWithSpriteFrame(frames.front());
    beans->setPosition({180, w.height - 160});
    addChild(beans, 1, kBeanAnimationTag);
    beans->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kBeanFrameSeconds))));

    const layout::Placed collect = layout::place(this, {kCollectRow}, layout::MenuPlacement(kCollectZ));
    collect.get<eng::MenuItem>(0)->setTarget(this, &BuyMerchandise::beanReceiveButtonAfter);
    // The tag goes on the menu, not on the button, so that the whole menu can be removed once the
    // beans are collected.
    collect.menu->setTag(kCollectMenuTag);
    apertureActionAfter();
}

// Keeps the glow pulsing by calling itself: each round drops the grown picture, places a fresh one
// at its starting size, scales it to 1.5 times in two seconds and then starts over. Removing the
// glow from outside ends the chain, since its action goes with it.
void BuyMerchandise::apertureActionAfter() {
    removeChildByTag(kGlowTag);
    eng::Node* glow = layout::place(this, {kGlowRow}).at(0);
    // A weak reference, so the running action neither keeps the shop alive nor calls into one that
    // is gone.
    eng::WeakRef<BuyMerchandise> weak(this);
    glow->runAction(eng::Sequence::create(eng::ScaleBy::create(kGlowSeconds, kGlowScale), eng::CallFunc::create([weak] {
        if (BuyMerchandise* shop = weak.get()) shop->apertureActionAfter();
    })));
}

void BuyMerchandise::beanReceiveButtonAfter(eng::Object*) {
    // Set before the request goes out; the reply handler hands this flag to
    // DuelPopupReply::accepted().
    collectAsked_ = true;
    realtime()->sendSFSExtensionMessage("room.getBean", nullptr);
}

void BuyMerchandise::beanReceiveDataCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = DuelPopupReply::accepted(event, {"addedBean"}, &collectAsked_, kCollectName);
    // Without accepted parameters nothing changes: the button and the glow stay, and the player
    // can ask again.
    if (!params) return;
    const int added = params->intForKey("addedBean");
    listener()->addPopBox(CheckedFormat::formatted("您已成功领取 %d 仙豆", {added}));
    ImmortalAssembly* hall = HallWallet::hall();
    // Goes through the Saturating helpers because a plain int addition of two large counts could
    // overflow.
    const int beans = Saturating::toInt(Saturating::sum(hall ? hall->beanCount : 0, added));
    showBeans(beans);
    // init() tests this value, so clearing it keeps a shop opened again from offering the same
    // collection.
    if (eng::Dictionary* record = hall ? hall->fighterRecord() : nullptr) record->setString("0", "abled_award_bean");
    // Button, animation and glow go together; without the glow's removal its loop would go on over
    // an empty place.
    removeChildByTag(kGlowTag);
    removeChildByTag(kCollectMenuTag);
    removeChildByTag(kBeanAnimationTag);
}

// Beans in the shop's wallet, the hall's count, its record and its wallet strip.
void BuyMerchandise::showBeans(int beans) {
    const std::string text = std::to_string(beans);
    // Relies on the wallet that init() added; the cast only guards against a label that is missing
    // or of another kind.
    if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(kWalletTag)->getChildByTag(kBeanLabelTag)))
        label->setString(text);
    ImmortalAssembly* hall = HallWallet::hall();
    // Without a hall only the shop's own label changes.
    if (!hall) return;
    hall->beanCount = beans;
    if (eng::Dictionary* record = hall->fighterRecord()) record->setString(text, "bean");
    HallWallet::show(ImmortalAssembly::kBeanLabelTag, text);
}

void BuyMerchandise::showGold() {
    // The amount is read from the player, not passed in, so the gold must have been changed before
    // this is called.
    const std::string text = std::to_string(player()->gold);
    if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(kWalletTag)->getChildByTag(kGoldLabelTag)))
        label->setString(text);
    HallWallet::show(ImmortalAssembly::kGoldLabelTag, text);
}

// ---- Offers ----

void BuyMerchandise::merchandiseSpeciesDataCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = DuelPopupReply::accepted(event, {"shopProducts"}, nullptr, kShopName);
    if (!params) return;
    const eng::Array* products = params->get<eng::Array>("shopProducts");
    // A reply of the wrong shape leaves the present list standing, because the offers are cleared
    // only after this test.
    if (!products) {
        eng::log("仙豆商店: 回复的 shopProducts 不是列表, 不变");
        return;
    }
    offers_->removeAllObjects();
    for (std::size_t i = 0; i < products->count(); ++i) {
        auto* offer = dynamic_cast<eng::Dictionary*>(products->objectAtIndex(i));
        if (!offer) {
            eng::log("仙豆商店: 第 %zu 件商品不是字典, 以空文字显示", i);
            // An empty dictionary holds the place. The position in offers_ is also the cell and
            // the base of the button tags, so leaving an entry out would shift the ones after it.
            offers_->addObject(eng::Dictionary::create());
            continue;
        }
        // The shop keeps its own entry because a purchase later writes the new remain_time into
        // it.
        eng::Dictionary* copy = copyOtherDic(offer);
        offers_->addObject(copy ? copy : eng::Dictionary::create());
    }
    // A second list replaces the first.
    removeChildByTag(kListTag);
    buildOffers(static_cast<int>(offers_->count()));
}

void BuyMerchandise::buildOffers(int n) {
    // An empty list builds no view; the old one has already been removed by the caller.
    if (n == 0) return;
    const eng::Size w = windowSize();
    const int rows = duelpopups::offerRows(n);
    const float height = duelpopups::kOfferRowHeight * static_cast<float>(rows);
    // In a window 640 high the limit is 445. Content of 600 gets a view of 445 at y 35 and
    // scrolls; content of 300 is shown whole at y 145, its top 195 below the window's top.
    const bool tall = height > w.height - kListTop;
    const eng::Size viewSize{kListWidth, tall ? w.height - kListTop : height};
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({kListWidth, height});
    content->setTag(kContentTag);
    MyScrollView* view = MyScrollView::create(viewSize, content);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setDelegate(this);
    view->setPosition({w.width / 2 - kListHalf, tall ? kListBottom : w.height - kListTop - height});
    addChild(view, 1, kListTag);
    // Shows the top of the list first: a view of 445 over content of 600 gives an offset of -155,
    // while a list that fits gives 0.
    view->setContentOffset({0, viewSize.height - height});

    MyMenu* menu = MyMenu::create();
    menu->highPriority = true;  // before the popup's own blocker
    layout::menuAtOrigin(menu);
    menu->settingVisibleRect(view->getViewRect());
    // Under the cells' texts: the prices are written on their buttons.
    content->addChild(menu, 1);
    for (int i = 0; i < n; ++i)
        addOfferCell(content, menu, i, dynamic_cast<eng::Dictionary*>(offers_->objectAtIndex(static_cast<std::size_t>(i))), rows);
    // The picture after the last offer, kept where it always stood: with an even count it
    // falls one row below the list.
    addCornerPicture(content, "ImmortalWitsPic/jqqd.png", duelpopups::offerCell(n, rows));
}

void BuyMerchandise::addOfferCell(eng::Node* content, eng::Node* menu, int index, const eng::Dictionary* offer,
                                  int rows) {
    // A missing key is only logged; the cell is still built, so the other offers keep their
    // places.
    for (const char* key : kOfferKeys)
        if (!offer->hasKey(key)) eng::log("仙豆商店: 第 %d 件商品缺少 %s, 以空文字显示", index, key);
    const eng::Point cell = duelpopups::offerCell(index, rows);
    const int good = offer->intForKey("good_id");
    const std::string picture = numberedName("OtherPic/PropPic/Prop%d.png", good);
    // A treasure the table does not know shows no name; the server still sells it.
    const eng::Dictionary* treasure = findRow(propsGlobal_array.get(), good);
    if (!treasure) eng::log("仙豆商店: 法宝 %d 不在法宝表中, 名字为空", good);
    const std::string name = treasure ? treasure->stringForKey("name") : "";
    const std::string beanPrice = textOf(offer, "need_bean");
    std::vector<layout::Row> offerRows = onCell(kOfferRows, cell);
    // withFile() sets the picture of a picture row and the text of a label row. The rows are
    // handed bare c_str() pointers, so the strings stay in named locals until layout::place() has
    // run.
    offerRows[kTreasureRow] = offerRows[kTreasureRow].withFile(picture.c_str());
    offerRows[kTreasureNameRow] = offerRows[kTreasureNameRow].withFile(name.c_str());
    offerRows[kBeanPriceRow] = offerRows[kBeanPriceRow].withFile(beanPrice.c_str());
    layout::place(content, offerRows);

    auto* bean = eng::MenuItemImage::create("ImmortalWitsPic/buyMerchandise4.png", "ImmortalWitsPic/buyMerchandise5.png");
    bean->setAnchorPoint(kCorner);
    bean->setPosition(plus(cell, kBeanButtonAt));
    bean->setTarget(this, &BuyMerchandise::buyMerchandiseButtomAfter);
    // The bean button's tag is the plain index and the gold button's is kGoldButtonBase plus the
    // index. This tells chosenWithBeans() the currency, and holds only while the list has no more
    // than kGoldButtonBase offers.
    menu->addChild(bean, 0, index);

    ImmortalAssembly* hall = HallWallet::hall();
    // Without a hall the player counts as grade 1, so offers asking for more are shown locked.
    const int titleLevel = hall ? hall->titleLevel : 1;
    // The lock closes only the purchase with gold: the bean button is already in the menu, and the
    // early return leaves out the gold price, its button and the bought count.
    if (titleLevel < offer->intForKey("min_level")) {
        const std::string grade = numberedName("ImmortalWitsPic/grade%d.png", offer->intForKey("min_level"));
        std::vector<layout::Row> lockRows = onCell(kLockRows, cell);
        lockRows[kGradeRow] = lockRows[kGradeRow].withFile(grade.c_str());
        layout::place(content, lockRows);
        return;
    }
    const std::string goldPrice = textOf(offer, "need_gold");
    const std::string bought = boughtText(offer);
    std::vector<layout::Row> goldRows = onCell(kGoldRows, cell);
    goldRows[kGoldPriceRow] = goldRows[kGoldPriceRow].withFile(goldPrice.c_str());
    goldRows[kBoughtCountRow] = goldRows[kBoughtCountRow].withFile(bought.c_str());
    // sutraBuyCloseCallback() finds the label by this tag to rewrite the count after a purchase.
    goldRows[kBoughtCountRow].tag = duelpopups::kGoldCountLabelBase + index;
    auto* gold = eng::MenuItemImage::create("ImmortalWitsPic/buyMerchandise6.png", "ImmortalWitsPic/buyMerchandise7.png");
    gold->setAnchorPoint(kCorner);
    gold->setPosition(plus(cell, kGoldButtonAt));
    gold->setTarget(this, &BuyMerchandise::buyMerchandiseButtomAfter);
    menu->addChild(gold, 0, duelpopups::kGoldButtonBase + index);
    layout::place(content, goldRows);
}

// ---- Buying ----

bool BuyMerchandise::chosenWithBeans() const { return chosenTag_ < duelpopups::kGoldButtonBase; }

// Recovers the offer from the last tapped button: tag 3 and tag kGoldButtonBase + 3 both lead to
// offer 3. A negative index gives null, so callers must test the result. The tag is kept through
// dialog, request and reply, which therefore speak of the same offer.
eng::Dictionary* BuyMerchandise::chosenOffer() const {
    const int index = chosenWithBeans() ? chosenTag_ : chosenTag_ - duelpopups::kGoldButtonBase;
    return index >= 0 ? dynamic_cast<eng::Dictionary*>(offers_->objectAtIndex(static_cast<std::size_t>(index))) : nullptr;
}

void BuyMerchandise::buyMerchandiseButtomAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // Stored before anything else, because chosenOffer() and chosenWithBeans() both work from it.
    chosenTag_ = button->getTag();
    const eng::Dictionary* offer = chosenOffer();
    if (!offer) return;
    const bool withBeans = chosenWithBeans();
    if (withBeans) {
        ImmortalAssembly* hall = HallWallet::hall();
        // Tests the price of a single piece, so the dialog opens only if at least one can be paid
        // for; clickExchangeRequest() tests the full quantity.
        if (offer->intForKey("need_bean") > (hall ? hall->beanCount : 0)) {
            listener()->addPopBox("仙豆不足");
            return;
        }
    } else if (offer->intForKey("need_gold") > player()->gold) {
        listener()->addPopBox("元宝不足");
        return;
    } else if (offer->intForKey("remain_time") < 1) {
        // Reached only for gold: purchases with beans are not held to remain_time.
        listener()->addPopBox("您购买次数已使用完");
        return;
    }
    openDialog(withBeans, offer);
}

void BuyMerchandise::openDialog(bool withBeans, const eng::Dictionary* offer) {
    ImmortalAssembly* hall = HallWallet::hall();
    // Tag, price and enabled state of each choice come from the rules. The gold side also receives
    // remain_time, while the bean side depends on price and balance alone.
    const duelpopups::QuantityButtons buttons =
        withBeans ? duelpopups::beanButtons(offer->intForKey("need_bean"), hall ? hall->beanCount : 0)
                  : duelpopups::goldButtons(offer->intForKey("need_gold"), player()->gold, offer->intForKey("remain_time"));
    DuelQuantityDialog::Spec spec;
    // By this tag closeButtonAfter() and the purchase reply remove the dialog.
    spec.layerTag = kDialogTag;
    spec.title = withBeans ? "ImmortalWitsPic/xddhZT.png" : "ImmortalWitsPic/fbdhZT.png";
    spec.plate = withBeans ? "ImmortalWitsPic/xddt.png" : "ImmortalWitsPic/jgdt.png";
    spec.plates = kPlates;
    spec.texts = kPrices;
    spec.textSize = 22;
    const char* const third = withBeans ? "InterfaceUI/Mall/buyZ100.png" : "InterfaceUI/Mall/buyZall.png";
    spec.choices = {{
        {buttons.one.tag, "InterfaceUI/Mall/buyZ1.png", "InterfaceUI/Mall/buyZ1.png", buttons.one.enabled,
         std::to_string(buttons.one.price)},
        {buttons.ten.tag, "InterfaceUI/Mall/buyZ10.png", "InterfaceUI/Mall/buyNum10.png", buttons.ten.enabled,
         std::to_string(buttons.ten.price)},
        {buttons.third.tag, third, "InterfaceUI/Mall/yibai.png", buttons.third.enabled,
         std::to_string(buttons.third.price)},
    }};
    // The dialog's close button shares the shop's own close handler, which tells the two apart by
    // the sender's tag.
    DuelQuantityDialog::open(this, spec, eng::bindWeak(this, &BuyMerchandise::clickExchangeRequest),
                             eng::bindWeak(this, &BuyMerchandise::closeButtonAfter));
}

void BuyMerchandise::clickExchangeRequest(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The offer comes from the button tapped in the list; the tag of the dialog's button stands
    // only for the quantity.
    const eng::Dictionary* offer = chosenOffer();
    if (!button || !offer) return;
    const bool withBeans = chosenWithBeans();
    const int quantity = duelpopups::purchaseQuantity(button->getTag(), withBeans);
    ImmortalAssembly* hall = HallWallet::hall();
    // Tested again for the whole quantity, since the balance may have changed while the dialog was
    // open. The product is taken in long long: 30,000,000 times 100 is 3,000,000,000, more than an
    // int holds.
    if (withBeans && (hall ? hall->beanCount : 0) < static_cast<long long>(offer->intForKey("need_bean")) * quantity) {
        listener()->addPopBox("仙豆不足");
        return;
    }
    if (!withBeans && player()->gold < static_cast<long long>(offer->intForKey("need_gold")) * quantity) {
        listener()->addPopBox("元宝不足");
        return;
    }
    // Kept for the reply handler, which takes the quantity from here both to lower remain_time and
    // to show the gain.
    lastQuantity_ = quantity;
    purchaseAsked_ = true;
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(withBeans ? kBuyWithBeans : kBuyWithGold), "type");
    // The offer's own id, not good_id, which names the treasure being sold.
    params->setObject(eng::Integer::create(offer->intForKey("id")), "id");
    params->setObject(eng::Integer::create(quantity), "count");
    realtime()->sendSFSExtensionMessage("room.buyShopProduct", params);
}

void BuyMerchandise::sutraBuyCloseCallback(eng::Dictionary* event) {
    eng::Dictionary* offer = chosenOffer();
    eng::Dictionary* params = DuelPopupReply::accepted(event, {"addedGold", "addedBean"}, &purchaseAsked_, kShopName);
    if (!params || !offer) return;
    // The key present in the reply decides the currency: addedGold means a gold purchase,
    // otherwise addedBean is read. Both are signed changes, so a price paid arrives as a negative
    // number.
    if (params->hasKey("addedGold")) {
        const int added = params->intForKey("addedGold");
        if (added < 0) listener()->gainGold(added);
        // With 7 remaining and 5 bought, 2 are left, and under a limit of 10 the label turns to
        // "8/10". The result is held at 0 or above.
        const long long left = Saturating::difference(offer->intForKey("remain_time"), lastQuantity_);
        const int remaining = std::max(0, Saturating::toInt(left));
        // Written into the shop's own entry, so the next tap and the next dialog use the new count
        // without asking the server again. It must precede boughtText(), which reads it.
        offer->setDouble(remaining, "remain_time");
        const int index = chosenTag_ - duelpopups::kGoldButtonBase;
        // The label is a child of the scroll view's container, not of the shop. If the list or the
        // label is absent, only this text is skipped.
        if (auto* list = dynamic_cast<MyScrollView*>(getChildByTag(kListTag)))
            if (auto* count = dynamic_cast<eng::LabelTTF*>(
                    list->getContainer()->getChildByTag(duelpopups::kGoldCountLabelBase + index)))
                count->setString(boughtText(offer));
        showGold();
    } else {
        ImmortalAssembly* hall = HallWallet::hall();
        showBeans(Saturating::toInt(Saturating::sum(hall ? hall->beanCount : 0, params->intForKey("addedBean"))));
    }
    // Closes the dialog before the reward is looked at, so it also goes away when the reply names
    // no treasure.
    removeChildByTag(kDialogTag);
    if (!params->hasKey("spId")) {
        eng::log("仙豆商店: 购买回复缺少 spId, 不显示奖励");
        return;
    }
    // Packs the single treasure into the shape handed to the gain box: a dictionary whose
    // "treasures" list holds entries with an id and a num.
    eng::Dictionary* treasure = eng::Dictionary::create();
    treasure->setObject(params->objectForKey("spId"), "id");
    treasure->setDouble(lastQuantity_, "num");
    eng::Array* treasures = eng::Array::create();
    treasures->addObject(treasure);
    eng::Dictionary* gains = eng::Dictionary::create();
    gains->setObject(treasures, "treasures");
    if (GainBoxLayer* popup = GainBoxLayer::create(kGainTitle, gains, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kPopupZ);
    }
}

void BuyMerchandise::closeButtonAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    // Serves two buttons: the dialog's close tag removes only the dialog, and any other sender, or
    // none, closes the whole shop.
    if (button && button->getTag() == DuelQuantityDialog::kCloseTag) {
        removeChildByTag(kDialogTag);
        return;
    }
    removeFromParent();
}
