/*
 * Shows the wares as numbered cells, keeps track of the picked one and buys it through a server
 * request. A ware's number is its index in wares_ plus one, and that number is also the tag of its
 * cell, the tag of the cell's menu item and the value of selection_, so a press leads back to its
 * ware. buyGoods checks the selection and the purse, defineBuy sends the request, and buyCallBack
 * settles the reply. selection_ must survive from the press to the reply, because buyCallBack
 * learns from it what was bought.
 */
#include "Map/BlackMarket.h"

#include <string>
#include <vector>

#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/PlaceScreenShape.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/PropsBox.h"
#include "engine/base/Log.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (design points) ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/BlackMarketTitle.png";
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/ControlPic/blackMaketBg3.png", {320, 542}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/blackMaketBg2.png", {-2, 430}, 0, layout::kNoTag, {0, 0}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/blackMaketBg1.png", {320, 220}).inDesign(),
};
enum CloseRow { kCloseRow };
const std::vector<layout::Row> kCloseRows = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
};
enum BuyRow { kBuyRow };
const std::vector<layout::Row> kBuyRows = {
    layout::button("InterfaceUI/ControlPic/Buy0.png", "InterfaceUI/ControlPic/Buy1.png", {320, 70}).inDesign(),
};
const std::vector<layout::Row> kLabelRows = {
    layout::label("", "", 24, {320, 202}).withColour({110, 74, 33}).inDesign(),
    layout::label("", "", 26, {320, 288}).withColour({139, 100, 62}).inDesign(),
};
// These values index kLabelRows, and init fetches the labels back by them, so the two must be
// reordered together: the description is the row at y 202, the name the one at y 288.
enum LabelRow { kDescriptionRow, kNameRow };
const eng::Size kDescriptionArea{450, 150};
constexpr int kWalletStyle = 2;

// Ware d stands in column (d - 1) mod 3 of its row; a list longer than three wares goes on in
// rows above the first, where the plate has room.
const char* const kCellPlate = "InterfaceUI/ControlPic/PropsBox0.png";
// Needs at least kPerRow entries, since addWare indexes it by a remainder of kPerRow.
constexpr float kCellX[] = {90, 253, 416};
constexpr float kCellY = 470, kCellRowRise = 170;
constexpr int kPerRow = 3;
constexpr int kMenuKind = 1;

// ---- Texts ----
const char* const kNoSelection = "您还未选择商品";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kNoCopper = "您的铜钱不够";
const char* const kFailed = "购买失败,请重新选择购买";

// Lets wares accept both kinds of entry. Whatever is not a dictionary, a null entry included, goes
// to eng::readInt.
int idOf(const eng::Object* entry) {
    if (const auto* dictionary = dynamic_cast<const eng::Dictionary*>(entry)) return dictionary->intForKey("id");
    return eng::readInt(entry);
}
}  // namespace

// The scene is returned even when no market could be created; it is then empty.
eng::Scene* BlackMarket::scene(eng::Array* treasures) {
    eng::Scene* scene = eng::Scene::create();
    if (BlackMarket* market = create(treasures)) scene->addChild(market);
    return scene;
}

BlackMarket* BlackMarket::create(eng::Array* treasures) { return eng::makeAutoreleased<BlackMarket>(treasures); }

// The registry entry is filled by defineBuy and not by init, so a screen closed without a purchase
// may find something other than itself there; that is why it passes itself along.
BlackMarket::~BlackMarket() { PlaceScreenShape::leave(listener()->registry.blackMarket, this); }

// A missing list gives an empty array and not null, so init can count the result without a test.
// An id listed twice yields two wares.
eng::Array* BlackMarket::wares(const eng::Array* treasures, const eng::Array* treasureTable) {
    eng::Array* result = eng::Array::create();
    if (!treasures) return result;
    for (const auto& item : *treasures) {
        const int id = idOf(item.get());
        const eng::Dictionary* found = findRow(treasureTable, id);
        if (!found) {
            // A skipped id leaves no gap in the numbering: of the ids 5, 99 and 7 with 99 unknown,
            // 7 becomes ware 2.
            eng::log("黑市：法宝 %d 不在法宝表中", id);
            continue;
        }
        // The array takes non-const objects, hence the cast; this screen only reads the rows.
        result->addObject(const_cast<eng::Dictionary*>(found));
    }
    return result;
}

