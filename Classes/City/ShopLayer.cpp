/*
 * Runs the mall: the tabs below kRechargeTab list offers fetched from the server, and the top-up
 * tab holds a RechargeLayer. selectTab switches tabs and asks for a list only while that tab's own
 * is empty; getServerList passes the reply to buildTab, which rebuilds the tab from nothing. A
 * press on an offer stores its id in selected_, which the tabs share, and onClickBuy sends that id
 * with the button's quantity. Costs are applied from the replies, not when a request goes out. Tab
 * 4 also runs a countdown that asks for new offers when it ends.
 */
#include "City/ShopLayer.h"

#include <algorithm>
#include <cstdio>

#include "City/MallRules.h"
#include "City/RechargeLayer.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CoinLayer.h"
#include "engine/platform/TextureCache.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
// ---- Layout ----
const char* const kFont = "Arial";
const eng::Color3B kTextColour{139, 100, 50};
constexpr float kDimSeconds = 0.1f;
constexpr int kDimOpacity = 120;
const char* const kPanelPicture = "InterfaceUI/Mall/shopBg1.png";
const char* const kRechargePanelPicture = "InterfaceUI/Mall/shopBg2.png";
constexpr int kTabLayerZ = 2;
constexpr int kWalletZ = 5;

// The full background (only when opened on the top-up tab without the hub) and the panel.
const std::vector<layout::Row> kBackground = {
    layout::picture("InterfaceUI/Mall/shopBg.png", {0, 0}).fromCentre(),
};
const std::vector<layout::Row> kPanel = {
    layout::picture(kPanelPicture, {0, 0}).fromCentre(),
};
const std::vector<layout::Row> kBackButton = {
    layout::button("InterfaceUI/Mall/backBt1.png", "InterfaceUI/Mall/backBt2.png", {32, 792}).inDesign(),
};
constexpr int kBackMenuZ = 3;
const std::vector<layout::Row> kTabButtons = {
    layout::button("InterfaceUI/Mall/shopBt1_1.png", "InterfaceUI/Mall/shopBt1_2.png", {-250, -414}, 0, 1).fromCentre(),
    layout::button("InterfaceUI/Mall/shopBt2_1.png", "InterfaceUI/Mall/shopBt2_2.png", {-125, -414}, 0, 2).fromCentre(),
    layout::button("InterfaceUI/Mall/shopBt3_1.png", "InterfaceUI/Mall/shopBt3_2.png", {0, -414}, 0, 3).fromCentre(),
    layout::button("InterfaceUI/Mall/shopBt4_1.png", "InterfaceUI/Mall/shopBt4_2.png", {125, -414}, 0, 4).fromCentre(),
    layout::button("InterfaceUI/Mall/shopBt5_1.png", "InterfaceUI/Mall/shopBt5_2.png", {250, -414}, 0, 5).fromCentre(),
};
const std::vector<layout::Row> kArrows = {
    layout::button("InterfaceUI/Mall/leftArrowBt1.png", "InterfaceUI/Mall/leftArrowBt2.png", {35, 550}, 0,
                   ShopLayer::kLeftArrowTag).inDesign(),
    layout::button("InterfaceUI/Mall/rightArrowBt1.png", "InterfaceUI/Mall/rightArrowBt2.png", {601, 550}, 0,
                   ShopLayer::kRightArrowTag).inDesign(),
};
constexpr int kArrowMenuTag = 500;
const eng::Point kInfoPanel{0, -250};  // from the window centre
const char* const kPackInfoPicture = "InterfaceUI/Mall/infoBg.png";
const char* const kOfferInfoPicture = "InterfaceUI/Mall/infoBg2.png";
// The info panel and the chosen offer's name on it (the card packs' panel is laid out apart);
// the description has a text box, placed from the panel by hand.
std::vector<layout::Row> infoRows(bool pack) {
    // addInfoPanel reads these rows by position: 0 is the panel and 1 the name, which is placed
    // relative to row 0.
    return {
        layout::picture(pack ? kPackInfoPicture : kOfferInfoPicture, kInfoPanel).fromCentre(),
        layout::label("", kFont, 25, pack ? eng::Point(-30, 60) : eng::Point(10, 60)).withColour(kTextColour).offsetFrom(0),
    };
}

