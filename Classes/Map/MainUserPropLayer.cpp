/*
 * Shows a grid of nine treasures over the board and lets the player use the ones held or buy the
 * ones that have run out. Tapping a held treasure either sends a request to the server or sets
 * useingPropId_int and hands over to the board map, after which the panel closes. Buying takes
 * three steps tied together by buyPropId: buyPro opens the popup, defineBuy checks the gold and
 * sends the request, and sutraBuyCloseCallback applies the reply and replaces the cell. Cells are
 * tagged with their treasure's id, and the later steps find them by it.
 */
#include "Map/MainUserPropLayer.h"

#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/MainMapLayer.h"
#include "Map/WildCaseRetry.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/PropsBoxRules.h"
#include "Other/TreasureIds.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- The panel ----
const eng::Point kFrameAt{320, 480};
const layout::Row kFrameRow = layout::picture("InterfaceUI/ControlPic/KuaiJieBg.png", kFrameAt).inDesign();
const eng::Size kFrameTaps{500, 600};
constexpr float kCellX = 87, kCellStepX = 170, kCellY = 560, kCellStepY = 165;
constexpr int kCellMenuKind = 4;
const eng::Point kMarkFromCell{6, -3};
const char* const kBuyMark = "InterfaceUI/ActivityPic/djgm.png";
const char* const kBootsOffMark = "InterfaceUI/ActivityPic/djkq.png";
const char* const kBootsOnMark = "InterfaceUI/ActivityPic/djgb.png";
// A fixed tag of its own, apart from the markTag numbers, lets addBootsMark find the boots' mark
// and replace it.
constexpr int kBootsMarkTag = 1600;
constexpr unsigned char kDimOpacity = 120;
constexpr float kDimSeconds = 0.25f;

// ---- The buy popup (positions in its frame) ----
const layout::Row kPopupFrameRow = layout::picture("InterfaceUI/Mall/MallBox1.png", {0, 0}).fromCentre();
constexpr float kPopupDimSeconds = 0.1f;
// The treasure's plate and its picture (chosen by the treasure) a little above its middle.
enum PopupRow { kPlateRow, kTreasureRow };
// The order must follow PopupRow, since buyPro uses those names to index both the rows and the
// nodes placed from them.
const std::vector<layout::Row> kPopupRows = {
    layout::picture("InterfaceUI/ControlPic/MallSpecial0.png", {114, 139}),
    layout::picture("", {0, 5}).offsetFrom(kPlateRow),
};
const char* const kCloseNormal = "InterfaceUI/SettingPic/MailPic/closeBt1.png";
const char* const kClosePressed = "InterfaceUI/SettingPic/MailPic/closeBt2.png";
const char* const kGoldPlate = "InterfaceUI/ControlPic/GoldBg.png";
constexpr float kPriceFont = 26;
const eng::Color3B kPriceColour{139, 100, 50};
const eng::Point kDescriptionAt{210, 70};
const eng::Size kDescriptionArea{300, 150};
constexpr float kDescriptionFont = 26;
const eng::Color3B kDescriptionColour{110, 74, 33};
// The three buy buttons, tagged with the count they buy, and that count written over each.
const char* const kBuyNormal = "InterfaceUI/Mall/mall_buyBt1.png";
const char* const kBuyPressed = "InterfaceUI/Mall/mall_buyBt2.png";
constexpr int kBuyMenuZ = 9;
const std::vector<layout::Row> kBuyButtonRows = {
    layout::button(kBuyNormal, kBuyPressed, {131, 15}, 0, 1),
    layout::button(kBuyNormal, kBuyPressed, {291, 15}, 0, 5),
    layout::button(kBuyNormal, kBuyPressed, {451, 15}, 0, 10),
};
const std::vector<layout::Row> kBuyCountRows = {
    layout::picture("InterfaceUI/Mall/buyNum1.png", {131, 15}, 10),
    layout::picture("InterfaceUI/Mall/buyNum5.png", {291, 15}, 10),
    layout::picture("InterfaceUI/Mall/buyNum10.png", {451, 15}, 10),
};