bool BlackMarket::init(eng::Array* treasures) {
    if (!eng::Layer::init()) return false;
    // Has to come before the cells: the loop below and, later, selectedWare read the list from
    // here.
    wares_.reset(wares(treasures, propsGlobal_array.get()));
    PlaceScreenShape::addNoticeBar(this);
    global_createBg_title(this, kBackground, kTitle);
    PlaceScreenShape::addWallet(this, kWalletStyle);
    layout::place(this, kRows);
    const layout::Placed close = layout::place(this, kCloseRows);
    close.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &BlackMarket::closeLayer));
    const layout::Placed buy = layout::place(this, kBuyRows, layout::MenuPlacement(0, 0));
    buy.get<eng::MenuItem>(kBuyRow)->setCallback(eng::bindWeak(this, &BlackMarket::buyGoods));

    const layout::Placed labels = layout::place(this, kLabelRows);
    description_ = labels.get<eng::LabelTTF>(kDescriptionRow);
    description_->setDimensions(kDescriptionArea);
    description_->setHorizontalAlignment(eng::TextHAlignment::Left);
    description_->setVerticalAlignment(eng::TextVAlignment::Center);
    name_ = labels.get<eng::LabelTTF>(kNameRow);

    // Numbers start at 1 because 0 in selection_ means that nothing is picked. An entry that is no
    // dictionary gets no cell but still uses up its number, which keeps number and index in step.
    for (std::size_t i = 0; i < wares_->count(); ++i) {
        if (const auto* ware = wares_->at<eng::Dictionary>(i)) addWare(static_cast<int>(i) + 1, *ware);
    }
    return true;
}

void BlackMarket::addWare(int number, const eng::Dictionary& ware) {
    // Ware 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so it stands at x 253 and y 470 + 170 =
    // 640.
    const int column = (number - 1) % kPerRow;
    const int row = (number - 1) / kPerRow;
    const eng::Point at = layout::designPoint(kCellX[column], kCellY + kCellRowRise * static_cast<float>(row));
    // The plate is a child of its own without a tag, so it stays when buyCallBack removes the
    // cell, and stands empty when no box can be made.
    eng::Sprite* plate = eng::Sprite::create(kCellPlate);
    plate->setAnchorPoint(eng::Point(0, 0));
    plate->setPosition(at);
    addChild(plate);
    PropsBox* box = PropsBox::createProps(ware.intForKey("id"), ware.intForKey("black_price"), paidInGold(ware), kMenuKind, 0);
    if (!box) return;
    // The box's tag lets cell find it; the same tag on the menu item tells selectProp which ware
    // was pressed.
    box->setTag(number);
    box->setPosition(at);
    if (box->menuItem) {
        box->menuItem->setTag(number);
        box->menuItem->setCallback(eng::bindWeak(this, &BlackMarket::selectProp));
    }
    addChild(box, 1);
}

// Null when no child has this tag or the child is not a PropsBox. Callers depend on that:
// selectProp asks for cell 0 while nothing is picked.
PropsBox* BlackMarket::cell(int number) const { return dynamic_cast<PropsBox*>(getChildByTag(number)); }

const eng::Dictionary* BlackMarket::selectedWare() const {
    // Keeps 0 from turning into index -1, which the cast would make a huge unsigned number.
    // Selection 2 reads index 1.
    if (selection_ < 1) return nullptr;
    return wares_->at<eng::Dictionary>(static_cast<std::size_t>(selection_ - 1));
}

