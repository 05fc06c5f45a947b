/*
 * Shows a scrolling mini-map of the cities above a scrolling list of specialties, with a tick box
 * that narrows the list to those the player carries. init builds the fixed parts, onEnter asks for
 * the limited-time city, and that reply redraws the map and builds the list. A tap on an item asks
 * for its cities, and showSpecialtySalePoints draws them in place of what the map showed. The
 * chosen id, the limited-time city and its discounts are shared by these steps, and each redraw
 * throws away the map's children.
 */
#include "City/BusinessSense.h"

#include <algorithm>
#include <vector>

#include "City/TradeRules.h"
#include "City/TradeScreenParts.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBoxRules.h"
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
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/BusinessSensePic/business1.png";
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/BusinessSensePic/business2.png", {30, 345}, 0, layout::kNoTag, {1, 0}).fromBottomRight(),
    layout::picture("InterfaceUI/BusinessSensePic/business8.png", {0, 65}, 0, layout::kNoTag, {0.5f, 0}).fromBottomCentre(),
    layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {21, 172}),
    layout::picture("InterfaceUI/ControlPic/RightArrow.png", {21, 172}).fromBottomRight(),
    layout::picture("InterfaceUI/BusinessSensePic/business12.png", {100, 45}).fromBottomRight(),
};
const std::vector<layout::Row> kClose = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {45, 47}).fromTopRight().scaled(0.9f),
};
// The own-only tick box, in a menu of its own.
const std::vector<layout::Row> kOwnOnlyBox = {
    layout::button("InterfaceUI/ControlPic/xuanKuang0.png", "InterfaceUI/ControlPic/xuanKuang1.png", {200, 45})
        .fromBottomRight(),
};

// The mini-map and its frame.
const char* const kMapPicture = "InterfaceUI/BusinessSensePic/business11.jpg";
constexpr float kMapScale = 0.8f;
// The view takes the window less the two margins: a window of 640 by 960 gives 580 by 510.
// addFrame uses the same margins, so the frame follows the view.
constexpr float kMapLeft = 30, kMapBottom = 338, kMapSideMargin = 60, kMapTopMargin = 450;
constexpr float kPlayerOffsetDivisor = 1.4f;
const char* const kPlayerMarker = "InterfaceUI/BusinessSensePic/business13.png";
const char* const kFrameSide = "InterfaceUI/BusinessSensePic/tckB.png";
const char* const kFrameTop = "InterfaceUI/BusinessSensePic/tckS.png";
const char* const kFrameBottom = "InterfaceUI/BusinessSensePic/tckX.png";
// The frame pieces are stretched by the view's size over these figures; a view 590 wide and 506
// high leaves them unscaled.
constexpr float kFrameSideHeight = 506, kFrameWidth = 590;

// Markers.
const char* const kLimitGlow = "InterfaceUI/BusinessSensePic/business7.png";
// The limited-time flag beside a city.
layout::Row limitFlag(const eng::Point& at, int z = 0) {
    return layout::picture("InterfaceUI/BusinessSensePic/business14.png", at, z);
}
const char* const kSourceMarker = "InterfaceUI/BusinessSensePic/business5.png";
const char* const kSellingMarker = "InterfaceUI/BusinessSensePic/business6.png";
const char* const kLimitSellingMarker = "InterfaceUI/BusinessSensePic/business70.png";
constexpr float kNameScale = 0.8f, kLimitNameAbove = 23, kNameAbove = 25;
constexpr float kCountdownFont = 20, kPriceFont = 18;
const eng::Size kPriceBox{60, 20};
const eng::Color3B kBlack{0, 0, 0};

// The specialty list.
const eng::Size kListSize{570, 240};
constexpr float kListX = 35, kListY = 65;  // x in design points
const char* const kItemNormal = "InterfaceUI/BusinessSensePic/business9.png";
const char* const kItemSelected = "InterfaceUI/BusinessSensePic/business10.png";
constexpr float kBadgeScale = 0.8f, kCountFont = 20;
const eng::Point kBadgeAt{82, 85}, kCountAt{82, 20};
// On a list item: the goods, its name and, when the list shows counts, the count placed by its text.
std::vector<layout::Row> itemRows(const std::string& goods, const std::string& name, const std::string& count) {
    std::vector<layout::Row> rows = {
        layout::picture(goods.c_str(), {14, 10}, 1, layout::kNoTag, {0, 0}).scaled(0.8f),
        layout::picture(name.c_str(), {52, 100}, 2).scaled(0.7f),
    };
    // An empty count adds no label, which is how entries without a "num" are shown.
    if (!count.empty())
        rows.push_back(layout::label(count.c_str(), "Arial", kCountFont, ZCPP(kCountAt.x, kCountAt.y, kCountFont, count), 3));
    return rows;
}