// ---- Treasures and texts ----
bool notSoldHere(int id) {
    // With none held, these get a disabled cell instead of a buy mark.
    return id == TreasureId::kGodSending || id == TreasureId::kTurnBack || id == TreasureId::kWindFireWheel;
}
constexpr int kRewardTitle = 7;
const char* const kNoGod = "您的身上没有神仙跟随,无需使用送神符";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
struct PendingRule {
    int treasure;
    const char* busy;
    const char* noVigour;
};
// Treasures that need vigour and are handed to the board map rather than requested from here. Each
// is refused with its first text while its own id is in useingPropId_int, and with its second when
// UserInfo's dices is 0 or less.
const PendingRule kPendingRules[] = {
    {TreasureId::kWindFireWheel, "您有风火轮正在使用中,请先取消使用", "使用风火轮需要1个体力,您当前体力值不够"},
    {TreasureId::kMountainsMap, "您有山河社稷图正在使用中,请先取消使用", "使用山河社稷图需要1个体力,您当前体力值不够"},
    {TreasureId::kWindFixingPearl, "您有定风珠正在使用中,请先取消使用", "使用定风珠需要1个体力,您当前体力值不够"},
};
constexpr float kCentreSeconds = 0.2f;

// Answers 0 when there is no price table at all and -1 when the table has no row for the treasure.
// Callers must treat the two apart from a real price, which is why buyPro tests the table as well
// as the sign.
int priceOf(int treasureId) {
    if (!propsPriceGlobal_array) return 0;
    const eng::Dictionary* entry = findRow(propsPriceGlobal_array.get(), treasureId);
    return entry ? entry->intForKey("price") : -1;
}

// Marks and cells are both children of contentLayer and a cell's tag is the id itself, so the mark
// needs another number: id 160 gives 16. Ids are told apart only by their tens, so treasures in
// the grid must not share them.
int markTag(int treasureId) { return treasureId / 10; }

bool isTreasure(int id) { return findRow(propsGlobal_array.get(), id) != nullptr; }
}  // namespace

// Answers null when init fails. The panel is autoreleased, so the caller has to add it to a parent
// to keep it.
MainUserPropLayer* MainUserPropLayer::create() {
    auto* panel = new MainUserPropLayer();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// Gives up the registry entry that defineBuy sets, so that it doesn't go on pointing at a deleted
// panel.
MainUserPropLayer::~MainUserPropLayer() { ScreenRegistry::leave(listener()->registry.mainUserPropLayer, this); }

bool MainUserPropLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::log("快捷使用法宝");
    const eng::Size window = eng::Director::instance().winSize();
    // Starts fully transparent and is separate from contentLayer, because onEnter fades the one
    // while it scales the other.
    dimLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    addChild(dimLayer);
    contentLayer = eng::Layer::create();
    contentLayer->setContentSize(window);
    addChild(contentLayer);

    layout::place(contentLayer, {kFrameRow});

    // The frame takes its own taps; a tap beside it closes the panel.
    eng::MenuItem* onFrame = eng::MenuItem::createWithSize(kFrameTaps);
    onFrame->setPosition(layout::designPoint(kFrameAt));
    eng::MenuItem* beside = eng::MenuItem::createWithSize(window, eng::bindWeak(this, &MainUserPropLayer::removeSelf));
    beside->setAnchorPoint(eng::Point(0, 0));
    beside->setPosition(eng::Point(0, 0));
    eng::Menu* menu = eng::Menu::create();
    // The window-sized item also lies over the frame, so onFrame goes in first to win the taps
    // where the two overlap.
    menu->addChild(onFrame);
    menu->addChild(beside);
    menu->setPosition(eng::Point(0, 0));
    contentLayer->addChild(menu);

    const UserInfo* info = UserInfo::shareSingleton();
    for (int k = 0; k < 9; ++k) {
        // Cells run left to right and then down, three in a row. For k = 5 the column is 2 and the
        // row 1, so the design point is x = 87 + 340 = 427, y = 560 - 165 = 395.
        const int id = kGrid[k];
        const eng::Point at = layout::designPoint(kCellX + kCellStepX * static_cast<float>(k % 3),
                                                  kCellY - kCellStepY * static_cast<float>(k / 3));
        addCell(id, WildCaseRetry::heldQuantity(info->userTreasures.get(), id), at);
    }
    return true;
}

