/*
 * Asks the server for the products on sale, lays them out as cells on a strip that scrolls
 * sideways page by page, and starts the payment for the tapped one. Each list reply rebuilds the
 * screen's content from nothing. A tap stores the cell's tag in selectedProduct_, and payment then
 * goes either through the screen's own box with Alipay and WeChat orders or through the channel's
 * plug-in. Results come back later and mostly lead to a new list request, a notice and a delayed
 * refresh of the gold bar. The registry slot says which recharge screen is current.
 */
#include "City/RechargeLayer.h"

#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "City/RechargePayForwarder.h"
#include "City/RechargeRules.h"
#include "Frame/BuildSettings.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/CoinLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ChannelUserPlugin.h"
#include "engine/ui/LabelTTF.h"

namespace {
// ---- Layout ----
const char* const kFont = "Arial";
const char* const kPictureFolder = "InterfaceUI/RechargeLayerPic/";
const char* const kSparkleSheet = "WorldUI/ybAction.plist";
const eng::Color3B kPriceColour{110, 74, 33};
const eng::Color3B kPayBoxColour{255, 215, 0};

// The first-top-up banner comes down by a quarter of the window's height beyond the design.
std::vector<layout::Row> bannerRows(float windowHeight) {
    // At a window height of 960 the offset is 265; at 1136 it is 265 + 176 / 4 = 309.
    return {layout::picture("InterfaceUI/ActivityPic/RechargeAwards.png", {0, 265 + (windowHeight - 960) / 4})
                .fromTopCentre()};
}
const std::vector<layout::Row> kArrows = {
    layout::button("InterfaceUI/Mall/leftArrowBt1.png", "InterfaceUI/Mall/leftArrowBt2.png", {35, 550}, 0,
                   RechargeLayer::kLeftArrowTag).inDesign(),
    layout::button("InterfaceUI/Mall/rightArrowBt1.png", "InterfaceUI/Mall/rightArrowBt2.png", {601, 550}, 0,
                   RechargeLayer::kRightArrowTag).inDesign(),
};
const std::vector<layout::Row> kCorner = {
    layout::picture("InterfaceUI/RechargeLayerPic/zscat.png", {593, 170}, 2).inDesign(),
};
const eng::Point kScrollAt{65, 95};  // design point, the view's lower left
const char* const kCellNormal = "InterfaceUI/ControlPic/MallSpecial0.png";
const char* const kCellPressed = "InterfaceUI/ControlPic/MallSpecial1.png";

constexpr float kPayBoxFontSize = 20;
// The own pay box, its texts on the box's picture, each placed by its text.
std::vector<layout::Row> payBoxRows(const std::string& price, const std::string& name) {
    // The box picture must stay the first row, because inside(0) ties both texts to row 0.
    return {
        layout::picture("InterfaceUI/ControlPic/payBox.png", {0, 0}).fromCentre(),
        layout::label(price.c_str(), kFont, kPayBoxFontSize, ZCPP(420, 130, kPayBoxFontSize, price))
            .withColour(kPayBoxColour)
            .inside(0),
        layout::label(name.c_str(), kFont, kPayBoxFontSize, ZCPP(420, 178, kPayBoxFontSize, name))
            .withColour(kPayBoxColour)
            .inside(0),
    };
}
const std::vector<layout::Row> kPayButtons = {
    layout::button("InterfaceUI/ControlPic/Close3.png", "InterfaceUI/ControlPic/Close4.png", {580, 605}, 0,
                   RechargeLayer::kCloseButton).inDesign(),
    layout::button("InterfaceUI/ControlPic/Alipay1.png", "InterfaceUI/ControlPic/Alipay2.png", {440, 395}, 0,
                   RechargeLayer::kAlipayButton).inDesign(),
    layout::button("InterfaceUI/ControlPic/WechatPay1.png", "InterfaceUI/ControlPic/WechatPay2.png", {200, 395}, 0,
                   RechargeLayer::kWeChatButton).inDesign(),
};
constexpr float kDimSeconds = 0.1f;
constexpr int kDimOpacity = 120;

const char* const kDeliveryNotice = "提醒\n支付成功后如网络有延迟,系统稍后会自动给予发放所购买的产品";
// Indexed by the pay result code: 2 failed, 3 cancelled, 4 timed out. The first two entries only
// keep the index in line, since boxYanChi refuses 0 and showResult deals with 1 before it reads
// this table.
const char* const kResultTexts[] = {"", "", "支付失败！", "支付取消！", "支付超时！"};
const char* const kDataError = "数据异常";
const char* const kResultTimer = "RechargeLayer::showResult";
const char* const kForegroundTimer = "RechargeLayer::yanChi";
const char* const kGoldTimer = "RechargeLayer::refreshGoldInterface";
// Channels whose aggregator keeps a global paying flag to be cleared first.
const char* const kPayingFlagChannel = "000551";

eng::Size windowSize() { return eng::Director::instance().winSize(); }
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The pictures of a product's cell, from the product pictures' folder; each file stays alive
// until its row is placed.
class ProductPictures {
public:
    layout::Row operator()(const std::string& file, const eng::Point& at, int z, const eng::Point& anchor = layout::kCentre) {
        return layout::picture(files_.emplace_back(kPictureFolder + file).c_str(), at, z, layout::kNoTag, anchor);
    }

private:
    // A list, not a vector: rows hold bare pointers into these strings, and a growing vector would
    // move short strings and leave the earlier pointers dangling.
    std::list<std::string> files_;
};
}  // namespace