// Where the view scrolls to for a producing city, and how far it may go.
constexpr float kSourceScrollX = 290, kSourceScrollY = 247;
// Bounds for the scroll at the end of showSpecialtySalePoints: x goes no lower than -1040 and y no
// higher than 0.
constexpr float kMinScrollX = -1040, kMaxScrollY = 0;

eng::Size window() { return eng::Director::instance().winSize(); }

eng::LabelTTF* blackLabel(const std::string& text, float size) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setColor(kBlack);
    return label;
}
}  // namespace

eng::Scene* BusinessSense::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, an empty one.
    if (BusinessSense* layer = create()) scene->addChild(layer);
    return scene;
}

BusinessSense* BusinessSense::create() { return eng::makeAutoreleased<BusinessSense>(); }

// The counterpart of onEnter, which puts this layer into the same registry slot.
BusinessSense::~BusinessSense() { ScreenRegistry::leave(listener()->registry.businessSense, this); }

bool BusinessSense::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    const std::string stored = eng::UserDefault::instance().getStringForKey(kOwnOnlyKey);
    // A missing value, or one that does not read as 1, means the full list, so ownOnly_ is 0 or 1
    // from here on.
    ownOnly_ = !stored.empty() && eng::readInt(eng::String::create(stored)) == 1 ? 1 : 0;
    ownSpecialties_ = eng::Array::create();
    cityTable_ = eng::Array::create();
    limitDiscounts_ = eng::Array::create();

    const eng::Size w = window();
    global_createBg_title(this, kBackground, kTitle);
    const layout::Placed close = layout::place(this, kClose, layout::MenuPlacement(1));
    close.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &BusinessSense::closeButtonAfter));
    layout::place(this, kPictures);
    ownOnlyBox_ = layout::place(this, kOwnOnlyBox, layout::MenuPlacement(1)).get<eng::MenuItemImage>(0);
    ownOnlyBox_->setCallback(eng::bindWeak(this, &BusinessSense::selectSpecialtiesShow));
    // selected() just changes the picture here; the state itself is ownOnly_, and the two must be
    // kept in step by hand.
    if (ownOnly_) ownOnlyBox_->selected();

    // Fills the table that cityEntry searches, so it has to run before a reply asks for a city's
    // place on the map.
    jiemi(DataTableFiles::kCityBuildings, cityTable_.get());

    // Folds the carried ids, one per piece, into one entry per kind with a count. Ids 3, 7, 3
    // become 3 with "num" 2 and 7 with "num" 1, in the order they first appear.
    if (const eng::Array* carried = UserInfo::shareSingleton()->specials.get()) {
        for (const auto& entry : *carried) {
            const int id = eng::readInt(entry.get());
            eng::Dictionary* kind = nullptr;
            for (const auto& own : *ownSpecialties_) {
                // The cast needs no check because this loop alone puts entries into the array, and
                // they are dictionaries.
                auto* d = static_cast<eng::Dictionary*>(own.get());
                if (d->intForKey("id") == id) kind = d;
            }
            if (kind) {
                kind->setDouble(kind->intForKey("num") + 1, "num");
                continue;
            }
            eng::Dictionary* fresh = eng::Dictionary::create();
            // The same keys as specialtiesShow reads, "id" and "num", so own entries and the full
            // list go through one drawing loop.
            fresh->setString(std::to_string(id), "id");
            fresh->setDouble(1, "num");
            ownSpecialties_->addObject(fresh);
        }
    }

    map_ = eng::Sprite::create(kMapPicture);
    map_->setAnchorPoint(eng::Point(0, 0));
    map_->setScale(kMapScale);
    map_->setTag(kMapTag);
    mapView_ = MyScrollView::create({w.width - kMapSideMargin, w.height - kMapTopMargin}, map_);
    mapView_->setDirection(kMyScrollViewDirectionBoth);
    mapView_->setBounceable(false);
    mapView_->setPosition(kMapLeft, kMapBottom);
    addChild(mapView_, 1, kMapTag);
    mapView_->setContentOffset({w.width - 1125, w.height - 350 - 896});
    placePlayer();
    const eng::Point player = BoardGeometry::roadPosTransformPoint(UserInfo::shareSingleton()->position);
    // Brings the player into view by taking half the road coordinates from a point in the window.
    // In a window of 640 by 960, a player at (1600, 1400) gives about (-343, -220).
    mapView_->setContentOffset({w.width / kPlayerOffsetDivisor - player.x / 2, w.height / 2 - player.y / 2});
    addFrame();
    return true;
}

