/*
 * Runs a trade screen on two arrays of dictionaries, one for the city's offers and one for the
 * carried items. init() asks for both lists, the reply handlers fill the arrays, and the
 * create...ScrollView methods build new cells from them. A tap flips "select" between "0" and "1"
 * in the dictionary behind the cell; buying and selling later collect the ids marked "1" and send
 * them. The arrays change when a successful reply comes, which acts on what is selected at that
 * moment, so a selection has to last from request to reply. Rebuilding a list clears its
 * selection, so it comes after the selected entries have been handled.
 */
#include "City/SpecialtyTransaction.h"

#include <vector>

#include "City/SpecialtyPack.h"
#include "City/TradeRules.h"
#include "City/WholeNumber.h"
#include "City/TradeScreenParts.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu3.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout ----
enum Row { kCloseRow, kBagRow, kBuyRow, kSellRow, kCountRow };
// The order must match enum Row: addLayout() fetches each placed node by its row number, so a row
// moved or inserted here without the same change in the enum would bind a callback to another
// button.
const std::vector<layout::Row> kButtons = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
    layout::button("InterfaceUI/ControlPic/SpecialtyWrapButton0.png", "InterfaceUI/ControlPic/SpecialtyWrapButton1.png",
                   {70, 63}).fromTopLeft(),
    layout::button("InterfaceUI/ControlPic/tc5.png", "InterfaceUI/ControlPic/tc6.png", {523, 595}).inDesign(),
    layout::button("InterfaceUI/ControlPic/tc3.png", "InterfaceUI/ControlPic/tc4.png", {523, 45}).inDesign(),
    layout::label("", "Arial", 26, {70, 101}).fromTopLeft(),
};
const std::vector<layout::Row> kFrames = {
    layout::picture("InterfaceUI/TitlePic/FairDialog1.png", {0, 210}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/FairDialog2.png", {-5, -170}).fromCentre(),
    layout::picture("InterfaceUI/ControlPic/mergeSpecialty.png", {150, 57}).inDesign(),
};
const char* const kLeftArrow = "InterfaceUI/ControlPic/LeftArrow.png";
const char* const kRightArrow = "InterfaceUI/ControlPic/RightArrow.png";
// The two heights repeat the y of the two dialog pictures in kFrames, so each arrow pair stays
// level with its frame. In a window 960 high they come to 480 + 210 = 690 and 480 - 170 = 310.
constexpr float kArrowInset = 20, kUpperArrowY = 210, kLowerArrowY = -170;  // y from the window centre
// The merge tick box has a menu of its own, which takes touches before the list's cells.
const std::vector<layout::Row> kMergeBox = {
    layout::button("InterfaceUI/ControlPic/xuanKuang0.png", "InterfaceUI/ControlPic/xuanKuang1.png", {82, 60}).inDesign(),
};
constexpr int kMergeMenuPriority = 0;
constexpr int kWalletStyle = 2, kWalletZ = 2;
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/FairTitle.png";

const eng::Size kBuyListSize{550, 172};
const eng::Point kBuyListAt{43, 608};  // design
const eng::Size kSellGridSize{540, 470};
const eng::Point kSellGridAt{50, 95};  // design
constexpr float kSellGridHeight = 470;

// One offer of the buy list, 140 wide.
constexpr float kOfferStep = 140, kOfferLeft = 9, kOfferBottom = 19;
const char* const kOfferNormal = "InterfaceUI/ControlPic/tc7.png";
const char* const kOfferSelected = "InterfaceUI/ControlPic/tc8.png";
constexpr float kCoinPlateY = 10, kPriceShift = 10, kPriceFont = 20;
const eng::Color3B kPriceColour{139, 100, 50};
// On an offer's cell, measured from its corners: the discount badge (when there is one), the
// goods, the name and the coin plate; the price sits on the plate's line, placed by its font.
std::vector<layout::Row> offerCellRows(const std::string& badge, const std::string& goods, const std::string& name) {
    std::vector<layout::Row> rows;
    if (!badge.empty()) rows.push_back(layout::picture(badge.c_str(), {90, 50}, 2));
    rows.push_back(layout::picture(goods.c_str(), {0, 0}).fromCentre());
    rows.push_back(layout::picture(name.c_str(), {0, 3}).fromTopCentre().scaled(0.8f));
    rows.push_back(layout::picture("InterfaceUI/ControlPic/coinBg.png", {-3, kCoinPlateY}).fromBottomCentre());
    return rows;
}
// A locked place of the list: the lock, its lower left corner at `at`, and the level it opens at.
std::vector<layout::Row> lockRows(const eng::Point& at, const std::string& level) {
    // Row 0 is the lock picture, and inside(0) ties the level text and its small picture to it, so
    // these two move with the lock. A new row put before the lock would shift that index.
    return {
        layout::picture("InterfaceUI/ControlPic/blockade.png", at, 1, layout::kNoTag, {0, 0}),
        layout::label(level.c_str(), "Arial", 18, {100, 95}).inside(0),
        layout::picture("InterfaceUI/ControlPic/lvpc.png", {68, 87}).inside(0),
    };
}

constexpr float kSellCellScale = 0.85f;
layout::Row mergedCount(const std::string& count, int z) { return layout::label(count.c_str(), "Arial", 26, {115, 22}, z); }
constexpr int kPlainCells = 6;  // the grid takes drags only beyond one page

// ---- Texts ----
const char* const kChooseToBuy = "请先选择要购买的特产";
const char* const kChooseToSell = "请先选择要出售的特产";
const char* const kNothingToSell = "没有任何特产可以出售 ";
const char* const kBuyFailed = "购买失败,请重新选择购买";
const char* const kSellFailed = "出售失败,请重新选择出售";
const char* const kPearlText = "      携带财神珠收益翻倍。";

// The number becomes part of the picture's file name: 8 gives "zk8.png". A discount value without
// a matching picture has no badge to show.
std::string discountBadge(int tenths) { return "InterfaceUI/ActivityPic/NoticesPic/zk" + std::to_string(tenths) + ".png"; }

// Null counts as not selected, so callers can pass the result of a failed cast without a test of
// their own.
bool isSelected(const eng::Dictionary* item) { return item && item->stringForKey("select") == "1"; }

std::string confirmText(int count, int total) {
    return "出售" + std::to_string(count) + "件商品您将获得" + numConver(total) + "铜钱,确定要出售吗?";
}
}  // namespace