// A cell ends in one of three states: held, where a tap uses it; out of stock but sold here, where
// a tap opens the buy popup and a buy mark shows; or out of stock and not sold, where it is
// disabled. The id goes on the cell so that it can be found again, and on its menu item because
// the callbacks read the sender's tag.
void MainUserPropLayer::addCell(int id, int quantity, const eng::Point& at) {
    PropsBox* cell = PropsBox::createPropsNum(id, quantity, kCellMenuKind, quantity <= 0);
    if (!cell) return;
    cell->setPosition(at);
    cell->setTag(id);
    cell->menuItem->setTag(id);
    contentLayer->addChild(cell);
    if (quantity < 1 && !notSoldHere(id)) {
        cell->menuItem->setCallback(eng::bindWeak(this, &MainUserPropLayer::buyPro));
        addMark(kBuyMark, markTag(id), at);
    } else if (quantity < 1) {
        cell->menuItem->setEnabled(false);
    } else {
        cell->menuItem->setCallback(eng::bindWeak(this, &MainUserPropLayer::userPro));
        if (id == TreasureId::kWalkingBoots) addBootsMark(at);
    }
}

void MainUserPropLayer::addMark(const char* picture, int tag, const eng::Point& cellAt) {
    eng::Sprite* mark = eng::Sprite::create(picture);
    mark->setAnchorPoint(eng::Point(0, 0));
    mark->setPosition(cellAt + kMarkFromCell);
    contentLayer->addChild(mark, 0, tag);
}

// Removes an earlier mark first, so it can be called again after a purchase without stacking two.
// Status 0 takes one picture and every other value the other.
void MainUserPropLayer::addBootsMark(const eng::Point& cellAt) {
    if (contentLayer->getChildByTag(kBootsMarkTag)) contentLayer->removeChildByTag(kBootsMarkTag, true);
    addMark(manBuXueStatus_int == 0 ? kBootsOffMark : kBootsOnMark, kBootsMarkTag, cellAt);
}