RechargeLayer* RechargeLayer::create() { return eng::makeAutoreleased<RechargeLayer>(); }

bool RechargeLayer::init() {
    if (!eng::Layer::init()) return false;
    // The plug-ins report to the process-wide forwarder, which finds this screen in its slot.
    RechargePayForwarder::instance().attach();
    products_ = eng::Array::create();
    // Everything a reply builds hangs under content_, so the next reply can clear the screen with
    // one call while the layer itself stays.
    content_ = eng::Layer::create();
    content_->setPosition(0, 0);
    addChild(content_);
    return true;
}

// The timers' lambdas hold a plain this, so they are stopped first. The slot goes back to the
// earlier screen only if it is empty after this one has left; a newer holder keeps it. previous_
// is a weak reference, so an earlier screen that has since been destroyed is put back as null.
RechargeLayer::~RechargeLayer() {
    unscheduleAllSelectors();
    MyListener* listener = MyListener::sharedListener();
    ScreenRegistry::leave(listener->registry.rechargeLayer, this);
    if (!listener->registry.rechargeLayer) listener->registry.rechargeLayer = previous_.get();
    listener->removeTexturesScheduler();
}

void RechargeLayer::onEnter() {
    eng::Layer::onEnter();
    getServersRechargeList();
}

// Serves both the first load and every refresh after a payment. Before taking the slot it
// remembers another screen found there, for the destructor to restore. Finding itself or the
// remembered screen changes nothing, so repeated refreshes don't lose the earlier holder.
void RechargeLayer::getServersRechargeList() {
    MyListener* listener = MyListener::sharedListener();
    RechargeLayer* holder = listener->registry.rechargeLayer;
    if (holder && holder != this && holder != previous_.get()) previous_ = eng::WeakRef<RechargeLayer>(holder);
    listener->registry.rechargeLayer = this;
    eng::log("RechargeLayer: asking for the product list");
    // The same text ends the request's address and serves as its tag, so the two can't drift
    // apart.
    const std::string tag = "product!listProductsZFB";
    listener->sendRequest(serverUrl_str + tag, tag, true,
                          RequestParam().addParam("version", std::to_string(GLOBAL_VERSION_NUMBER * 100)).toString("&"));
}

int RechargeLayer::pageCount() const {
    return RechargeRules::pageCount(static_cast<int>(products_->count()), firstBought());
}

MyScrollView* RechargeLayer::scrollView() const {
    return dynamic_cast<MyScrollView*>(content_->getChildByTag(kScrollViewTag));
}

// The index is a cell's tag, which starts at 1, not a position in products_. Null until a reply
// has built the cells.
eng::MenuItem* RechargeLayer::productCell(int index) const {
    return cells_ ? dynamic_cast<eng::MenuItem*>(cells_->getChildByTag(index)) : nullptr;
}