// A scene comes back even when the layer could not be created; it is then empty.
eng::Scene* SpecialtyTransaction::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SpecialtyTransaction* layer = create()) scene->addChild(layer);
    return scene;
}

SpecialtyTransaction* SpecialtyTransaction::create() { return eng::makeAutoreleased<SpecialtyTransaction>(); }

// Counterpart of registerSelf(): the registry slot is given up together with the object, so that
// it does not go on naming a destroyed layer.
SpecialtyTransaction::~SpecialtyTransaction() {
    ScreenRegistry::leave(listener()->registry.specialtyTransaction, this);
}

bool SpecialtyTransaction::init() {
    if (!eng::Layer::init()) return false;
    tradeparts::addNoticeBar(this);
    registerSelf();
    // The reply handler works on the arrays and scroll views made further down, so this relies on
    // the reply being handled after init() has finished.
    tradeparts::send(kListTag, false);
    // These three arrays stay the same objects for the life of the screen: replies and rebuilds
    // empty and refill them instead of assigning new ones.
    buySpecials_ = eng::Array::create();
    sellSpecials_ = eng::Array::create();
    merged_ = eng::Array::create();
    global_createBg_title(this, kBackground, kTitle);
    // Has to come before the merge box and the count label are used below, because it creates
    // both.
    addLayout();
    const std::string stored = eng::UserDefault::instance().getStringForKey(kMergeKey);
    // Merging is on only for a stored value that reads as 1. A missing key gives an empty string
    // and so mode 0, as does any other number. The grid is not built here; the list reply builds
    // it with this mode.
    mergeMode_ = !stored.empty() && eng::readInt(eng::String::create(stored)) == 1 ? 1 : 0;
    if (mergeMode_) mergeBox_->selected();
    settingMySpecialtyQtyLabel();
    addTutorial();
    return true;
}

// Also runs on the first entry, where it sets the slot to the bar just made by addLayout(). The
// bar is held weakly, so if it is gone the slot is left as it was.
void SpecialtyTransaction::onEnter() {
    eng::Layer::onEnter();
    // Back from the bag, which cleared the wallet-bar slot: this screen's bar is shown again.
    if (CoinAnGoldLayer* wallet = wallet_.get()) listener()->registry.coinAnGoldLayer = wallet;
}

// Called before each of the screen's three requests, not just once from init(), so the slot names
// this screen again whenever a purchase or sale goes out.
void SpecialtyTransaction::registerSelf() { listener()->registry.specialtyTransaction = this; }