// The quantity doubles as the button's tag, so it must be unique within one set of rows: buyButton
// finds the button by it and onClickBuy sends it to the server.
struct BuyButtonRow {
    int quantity;
    eng::Point at;  // from the info panel
    const char* label;  // the picture on the button, none for the card packs' buy button
};
const char* const kBuyButton1 = "InterfaceUI/Mall/shop_buyBt1.png";
const char* const kBuyButton2 = "InterfaceUI/Mall/shop_buyBt2.png";
const char* const kPieceButton1 = "InterfaceUI/Mall/mall_buyBt1.png";
const char* const kPieceButton2 = "InterfaceUI/Mall/mall_buyBt2.png";
const std::vector<BuyButtonRow> kPackBuy = {{1, {240, -13}, nullptr}};
const std::vector<BuyButtonRow> kDiscountBuy = {{1, {10, -57}, nullptr}};
const std::vector<BuyButtonRow> kTreasureBuy = {
    {1, {-150, -77}, "InterfaceUI/Mall/buyZ1.png"},
    {5, {10, -77}, "InterfaceUI/Mall/buyZ5.png"},
    {10, {160, -77}, "InterfaceUI/Mall/buyZ10.png"},
};
const std::vector<BuyButtonRow> kMysteryBuy = {
    {1, {-85, -77}, "InterfaceUI/Mall/buyZ1.png"},
    {100, {100, -77}, "InterfaceUI/Mall/buyZall.png"},
};
// Keeps the label tags clear of the button tags: quantity 5 gives label 1005.
constexpr int kBuyLabelTagOffset = 1000;  // the label picture of a buy button: its tag + 1000
constexpr float kChestButtonX = 10;       // from the window centre
constexpr float kPieceButtonX = -160;

const eng::Size kScrollSize{506, 530};
const eng::Point kScrollAt{60, 340};  // design point

// The mysterious shop's refresh controls.
const std::vector<layout::Row> kRefreshTime = {
    layout::picture("InterfaceUI/Mall/refreshTimeBg.png", {115, 30}).fromTopRight(),
};
constexpr int kRefreshMenuZ = 3;
constexpr float kRefreshFontSize = 25;
// The refresh button, its cost plate and the cost on the plate.
std::vector<layout::Row> refreshRows(const std::string& cost, int costTag) {
    // The plate hangs from the button and the cost from the plate, so moving the button carries
    // the other two along. addRefreshControls takes row 0 as the button.
    return {
        layout::button("InterfaceUI/Mall/refreshBt1.png", "InterfaceUI/Mall/refreshBt2.png", {593, 792}).inDesign(),
        layout::picture("InterfaceUI/Mall/refreshCostBg.png", {10, -80}, kRefreshMenuZ).offsetFrom(0),
        layout::label(cost.c_str(), kFont, kRefreshFontSize, {-20, 0}, kRefreshMenuZ, costTag).offsetFrom(1),
    };
}

const char* const kNoSelection = "必须先选择一件商品";
const char* const kGoldShort = "您的元宝数量不足,是否前往充值?";
const char* const kCopperShort = "您的铜钱数量不足";
const char* const kCountdownTimer = "ShopLayer::updateRefreshTime";

eng::Size windowSize() { return eng::Director::instance().winSize(); }

std::string format(int value) { return std::to_string(value); }

// The confirm box holding a pressed button: its callback closes the box itself.
void closeWarnBoxOf(eng::Object* sender) {
    // Climbs from the pressed button through its parents to the nearest WarnBox. A null sender, or
    // one outside such a box, changes nothing.
    for (auto* node = dynamic_cast<eng::Node*>(sender); node; node = node->getParent()) {
        if (auto* box = dynamic_cast<WarnBox*>(node)) {
            box->removeFromParent();
            return;
        }
    }
}

std::string tableText(int id, const char* key) {
    // An id that is missing from the props table gives an empty text, so the label it goes to is
    // simply blank.
    const eng::Dictionary* row = findRow(propsGlobal_array.get(), id);
    return row ? row->stringForKey(key) : "";
}
}  // namespace

ShopLayer* ShopLayer::create(int tab) {
    auto* layer = new ShopLayer();
    if (!layer->init(tab)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShopLayer::init(int tab) {
    if (!eng::Layer::init()) return false;
    if (!validTab(tab)) {
        eng::log("ShopLayer: tab %d is not a tab of the mall, opening the first", tab);
        tab = 1;
    }
    // The slot, hubOpen_ and the empty lists must be in place before initLayer, because that ends
    // in selectTab, which tests whether the tab's list is empty and may send a request at once.
    MyListener* listener = MyListener::sharedListener();
    listener->registry.shopLayer = this;
    hubOpen_ = listener->registry.propsMall != nullptr;
    for (auto& list : lists_) list = eng::Array::create();
    initLayer(tab);
    return true;
}

ShopLayer::~ShopLayer() {
    // The timer's callback holds a bare this, so it must not outlive the screen.
    unschedule(kCountdownTimer);
    ScreenRegistry::leave(MyListener::sharedListener()->registry.shopLayer, this);
}

std::string ShopLayer::getPropInfo(int id) {
    const std::string memo = tableText(id, "memo");
    // The leading tab character indents the text; an empty memo stays empty, so no lone tab
    // character reaches the label.
    return memo.empty() ? memo : "\t" + memo;
}

std::string ShopLayer::getPropName(int id) { return tableText(id, "name"); }

// Builds the fixed parts once: dimmer, touch catcher, panel, back button, a hidden layer for each
// tab and the tab buttons. What stands inside a tab comes later, from buildTab or showRechargeTab.
void ShopLayer::initLayer(int tab) {
    const eng::Size window = windowSize();
    // Starts fully clear and fades to an opacity of 120 out of 255 within a tenth of a second.
    eng::LayerColor* dimmer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    addChild(dimmer);
    dimmer->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));

    // Touches outside the panel do nothing.
    eng::MenuItem* empty = eng::MenuItem::createWithSize(window, eng::bindWeak(this, &ShopLayer::emptyCallback));
    empty->setPosition(window.width / 2, window.height / 2);
    eng::Menu* emptyMenu = eng::Menu::createWithItem(empty);
    emptyMenu->setTouchPriority(0);
    addChild(emptyMenu);

    // Both this background and the CoinLayer below are left out while the hub is open, which is
    // why hubOpen_ has to be known before the screen is built.
    if (tab == MallRules::kRechargeTab && !hubOpen_) layout::place(this, kBackground);
    panel_ = layout::place(this, kPanel).get<eng::Sprite>(0);
    if (tab == MallRules::kRechargeTab) panel_->setTexture(eng::TextureCache::instance().addImage(kRechargePanelPicture));
    if (!hubOpen_) addChild(CoinLayer::create(1), kWalletZ);

    const layout::Placed back = layout::place(this, kBackButton, layout::MenuPlacement(kBackMenuZ));
    back.get<eng::MenuItem>(0)->setTarget(this, &ShopLayer::removeLayer);

    for (int i = 0; i < kTabCount; ++i) {
        auto* layer = eng::Layer::create();
        // Each tab layer starts hidden; selectTab then shows one and hides the one shown before.
        layer->setVisible(false);
        addChild(layer, kTabLayerZ, kFirstTabLayerTag + i);
        tabLayers_[i] = layer;
    }
    const layout::Placed tabs = layout::place(this, kTabButtons);
    for (int i = 0; i < kTabCount; ++i) {
        tabButtons_[i] = tabs.get<eng::MenuItemImage>(i);
        tabButtons_[i]->setTarget(this, &ShopLayer::shopLayerChange);
    }
    // Comes last, since selectTab uses the panel, the tab layers and the tab buttons made above.
    selectTab(tab);
}