void BusinessSense::addFrame() {
    const eng::Size w = window();
    // In a window of 640 by 960 this is 510 / 506, about 1.008, and the width below is 580 / 590,
    // about 0.983.
    const float high = (w.height - kMapTopMargin) / kFrameSideHeight;
    const float wide = (w.width - kMapSideMargin) / kFrameWidth;
    for (const float x : {27.0f, w.width - 30}) {
        eng::Sprite* side = eng::Sprite::create(kFrameSide);
        side->setAnchorPoint(eng::Point(0, 0));
        side->setPosition(x, 338);
        side->setScaleY(high);
        // Order 2 puts the frame over the map view, which sits at 1, so the frame covers the
        // view's edges.
        addChild(side, 2);
    }
    eng::Sprite* top = eng::Sprite::create(kFrameTop);
    top->setAnchorPoint(eng::Point(0, 0));
    top->setPosition(13, w.height - 130);
    top->setScaleX(wide);
    addChild(top, 2);
    eng::Sprite* bottom = eng::Sprite::create(kFrameBottom);
    bottom->setAnchorPoint(eng::Point(0, 0));
    bottom->setPosition(13, 320);
    bottom->setScaleX(wide);
    addChild(bottom, 2);
}

void BusinessSense::onEnter() {
    eng::Layer::onEnter();
    // Set before the request goes out, so that the layer is registered by the time a reply comes.
    listener()->registry.businessSense = this;
    // Asked at each entry, so coming back to the screen fetches the limited-time city again.
    tradeparts::send(kLimitTag, false);
}

void BusinessSense::placePlayer() {
    eng::Sprite* marker = eng::Sprite::create(kPlayerMarker);
    marker->setPosition(TradeRules::miniMapPlayerPoint(BoardGeometry::roadPosTransformPoint(UserInfo::shareSingleton()->position)));
    // As a child of the map the marker scrolls with it, but it also goes with the other children
    // at each clearing and has to be placed again.
    map_->addChild(marker);
}

const eng::Dictionary* BusinessSense::cityEntry(int cityId) const {
    // Searches from the end, so the later of two entries with one id wins. Testing before the
    // decrement keeps the unsigned index from wrapping on an empty table.
    for (std::size_t i = cityTable_->count(); i-- > 0;) {
        const auto* entry = cityTable_->at<eng::Dictionary>(i);
        const auto* ids = entry ? entry->get<eng::Array>("id") : nullptr;
        // The "id" field is a list, and just its first value is compared.
        if (ids && !ids->empty() && eng::readInt(ids->objectAtIndex(0)) == cityId) return entry;
    }
    return nullptr;
}

eng::Point BusinessSense::cityPoint(const eng::Dictionary* entry) const {
    // The entry is used without a check, so callers test the result of cityEntry first.
    return TradeRules::miniMapCityPoint(static_cast<float>(entry->intForKey("x")), static_cast<float>(entry->intForKey("y")));
}

void BusinessSense::addCityName(int cityId, const eng::Point& at, float above) {
    eng::Sprite* name = eng::Sprite::createWithSpriteFrameName("CityN" + std::to_string(cityId) + ".png");
    // A city without a name picture keeps its marker and goes unnamed.
    if (!name) return;
    name->setScale(kNameScale);
    name->setPosition(at.x, at.y + above);
    map_->addChild(name, 2);
}