void SpecialtyTransaction::addLayout() {
    const eng::Size window = eng::Director::instance().winSize();
    layout::place(this, kFrames);
    for (const float y : {kUpperArrowY, kLowerArrowY}) {
        eng::Sprite* left = eng::Sprite::create(kLeftArrow);
        left->setPosition(kArrowInset, window.height / 2 + y);
        addChild(left);
        eng::Sprite* right = eng::Sprite::create(kRightArrow);
        right->setPosition(window.width - kArrowInset, window.height / 2 + y);
        addChild(right);
    }
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(kWalletStyle)) {
        addChild(wallet, kWalletZ);
        wallet_ = wallet;
    }
    // Buttons and the count label come from one table and are placed in one call, so the label is
    // fetched by its row number just like the menu items.
    const layout::Placed placed = layout::place(this, kButtons, layout::MenuPlacement(0, 0));
    placed.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &SpecialtyTransaction::closeLayer));
    placed.get<eng::MenuItem>(kBagRow)->setCallback(eng::bindWeak(this, &SpecialtyTransaction::toSpecialtyPack));
    buyButton_ = placed.get<eng::MenuItem>(kBuyRow);
    buyButton_->setCallback(eng::bindWeak(this, &SpecialtyTransaction::specialtyBuy));
    sellButton_ = placed.get<eng::MenuItem>(kSellRow);
    sellButton_->setCallback(eng::bindWeak(this, &SpecialtyTransaction::specialtySell));
    countLabel_ = placed.get<eng::LabelTTF>(kCountRow);

    mergeBox_ = layout::place(this, kMergeBox, layout::MenuPlacement(0, kMergeMenuPriority)).get<eng::MenuItemImage>(0);
    mergeBox_->setCallback(eng::bindWeak(this, &SpecialtyTransaction::selectSpecialtiesShow));

    MyScrollView* buyList = MyScrollView::create(kBuyListSize, nullptr);
    buyList->setDirection(kMyScrollViewDirectionHorizontal);
    buyList->setPosition(layout::designPoint(kBuyListAt));
    buyList->setDelegate(this);
    addChild(buyList, 1, kBuyListTag);

    MyScrollView* sellGrid = MyScrollView::create(kSellGridSize, nullptr);
    sellGrid->setDirection(kMyScrollViewDirectionHorizontal);
    sellGrid->setBounceable(false);
    sellGrid->setPosition(layout::designPoint(kSellGridAt));
    sellGrid->setDelegate(this);
    // Dragging stays off until createSellSpecialsScrollView() has counted the cells and turns it
    // on when they need more than one page.
    sellGrid->setTouchEnabled(false);
    addChild(sellGrid, 1, kSellGridTag);
}

// The overlay is optional: with no tutorial step active, or no overlay supplied, tutorial_ stays
// null and a purchase skips its tutorial part.
void SpecialtyTransaction::addTutorial() {
    if (newbieLayoutId_int <= 0) return;
    ScreenLinks& links = listener()->links;
    tutorial_ = links.tutorialOverlay ? links.tutorialOverlay(newbieLayoutId_int) : nullptr;
    if (!tutorial_) return;
    addChild(tutorial_, tradeparts::kTutorialZ);
    links.tutorialNextLayout(tutorial_);
}

// The scroll views are not kept in members but looked up by tag on every call, so the result is
// null until addLayout() has added them.
MyScrollView* SpecialtyTransaction::buyList() const { return dynamic_cast<MyScrollView*>(getChildByTag(kBuyListTag)); }
MyScrollView* SpecialtyTransaction::sellGrid() const { return dynamic_cast<MyScrollView*>(getChildByTag(kSellGridTag)); }

// Walks from the list to its container, then to the menu inside it, then to the item tagged with
// the offer id. Null at any step gives null, as happens for a locked offer, which has no menu
// item.
eng::MenuItem* SpecialtyTransaction::offerCell(int offerId) const {
    MyScrollView* list = buyList();
    eng::Node* container = list ? list->getContainer() : nullptr;
    eng::Node* menu = container ? container->getChildByTag(kBuyContainerTag) : nullptr;
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(offerId)) : nullptr;
}

// Finds the cell through the box's tag. In the merged grid a kind has one box carrying one usId,
// so the kind's other items give null here although they are carried; callers must test the
// result.
eng::MenuItem* SpecialtyTransaction::sellCell(int usId) const {
    MyScrollView* grid = sellGrid();
    eng::Node* container = grid ? grid->getContainer() : nullptr;
    auto* cell = container ? dynamic_cast<PropsBox*>(container->getChildByTag(usId)) : nullptr;
    return cell ? cell->menuItem : nullptr;
}

// ---- Buy list ----