void ShopLayer::emptyCallback(eng::Object*) { eng::log("touch empty"); }

void ShopLayer::shopLayerChange(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // The tag is the tab number from kTabButtons, counted from 1, while the arrays with one entry
    // per tab are indexed from 0.
    selectTab(button->getTag());
}

void ShopLayer::selectTab(int tab) {
    if (!validTab(tab)) return;
    // The tab already showing only gets its selected look back; neither its chosen offer nor its
    // list is touched.
    if (tab == currentTab_) {
        tabButtons_[tab - 1]->selected();
        return;
    }
    tabButtons_[tab - 1]->selected();
    const int old = currentTab_;
    if (validTab(old)) {
        tabButtons_[old - 1]->unselected();
        // Runs before selected_ is cleared, as it finds the offer button to release by that id.
        setLayerUnselected(old);
        tabLayers_[old - 1]->setVisible(false);
    }
    // The panel picture changes only on entering or leaving the top-up tab; moves between the
    // other tabs keep it.
    if (tab == MallRules::kRechargeTab) panel_->setTexture(eng::TextureCache::instance().addImage(kRechargePanelPicture));
    else if (old == MallRules::kRechargeTab) panel_->setTexture(eng::TextureCache::instance().addImage(kPanelPicture));
    tabLayers_[tab - 1]->setVisible(true);
    currentTab_ = tab;
    selected_ = 0;
    setScrollViewEnable(tab);
    if (tab == MallRules::kRechargeTab) showRechargeTab();
    else if (lists_[tab - 1]->empty()) requestList(tab);
}

void ShopLayer::showRechargeTab() {
    // The top-up screen entered before goes first, so only one ever lists and pays.
    if (RechargeLayer* previous = recharge_.get()) previous->removeFromParent();
    // Created after the old one has been removed: a screen made while another holds the slot
    // remembers that one in previous_ and hands the slot back to it on leaving.
    RechargeLayer* recharge = RechargeLayer::create();
    if (!recharge) return;
    // A weak reference is enough, because the tab layer holds the screen. Leaving the tab only
    // hides it; it is replaced at the next entry.
    recharge_ = eng::WeakRef<RechargeLayer>(recharge);
    tabLayers_[MallRules::kRechargeTab - 1]->addChild(recharge);
}

void ShopLayer::requestList(int tab) {
    MyListener* listener = MyListener::sharedListener();
    // Takes the slot again, so that it names the shop whose request is under way.
    listener->registry.shopLayer = this;
    const std::string tag = "mall!listProducts";
    listener->sendRequest(serverUrl_str + tag, tag, true, RequestParam().addParam("type", MallRules::listType(tab)).toString("&"));
}

void ShopLayer::getServerList(eng::Dictionary* reply) {
    if (!reply) return;
    const std::string message = reply->stringForKey("message");
    // A reply with a message counts as a refusal: the text is shown, nothing is built and the tabs
    // stay as they are.
    if (!message.empty()) {
        MyListener::sharedListener()->addPopBox(message);
        return;
    }
    // The reply is searched for the key of each list tab, not just the current one, so a list that
    // arrives after the player has moved on still lands in its own tab.
    for (int tab = 1; tab < MallRules::kRechargeTab; ++tab) {
        const char* key = MallRules::listKey(tab);
        if (!reply->hasKey(key)) continue;
        const auto* list = reply->get<eng::Array>(key);
        if (!list) eng::log("ShopLayer: \"%s\" is not a list, the tab stays empty", key);
        // A null list goes through as well: the old offers are cleared and the tab is left with
        // its frame and no cells.
        buildTab(tab, list, reply);
    }
}