// The arrow menu exists only while firstBought() is false, so callers must expect null.
eng::MenuItem* RechargeLayer::arrow(int tag) const {
    eng::Node* menu = content_->getChildByTag(kArrowMenuTag);
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

void RechargeLayer::serversRechargeListCallBack(eng::Dictionary* reply) {
    // A null reply leaves the old list on screen, untouched.
    if (!reply) return;
    if (content_->getChildrenCount() > 0) content_->removeAllChildren();
    products_->removeAllObjects();
    // Both pointed at nodes under content_ that were just removed, so they are cleared before
    // anything can look them up.
    cells_ = nullptr;
    monthCardItem = nullptr;
    page_ = 0;
    if (const auto* list = reply->get<eng::Array>("products")) copyOtherArray(list, products_.get());
    else eng::log("RechargeLayer: \"products\" missing or not a list, nothing to sell");
    // Read before any geometry is worked out: page size, page count and cell positions all depend
    // on it.
    firstBought_ = reply->intForKey("firstBought");

    const eng::Size window = windowSize();
    if (!firstBought()) {
        layout::place(content_, bannerRows(window.height));
        const layout::Placed arrows = layout::place(content_, kArrows);
        arrows.menu->setTag(kArrowMenuTag);
        for (eng::Node* node : arrows.nodes) {
            // Both start hidden; showPage(0) at the end reveals the right one if there is more
            // than one page.
            node->setVisible(false);
            dynamic_cast<eng::MenuItem*>(node)->setTarget(this, &RechargeLayer::onClickArrow);
        }
    }
    layout::place(content_, kCorner);

    const eng::Size page = RechargeRules::pageSize(firstBought());
    const int pages = pageCount();
    auto* container = eng::Layer::create();
    // The pages lie side by side, so three pages of width 500 make a container 1500 wide, and page
    // 2 shows at offset -1000.
    container->setContentSize({static_cast<float>(pages) * page.width, page.height});
    MyScrollView* view = MyScrollView::create(page, container);
    view->setPosition(layout::designPoint(kScrollAt));
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->setBounceable(false);
    view->highPriority = true;
    view->setDelegate(this);
    view->setContentOffset({0, 0});
    content_->addChild(view, 0, kScrollViewTag);

    auto* cells = eng::makeAutoreleased<MyMenu>();
    cells->highPriority = true;
    const eng::Point viewAt = view->getPosition();
    cells->settingVisibleRect(static_cast<int>(viewAt.x), static_cast<int>(viewAt.y), static_cast<int>(page.width),
                              static_cast<int>(page.height));
    cells->setPosition(0, 0);
    view->addChild(cells);
    cells_ = cells;
    for (std::size_t k = 0; k < products_->count(); ++k) {
        const auto* product = products_->at<eng::Dictionary>(k);
        // A bad entry is skipped but its number isn't reused. Its place on the page stays empty,
        // and the tags of later cells still match their positions in products_.
        if (!product) {
            eng::log("RechargeLayer: product %zu is not a dictionary, skipped", k);
            continue;
        }
        // The view's own add-child would re-anchor every badge at its lower left.
        buildProduct(static_cast<int>(k), product, cells, container);
    }
    showPage(0);
}

// Builds one product in layers: the tappable cell in the menu, then badge, picture and price
// straight in the container. The product's name decides the kind of badge, the picture and the
// sparkle, so a renamed product can change its looks. A missing name or price is logged and the
// cell is built all the same.
void RechargeLayer::buildProduct(int k, const eng::Dictionary* product, eng::Menu* cells, eng::Node* container) {
    const eng::Point at = RechargeRules::cellPoint(k, firstBought());
    const float x = at.x, y = at.y;
    if (!product->hasKey("name")) eng::log("RechargeLayer: product %d has no \"name\"", k);
    if (!product->hasKey("price")) eng::log("RechargeLayer: product %d has no \"price\", shown as 0", k);
    const std::string name = product->stringForKey("name");

    auto* cell = eng::MenuItemImage::create(kCellNormal, kCellPressed, eng::bindWeak(this, &RechargeLayer::rechargeTypeNumber));
    cell->setAnchorPoint({0, 0});
    cell->setPosition(x + 6, y - 3);
    // Tags are one above the list position: product 0 gets tag 1, which rechargeTypeNumber stores
    // and chosenProduct turns back into 0. A selection below 1 can thus mean that nothing is
    // chosen.
    cells->addChild(cell, 0, k + 1);

    ProductPictures picture;
    const eng::Point corner{x + 156, y + 100};  // the badges' top right
    std::vector<layout::Row> badges;
    // Declared outside the branches because the label takes its characters by pointer and the
    // badges are placed only after the branches have ended.
    std::string extraText;
    // The order matters: a name holding the month card text is taken as such whatever else it
    // says, and extraNum is looked at only for products that are neither kind of card.
    if (contains(name, "月卡")) {
        monthCardItem = cell;
        badges = {picture("yktou.png", corner, 2, {1, 0}), picture("ykday.png", {x + 41, y + 23}, 2)};
    } else if (contains(name, "速战卡")) {
        // Below the needed level the tap is redirected to a reminder, so no purchase starts. With
        // endFightLevel 30, level 29 gets the reminder and level 30 can buy.
        if (UserInfo::shareSingleton()->level < UserInfo::shareSingleton()->endFightLevel)
            cell->setTarget(this, &RechargeLayer::szCardRemind);
        badges = {picture("sztou.png", corner, 2, {1, 0}), picture("tgzd.png", {x + 13, y + 3}, 2, {0, 0})};
    } else if (product->hasKey("extraNum")) {
        // The first-purchase badge comes before the extra amount, so a product never shows both.
        // The amount is cut to a whole number and needs at least 1: 50.9 shows 50, while 0.8 shows
        // no badge.
        if (product->intForKey("isBought") == 0 && product->intForKey("hasFirstBoughtAward") == 1) {
            badges = {picture("scfb.png", corner, 2, {1, 0})};
        } else if (const int extra = static_cast<int>(product->doubleForKey("extraNum")); extra >= 1) {
            extraText = std::to_string(extra);
            badges = {picture("zsbox.png", {x + 156, y + 106}, 2, {1, 0}),
                      layout::label(extraText.c_str(), kFont, 22, ZCPP(x + 100, y + 127, 22, extraText), 2)};
        }
    }
    layout::place(container, badges);

    std::vector<layout::Row> price;
    // The main picture is placed at once because the sparkle copies its position, while the plate
    // waits for the price rows. A product without pictures still gets its price and can still be
    // tapped.
    if (const auto pictures = RechargeRules::pictures(name)) {
        eng::Node* shown = layout::place(container, {picture(pictures->picture, {x + 78, y + 75}, 1)}).at(0);
        if (shown) addSparkle(shown, name, container);
        price.push_back(picture(pictures->plate, {x + 78, y - 8}, 1));
    } else {
        eng::log("RechargeLayer: no picture for product \"%s\"", name.c_str());
    }
    // The fraction is dropped, not rounded: a price of 6.5 is shown as 6. The pay box does the
    // same.
    const std::string priceText = std::to_string(static_cast<int>(product->doubleForKey("price")));
    price.push_back(picture("jiagebox.png", {x + 78, y - 39}, 1));
    price.push_back(layout::label(priceText.c_str(), kFont, 25, ZCPP(x + 85, y - 37, 25, priceText), 2).withColour(kPriceColour));
    layout::place(container, price);
}

// Puts a hidden sprite over the product picture and loops it through its frames. Names without a
// sparkle return early, before the sheet is loaded.
void RechargeLayer::addSparkle(eng::Node* picture, const std::string& name, eng::Node* container) {
    const auto sparkle = RechargeRules::sparkle(name);
    if (!sparkle) return;
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kSparkleSheet);
    std::vector<eng::SpriteFrame*> list;
    for (int i = 1; i <= sparkle->frames; ++i) {
        char frame[32];
        std::snprintf(frame, sizeof frame, sparkle->frameFormat, i);
        // Frame numbers start at 1. A frame absent from the cache is left out, which shortens the
        // animation.
        if (eng::SpriteFrame* f = frames.spriteFrameByName(frame)) list.push_back(f);
    }
    // Needed before front(), which is undefined on an empty vector.
    if (list.empty()) return;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(list.front());
    sprite->setPosition(picture->getPosition());
    sprite->setVisible(false);
    container->addChild(sprite, 1);
    // Gives 1 to 5 whole seconds, so the products don't all flash together. A random 12 gives 12 %
    // 5 + 1 = 3: the first flash comes after 3 seconds, and later ones are 6 apart, since the wait
    // stands at both ends of the loop.
    const float wait = static_cast<float>(std::abs(static_cast<int>(lrand48())) % 5 + 1);
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(wait), eng::Show::create(), eng::Animate::create(eng::Animation::create(list, sparkle->delay)),
        eng::Hide::create(), eng::DelayTime::create(wait))));
}