void BlackMarket::selectProp(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    const int number = item->getTag();
    PropsBox* box = cell(number);
    if (!box) return;
    item->selected();
    // Without this test a second press on the picked cell would take away the mark it has just
    // been given.
    if (selection_ != number) {
        if (PropsBox* previous = cell(selection_)) {
            if (previous->menuItem) previous->menuItem->unselected();
        }
    }
    selection_ = number;
    description_->setString(box->description);
    name_->setString(box->name);
}

void BlackMarket::buyGoods(eng::Object* sender) {
    MyListener* l = listener();
    const eng::Dictionary* ware = selectedWare();
    // Both are needed, as wares_ keeps a ware whose cell has been removed or was never made.
    if (!ware || !cell(selection_)) return l->addPopBox(kNoSelection);
    const UserInfo* player = UserInfo::shareSingleton();
    const int price = ware->intForKey("black_price");
    if (paidInGold(*ware)) {
        // Having exactly the price is enough: with 100 gold a ware at 100 is requested, one at 101
        // brings the recharge question. Nothing is deducted here; that waits for the reply.
        if (player->gold < price) {
            l->addWarnBox(kNoGold, [](eng::Object* s) { listener()->toRechargeScene(s); });
            return;
        }
        return defineBuy(sender);
    }
    if (player->copper >= price) return defineBuy(sender);
    l->addPopBox(kNoCopper);
}

// Sends the ware's id without its price. The purse is not checked again here, so buyGoods is the
// way in.
void BlackMarket::defineBuy(eng::Object*) {
    const eng::Dictionary* ware = selectedWare();
    if (!ware) return;
    RequestParam params;
    params.addParam("proId", std::to_string(ware->intForKey("id")));
    const std::string body = params.toString("&");
    const std::string url = serverUrl_str + kBuyTag;
    eng::log("%s %s", url.c_str(), body.c_str());
    // Set before the request goes out, so the entry is in place however soon the reply comes.
    listener()->registry.blackMarket = this;
    listener()->sendRequest(url, kBuyTag, true, body);
}

void BlackMarket::buyCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    // Holds this layer until the method ends, whatever the calls below do to the scene.
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    // A refused purchase returns before anything changes: the cell and the selection stay, so the
    // player can press buy again.
    if (reply->intForKey("res") != 0) {
        l->addPopBox(kFailed);
        return;
    }
    const eng::Dictionary* ware = selectedWare();
    if (!ware) {
        eng::log("黑市：购买的回复到了，却没有选中的商品");
        return;
    }
    // Costs arrive as negative amounts and are passed on with their sign, -50 as -50. A zero or
    // positive figure is ignored, here and for copper.
    if (reply->objectForKey("addedGold") && reply->intForKey("addedGold") < 0) l->gainGold(reply->intForKey("addedGold"));
    if (reply->objectForKey("addedCopper") && reply->intForKey("addedCopper") < 0)
        l->gainCopper(reply->intForKey("addedCopper"));
    const int boughtId = ware->intForKey("id");
    // Only the cell goes. wares_ keeps its length, otherwise the numbers of the remaining cells
    // would point at the wrong wares.
    removeChildByTag(selection_, true);
    --purchasesLeft_;
    // The popup shows the bought treasure alone: the price was paid above.
    eng::RefPtr<eng::Dictionary> gains(eng::Dictionary::create());
    gains->setDouble(boughtId, "treasureId");
    // purchasesLeft_ starts at 1, so the first success brings it to 0 and the popup gets
    // closeLayer as its callback; with purchases left it would get none.
    GainBoxLayer* popup = purchasesLeft_ <= 0
                              ? GainBoxLayer::create(PlaceScreenShape::kRewardTitle, gains.get(), nullptr, this,
                                                     &BlackMarket::closeLayer)
                              : GainBoxLayer::create(PlaceScreenShape::kRewardTitle, gains.get(), nullptr);
    if (popup) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, PlaceScreenShape::kPopupZ);
    }
    description_->setString("");
    // Cleared last, since the ware and its cell were both found through it. Until another cell is
    // picked, buyGoods answers that nothing is selected.
    selection_ = 0;
}

void BlackMarket::closeLayer(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }
