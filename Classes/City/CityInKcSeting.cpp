/*
 * Shows a popup in which five element icons are dragged into an order and a tick is switched, then
 * sends both to the server. init reads the shared CityInfoData into the popup's own slotEles_ and
 * useDefault_. A drag runs through onTouchBegan, onTouchMoved and onTouchEnded, which swaps two
 * icons, and AnimationOverDealWith then reads slotEles_ back from the icons' positions. Saving
 * posts these values, and chooseItemCallBack writes them to CityInfoData, so cancelling leaves the
 * shared data as it was.
 */
#include "City/CityInKcSeting.h"

#include <algorithm>

#include "City/CityInfoData.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Touch.h"

namespace {
constexpr unsigned char kDim = 155;
const char* const kTickOff = "InterfaceUI/UserPic/check1.png";
const char* const kTickOn = "InterfaceUI/UserPic/check2.png";
// The values index kRows, so both must keep the same order.
enum ButtonRow { kTick, kCancel, kSave };
const std::vector<layout::Row> kRows = {
    layout::button(kTickOff, kTickOn, {130, 550}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Cancel0.png", "InterfaceUI/ControlPic/Cancel1.png", {420, 366}).inDesign(),
    layout::button("InterfaceUI/ControlPic/SaveC0.png", "InterfaceUI/ControlPic/SaveC1.png", {220, 366}).inDesign(),
};
const std::vector<layout::Row> kBackground = {
    layout::picture("InterfaceUI/ControlPic/kcSetBackground.png", {0, 0}).fromCentre(),
};
constexpr int kIconZ = 1;
constexpr int kDraggedZ = 100;
constexpr int kMovedZ = 10;
constexpr float kFirstPlaceX = 140;
constexpr float kPlaceStep = 90;
constexpr float kPlaceY = 460;
// Must stay ascending, since storedOrder compares it with a sorted copy.
const std::array<int, CityInKcSeting::kPlaces> kStandardOrder{{10, 20, 30, 40, 50}};

const char* iconPicture(int code) {
    switch (code) {
        case 10: return "InterfaceUI/ControlPic/GoldIcon.png";
        case 20: return "InterfaceUI/ControlPic/WoodIcon.png";
        case 30: return "InterfaceUI/ControlPic/WaterIcon.png";
        case 40: return "InterfaceUI/ControlPic/FireIcon.png";
        default: return "InterfaceUI/ControlPic/EarthIcon.png";
    }
}

// The stored order when it holds the five codes once each, else the standard one.
std::array<int, CityInKcSeting::kPlaces> storedOrder(const eng::Array* stored) {
    std::array<int, CityInKcSeting::kPlaces> order{};
    if (!stored || stored->count() != order.size()) {
        if (stored && !stored->empty()) eng::log("矿场顺序：保存的顺序不是五个元素，使用默认顺序");
        return kStandardOrder;
    }
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = eng::readInt(stored->objectAtIndex(k));
    // Sorting a copy checks for the five codes in one comparison: 30,10,20,50,40 sorts to the
    // standard order and is accepted, while 10,10,20,30,40 does not and is refused.
    std::array<int, CityInKcSeting::kPlaces> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != kStandardOrder) {
        eng::log("矿场顺序：保存的顺序不是五个元素，使用默认顺序");
        return kStandardOrder;
    }
    return order;
}
}  // namespace

CityInKcSeting* CityInKcSeting::create() { return eng::makeAutoreleased<CityInKcSeting>(); }

// Places run from x 140 in steps of 90 in design units, so place 2 is at 320 and the last, place
// 4, at 500.
eng::Point CityInKcSeting::place(int k) { return layout::designPoint(kFirstPlaceX + kPlaceStep * k, kPlaceY); }

bool CityInKcSeting::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    // The buttons sit one priority step ahead at -1000, so they get a touch before this layer
    // swallows it at -999.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDim)));
    eng::MenuItem* cover = eng::MenuItem::createWithSize(window);
    cover->setAnchorPoint(eng::Point(0, 0));
    cover->setPosition(eng::Point(0, 0));
    eng::Menu* coverMenu = eng::Menu::create(cover);
    coverMenu->setPosition(eng::Point(0, 0));
    addChild(coverMenu);
    layout::place(this, kBackground);

    const layout::Placed buttons = layout::place(this, kRows, layout::MenuPlacement(0, kButtonsPriority));
    tick_ = buttons.get<eng::MenuItemImage>(kTick);
    cancel_ = buttons.get<eng::MenuItemImage>(kCancel);
    save_ = buttons.get<eng::MenuItemImage>(kSave);
    tick_->setCallback(eng::bindWeak(this, &CityInKcSeting::chickChooseItemAfter));
    cancel_->setCallback(eng::bindWeak(this, &CityInKcSeting::removeKcSetingLayer));
    save_->setCallback(eng::bindWeak(this, &CityInKcSeting::clickKcSaveItemAfter));
    const CityInfoData* city = CityInfoData::sharedCityInfoData();
    useDefault_ = city->useDefaultKcEles >= 1;
    showTick();

    iconMenu_ = eng::Menu::create();
    // With the menu at the origin, icon positions and place() share one coordinate system, which
    // placeInside and the drag rely on.
    iconMenu_->setPosition(eng::Point(0, 0));
    addChild(iconMenu_, kIconZ);
    const std::array<int, kPlaces> order = storedOrder(city->defaultKcEles.get());
    for (int k = 0; k < kPlaces; ++k) {
        const int code = order[static_cast<std::size_t>(k)];
        eng::MenuItemImage* item = eng::MenuItemImage::create(iconPicture(code), iconPicture(code));
        item->setTag(code);
        item->setPosition(place(k));
        iconMenu_->addChild(item);
        icons_.push_back(item);
        slotEles_[static_cast<std::size_t>(k)] = code;
    }
    return true;
}