void SpecialtyTransaction::createBuySpecialsScrollView() {
    // Throws the old container away and builds a new one, so pointers to earlier cells must not be
    // kept. The container is 140 wide per entry: five offers make 700, more than the 550 in view,
    // while three make 420.
    MyScrollView* list = buyList();
    if (!list) return;
    const std::size_t n = buySpecials_->count();
    eng::Layer* container = eng::Layer::create();
    container->setContentSize({kOfferStep * static_cast<float>(n), kBuyListSize.height});
    // The container and the menu inside it carry the same tag. offerCell() reaches the menu as the
    // container's child, so the menu's tag is the one that lookup depends on.
    container->setTag(kBuyContainerTag);
    MyMenu3* menu = MyMenu3::create();
    menu->setPosition(eng::Point(0, 0));
    container->addChild(menu, 0, kBuyContainerTag);
    list->setContainer(container);
    list->updateInset();
    // The index counts every entry, also those that show nothing, so an entry without a cell
    // leaves a gap and the ones after it keep their places.
    for (std::size_t i = 0; i < n; ++i) {
        auto* offer = buySpecials_->at<eng::Dictionary>(i);
        if (!offer) continue;
        switch (TradeRules::offerShow(offer->intForKey("status"))) {
            case TradeRules::OfferShow::Cell: addOfferCell(container, menu, static_cast<int>(i), offer); break;
            case TradeRules::OfferShow::Lock: addLock(container, static_cast<int>(i), offer); break;
            default: break;  // an empty place
        }
    }
}

void SpecialtyTransaction::addOfferCell(eng::Node*, eng::Menu* menu, int index, eng::Dictionary* offer) {
    // A rebuilt cell starts in its normal look, so the stored selection is reset to agree with it.
    offer->setString("0", "select");
    const int offerId = offer->intForKey("id");
    const int specialty = TradeRules::specialtyOfOffer(offerId);
    if (index == 0) newbieSellTC_Id_int = offerId;
    // Without a template there is neither price nor cell, but the offer stays in buySpecials_ and
    // its place in the list stays blank.
    if (!TradeRules::findTemplate(productGlobal_array.get(), specialty)) {
        eng::log("特产市场：特产 %d 不在特产表中", specialty);
        return;
    }
    int price = TradeRules::templatePrice(productGlobal_array.get(), specialty);
    // The presence of the key decides, not its value; the number is used for price and badge only
    // when the key is there.
    const bool discounted = offer->objectForKey("discount") != nullptr;
    const int tenths = offer->intForKey("discount");
    if (discounted) price = TradeRules::discounted(price, tenths);

    eng::MenuItemImage* cell = eng::MenuItemImage::create(kOfferNormal, kOfferSelected);
    cell->setAnchorPoint(eng::Point(0, 0));
    // The third offer, index 2, lands at x = 140 * 2 + 9 = 289.
    cell->setPosition(kOfferStep * static_cast<float>(index) + kOfferLeft, kOfferBottom);
    // The tag links the cell to its data: selectsSpecialtyBuy() compares it with the offers' ids,
    // and offerCell() searches by it.
    cell->setTag(offerId);
    cell->setCallback(eng::bindWeak(this, &SpecialtyTransaction::selectsSpecialtyBuy));
    menu->addChild(cell);
    const eng::Size size = cell->getContentSize();
    layout::placeOn(cell, offerCellRows(discounted ? discountBadge(tenths) : "", PropsBoxRules::specialtyPicture(specialty),
                                        PropsBoxRules::specialtyNamePicture(specialty)));
    eng::LabelTTF* label = eng::LabelTTF::create(numConver(price), "Arial", kPriceFont);
    label->setColor(kPriceColour);
    label->setPosition(gffy(size.width / 2 + kPriceShift, kCoinPlateY, kPriceFont));
    cell->addChild(label);
}

// The lock goes straight into the container, not into the menu, so it takes no taps. Its corner is
// at the start of the place, without the left margin offers have: index 3 gives x = 420.
void SpecialtyTransaction::addLock(eng::Node* container, int index, const eng::Dictionary* offer) {
    layout::place(container, lockRows({kOfferStep * static_cast<float>(index), kOfferBottom},
                                      std::to_string(offer->intForKey("level"))));
}

// ---- Sell grid ----

void SpecialtyTransaction::prepareCarried(eng::Dictionary* item) const {
    // An item whose kind has no template gets no "price" here. The missing key then serves as a
    // mark: the grid makes no cell for such an item, and selecting a merged kind passes over it.
    const int id = item->intForKey("id");
    if (TradeRules::findTemplate(productGlobal_array.get(), id))
        item->setString(std::to_string(TradeRules::templatePrice(productGlobal_array.get(), id)), "price");
    item->setString("0", "select");
}