// Rebuilds one tab completely, even when it is not the one showing. The order matters: the list is
// copied before the pages are counted and the cells laid out, and the arrows exist before showPage
// sets their visibility.
void ShopLayer::buildTab(int tab, const eng::Array* list, const eng::Dictionary* reply) {
    selected_ = 0;
    eng::Layer* layer = tabLayers_[tab - 1];
    if (layer->getChildrenCount() > 0) layer->removeAllChildren();
    lists_[tab - 1]->removeAllObjects();
    // The old countdown belongs to the offers just cleared; addRefreshControls starts a new one
    // only if the reply gives a refreshTime.
    if (tab == 4) stopCountdown();
    if (list) copyOtherArray(list, lists_[tab - 1].get());
    pages_[tab - 1] = 0;
    // The labels were removed with the layer's other children, so the pointers are dropped until
    // addInfoPanel sets new ones.
    nameLabels_[tab - 1] = nullptr;
    infoLabels_[tab - 1] = nullptr;

    if (tab == 4) addRefreshControls(layer, reply);
    addArrows(layer);
    addInfoPanel(tab, layer);
    addBuyLayer(tab, layer);

    const int pages = tabPages(tab);
    auto* container = eng::Layer::create();
    // The container is as wide as the tab's pages side by side, while the view in front of it
    // shows only kScrollSize of it.
    container->setContentSize({pages * MallRules::kPageWidth, kScrollSize.height});
    MyScrollView* view = MyScrollView::create(kScrollSize, container);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    // The view reports the end of a move to scrollViewMoveOver, which settles the list on a whole
    // page.
    view->setDelegate(this);
    view->setPosition(layout::designPoint(kScrollAt));
    view->setContentOffset({0, 0});
    layer->addChild(view, 0, kScrollViewTag);
    addCells(tab, layer, view);
    showPage(tab, 0, false);
    // The new view may belong to a tab that is hidden by now; this turns its touches off unless
    // the tab is the current one.
    setScrollViewEnable(currentTab_);
}

void ShopLayer::addArrows(eng::Layer* layer) {
    const layout::Placed arrows = layout::place(layer, kArrows);
    // arrow() finds the two buttons through this tag. They stay hidden until showPage knows the
    // page and the number of pages.
    arrows.menu->setTag(kArrowMenuTag);
    for (eng::Node* node : arrows.nodes) {
        node->setVisible(false);
        // kArrows holds only buttons, so the cast succeeds here; a picture row added to that table
        // would make it null.
        dynamic_cast<eng::MenuItem*>(node)->setTarget(this, &ShopLayer::onClickArrow);
    }
}

