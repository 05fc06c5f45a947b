/*
 * Sells a travelling merchant's offers, several at a time. init turns the given ids into table
 * rows, and an offer's place in that array, counted from 1, serves as its cell's tag and as the
 * entry kept in selected_. Taps toggle entries, buyGoods checks bag and copper, and defineBuy
 * sends the ids. buyCallBack then removes the bought cells but leaves the array whole, so the
 * numbers of the remaining offers stay valid.
 */
#include "City/TravelShop.h"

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
#include "Other/PropsBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/PeddlerShopTitle.png";
enum PictureRow { kPanelRow, kSideRow, kCounterRow };
// The order follows PictureRow, which addLayout uses to find the side strip again.
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/ControlPic/youshangBg2.png", {320, 542}).inDesign(),
    // The side strip's corner stands 50 below the middle of the window's left edge, placed once
    // the window is known.
    layout::picture("InterfaceUI/ControlPic/youshangBg1.png", {-2, -50}, 0, layout::kNoTag, {0, 0}),
    layout::picture("InterfaceUI/ControlPic/blackMaketBg1.png", {0, 220}).fromBottomCentre(),
};
const std::vector<layout::Row> kClose = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
};
enum ButtonRow { kBagRow, kBuyRow };
const std::vector<layout::Row> kButtons = {
    layout::button("InterfaceUI/ControlPic/SpecialtyWrapButton0.png", "InterfaceUI/ControlPic/SpecialtyWrapButton1.png",
                   {70, 63}).fromTopLeft(),
    layout::button("InterfaceUI/ControlPic/Buy2Bt1.png", "InterfaceUI/ControlPic/Buy2Bt2.png", {0, 70}).fromBottomCentre(),
};
constexpr int kWalletStyle = 2;
const std::vector<layout::Row> kName = {
    layout::label("", "", 26, {0, 288}).fromBottomCentre().withColour({139, 100, 62}),
};
constexpr float kDescriptionY = 202, kDescriptionFont = 24;
const eng::Size kDescriptionBox{450, 300};
const eng::Color3B kDescriptionColour{110, 74, 33};
constexpr float kCountFont = 26;
const eng::Point kCountFromTopLeft{70, 102};
// An offer's backdrop, its lower left corner at the offer's point.
layout::Row offerBackdrop(const eng::Point& at) {
    return layout::picture("InterfaceUI/ControlPic/PropsBox0.png", at, 0, layout::kNoTag, {0, 0});
}
constexpr int kOfferZ = 1;

// ---- Texts ----
const char* const kNothingChosen = "您还未选择商品";
const char* const kBagFull = "特产包裹装不下,提升人物等级可扩大包裹容量";
const char* const kNoCopper = "您的铜钱不够";
const char* const kBuyFailed = "购买失败,请重新选择购买";
}  // namespace

eng::Scene* TravelShop::scene(eng::Array* specialtyIds) {
    eng::Scene* scene = eng::Scene::create();
    if (TravelShop* layer = create(specialtyIds)) scene->addChild(layer);
    return scene;
}

TravelShop* TravelShop::create(eng::Array* specialtyIds) { return eng::makeAutoreleased<TravelShop>(specialtyIds); }

TravelShop::~TravelShop() {
    ScreenRegistry::leave(listener()->registry.travelShop, this);
    listener()->removeTexturesScheduler();
}

bool TravelShop::init(eng::Array* specialtyIds) {
    if (!eng::Layer::init()) return false;
    tradeparts::addNoticeBar(this);
    listener()->registry.travelShop = this;
    offerTemplates_ = eng::Array::create();
    selected_ = eng::Array::create();
    if (specialtyIds) {
        for (const auto& entry : *specialtyIds) {
            const std::optional<int> id = wholeNumber(entry.get());
            // An id that isn't a whole number and an id without a table row both end as a null row
            // and are left out; the log shows 0 for the first kind. Offers are numbered after this
            // filter, so a dropped id leaves no gap in the grid.
            const eng::Dictionary* row = id ? TradeRules::findTemplate(productGlobal_array.get(), *id) : nullptr;
            if (!row) {
                eng::log("游商：特产 %d 不在特产表中，不出售", id.value_or(0));
                continue;
            }
            // The cast only satisfies addObject. The rows come from the global product table and
            // are only read here; they should not be changed through this array.
            offerTemplates_->addObject(const_cast<eng::Dictionary*>(row));
        }
    }
    // Only the offers shown can be bought, so only they count towards closing the shop.
    offersLeft_ = static_cast<int>(offerTemplates_->count());
    addLayout();
    addOffers();
    return true;
}