void SpecialtyTransaction::createSellSpecialsScrollView(int merged) {
    MyScrollView* grid = sellGrid();
    if (!grid) return;
    // Emptied in both modes, so the plain grid leaves no merged entries from an earlier build.
    merged_->removeAllObjects();

    // Items without a template have no price to show: they stay carried, without a cell.
    std::vector<TradeRules::SellItem> items;
    // Runs parallel to items: entry n of one belongs to entry n of the other. The merged branch
    // uses a kind's first index to reach its dictionary, so both must be added to together.
    std::vector<eng::Dictionary*> sources;
    for (const auto& entry : *sellSpecials_) {
        auto* item = dynamic_cast<eng::Dictionary*>(entry.get());
        if (!item) continue;
        // Each rebuild drops the selection, also for items that get no cell. Flipping the merge
        // switch therefore deselects everything on the sell side.
        item->setString("0", "select");
        if (!item->objectForKey("price")) {
            eng::log("特产市场：携带的特产 %d 不在特产表中", item->intForKey("id"));
            continue;
        }
        // The price paid starts from the template price and is lowered only if the item carries
        // its own purchase discount; what the city pays now is the separate "sellingPrice".
        int bought = item->intForKey("price");
        if (item->objectForKey("boughtDiscount")) bought = TradeRules::discounted(bought, item->intForKey("boughtDiscount"));
        items.push_back({item->intForKey("usId"), item->intForKey("id"), bought, item->intForKey("sellingPrice")});
        sources.push_back(item);
    }

    eng::Layer* container = eng::Layer::create();
    container->setTag(kSellContainerTag);
    int cells = 0;
    // Shared by both modes. The count goes up before the position is asked for, so cells are
    // numbered from 1, and a box that could not be created uses up no place.
    auto place = [&](PropsBox* box, int usId) {
        if (!box) return;
        ++cells;
        box->setScale(kSellCellScale);
        // The usId is set twice for two readers: on the box for sellCell(), and on the menu item
        // because that is the sender selectsSpecialtySell() receives.
        box->setTag(usId);
        if (box->menuItem) {
            box->menuItem->setTag(usId);
            box->menuItem->setCallback(eng::bindWeak(this, &SpecialtyTransaction::selectsSpecialtySell));
        }
        box->setPosition(TradeRules::sellCellPoint(cells));
        container->addChild(box);
    };
    if (merged) {
        for (const TradeRules::MergedCell& kind : TradeRules::merge(items)) {
            // This is the carried item's own dictionary, not a copy, so the kind's total and count
            // are written into the entry that sellSpecials_ also holds.
            eng::Dictionary* first = sources[kind.first];
            first->setDouble(kind.totalBuy, "totalPrice");
            first->setDouble(kind.num, "num");
            merged_->addObject(first);
            PropsBox* box = PropsBox::createSellSpecialty(kind.id, kind.totalBuy, kind.totalSell, false, 1);
            if (box) {
                layout::placeOn(box, {mergedCount(std::to_string(kind.num), kMergedCountZ)});
            }
            place(box, kind.usId);
        }
    } else {
        for (const TradeRules::SellItem& item : items)
            place(PropsBox::createSellSpecialty(item.id, item.buyPrice, item.sellPrice, false, 0), item.usId);
    }
    const int pages = TradeRules::pages(cells, TradeRules::kSellPerPage);
    // The width is made of whole pages, so a part-filled last page can still be scrolled fully
    // into view.
    container->setContentSize({TradeRules::kSellPageWidth * static_cast<float>(pages), kSellGridHeight});
    grid->setContainer(container);
    grid->updateInset();
    // Six cells leave dragging off; the seventh turns it on.
    grid->setTouchEnabled(cells > kPlainCells);
    // The remembered page and the real offset go back to the start together, since
    // scrollViewMoveOver() measures the next drag from the remembered one.
    sellPageOffset_ = 0;
    grid->setContentOffset(eng::Point(0, 0));
}

void SpecialtyTransaction::settingMySpecialtyQtyLabel() {
    if (countLabel_) countLabel_->setString(tradeparts::carriedCountText());
}

// ---- Selecting ----

void SpecialtyTransaction::clearSellSelection() {
    // Resets the data for each item, but the look only where a cell exists: in the merged grid
    // most items of a larger kind have none of their own.
    for (const auto& entry : *sellSpecials_) {
        auto* item = dynamic_cast<eng::Dictionary*>(entry.get());
        if (!item || !item->objectForKey("select")) continue;
        item->setString("0", "select");
        if (eng::MenuItem* cell = sellCell(item->intForKey("usId"))) cell->unselected();
    }
}