void BusinessSense::addPriceMarker(const char* picture, const eng::Point& at, int price) {
    eng::Sprite* marker = eng::Sprite::create(picture);
    marker->setPosition(at);
    map_->addChild(marker, 1);
    const std::string text = std::to_string(price);
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", kPriceFont, kPriceBox, eng::TextHAlignment::Center,
                                                 eng::TextVAlignment::Bottom);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(ZCPP(0, -1.5f, kPriceFont, text));
    // The label hangs on the marker, so its position counts from the marker's corner and not from
    // the map's.
    marker->addChild(label);
}

void BusinessSense::addCountdown(const eng::Point& at) {
    const std::string text = TradeRules::countdownText(limitRemainTime_);
    // An empty text means there is nothing to count down, and no label is added.
    if (text.empty()) return;
    eng::LabelTTF* label = blackLabel(text, kCountdownFont);
    label->setPosition(ZCPP(at.x, at.y, kCountdownFont, text));
    map_->addChild(label, kCountdownZ);
}

// Gives the discount of the first entry for that specialty, or 0 for none; callers use the 0 to
// leave out the badge and the special price.
int BusinessSense::limitDiscountFor(int specialtyId) const {
    for (const auto& entry : *limitDiscounts_) {
        const auto* d = dynamic_cast<const eng::Dictionary*>(entry.get());
        if (d && d->intForKey("specialId") == specialtyId) return d->intForKey("discount");
    }
    return 0;
}

// Glides to the offset over kScrollSeconds, unlike the direct setContentOffset calls, which jump
// there.
void BusinessSense::scrollTo(const eng::Point& offset) { mapView_->setContentOffsetInDuration(offset, kScrollSeconds); }

// ---- Limited-time city ----

void BusinessSense::discountSpecialtyIdCallBack(eng::Dictionary* reply) {
    if (reply) {
        // A reply without this array leaves the earlier limited-time city and discounts as they
        // were.
        if (const auto* discounts = reply->get<eng::Array>("cityLimitSpecialArray")) {
            // The time is replaced just when the reply carries one; otherwise the earlier figure
            // stays.
            if (reply->objectForKey("remainTime")) limitRemainTime_ = reply->intForKey("remainTime");
            limitCityId_ = reply->intForKey("limitSpecialCity");
            limitDiscounts_->removeAllObjects();
            for (const auto& entry : *discounts) {
                // Entries of another type are dropped on the way in.
                if (dynamic_cast<const eng::Dictionary*>(entry.get())) limitDiscounts_->addObject(entry.get());
            }
            initializeMmap();
        }
    }
    // Runs on each path, even for a null reply, because the list is first built here.
    specialtiesShow(ownOnly_);
}

void BusinessSense::initializeMmap() {
    // Forgets the choice because its markers are about to go; the next tap on that same item then
    // asks the server again.
    selectedSpecialtyId_ = 0;
    map_->removeAllChildren();
    placePlayer();
    // City 0 means no limited-time offer: the map shows the player alone and stays where it is.
    if (limitCityId_ == 0) return;
    const eng::Dictionary* city = cityEntry(limitCityId_);
    if (!city) {
        eng::log("商业图：限时城市 %d 不在城市表中", limitCityId_);
        return;
    }
    const eng::Point at = cityPoint(city);
    eng::Sprite* glow = eng::Sprite::create(kLimitGlow);
    glow->setScaleX(2.0f);
    glow->setScaleY(1.2f);
    glow->setPosition(at);
    map_->addChild(glow);
    layout::place(map_, {limitFlag({at.x + 70, at.y}).scaled(1.5f)});
    addCityName(limitCityId_, at, kLimitNameAbove);
    // Jumps to the limited-time city. In a window of 640 by 960, a city at map point (900, 700)
    // gives the offset (-260, -220).
    mapView_->setContentOffset({window().width - at.x, window().height / 2 - at.y});
    addCountdown(at);
}

// ---- The list ----

MyScrollView* BusinessSense::list() const { return dynamic_cast<MyScrollView*>(getChildByTag(kListTag)); }

eng::MenuItem* BusinessSense::listItem(int specialtyId) const {
    // The way to an item is the view, its container, the menu tagged kListTag and then the
    // specialty id as tag. A missing step gives null, as before the first list is built.
    MyScrollView* view = list();
    eng::Node* menu = view ? view->getContainer()->getChildByTag(kListTag) : nullptr;
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(specialtyId)) : nullptr;
}