void MainUserPropLayer::onEnter() {
    eng::Layer::onEnter();
    dimLayer->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
    // The content swells to 1.2 and settles at 1.0 in 0.15 + 0.1 seconds, the same 0.25 the
    // dimming takes.
    contentLayer->runAction(eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

void MainUserPropLayer::removeSelf(eng::Object*) { removeFromParent(); }

// ---- Use ----

void MainUserPropLayer::centreMap(bool animated) const {
    MainMapLayer* map = listener()->registry.mainMapLayer;
    if (!map || !map->scrollView || !map->player) return;
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Point at = map->player->getPosition();
    // The offset that moves the piece to the middle of the window. With a 640 by 960 window and
    // the piece at (1000, 700) it is (-680, -220), and 1000 - 680 = 320 and 700 - 220 = 480 are
    // the window's centre.
    const eng::Point offset(-(at.x - window.width / 2), -(at.y - window.height / 2));
    if (animated) map->scrollView->setContentOffsetInDuration(offset, kCentreSeconds);
    else map->scrollView->setContentOffset(offset);
}

void MainUserPropLayer::userPro(eng::Object* sender) {
    // Closing the panel may drop the last reference to it, so it is kept alive until this method
    // returns. The panel closes after a refused use as well.
    eng::KeepAlive alive(this);
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item) use(item->getTag());
    removeSelf(nullptr);
}

// Treasures with a case in the switch are dealt with there and return; the rest are looked up in
// kPendingRules. An id found in neither place does nothing.
void MainUserPropLayer::use(int id) {
    MyListener* l = listener();
    MainMapLayer* map = l->registry.mainMapLayer;
    const UserInfo* info = UserInfo::shareSingleton();
    // The tag serves twice, as the end of the address and as the name the request is sent under.
    auto send = [l](const char* tag, const std::string& body) { l->sendRequest(serverUrl_str + tag, tag, true, body); };
    auto useProId = [&](int treasure) {
        RequestParam params;
        params.addParam("proId", std::to_string(treasure));
        return params.toString("&");
    };
    switch (id) {
        case TreasureId::kWalkingBoots: {
            RequestParam params;
            // Asks for the opposite of the present state: status 0 sends "1", any other sends "0".
            // The local status isn't changed here, and neither is useingPropId_int.
            params.addParam("statusForMBX", manBuXueStatus_int == 0 ? "1" : "0");
            const std::string body = params.toString("&");
            eng::log("%s%s %s", serverUrl_str.c_str(), kBootsTag, body.c_str());
            send(kBootsTag, body);
            return;
        }
        case TreasureId::kTurnBack:
        case TreasureId::kDiceChoosing:
            currentScene_int = SceneCode::kBoardMap;
            // Has to be set before initUseingProp, which starts whichever treasure this variable
            // names.
            useingPropId_int = id;
            centreMap(id == TreasureId::kDiceChoosing);
            if (map) map->initUseingProp(0);
            return;
        case TreasureId::kTwoDice:
        case TreasureId::kThreeDice:
            currentScene_int = SceneCode::kBoardMap;
            useingPropId_int = id;
            send(kUseTreasureTag, useProId(id));
            return;
        case TreasureId::kGodSending:
            // A god of 0 means none is attached. The refusal comes before any global is touched,
            // so no treasure is left marked as in use.
            if (info->god == 0) {
                l->addPopBox(kNoGod);
                return;
            }
            currentScene_int = SceneCode::kBoardMap;
            useingPropId_int = id;
            send(kUseTreasureTag, useProId(id));
            return;
        default: break;
    }
    for (const PendingRule& rule : kPendingRules) {
        if (rule.treasure != id) continue;
        // Being busy is tested before the vigour, and both before useingPropId_int is set, so a
        // refusal leaves the present state as it was.
        if (useingPropId_int == id) {
            l->addPopBox(rule.busy);
            return;
        }
        if (info->dices <= 0) {
            l->addPopBox(rule.noVigour);
            return;
        }
        // The pearl goes to the map by its own call, and useingPropId_int isn't set here for it.
        if (id == TreasureId::kWindFixingPearl) {
            if (map) map->fabaoUseDFZ();
            return;
        }
        useingPropId_int = id;
        if (id == TreasureId::kWindFireWheel) centreMap(false);
        if (map) map->initUseingProp(0);
        return;
    }
}

// ---- Buying ----

void MainUserPropLayer::buyPro(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    eng::log("购买法宝");
    // Remembered for the whole purchase: defineBuy prices and requests this treasure, and
    // sutraBuyCloseCallback finds the cell to replace by it.
    buyPropId = item->getTag();
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* popup = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    popup->setAnchorPoint(eng::Point(0, 0));
    popup->setPosition(eng::Point(0, 0));
    // The popup is a child of the panel itself, not of contentLayer; defineBuy and
    // sutraBuyCloseCallback remove it from there by this tag.
    addChild(popup, kBuyPopupZ, kBuyPopupTag);
    popup->runAction(eng::FadeTo::create(kPopupDimSeconds, kDimOpacity));
    eng::Node* frame = layout::place(popup, {kPopupFrameRow}).at(0);
    const eng::Size frameSize = frame->getContentSize();

    eng::MenuItemImage* close = eng::MenuItemImage::create(kCloseNormal, kClosePressed);
    close->setCallback([](eng::Object* s) { closeExchangeLayer(s); });
    const eng::Size closeSize = close->getContentSize();
    close->setPosition(eng::Point(frameSize.width - closeSize.width + 12, frameSize.height - closeSize.height / 2 - 5));
    // A window-sized item with no callback, there to take taps that would otherwise reach the
    // cells behind. It is added after the close button so that the button wins where they overlap,
    // and the buy buttons sit in a separate menu with its own priority.
    eng::MenuItem* rest = eng::MenuItem::createWithSize(window);
    rest->setAnchorPoint(eng::Point(0, 0));
    rest->setPosition(eng::Point(0, 0));
    eng::Menu* closeMenu = eng::Menu::create();
    closeMenu->addChild(close);
    closeMenu->addChild(rest);
    closeMenu->setTouchPriority(kCloseMenuPriority);
    closeMenu->setPosition(eng::Point(0, 0));
    frame->addChild(closeMenu, 1);

    std::vector<layout::Row> rows = kPopupRows;
    // Kept in a local because the row is given its c_str(), which must stay valid until
    // layout::place has run.
    const std::string treasure = PropsBoxRules::treasurePicture(buyPropId);
    rows[kTreasureRow] = rows[kTreasureRow].withFile(treasure.c_str());
    const layout::Placed placed = layout::place(frame, rows);
    eng::Node* plate = placed.at(kPlateRow);
    const eng::Point plateAt = plate->getPosition();
    const eng::Size plateSize = plate->getContentSize();
    // The name on the plate's top edge, the price plate on its bottom edge.
    eng::Sprite* name = eng::Sprite::create(PropsBoxRules::treasureNamePicture(buyPropId));
    // Positions count from the plate's centre. For a plate 100 high centred at y = 139, the name
    // sits at 139 + 50 - 10 = 179 and the price plate at 139 - 50 = 89.
    name->setPosition(plateAt + eng::Point(0, plateSize.height / 2 - 10));
    frame->addChild(name);
    eng::Sprite* gold = eng::Sprite::create(kGoldPlate);
    gold->setPosition(plateAt - eng::Point(0, plateSize.height / 2));
    frame->addChild(gold);
    const int price = priceOf(buyPropId);
    // Without a table priceOf gives 0, which would show as a price, so the table is tested too.
    // When there is no price the gold plate stays blank and the popup still opens.
    if (price >= 0 && propsPriceGlobal_array) {
        eng::LabelTTF* amount = eng::LabelTTF::create(std::to_string(price), "Arial", kPriceFont);
        amount->setColor(kPriceColour);
        amount->setPosition(gffy(gold->getPosition() + eng::Point(5, 1), kPriceFont));
        frame->addChild(amount);
    } else {
        eng::log("法宝 %d 没有价格", buyPropId);
    }
    // The description comes from the treasure's own cell in the grid, found by its id; without a
    // cell the text is empty.
    const auto* cell = dynamic_cast<PropsBox*>(contentLayer->getChildByTag(buyPropId));
    eng::LabelTTF* description = eng::LabelTTF::create(cell ? cell->description : "", "", kDescriptionFont,
                                                       kDescriptionArea, eng::TextHAlignment::Left,
                                                       eng::TextVAlignment::Center);
    description->setAnchorPoint(eng::Point(0, 0));
    description->setColor(kDescriptionColour);
    description->setPosition(kDescriptionAt);
    frame->addChild(description);

    layout::place(frame, kBuyCountRows);
    const layout::Placed buttons = layout::place(frame, kBuyButtonRows, layout::MenuPlacement(kBuyMenuZ, kBuyMenuPriority));
    for (eng::Node* button : buttons.nodes)
        if (auto* item = dynamic_cast<eng::MenuItem*>(button))
            item->setCallback(eng::bindWeak(this, &MainUserPropLayer::defineBuy));
}

// Climbs from the button to its menu, then the frame, then the popup, and removes that. It relies
// on the nesting buyPro builds, so putting another node between them would remove the wrong one. A
// missing link on the way means nothing is removed.
void MainUserPropLayer::closeExchangeLayer(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    eng::Node* frame = menu ? menu->getParent() : nullptr;
    eng::Node* popup = frame ? frame->getParent() : nullptr;
    if (popup) popup->removeFromParent();
}

void MainUserPropLayer::defineBuy(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    eng::KeepAlive alive(this);
    const int count = item->getTag();
    const int price = priceOf(buyPropId);
    // Widened before multiplying, so a large price can't overflow an int. A price of 30 for the
    // button tagged 10 gives 300; a price of -1 counts as 0.
    const long long total = static_cast<long long>(price < 0 ? 0 : price) * count;
    eng::log("总价=%lld", total);
    MyListener* l = listener();
    // Too little gold ends the purchase here without a request. The buy popup is taken away before
    // the warning that offers a recharge, while the panel itself stays.
    if (UserInfo::shareSingleton()->gold < total) {
        if (getChildByTag(kBuyPopupTag)) removeChildByTag(kBuyPopupTag, true);
        l->addWarnBox(kNoGold, [](eng::Object* s) { listener()->toRechargeScene(s); });
        return;
    }
    eng::log("购买请求");
    // Registered before the request goes out, so that the panel can be found when the reply comes.
    // The buy popup stays open until then.
    l->registry.mainUserPropLayer = this;
    RequestParam params;
    params.addParam("proId", std::to_string(buyPropId));
    params.addParam("buyNum", std::to_string(count));
    const std::string body = params.toString("&");
    eng::log("%s%s", serverUrl_str.c_str(), kBuyTag);
    eng::log("stringBuy=%s", body.c_str());
    eng::log("buyID=%d", buyPropId);
    l->sendRequest(serverUrl_str + kBuyTag, kBuyTag, true, body);
}

// Applies a purchase reply: the buy mark and popup go, the cost is paid, the gains are shown and
// the cell is replaced by one that can be used. A null reply changes nothing and leaves the popup
// open.
void MainUserPropLayer::sutraBuyCloseCallback(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    if (contentLayer->getChildByTag(markTag(buyPropId))) contentLayer->removeChildByTag(markTag(buyPropId), true);
    if (getChildByTag(kBuyPopupTag)) removeChildByTag(kBuyPopupTag, true);
    // The price is paid here, so the reward popup shows only what was gained.
    if (reply->hasKey("addedGold") && reply->intForKey("addedGold") < 0) {
        // The amount is negative, so "gaining" it takes the cost away: -300 lowers the gold by
        // 300. Removing the key alters the caller's dictionary, which the reward popup then reads.
        l->gainGold(reply->intForKey("addedGold"));
        reply->removeObjectForKey("addedGold");
    }
    if (reply->hasKey("addedCopper") && reply->intForKey("addedCopper") < 0) {
        l->gainCopper(reply->intForKey("addedCopper"));
        reply->removeObjectForKey("addedCopper");
    }
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardPopupZ);
    }
    const eng::Array* bought = reply->get<eng::Array>("treasures");
    // Only the first treasure of the reply is used for the cell. A missing or empty list ends
    // here, with the payment and the reward popup already done.
    const auto* first = bought && !bought->empty() ? bought->at<eng::Dictionary>(0) : nullptr;
    if (!first) return;
    const int id = first->intForKey("id");
    if (!isTreasure(id)) {
        eng::log("购买回复的法宝 %d 不在道具表中", id);
        return;
    }
    // The old cell is looked up by the id that was bought, while the new one carries the id from
    // the reply.
    auto* old = dynamic_cast<PropsBox*>(contentLayer->getChildByTag(buyPropId));
    if (!old) return;
    // Read before the cell is removed, since removal may free it.
    const eng::Point at = old->getPosition();
    old->removeFromParent();
    // The quantity shown is the reply's "num" as it stands; it isn't added to what the old cell
    // showed.
    PropsBox* cell = PropsBox::createPropsNum(id, first->intForKey("num"), kCellMenuKind, false);
    if (!cell) return;
    cell->setPosition(at);
    cell->setTag(id);
    cell->menuItem->setTag(id);
    // From now on a tap uses the treasure instead of opening the buy popup.
    cell->menuItem->setCallback(eng::bindWeak(this, &MainUserPropLayer::userPro));
    contentLayer->addChild(cell);
    // The boots also need their status mark, which addCell gives only to a pair already held when
    // the panel opened.
    if (id == TreasureId::kWalkingBoots) addBootsMark(at);
}