void SpecialtyTransaction::clearBuySelection() {
    for (const auto& entry : *buySpecials_) {
        auto* offer = dynamic_cast<eng::Dictionary*>(entry.get());
        // Status 0 marks the offers that can be chosen; the selecting and buying methods apply the
        // same test.
        if (!offer || offer->intForKey("status") != 0) continue;
        offer->setString("0", "select");
        if (eng::MenuItem* cell = offerCell(offer->intForKey("id"))) cell->unselected();
    }
}

void SpecialtyTransaction::selectsSpecialtyBuy(eng::Object* sender) {
    auto* cell = dynamic_cast<eng::MenuItem*>(sender);
    if (!cell) return;
    // selectSide_ is 0 before the first tap, 1 for buying and 2 for selling. The other side is
    // cleared only on a change of side, so several offers can be selected one after another.
    if (selectSide_ != 1) clearSellSelection();
    selectSide_ = 1;
    for (const auto& entry : *buySpecials_) {
        auto* offer = dynamic_cast<eng::Dictionary*>(entry.get());
        if (!offer || offer->intForKey("status") != 0 || offer->intForKey("id") != cell->getTag()) continue;
        const bool wasSelected = isSelected(offer);
        offer->setString(wasSelected ? "0" : "1", "select");
        if (wasSelected) cell->unselected();
        else cell->selected();
        return;
    }
}

void SpecialtyTransaction::selectsSpecialtySell(eng::Object* sender) {
    auto* cell = dynamic_cast<eng::MenuItem*>(sender);
    if (!cell) return;
    // Covers both 0 and 1, so the first tap of all also clears the buy side, which does no harm.
    if (selectSide_ < 2) clearBuySelection();
    selectSide_ = 2;
    eng::Dictionary* tapped = nullptr;
    for (const auto& entry : *sellSpecials_) {
        auto* item = dynamic_cast<eng::Dictionary*>(entry.get());
        if (item && item->intForKey("usId") == cell->getTag()) {
            tapped = item;
            break;
        }
    }
    if (!tapped) return;
    const bool wasSelected = isSelected(tapped);
    const char* now = wasSelected ? "0" : "1";
    // The tapped cell changes its look here for both modes; what follows only decides how many
    // items the change is stored in.
    if (wasSelected) cell->unselected();
    else cell->selected();
    if (!mergeMode_) {
        tapped->setString(now, "select");
        return;
    }
    // One cell is the whole kind.
    const int kind = tapped->intForKey("id");
    // Every priced item of the kind gets the new state, so with three of a kind carried, one tap
    // selects three and the sale counts three. Items without a price have no share in the cell and
    // stay out of the sale.
    for (const auto& entry : *sellSpecials_) {
        auto* item = dynamic_cast<eng::Dictionary*>(entry.get());
        if (item && item->intForKey("id") == kind && item->objectForKey("price")) item->setString(now, "select");
    }
}

// ---- Buying ----

void SpecialtyTransaction::specialtyBuy(eng::Object*) {
    // Each id is followed by a comma, also the last: offers 3 and 7 give "3,7,". The list itself
    // is left alone until the reply.
    std::string ids;
    bool anyOnOffer = false;
    for (const auto& entry : *buySpecials_) {
        auto* offer = dynamic_cast<eng::Dictionary*>(entry.get());
        if (!offer || offer->intForKey("status") != 0) continue;
        anyOnOffer = true;
        if (isSelected(offer)) ids += std::to_string(offer->intForKey("id")) + ",";
    }
    if (!ids.empty()) {
        RequestParam params;
        params.addParam("specials", ids);
        registerSelf();
        tradeparts::send(kBuyTag, true, params.toString("&"));
        return;
    }
    // With nothing selected, the hint appears only if some offer could have been chosen; a list
    // that is empty or fully locked gives no response.
    if (anyOnOffer) listener()->addPopBox(kChooseToBuy);
}

// ---- Selling ----

eng::Array* SpecialtyTransaction::selectedCarried() const {
    // A new array on every call, holding the same dictionaries as sellSpecials_ in the same order.
    eng::Array* chosen = eng::Array::create();
    for (const auto& entry : *sellSpecials_) {
        auto* item = dynamic_cast<eng::Dictionary*>(entry.get());
        if (isSelected(item)) chosen->addObject(item);
    }
    return chosen;
}