// Records the page and sets the arrows, but doesn't move the view; callers set the offset
// themselves. With three pages, page 0 shows only the right arrow, page 1 both and page 2 only the
// left.
void RechargeLayer::showPage(int page) {
    page_ = page;
    if (!firstBought()) {
        if (eng::MenuItem* left = arrow(kLeftArrowTag)) left->setVisible(page > 0);
        if (eng::MenuItem* right = arrow(kRightArrowTag)) right->setVisible(page < pageCount() - 1);
    }
}

// Snaps the strip to a whole page after a drag. A view that is no longer the current one is
// ignored, as its offset says nothing about page_. Offsets run negative: page 2 at width 500 lies
// at -1000.
void RechargeLayer::scrollViewMoveOver(MyScrollView* view) {
    if (view != scrollView()) return;
    const float width = RechargeRules::pageSize(firstBought()).width;
    const int next = RechargeRules::pageAfterDrag(page_, view->getContentOffset().x, width, pageCount());
    view->setContentOffsetInDuration({-static_cast<float>(next) * width, 0}, MyScrollView::kAnimatedMoveSeconds);
    showPage(next);
}

void RechargeLayer::onClickArrow(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    MyScrollView* view = scrollView();
    if (!button || !view) return;
    // The clamp makes a tap at either end harmless: with three pages, right from page 2 gives 3
    // and is held at 2. A tag other than the right arrow's counts as left.
    const int next = std::clamp(button->getTag() == kRightArrowTag ? page_ + 1 : page_ - 1, 0, pageCount() - 1);
    const float width = RechargeRules::pageSize(firstBought()).width;
    view->setContentOffsetInDuration({-static_cast<float>(next) * width, 0}, MyScrollView::kAnimatedMoveSeconds);
    showPage(next);
}