void ShopLayer::addInfoPanel(int tab, eng::Layer* layer) {
    const bool pack = tab == 1;
    const layout::Placed info = layout::place(layer, infoRows(pack));
    const eng::Point at = info.at(0)->getPosition();
    eng::LabelTTF* text = eng::LabelTTF::create("", kFont, 23, pack ? eng::Size(390, 100) : eng::Size(460, 100),
                                                eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    text->setColor(kTextColour);
    text->setPosition(at + (pack ? eng::Point(-30, -10) : eng::Point(20, 5)));
    layer->addChild(text);
    nameLabels_[tab - 1] = info.get<eng::LabelTTF>(1);
    infoLabels_[tab - 1] = text;
}

void ShopLayer::addBuyLayer(int tab, eng::Layer* layer) {
    const eng::Size window = windowSize();
    // The row offsets are added to the panel's centre: in a window of 640 x 960 the tab 3 button
    // at (10, -57) comes to (330, 173).
    const eng::Point panelAt(window.width / 2 + kInfoPanel.x, window.height / 2 + kInfoPanel.y);
    const std::vector<BuyButtonRow>& rows =
        tab == 1 ? kPackBuy : tab == 2 ? kTreasureBuy : tab == 3 ? kDiscountBuy : kMysteryBuy;
    const bool pieces = tab == 2 || tab == 4;
    auto* buyLayer = eng::Layer::create();
    // Stays hidden until an offer is chosen: onClickItemBox shows it and setLayerUnselected hides
    // it again.
    buyLayer->setVisible(false);
    layer->addChild(buyLayer, 1, kBuyLayerTag);
    // Each button is tagged with its quantity; its label picture stands on it.
    std::vector<layout::Row> buttons;
    for (const BuyButtonRow& row : rows) {
        // Each label hangs from the row pushed just before it, so the order must stay button, then
        // label. Quantities 1 and 5 come out as button 0, label 1, button 2 and label 3, with the
        // labels tagged 1001 and 1005.
        buttons.push_back(layout::button(pieces ? kPieceButton1 : kBuyButton1, pieces ? kPieceButton2 : kBuyButton2,
                                         panelAt + row.at, 0, row.quantity));
        if (row.label)
            buttons.push_back(layout::picture(row.label, {0, 0}, 1, row.quantity + kBuyLabelTagOffset)
                                  .offsetFrom(buttons.size() - 1));
    }
    // The label pictures are in the same node list but fail the cast, so only the buttons get the
    // callback.
    for (eng::Node* node : layout::place(buyLayer, buttons).nodes)
        if (auto* button = dynamic_cast<eng::MenuItem*>(node)) button->setCallback(eng::bindWeak(this, &ShopLayer::onClickBuy));
}

namespace {
// Under a card pack's button at `at`: the price plate, the price on its line, the name, and the
// mark of a ten-card pack.
std::vector<layout::Row> packCellRows(const eng::Point& at, const char* plate, const std::string& price, const char* name,
                                      bool tenPack) {
    const eng::Point plateAt{at.x, at.y - 115};
    std::vector<layout::Row> rows = {
        layout::picture(plate, plateAt),
        layout::label(price.c_str(), kFont, 23, gffy(plateAt, 23)).withColour(kTextColour),
        layout::picture(name, {at.x, at.y - 87}),
    };
    // The mark stands 40 to the right of and 45 above the button's centre; its z of 1 draws it
    // over the menu with the buttons, which is added at 0.
    if (tenPack) rows.push_back(layout::picture("InterfaceUI/Mall/tenIcon.png", {at.x + 40, at.y + 45}, 1));
    return rows;
}
}  // namespace

// Lays the offers out in list order, in two shapes. Tab 1 has one shared menu of buttons with
// loose pictures and prices around them; the other tabs have a PropsBox for each offer.
// offerButton looks offers up by these shapes and has to change with them.
void ShopLayer::addCells(int tab, eng::Layer* layer, MyScrollView* view) {
    const eng::Array* list = lists_[tab - 1].get();
    if (tab == 1) {
        auto* menu = eng::makeAutoreleased<MyMenu>();
        menu->highPriority = true;
        menu->setPosition(0, 0);
        view->addChild(menu, 0, kCellMenuTag);
        // The pictures and labels keep their centre anchor: the view's add-child would not.
        eng::Node* container = view->getContainer();
        for (std::size_t i = 0; i < list->count(); ++i) {
            const auto* offer = list->at<eng::Dictionary>(i);
            // A skipped entry leaves its place empty, since positions come from the index;
            // tabPages counts it as well, so the pages still fit.
            if (!offer) continue;
            const int id = offer->intForKey("treasureId");
            // Only the two button pictures go by this number; the name picture and the button's
            // tag use the offer's own id.
            const int picture = MallRules::packPictureId(id);
            const eng::Point at = MallRules::cellPoint(static_cast<int>(i));
            char normal[64], pressed[64], price[64], namePicture[80];
            std::snprintf(normal, sizeof normal, "OtherPic/PropPic/Prop%d.png", picture);
            std::snprintf(pressed, sizeof pressed, "OtherPic/PropPic/Prop%d_1.png", picture);
            std::snprintf(price, sizeof price, "InterfaceUI/Mall/unitBg%d.png", offer->intForKey("unit"));
            std::snprintf(namePicture, sizeof namePicture, "OtherPic/PropNamePic/PropName%d.png", id);
            auto* button = eng::MenuItemImage::create(normal, pressed, eng::bindWeak(this, &ShopLayer::onClickItemBox));
            button->setPosition(at);
            menu->addChild(button, 0, id);
            layout::place(container, packCellRows(at, price, format(offer->intForKey("price")), namePicture,
                                                  MallRules::isTenPack(id)));
        }
        return;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        const auto* offer = list->at<eng::Dictionary>(i);
        if (!offer) continue;
        const int id = offer->intForKey("treasureId");
        // The cells of tab 2 get 0 for both the limit and the remaining count, whatever the offer
        // says.
        const bool limited = tab != 2;
        PropsBox* cell = PropsBox::createSpecialProps(id, offer->intForKey("price"), offer->intForKey("unit") != 2, 2,
                                                      limited ? offer->intForKey("limit") : 0,
                                                      limited ? offer->intForKey("remainTimes") : 0);
        if (!cell) continue;
        cell->setPosition(MallRules::cellPoint(static_cast<int>(i)));
        cell->setTag(id);
        if (cell->menuItem) {
            // The cell and its button both carry the id: the cell is looked up by it in the
            // container, while onClickItemBox reads it from the button that was pressed.
            cell->menuItem->setTag(id);
            cell->menuItem->setTarget(this, &ShopLayer::onClickItemBox);
        }
        view->addChild(cell, 0, id);
    }
    (void)layer;
}

void ShopLayer::addRefreshControls(eng::Layer* layer, const eng::Dictionary* reply) {
    eng::Sprite* timeBg = layout::place(layer, kRefreshTime).get<eng::Sprite>(0);
    const eng::Point timeAt = timeBg->getPosition();
    eng::LabelTTF* countdown = eng::LabelTTF::create("00:00:00", kFont, kRefreshFontSize);
    countdown->setPosition(gffy(timeAt.x + timeBg->getContentSize().width / 4 - 5, timeAt.y, kRefreshFontSize));
    layer->addChild(countdown, 1, kCountdownLabelTag);

    // A reply without refreshGold leaves the last known price in force. The same value is shown on
    // the plate and tested by refreshSM, so the two agree.
    if (reply && reply->hasKey("refreshGold")) refreshPrice_ = reply->intForKey("refreshGold");
    const layout::Placed refresh =
        layout::place(layer, refreshRows(format(refreshPrice_), kPriceLabelTag), layout::MenuPlacement(kRefreshMenuZ));
    refresh.get<eng::MenuItem>(0)->setTarget(this, &ShopLayer::refreshSM);
    // The reply gives thousandths of a second: 5400999 becomes 5400, the rest being cut off. The
    // label has to be in the layer by now, because startCountdown finds it by its tag.
    if (reply && reply->hasKey("refreshTime")) startCountdown(static_cast<int>(reply->doubleForKey("refreshTime") / 1000));
}

void ShopLayer::startCountdown(int seconds) {
    // A negative time counts as 0. The timer starts even then, so the refresh comes with the first
    // tick, about a second later.
    refreshSeconds_ = std::max(0, seconds);
    if (auto* label = dynamic_cast<eng::LabelTTF*>(tabLayers_[3]->getChildByTag(kCountdownLabelTag)))
        label->setString(MallRules::countdownText(refreshSeconds_));
    // buildTab has already stopped the previous timer of this name. The timer belongs to the shop
    // and not to the tab's layer, so it goes on counting while another tab is showing.
    schedule(kCountdownTimer, [this](float dt) { updateRefreshTime(dt); }, 1.0f);
}

void ShopLayer::stopCountdown() { unschedule(kCountdownTimer); }

void ShopLayer::updateRefreshTime(float) {
    // Counts ticks, not the time passed in: from 3 the label shows 2, 1 and 0, and the third tick
    // refreshes.
    refreshSeconds_ = std::max(0, refreshSeconds_ - 1);
    if (auto* label = dynamic_cast<eng::LabelTTF*>(tabLayers_[3]->getChildByTag(kCountdownLabelTag)))
        label->setString(MallRules::countdownText(refreshSeconds_));
    if (refreshSeconds_ == 0) {
        // Stopped before the refresh, since refreshSM returns early when the gold is short; the
        // timer would otherwise go on at 0 and ask for a top-up every second.
        stopCountdown();
        refreshSM(nullptr);
    }
}

void ShopLayer::askForTopUp() {
    // The callback is bound weakly, as the shop may be gone by the time the player answers the
    // box.
    MyListener::sharedListener()->addWarnBox(kGoldShort, eng::bindWeak(this, &ShopLayer::openChargeLayer));
}

// Serves both the refresh button and the countdown, which passes null; the sender is therefore not
// read.
void ShopLayer::refreshSM(eng::Object*) {
    // Tested before the countdown is stopped, so a press the player cannot pay for leaves the
    // timer running.
    if (UserInfo::shareSingleton()->gold < refreshPrice_) {
        askForTopUp();
        return;
    }
    stopCountdown();
    MyListener* listener = MyListener::sharedListener();
    listener->registry.shopLayer = this;
    const std::string tag = "mall!refreshMysteriousTreasures";
    listener->sendRequest(serverUrl_str + tag, tag, false);
}

void ShopLayer::getRefreshSM_back(eng::Dictionary* reply) {
    if (!reply) return;
    if (reply->hasKey("mallMysteriousTreasures")) {
        const auto* list = reply->get<eng::Array>("mallMysteriousTreasures");
        if (!list) eng::log("ShopLayer: \"mallMysteriousTreasures\" is not a list, the tab stays empty");
        // The whole reply goes along because addRefreshControls reads the new price and the new
        // time from it; buildTab has no other source for them.
        buildTab(4, list, reply);
    }
    const int gold = reply->intForKey("addedGold");
    // Only a cost is applied here: -20 takes 20 gold, while zero or a positive number is left
    // alone.
    if (gold < 0) MyListener::sharedListener()->gainGold(gold);
}

void ShopLayer::openChargeLayer(eng::Object* sender) {
    closeWarnBoxOf(sender);
    // Switches the shop that holds the slot, which need not be this one, and does nothing when the
    // slot is empty.
    if (ShopLayer* shop = MyListener::sharedListener()->registry.shopLayer) shop->selectTab(MallRules::kRechargeTab);
}

void ShopLayer::removeLayer(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    // The link is called only when both the view and the function are set. It comes before the
    // removal, since removeFromParent may free this screen and nothing of it may be used
    // afterwards.
    if (listener->registry.chargeActivityView && listener->links.chargeActivityRequiraActivityDate)
        listener->links.chargeActivityRequiraActivityDate(listener->registry.chargeActivityView);
    removeFromParent();
}

int ShopLayer::tabPages(int tab) const { return MallRules::pageCount(static_cast<int>(lists_[tab - 1]->count())); }

// Gives null for a bad tab number and for a tab that has not been built yet, so callers test the
// result before using it.
MyScrollView* ShopLayer::scrollView(int tab) const {
    return validTab(tab) ? dynamic_cast<MyScrollView*>(tabLayers_[tab - 1]->getChildByTag(kScrollViewTag)) : nullptr;
}

eng::Menu* ShopLayer::cellMenu(int tab) const {
    MyScrollView* view = scrollView(tab);
    return view ? dynamic_cast<eng::Menu*>(view->getContainer()->getChildByTag(kCellMenuTag)) : nullptr;
}

// Follows the two shapes made by addCells: on tab 1 the button sits in the shared menu, elsewhere
// inside the cell that carries the id. An unknown id or an unbuilt tab gives null.
eng::MenuItem* ShopLayer::offerButton(int tab, int treasureId) const {
    if (tab == 1) {
        eng::Menu* menu = cellMenu(tab);
        return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(treasureId)) : nullptr;
    }
    MyScrollView* view = scrollView(tab);
    auto* cell = view ? dynamic_cast<PropsBox*>(view->getContainer()->getChildByTag(treasureId)) : nullptr;
    return cell ? cell->menuItem : nullptr;
}