void SpecialtyTransaction::specialtySell(eng::Object*) {
    const eng::Array* chosen = selectedCarried();
    sellCount_ = static_cast<int>(chosen->count());
    int total = 0;
    // Each price is cut to a whole number before adding, so 10.9 and 10.9 make 20, not 21.
    for (const auto& entry : *chosen) total += static_cast<int>(static_cast<const eng::Dictionary*>(entry.get())->doubleForKey("sellingPrice"));
    // An empty selection adds up to 0 and ends here; the text then depends on whether anything is
    // carried at all.
    if (total <= 0) {
        listener()->addPopBox(sellSpecials_->empty() ? kNothingToSell : kChooseToSell);
        return;
    }
    // Nothing is sent yet. The warning box calls sureSpecialtySell() on confirmation, through a
    // weak binding that does not keep this screen alive.
    listener()->addWarnBox(confirmText(sellCount_, total), eng::bindWeak(this, &SpecialtyTransaction::sureSpecialtySell));
}

void SpecialtyTransaction::sureSpecialtySell(eng::Object* sender) {
    // Holds the layer until the method ends, as it goes on using its members after the box has
    // been closed.
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    std::string usIds;
    // The selection is read again instead of being carried over from specialtySell(). Here commas
    // go only between ids, so 3 and 7 give "3,7", unlike the purchase list.
    for (const auto& entry : *selectedCarried()) {
        if (!usIds.empty()) usIds += ",";
        usIds += std::to_string(static_cast<const eng::Dictionary*>(entry.get())->intForKey("usId"));
    }
    if (usIds.empty()) return;
    RequestParam params;
    params.addParam("specials", usIds);
    registerSelf();
    tradeparts::send(kSellTag, true, params.toString("&"));
}

// ---- Merge switch and pages ----

void SpecialtyTransaction::selectSpecialtiesShow(eng::Object*) {
    mergeMode_ = mergeMode_ ? 0 : 1;
    if (mergeMode_) mergeBox_->selected();
    else mergeBox_->unselected();
    // The grid is rebuilt from the items already held, with no request to the server. The choice
    // is then stored as "0" or "1", the form init() reads back.
    createSellSpecialsScrollView(mergeMode_);
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey(kMergeKey, std::to_string(mergeMode_));
    store.flush();
}

void SpecialtyTransaction::scrollViewMoveOver(MyScrollView* view) {
    if (view != sellGrid()) return;  // the buy list scrolls freely
    const int x = static_cast<int>(view->getContentOffset().x);
    // Takes the page offset from before the drag, the offset where the drag ended and the page
    // width, and yields the offset to settle on. The result is remembered as the start for the
    // next drag, then the view glides there with its y unchanged.
    sellPageOffset_ = TradeRules::pageAfterDrag(sellPageOffset_, x, static_cast<int>(TradeRules::kSellPageWidth));
    view->setContentOffsetInDuration({static_cast<float>(sellPageOffset_), view->getContentOffset().y},
                                     MyScrollView::kAnimatedMoveSeconds);
}

// ---- Ways out ----

void SpecialtyTransaction::toSpecialtyPack(eng::Object*) {
    listener()->removeMyUnusedTextures();
    // The market stays on the scene stack beneath the bag with its lists intact, and onEnter()
    // runs when it comes back.
    eng::Director::instance().pushScene(SpecialtyPack::scene());
}

void SpecialtyTransaction::closeLayer(eng::Object* sender) {
    // Disabling the button keeps a second tap from leaving twice. The method is also the closing
    // callback of the tutorial's reward popup, so the sender need not be a menu item.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    tradeparts::backToBoard();
}

// ---- Replies ----

void SpecialtyTransaction::specialtyInfoCallBack(eng::Dictionary* reply) {
    if (!reply || !tradeparts::succeeded(reply)) return;
    // The two lists are handled separately: a reply that lacks one leaves that side as it was.
    if (const auto* offers = reply->get<eng::Array>("citySpecials")) {
        buySpecials_->removeAllObjects();
        for (const auto& entry : *offers) {
            const auto* offer = dynamic_cast<const eng::Dictionary*>(entry.get());
            if (!offer) continue;
            const std::optional<int> id = wholeNumber(offer->objectForKey("id"));
            const std::optional<int> status = wholeNumber(offer->objectForKey("status"));
            if (!id || !status) {
                eng::log("特产市场：报价的 id 或 status 不是整数，跳过");
                continue;
            }
            // Offers with status 1 are dropped before they get an index, so later ones move up:
            // statuses 0, 1, 0 give two cells, at x = 9 and 149.
            if (*status == 1) continue;
            // The reply's entries are read-only here; the screen needs dictionaries it can write
            // "select" into.
            buySpecials_->addObject(copyOtherDic(offer));
        }
        createBuySpecialsScrollView();
    }
    const auto* carried = reply->get<eng::Array>("sellingSpecials");
    if (!carried) return;
    sellSpecials_->removeAllObjects();
    addCarried(carried, "city!listCityTradeInfo", "sellingSpecials");
    createSellSpecialsScrollView(mergeMode_);
}