void BusinessSense::specialtiesShow(int own) {
    // The old view must go first: the new one takes the same tag, and list() looks it up by that
    // tag.
    if (MyScrollView* old = list()) old->removeFromParent();
    initializeMmap();
    // Both sources are lists of dictionaries with an "id"; a null source simply gives an empty
    // list.
    const eng::Array* source = own ? ownSpecialties_.get() : productGlobal_array.get();
    const int n = source ? static_cast<int>(source->count()) : 0;
    eng::Layer* container = eng::Layer::create();
    // The width is a whole number of pages, so a last page that is partly filled still takes its
    // full width.
    container->setContentSize({TradeRules::kListPageWidth * static_cast<float>(TradeRules::pages(n, TradeRules::kListPerPage)),
                               kListSize.height});
    MyMenu* menu = MyMenu::create();
    menu->setPosition(eng::Point(0, 0));
    container->addChild(menu, 0, kListTag);
    // Counts from 1 because listItemPoint is given the place in the list; the entry is at i - 1.
    // An entry that is not a dictionary is skipped and its place stays empty.
    for (int i = 1; i <= n; ++i) {
        const auto* entry = source->at<eng::Dictionary>(static_cast<std::size_t>(i - 1));
        if (!entry) continue;
        const int id = entry->intForKey("id");
        eng::MenuItemImage* item = eng::MenuItemImage::create(kItemNormal, kItemSelected);
        item->setAnchorPoint(eng::Point(0, 0));
        item->setPosition(TradeRules::listItemPoint(i));
        // The tag carries the specialty id to the tap handler and to listItem.
        item->setTag(id);
        item->setCallback(eng::bindWeak(this, &BusinessSense::selectSpecialtiesUpdateProcess));
        menu->addChild(item);
        // A "num" of 2 shows as "x2"; without the key no count is drawn.
        const std::string count = entry->objectForKey("num") ? "x" + std::to_string(entry->intForKey("num")) : "";
        layout::placeOn(item, itemRows(PropsBoxRules::specialtyPicture(id), PropsBoxRules::specialtyNamePicture(id), count));
        // The figure becomes part of the picture's name, so 8 loads "zk8.png"; 0 draws no badge.
        if (const int tenths = limitDiscountFor(id)) {
            eng::Sprite* badge = eng::Sprite::create("InterfaceUI/ActivityPic/NoticesPic/zk" + std::to_string(tenths) + ".png");
            badge->setScale(kBadgeScale);
            badge->setPosition(kBadgeAt);
            item->addChild(badge, 3);
        }
    }
    MyScrollView* view = MyScrollView::create(kListSize, container);
    view->setDirection(kMyScrollViewDirectionBoth);
    view->setBounceable(false);
    view->setPosition(layout::designPoint(kListX, 0).x, kListY);
    addChild(view, 1, kListTag);
}

void BusinessSense::selectSpecialtiesUpdateProcess(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const int id = item->getTag();
    if (id == selectedSpecialtyId_) {
        item->selected();  // the same item again: it stays chosen, nothing is asked
        return;
    }
    item->selected();
    // The previous item is found through the old id, so this has to come before the id is
    // replaced.
    if (eng::MenuItem* previous = listItem(selectedSpecialtyId_)) previous->unselected();
    selectedSpecialtyId_ = id;
    RequestParam params;
    params.addParam("specialId", std::to_string(id));
    // Registers the layer again before the request, as onEnter does. The map keeps its old markers
    // until the reply reaches showSpecialtySalePoints.
    listener()->registry.businessSense = this;
    tradeparts::send(kCitiesTag, true, params.toString("&"));
}

void BusinessSense::selectSpecialtiesShow(eng::Object*) {
    // The item does not keep a ticked state by itself here, so the flag is flipped first and the
    // picture set to match.
    ownOnly_ = ownOnly_ ? 0 : 1;
    if (ownOnly_) ownOnlyBox_->selected();
    else ownOnlyBox_->unselected();
    // Rebuilding the list also redraws the map through initializeMmap, so the sale points of the
    // last choice disappear.
    specialtiesShow(ownOnly_);
    eng::UserDefault& store = eng::UserDefault::instance();
    // Stored as "0" or "1", the form init reads when the screen is next opened.
    store.setStringForKey(kOwnOnlyKey, std::to_string(ownOnly_));
    store.flush();
    selectedSpecialtyId_ = 0;
}