CityInKcSeting::~CityInKcSeting() {
    ScreenRegistry::leave(MyListener::sharedListener()->registry.cityInKcSeting, this);
}

// The tick shows its selected look while the order may be used without asking.
void CityInKcSeting::showTick() {
    if (useDefault_) {
        tick_->selected();
    } else {
        tick_->unselected();
    }
}

void CityInKcSeting::chickChooseItemAfter(eng::Object*) {
    useDefault_ = !useDefault_;
    showTick();
}

eng::MenuItemImage* CityInKcSeting::icon(int code) const {
    for (eng::MenuItemImage* item : icons_) {
        if (item->getTag() == code) return item;
    }
    return nullptr;
}

// Works on the box, not the icon's position, so a drop need only cover a place's point; with two
// covered, the lower index wins.
int CityInKcSeting::placeInside(const eng::Node* node) const {
    const eng::Rect box = node->boundingBox();
    for (int k = 0; k < kPlaces; ++k) {
        if (box.containsPoint(place(k))) return k;
    }
    return -1;
}

// Returns true also when no icon is hit, so that the swallowing layer keeps the touch from what
// lies below.
bool CityInKcSeting::onTouchBegan(eng::Touch* touch) {
    const eng::Point at = iconMenu_->convertTouchToNodeSpace(touch);
    for (eng::MenuItemImage* item : icons_) {
        if (!item->boundingBox().containsPoint(at)) continue;
        const int k = placeInside(item);
        // The origin is the exact place, not the icon's current position, because both a failed
        // drop and the swapped icon move there.
        if (k >= 0) dragOrigin_ = place(k);
        dragging_ = true;
        draggedIcon_ = item;
        iconMenu_->reorderChild(item, kDraggedZ);
        break;
    }
    return true;
}

void CityInKcSeting::onTouchMoved(eng::Touch* touch) {
    if (!dragging_ || !draggedIcon_) return;
    draggedIcon_->setPosition(iconMenu_->convertTouchToNodeSpace(touch));
}

void CityInKcSeting::onTouchEnded(eng::Touch*) {
    if (!dragging_ || !draggedIcon_) return;
    dragging_ = false;
    eng::MenuItemImage* dropped = draggedIcon_;
    draggedIcon_ = nullptr;
    const int k = placeInside(dropped);
    // No place covered: the icon glides back and slotEles_ stays as it was.
    if (k < 0) {
        dropped->runAction(eng::MoveTo::create(kMoveSeconds, dragOrigin_));
        return;
    }
    const eng::Point target = place(k);
    dropped->setPosition(target);
    // The popup can close during the 0.2 second move, so the callback holds it weakly.
    eng::WeakRef<CityInKcSeting> weak(this);
    // The icon already at the target goes to the place the dropped one left. Dragging 10 from
    // place 0 onto 30 at place 2 gives 30,20,10,40,50.
    for (eng::MenuItemImage* other : icons_) {
        if (other == dropped || !other->boundingBox().containsPoint(target)) continue;
        iconMenu_->reorderChild(other, kMovedZ);
        other->runAction(eng::Sequence::create(eng::MoveTo::create(kMoveSeconds, dragOrigin_), eng::CallFunc::create([weak] {
            if (CityInKcSeting* self = weak.get()) self->AnimationOverDealWith();
        })));
    }
}

// Runs when the swapped icon has arrived, since before that its box need not cover its new place.
// Resets the drawing order raised by the drag.
void CityInKcSeting::AnimationOverDealWith() {
    for (eng::MenuItemImage* item : icons_) {
        iconMenu_->reorderChild(item, 0);
        const int k = placeInside(item);
        if (k >= 0) slotEles_[static_cast<std::size_t>(k)] = item->getTag();
    }
}

void CityInKcSeting::clickKcSaveItemAfter(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    listener->registry.cityInKcSeting = this;
    // Joined with commas and in place order, for example 30,20,10,40,50.
    std::string order;
    for (std::size_t k = 0; k < slotEles_.size(); ++k) {
        if (k) order += ",";
        order += std::to_string(slotEles_[k]);
    }
    RequestParam params;
    params.addParam("defaultKcEles", order);
    params.addParam("useDefaultKcEles", useDefault_ ? "1" : "0");
    listener->sendRequest(serverUrl_str + "cityIn!setDefaultEles", "cityIn!setDefaultEles", true, params.toString("&"));
}

void CityInKcSeting::chooseItemCallBack(eng::Dictionary*) {
    // The reply's content is not read; the popup's own values are what gets stored.
    CityInfoData* city = CityInfoData::sharedCityInfoData();
    city->useDefaultKcEles = useDefault_ ? 1 : 0;
    // The saved order is kept whole, also when the city data held none before, so that the
    // popup opens on it again.
    city->defaultKcEles->removeAllObjects();
    for (const int code : slotEles_) city->defaultKcEles->addObject(eng::Integer::create(code));
    removeKcSetingLayer(nullptr);
}

void CityInKcSeting::removeKcSetingLayer(eng::Object*) {
    // Removal can drop the last reference while a button's callback is still running, so the popup
    // is held until the method returns.
    eng::KeepAlive alive(this);
    removeFromParent();
}