// Turns the stored tag into a list entry, so 3 reads position 2. Callers look the product up again
// at each step and don't keep the pointer, because a new reply empties products_.
const eng::Dictionary* RechargeLayer::chosenProduct() const {
    return selectedProduct_ >= 1 ? products_->at<eng::Dictionary>(static_cast<std::size_t>(selectedProduct_ - 1)) : nullptr;
}

void RechargeLayer::rechargeTypeNumber(eng::Object* sender) {
    auto* cell = dynamic_cast<eng::Node*>(sender);
    if (!cell) return;
    selectedProduct_ = cell->getTag();
    const eng::Dictionary* product = chosenProduct();
    if (!product) {
        eng::log("RechargeLayer: product %d is not in the list", selectedProduct_);
        return;
    }
    // The build's pay mode, channel mark, version and platform values settle the way of paying;
    // the product plays no part in it.
    if (RechargeRules::usesOwnPayBox(GLOBAL_PAY_MODE, GLOBAL_CHANNEL_MARK, GLOBAL_VERSION_NUMBER, plat_versions_string,
                                     isWeCatPay_int)) {
        selectPaymentType();
        return;
    }
    payThroughChannel(product);
}

void RechargeLayer::payThroughChannel(const eng::Dictionary* product) {
    eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
    const UserInfo* player = UserInfo::shareSingleton();
    RechargeRules::PayContext context;
    context.channelId = sdk.getChannelId();
    context.serverId = serverID_str;
    // Without a user plug-in, roleId keeps its default.
    if (eng::ChannelUserPlugin* user = sdk.getUserPlugin()) context.roleId = user->getUserID();
    context.roleName = player->nickname ? player->nickname->str() : "";
    context.level = player->level;
    context.gold = player->gold;
    context.partyName = SAGA_PAY_PARTY_NAME;
    const RechargeRules::PayInfo info = RechargeRules::payInfo(product, context);
    if (context.channelId == kPayingFlagChannel) sdk.setGlobalPaying(false);
    const std::vector<eng::ChannelPayPlugin*> plugins = sdk.getPayPlugins();
    // Exactly one plug-in is required, because there is no rule here for choosing among several.
    // With none or more than one, channelPaying_ is left as it was.
    if (plugins.size() != 1) {
        eng::log("RechargeLayer: %zu pay plug-ins, no payment started", plugins.size());
        return;
    }
    // The log gets the masked form, since info is built from the player's role id, name and gold.
    eng::log("RechargeLayer: channel payment %s", RechargeRules::masked(info).c_str());
    // Set before the plug-in is called, so the mark already stands if control comes back during
    // the call. takePendingWebPayment reads and clears it.
    channelPaying_ = true;
    plugins.front()->setDebugMode(SAGA_PAY_DEBUG_MODE != 0);
    plugins.front()->payForProduct(info);
}