void SpecialtyTransaction::addCarried(const eng::Array* entries, const char* tag, const char* key, bool wholeDiscount) {
    for (const auto& entry : *entries) {
        const auto* item = dynamic_cast<const eng::Dictionary*>(entry.get());
        if (!item) continue;
        eng::Dictionary* copy = copyOtherDic(item);
        if (!copy) {
            eng::log("%s: an empty entry of \"%s\" is left out", tag, key);
            continue;
        }
        // Must come before the grid is rebuilt, because that step skips items that have no
        // "price".
        prepareCarried(copy);
        if (wholeDiscount && copy->objectForKey("boughtDiscount"))
            copy->setDouble(copy->intForKey("boughtDiscount"), "boughtDiscount");
        sellSpecials_->addObject(copy);
    }
}

void SpecialtyTransaction::buySpecialtyCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    // A refused purchase leaves offers and selection untouched, so the player can try again at
    // once.
    if (!tradeparts::succeeded(reply)) {
        listener()->addPopBox(kBuyFailed);
        return;
    }
    // Only a negative amount, the cost, is booked: -500 is passed on as it is and lowers the
    // copper. Zero or a positive value is ignored.
    if (reply->intForKey("addedCopper") < 0) listener()->gainCopper(reply->intForKey("addedCopper"));
    eng::Array* bought = eng::Array::create();
    // Runs backwards so that removing an entry does not shift those still to be visited. Inserting
    // at the front restores the list order: with the first and third offers selected, the third
    // goes in first and the first is then put before it.
    for (std::size_t i = buySpecials_->count(); i-- > 0;) {
        auto* offer = buySpecials_->at<eng::Dictionary>(i);
        if (!offer || offer->intForKey("status") != 0 || !isSelected(offer)) continue;
        bought->insertObject(eng::Integer::create(TradeRules::specialtyOfOffer(offer->intForKey("id"))), 0);
        buySpecials_->removeObjectAtIndex(i);
    }
    eng::Dictionary* gains = eng::Dictionary::create();
    gains->setObject(bought, "specials");
    eng::MenuItem::Callback onClose;
    // During the tutorial the overlay is hidden, the step moves on by one, and closing the reward
    // popup also closes the market. Otherwise onClose stays empty and the player remains here.
    if (newbieLayoutId_int >= 1 && tutorial_) {
        listener()->links.tutorialHide(tutorial_);
        newbieLayoutId_int += 1;
        onClose = eng::bindWeak(this, &SpecialtyTransaction::closeLayer);
    }
    tradeparts::addRewardPopup(this, gains, "", std::move(onClose));
    createBuySpecialsScrollView();
    settingMySpecialtyQtyLabel();
    const auto* boughtItems = reply->get<eng::Array>("boughtSpecials");
    if (!boughtItems) return;
    // The purchased items are added to those already carried, without clearing the list first. A
    // reply without them ends above, leaving the sell grid and its selection as they are.
    addCarried(boughtItems, "special!buy", "boughtSpecials", true);
    createSellSpecialsScrollView(mergeMode_);
}

void SpecialtyTransaction::sellSpecialtyCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    // A refused sale keeps every item: the server still holds them.
    if (!tradeparts::succeeded(reply)) {
        eng::log("特产市场：出售被拒绝 (res %d)", reply->intForKey("res"));
        listener()->addPopBox(kSellFailed);
        return;
    }
    tradeparts::addRewardPopup(this, reply, reply->objectForKey("cszCopper") ? kPearlText : "");
    UserInfo* player = UserInfo::shareSingleton();
    // Must run before the list is refilled below, since fresh items arrive unselected and the sold
    // ones could no longer be told apart. It goes backwards because entries are removed on the
    // way.
    for (std::size_t i = sellSpecials_->count(); i-- > 0;) {
        auto* item = sellSpecials_->at<eng::Dictionary>(i);
        if (!isSelected(item)) continue;
        // The player's own list is matched by kind, one entry per item sold: selling two items of
        // kind 12 asks for two removals.
        TradeRules::removeFirstCarried(player->specials.get(), item->intForKey("id"));
        sellSpecials_->removeObjectAtIndex(i);
    }
    // When the reply brings a new list it replaces what the loop left; otherwise the result of the
    // loop stands.
    if (const auto* carried = reply->get<eng::Array>("sellingSpecials")) {
        sellSpecials_->removeAllObjects();
        addCarried(carried, "special!sell", "sellingSpecials");
    }
    // Comes after the player's list has been reduced, so the label is set from the state after the
    // sale.
    settingMySpecialtyQtyLabel();
    createSellSpecialsScrollView(mergeMode_);
}