// The labels are created before settingMySpecialtyQtyLabel writes the count, and name_ and
// description_ stay empty until an offer is chosen.
void TravelShop::addLayout() {
    const eng::Size window = eng::Director::instance().winSize();
    global_createBg_title(this, kBackground, kTitle);
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(kWalletStyle)) addChild(wallet);
    const layout::Placed pictures = layout::place(this, kPictures);
    pictures.at(kSideRow)->setPosition(-2, window.height / 2 - 50);
    const layout::Placed close = layout::place(this, kClose);
    close.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &TravelShop::closeLayer));
    const layout::Placed buttons = layout::place(this, kButtons, layout::MenuPlacement(0, 0));
    buttons.get<eng::MenuItem>(kBagRow)->setCallback(eng::bindWeak(this, &TravelShop::toSpecialtyPack));
    buyButton_ = buttons.get<eng::MenuItem>(kBuyRow);
    buyButton_->setCallback(eng::bindWeak(this, &TravelShop::buyGoods));

    name_ = layout::place(this, kName).get<eng::LabelTTF>(0);
    description_ = eng::LabelTTF::create("", "", kDescriptionFont, kDescriptionBox, eng::TextHAlignment::Left,
                                         eng::TextVAlignment::Center);
    description_->setColor(kDescriptionColour);
    description_->setPosition(window.width / 2, kDescriptionY);
    addChild(description_);
    count_ = eng::LabelTTF::create("", "Arial", kCountFont);
    count_->setPosition(gffy(kCountFromTopLeft.x, window.height - kCountFromTopLeft.y, kCountFont));
    addChild(count_);
    settingMySpecialtyQtyLabel();
}

// The box and the menu item inside it both get the tag k: the box's is used by offerCell and by
// the removal after a purchase, the item's by selectProp. The backdrop is placed separately
// without a tag, so it remains when its offer is sold.
void TravelShop::addOffers() {
    for (std::size_t i = 0; i < offerTemplates_->count(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const auto* row = offerTemplates_->at<eng::Dictionary>(i);
        const eng::Point at = TradeRules::merchantOfferPoint(k);
        layout::place(this, {offerBackdrop(at)});
        PropsBox* box = PropsBox::createSpecialty(row->intForKey("id"), row->intForKey("price"), false, kOfferMenuKind, 0);
        if (!box) continue;
        box->setTag(k);
        if (box->menuItem) {
            box->menuItem->setTag(k);
            box->menuItem->setCallback(eng::bindWeak(this, &TravelShop::selectProp));
        }
        box->setPosition(at);
        addChild(box, kOfferZ);
    }
}

PropsBox* TravelShop::offerCell(int k) const { return dynamic_cast<PropsBox*>(getChildByTag(k)); }

// k counts from 1 like the tags, so offer 1 is index 0. The test comes before the cast to an
// unsigned type, which would turn 0 - 1 into a huge index.
const eng::Dictionary* TravelShop::offerTemplate(int k) const {
    return k >= 1 ? offerTemplates_->at<eng::Dictionary>(static_cast<std::size_t>(k - 1)) : nullptr;
}

void TravelShop::settingMySpecialtyQtyLabel() {
    if (count_) count_->setString(tradeparts::carriedCountText());
}

// Shows the offer chosen last among those still chosen. After choosing 1 and 3, dropping 3 brings
// back the text of 1, and dropping 1 too clears both labels.
void TravelShop::showLastSelected() {
    const eng::Dictionary* row = selected_->empty() ? nullptr : offerTemplate(eng::readInt(selected_->lastObject()));
    name_->setString(row ? row->stringForKey("name") : "");
    description_->setString(row ? "\t" + row->stringForKey("comment") : "");
}

// Toggles an offer: a number already in selected_ is taken out, any other goes on the end. Each
// number is therefore in the list at most once, and the order is that of the taps. A sender
// without a matching offer is ignored.
void TravelShop::selectProp(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item || !offerTemplate(item->getTag())) return;
    const int k = item->getTag();
    for (std::size_t i = 0; i < selected_->count(); ++i) {
        if (eng::readInt(selected_->objectAtIndex(i)) == k) {
            item->unselected();
            selected_->removeObjectAtIndex(i);
            showLastSelected();
            // Leaving here ends the loop over a list that has just been shortened, and keeps the
            // lines below from choosing the item again.
            return;
        }
    }
    item->selected();
    selected_->addObject(eng::Integer::create(k));
    showLastSelected();
}