// Opens the pay box for the stored selection. It hangs on the running scene, not on this layer, so
// it covers other layers too and must later be found there by kPayBoxTag.
void RechargeLayer::selectPaymentType() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    const eng::Dictionary* product = chosenProduct();
    if (!scene || !product) return;
    const eng::Size window = windowSize();
    // Starts fully transparent, and the fade brings it to an opacity of 120 out of 255.
    eng::LayerColor* box = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    box->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
    scene->addChild(box, kPayBoxZOrder, kPayBoxTag);

    char price[32];
    std::snprintf(price, sizeof price, "¥%d", static_cast<int>(product->doubleForKey("price")));
    // The rows must be made and placed in one expression: the strings made from price and the
    // product's name live only until its end.
    layout::place(box, payBoxRows(price, product->stringForKey("name")));

    // Touches beside the buttons do nothing.
    eng::MenuItem* swallow = eng::MenuItem::createWithSize(window);
    swallow->setPosition(window.width / 2, window.height / 2);
    box->addChild(eng::Menu::createWithItem(swallow));
    const layout::Placed buttons = layout::place(box, kPayButtons);
    for (eng::Node* node : buttons.nodes) dynamic_cast<eng::MenuItem*>(node)->setTarget(this, &RechargeLayer::payLayerButtonCallBack);
}

void RechargeLayer::payLayerButtonCallBack(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (eng::Scene* scene = eng::Director::instance().runningScene())
        if (eng::Node* box = scene->getChildByTag(kPayBoxTag)) box->removeFromParent();
    if (!button) return;
    const int tag = button->getTag();
    // The close button stops here, so no order is sent for it.
    if (tag != kWeChatButton && tag != kAlipayButton) return;
    const eng::Dictionary* product = chosenProduct();
    if (!product) return;
    MyListener* listener = MyListener::sharedListener();
    // Takes the slot again, as another recharge screen may have claimed it since the list was
    // requested.
    listener->registry.rechargeLayer = this;
    const std::string action = tag == kWeChatButton ? "product!buyWeixin" : "product!buyZFBAsClient";
    listener->sendRequest(serverUrl_str + action, action, true,
                          RequestParam().addParam("product", std::to_string(product->intForKey("id"))).toString("&"));
}

// The order text goes to the Alipay call as received. Without it the player sees a data error,
// while an incomplete WeChat order is only logged.
void RechargeLayer::buyForZFBcallBack(eng::Dictionary* reply) {
    MyListener* listener = MyListener::sharedListener();
    if (!reply || !reply->hasKey("orderString")) {
        eng::log("RechargeLayer: Alipay order without \"orderString\"");
        listener->addPopBox(kDataError);
        return;
    }
    listener->buyTheGlodForAliPay(reply->stringForKey("orderString"));
}