// ---- Sale points ----

void BusinessSense::showSpecialtySalePoints(eng::Dictionary* reply) {
    if (!reply) return;
    const std::string message = reply->stringForKey("message");
    // A message takes the place of the data: it is shown in a box and the map stays as it was.
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    // Takes the limited-time city's glow, flag and countdown away too; the loop over the buyers
    // draws that city again if it buys this specialty.
    map_->removeAllChildren();
    placePlayer();
    const auto* sources = reply->get<eng::Array>("specialCities");
    // Without a source list the map shows just the player and glides to offset (0, 0).
    if (!sources) {
        scrollTo({0, 0});
        return;
    }
    eng::Point target{0, 0};
    bool first = true;
    for (const auto& item : *sources) {
        const auto* source = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!source) continue;
        const int cityId = source->intForKey("cityId");
        // The limited-time city is not drawn as a source, and the check further down keeps it from
        // being logged as unknown.
        const eng::Dictionary* city = cityId == limitCityId_ ? nullptr : cityEntry(cityId);
        if (city) {
            const eng::Point at = cityPoint(city);
            addPriceMarker(kSourceMarker, at, static_cast<int>(source->doubleForKey("price")));
            addCityName(cityId, at, kNameAbove);
            if (first) {
                const float x = static_cast<float>(city->intForKey("x")), y = static_cast<float>(city->intForKey("y"));
                // Works from the table's own coordinates, not the mini-map point. A city at x 600,
                // y 2000 gives 290 - 300 = -10 and 247 - (1792 - 1000) = -545.
                target = {kSourceScrollX - x / 2, kSourceScrollY - (1792 - y / 2)};
            }
        } else if (cityId != limitCityId_) {
            eng::log("商业图：城市 %d 不在城市表中", cityId);
        }
        first = false;
    }
    // The reply is matched with the item chosen last, since the discount is looked up by
    // selectedSpecialtyId_.
    const int tenths = limitDiscountFor(selectedSpecialtyId_);
    if (const auto* buyers = reply->get<eng::Array>("sellingCities")) {
        for (const auto& item : *buyers) {
            const auto* buyer = dynamic_cast<const eng::Dictionary*>(item.get());
            if (!buyer) continue;
            const int cityId = buyer->intForKey("cityId");
            const eng::Dictionary* city = cityEntry(cityId);
            if (!city) {
                eng::log("商业图：城市 %d 不在城市表中", cityId);
                continue;
            }
            const eng::Point at = cityPoint(city);
            const double price = buyer->doubleForKey("price");
            // Both conditions are needed: without a discount on this specialty the limited-time
            // city is drawn below like an ordinary buyer.
            if (cityId == limitCityId_ && tenths > 0) {
                // The limited-time city shows its own price after the discount, once.
                eng::Sprite* marker = eng::Sprite::create(kLimitSellingMarker);
                marker->setPosition(at.x, at.y - 15);
                marker->setScaleX(1.6f);
                marker->setScaleY(1.2f);
                map_->addChild(marker, 1);
                const std::string text = std::to_string(TradeRules::limitedSellingPrice(price, tenths));
                eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", kPriceFont, kPriceBox);
                label->setColor(kBlack);
                label->setPosition(ZCPP(at.x, at.y - 23, kPriceFont, text));
                // The label goes on the map and not on the marker, whose uneven scale would
                // stretch the text; order 2 keeps it above the marker at 1.
                map_->addChild(label, 2);
                addCityName(cityId, at, kNameAbove);
                layout::place(map_, {limitFlag({at.x - 58, at.y}, 1)});
                addCountdown({at.x + 5, at.y - 5});
                continue;
            }
            // The cast drops the fraction, so a price of 12.9 shows as 12.
            addPriceMarker(kSellingMarker, at, static_cast<int>(price));
            addCityName(cityId, at, kNameAbove);
        }
    }
    // Keeps the target inside the limits: (-1200, 50) becomes (-1040, 0).
    scrollTo({std::max(target.x, kMinScrollX), std::min(target.y, kMaxScrollY)});
}

void BusinessSense::closeButtonAfter(eng::Object*) {
    // Removal from the parent can release the last reference to the layer, so one is held until
    // the method has finished.
    eng::KeepAlive alive(this);
    removeFromParent();
    tradeparts::backToBoard();
}