// Checks run from the choice to the bag to the copper, and the first that fails gives the only
// message. Nothing is deducted here; the copper changes when the reply comes.
void TravelShop::buyGoods(eng::Object* sender) {
    MyListener* l = listener();
    if (selected_->empty()) return l->addPopBox(kNothingChosen);
    const UserInfo* player = UserInfo::shareSingleton();
    const int carried = player->specials ? static_cast<int>(player->specials->count()) : 0;
    // The bag must hold what is carried plus all the chosen offers: with room for 10 and 8
    // carried, 2 more pass and 3 are refused.
    if (player->goodsCaps < carried + static_cast<int>(selected_->count())) return l->addPopBox(kBagFull);
    // The wider type keeps a sum of several int prices from overflowing. Copper exactly equal to
    // the total is enough.
    long long total = 0;
    for (const auto& entry : *selected_) {
        if (const eng::Dictionary* row = offerTemplate(eng::readInt(entry.get()))) total += row->intForKey("price");
    }
    if (total > player->copper) return l->addPopBox(kNoCopper);
    defineBuy(sender);
}

// Joins the table ids, not the offer numbers, with commas in order of choice: offers 1 and 3 with
// ids 12 and 40 give "12,40". With no id to send it stops silently. selected_ is left alone, since
// buyCallBack reads it to learn what was bought.
void TravelShop::defineBuy(eng::Object*) {
    std::string ids;
    for (const auto& entry : *selected_) {
        const eng::Dictionary* row = offerTemplate(eng::readInt(entry.get()));
        if (!row) continue;
        if (!ids.empty()) ids += ",";
        ids += std::to_string(row->intForKey("id"));
    }
    if (ids.empty()) return;
    RequestParam params;
    params.addParam("specials", ids);
    listener()->registry.travelShop = this;
    tradeparts::send(kBuyTag, true, params.toString("&"));
}

void TravelShop::buyCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    if (!tradeparts::succeeded(reply)) {
        // The choice stays as it was, so the player can press buy again without choosing anew.
        listener()->addPopBox(kBuyFailed);
        return;
    }
    // The price arrives as a negative gain and is passed on with its sign; zero, a missing value
    // or a positive one is not applied.
    if (reply->intForKey("addedCopper") < 0) listener()->gainCopper(reply->intForKey("addedCopper"));
    eng::Array* bought = eng::Array::create();
    // The loop only reads selected_ and removes child nodes. The list is emptied further down,
    // because changing it here would disturb the iteration.
    for (const auto& entry : *selected_) {
        const int k = eng::readInt(entry.get());
        const eng::Dictionary* row = offerTemplate(k);
        if (!row) continue;
        bought->addObject(eng::Integer::create(row->intForKey("id")));
        removeChildByTag(k, true);
        --offersLeft_;
    }
    eng::Dictionary* gains = eng::Dictionary::create();
    gains->setObject(bought, "specials");
    eng::MenuItem::Callback onClose;
    // Once the last offer is sold, closing the reward popup also leaves the shop. Otherwise
    // onClose stays empty and the player returns to the remaining offers.
    if (offersLeft_ <= 0) onClose = eng::bindWeak(this, &TravelShop::closeLayer);
    tradeparts::addRewardPopup(this, gains, "", std::move(onClose));
    // Without this, the next purchase would ask again for offers whose cells are already gone.
    selected_->removeAllObjects();
    name_->setString("");
    description_->setString("");
    settingMySpecialtyQtyLabel();
}

void TravelShop::toSpecialtyPack(eng::Object*) {
    listener()->removeMyUnusedTextures();
    // pushScene keeps the shop's scene underneath, so its offers and the current choice are still
    // there when the pack is closed.
    eng::Director::instance().pushScene(SpecialtyPack::scene());
}

// Serves both the close button and the popup's onClose, so the sender need not be a menu item.
// Disabling the button stops a second tap from starting the scene change again.
void TravelShop::closeLayer(eng::Object* sender) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    tradeparts::backToBoard();
}