eng::MenuItem* ShopLayer::buyButton(int tab, int quantity) const {
    if (!validTab(tab)) return nullptr;
    eng::Node* buyLayer = tabLayers_[tab - 1]->getChildByTag(kBuyLayerTag);
    if (!buyLayer || buyLayer->getChildrenCount() == 0) return nullptr;
    // The buttons stand together in one menu, while the label pictures are children of the layer
    // itself and are passed over.
    for (eng::Node* child : buyLayer->getChildren())
        if (auto* menu = dynamic_cast<eng::Menu*>(child))
            return dynamic_cast<eng::MenuItem*>(menu->getChildByTag(quantity));
    return nullptr;
}

eng::MenuItem* ShopLayer::arrow(int tab, int arrowTag) const {
    if (!validTab(tab)) return nullptr;
    eng::Node* menu = tabLayers_[tab - 1]->getChildByTag(kArrowMenuTag);
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(arrowTag)) : nullptr;
}

void ShopLayer::setLayerUnselected(int tab) {
    // The top-up tab has no offers, buy buttons or info labels to reset, so it is turned away
    // first.
    if (tab < 1 || tab >= MallRules::kRechargeTab) return;
    if (eng::MenuItem* button = offerButton(tab, selected_)) button->unselected();
    if (eng::Node* buyLayer = tabLayers_[tab - 1]->getChildByTag(kBuyLayerTag)) buyLayer->setVisible(false);
    if (nameLabels_[tab - 1]) nameLabels_[tab - 1]->setString("");
    if (infoLabels_[tab - 1]) infoLabels_[tab - 1]->setString("");
}