void RechargeLayer::buyFoWXBcallBack(eng::Dictionary* reply) {
    // This check must come first, because the lambda below dereferences reply without testing it.
    const std::string missing = RechargeRules::missingWeChatKey(reply);
    if (!missing.empty()) {
        eng::log("RechargeLayer: WeChat order without \"%s\", no payment started", missing.c_str());
        return;
    }
    auto text = [reply](const char* key) { return reply->stringForKey(key); };
    MyListener::sharedListener()->buyTheGlodForWX(text("sign"), text("timestamp"), text("noncestr"), text("partnerid"),
                                                  text("prepayid"), text("package"), text("appid"));
}

// Accepts results 1 to 4 and shows them after a delay. The range also guards showResult, which
// uses the code as an index into the five entries of kResultTexts.
void RechargeLayer::boxYanChi(int code) {
    if (code < 1 || code > 4) {
        eng::log("RechargeLayer: pay result %d is not shown", code);
        return;
    }
    scheduleOnce(kResultTimer, [this, code](float) { showResult(code); }, kResultDelay);
}

void RechargeLayer::showResult(int code) {
    MyListener* listener = MyListener::sharedListener();
    if (code == 1) {
        // An open activity screen takes over the success entirely: no list request and no notice
        // follow here.
        if (listener->registry.activityLayer) {
            listener->links.activityBuyYueKaSuccess(listener->registry.activityLayer);
            return;
        }
        getServersRechargeList();
        showDeliveryNotice();
        return;
    }
    listener->addPopBox(kResultTexts[code], eng::bindWeak(this, &RechargeLayer::mallTimeIntSet), false, 0, true);
}

void RechargeLayer::showDeliveryNotice() {
    MyListener::sharedListener()->addPopBox(kDeliveryNotice, eng::bindWeak(this, &RechargeLayer::mallTimeIntSet), false, 0,
                                            true);
}

// Runs when a result or delivery notice is dismissed. It takes the sender's grandparent as the
// box, so the button must sit in a menu directly under it. Any missing link skips the removal, but
// the gold refresh is still scheduled.
void RechargeLayer::mallTimeIntSet(eng::Object* sender) {
    if (auto* button = dynamic_cast<eng::Node*>(sender))
        if (eng::Node* parent = button->getParent())
            if (eng::Node* box = parent->getParent()) box->removeFromParent();
    // The global tick asks for the player's data at its next second.
    mallTime_int = -10;
    // The bar is refreshed after a delay because the tick has yet to ask for the player's data;
    // redrawing now would show the old gold.
    scheduleOnce(kGoldTimer, [this](float dt) { refreshGoldInterface(dt); }, kRefreshGoldDelay);
}

void RechargeLayer::refreshGoldInterface(float) {
    if (CoinLayer* bar = MyListener::sharedListener()->registry.coinLayer) bar->refreshGoldQty();
}

// Success is code 0 here, unlike boxYanChi, where it is 1. Other codes are only logged.
void RechargeLayer::onPayResult(int code, const std::string&) {
    eng::log("RechargeLayer: channel pay result %d", code);
    if (code == 0) getServersRechargeList();
}

// Reads and clears in one step: after a channel payment the first call returns true, and later
// calls return false until the next payment starts.
bool RechargeLayer::takePendingWebPayment() {
    const bool pending = channelPaying_;
    channelPaying_ = false;
    return pending;
}

// An open activity screen takes this over, as in showResult. Otherwise the refresh waits for
// kForegroundDelay and then runs in yanChi.
void RechargeLayer::closeZFBwap(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    if (listener->registry.activityLayer) {
        listener->links.activityBuyYueKaSuccess(listener->registry.activityLayer);
        return;
    }
    scheduleOnce(kForegroundTimer, [this](float dt) { yanChi(dt); }, kForegroundDelay);
}

// Takes the same two steps as a result of 1 without an activity screen: a new list, then the
// delivery notice.
void RechargeLayer::yanChi(float) {
    getServersRechargeList();
    showDeliveryNotice();
}

void RechargeLayer::szCardRemind(eng::Object*) {
    // In UTF-8 the fixed text takes 25 bytes and a number at most 11, so 64 leaves room for the
    // closing zero.
    char text[64];
    std::snprintf(text, sizeof text, "速战卡 满%d级可购买", UserInfo::shareSingleton()->endFightLevel);
    MyListener::sharedListener()->addPopBox(text);
}