void ShopLayer::setScrollViewEnable(int tab) {
    // Views on hidden tabs are switched off, so a drag reaches only the list on show. With the
    // top-up tab's number no list view stays on.
    for (int t = 1; t < MallRules::kRechargeTab; ++t)
        if (MyScrollView* view = scrollView(t)) view->setTouchEnabled(t == tab);
}

void ShopLayer::showPage(int tab, int page, bool animated) {
    // The page is stored as given, without a range check: callers pass 0 or a page that MallRules
    // worked out from the number of pages.
    pages_[tab - 1] = page;
    if (MyScrollView* view = scrollView(tab)) {
        if (animated) view->setContentOffsetInDuration({page * MallRules::kPageWidth, 0}, MyScrollView::kAnimatedMoveSeconds);
        else view->setContentOffset({page * MallRules::kPageWidth, 0});
    }
    const int pages = tabPages(tab);
    // The arrows are set again on each call, since both the page and, after a rebuild, the number
    // of pages may have changed.
    if (eng::MenuItem* left = arrow(tab, kLeftArrowTag)) left->setVisible(MallRules::leftArrowShown(page));
    if (eng::MenuItem* right = arrow(tab, kRightArrowTag)) right->setVisible(MallRules::rightArrowShown(page, pages));
}

void ShopLayer::scrollViewMoveOver(MyScrollView* view) {
    const int tab = currentTab_;
    // Moves reported by a view other than the current tab's are ignored, as they would turn the
    // wrong tab's page.
    if (tab < 1 || tab >= MallRules::kRechargeTab || view != scrollView(tab)) return;
    // The view is moved even when the page stays the same, which brings a drag too short to turn
    // the page back to where it started.
    showPage(tab, MallRules::pageAfterDrag(pages_[tab - 1], view->getContentOffset().x, tabPages(tab)), true);
}

void ShopLayer::onClickArrow(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    const int tab = currentTab_;
    if (!button || tab < 1 || tab >= MallRules::kRechargeTab) return;
    // Only the right arrow's tag is tested; any other sender counts as the left arrow.
    showPage(tab, MallRules::pageAfterArrow(pages_[tab - 1], button->getTag() == kRightArrowTag, tabPages(tab)), true);
}

void ShopLayer::onClickItemBox(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    const int tab = currentTab_;
    if (!button || tab < 1 || tab >= MallRules::kRechargeTab) return;
    const int id = button->getTag();
    // A second press on the chosen offer ends here, with its texts and buy buttons already in
    // place.
    if (id == selected_) return;
    if (eng::MenuItem* previous = offerButton(tab, selected_)) previous->unselected();
    button->selected();
    eng::LabelTTF* name = nameLabels_[tab - 1];
    eng::LabelTTF* info = infoLabels_[tab - 1];
    // The card packs have no PropsBox, so their texts come from the props table; the other tabs
    // take them from the cell itself.
    if (tab == 1) {
        if (info) info->setString(getPropInfo(id));
        if (name) name->setString(getPropName(id));
    } else if (MyScrollView* view = scrollView(tab)) {
        if (auto* cell = dynamic_cast<PropsBox*>(view->getContainer()->getChildByTag(id))) {
            if (name) name->setString(cell->name);
            if (info) info->setString(cell->description);
        }
    }
    eng::Node* buyLayer = tabLayers_[tab - 1]->getChildByTag(kBuyLayerTag);
    // For a chest the buttons for 5 and 10 and their labels disappear and the single button moves
    // towards the middle. In a window 640 wide it stands at 330, for other offers at 160. Both
    // cases are set each time, because the same buttons serve the next offer too.
    if (tab == 2 && buyLayer) {
        const bool chest = MallRules::isChest(id);
        const float centre = windowSize().width / 2;
        eng::MenuItem* one = buyButton(tab, 1);
        if (one) one->setPositionX(centre + (chest ? kChestButtonX : kPieceButtonX));
        for (int quantity : {5, 10}) {
            if (eng::MenuItem* more = buyButton(tab, quantity)) more->setVisible(!chest);
            if (eng::Node* label = buyLayer->getChildByTag(quantity + kBuyLabelTagOffset)) label->setVisible(!chest);
        }
        // The label is not a child of its button, so it has to be moved along by hand.
        if (eng::Node* label = buyLayer->getChildByTag(1 + kBuyLabelTagOffset); label && one)
            label->setPositionX(one->getPositionX());
    }
    if (buyLayer) buyLayer->setVisible(true);
    // Set last, because finding the previously chosen button above still needs the old id.
    selected_ = id;
}

int ShopLayer::checkMoneyEnough(int quantity) const {
    // The top-up tab has no list to price an offer from, so the check passes there.
    if (currentTab_ < 1 || currentTab_ >= MallRules::kRechargeTab) return MallRules::kEnough;
    const UserInfo* player = UserInfo::shareSingleton();
    return MallRules::checkMoneyEnough(lists_[currentTab_ - 1].get(), selected_, quantity, player->gold, player->copper);
}

void ShopLayer::onClickBuy(eng::Object* sender) {
    MyListener* listener = MyListener::sharedListener();
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // 0 stands for no choice. selectTab and buildTab both reset to it, so an id from another tab
    // or an old list is not sent.
    if (selected_ == 0) {
        listener->addPopBox(kNoSelection);
        return;
    }
    const int quantity = button->getTag();
    // Either shortage stops the purchase before a request is sent. Short gold leads to the offer
    // of a top-up, short copper only to a notice.
    switch (checkMoneyEnough(quantity)) {
    case MallRules::kGoldShort: askForTopUp(); return;
    case MallRules::kCopperShort: listener->addPopBox(kCopperShort); return;
    default: break;
    }
    listener->registry.shopLayer = this;
    const std::string tag = "mall!buy";
    listener->sendRequest(serverUrl_str + tag, tag, true,
                          RequestParam().addParam("proId", format(selected_)).addParam("buyNum", format(quantity)).toString("&"));
}

void ShopLayer::getBuyBack(eng::Dictionary* reply) {
    if (!reply) return;
    MyListener* listener = MyListener::sharedListener();
    // The costs are this screen's to apply; the popup shows and applies only the goods.
    if (reply->intForKey("addedGold") < 0) {
        listener->gainGold(reply->intForKey("addedGold"));
        // Taken out so that the popup cannot subtract the cost a second time: with -50 the gold
        // falls by 50 here and the popup finds no addedGold. A positive amount stays in the reply
        // for the popup.
        reply->removeObjectForKey("addedGold");
    }
    if (reply->intForKey("addedCopper") < 0) {
        listener->gainCopper(reply->intForKey("addedCopper"));
        reply->removeObjectForKey("addedCopper");
    }
    // The plain gains box (title 7) carries no light.
    if (GainBoxLayer* popup = GainBoxLayer::create(7, reply, eng::String::create(""))) addChild(popup, kRewardZOrder);
    // Tabs 3 and 4 are the ones whose cells were given a limit in addCells; the packs of tab 1
    // have no PropsBox at all.
    if ((currentTab_ == 3 || currentTab_ == 4) && selected_ != 0) {
        MyScrollView* view = scrollView(currentTab_);
        if (auto* cell = view ? dynamic_cast<PropsBox*>(view->getContainer()->getChildByTag(selected_)) : nullptr) {
            cell->remaining = std::max(0, cell->remaining - 1);
            cell->refreshReaminTime();
        }
    }
}
