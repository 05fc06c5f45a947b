/*
 * Carries a treasure used on the board from its start to the server's reply. initUseingProp looks
 * at useingPropId_int and either opens a panel on the map or sends the request at once; taps,
 * cancels and replies then come back through the map's methods of the same names. The panels share
 * one tag on the map, which keeps a second one from opening. A finished or cancelled use sets the
 * id back to 0 and undoes what its start locked: the board's scrolling, the quick-use button. The
 * treasures in use are drawn as an icon row, rebuilt from the user's list after each change to it.
 */
#include "Map/BoardTreasuresPanel.h"

#include <string>
#include <vector>

#include "Frame/CheckedFormat.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/BoardBuilding.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardSquares.h"
#include "Map/DirectionChooser.h"
#include "Map/HudButtonsPanel.h"
#include "Map/HudDicePanel.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/MapSelectPosLayer.h"
#include "Map/ReplayTreasureOffer.h"
#include "Other/DiceTreasureRule.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/TreasureIds.h"
#include "Other/WaitingLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Serves twice in a request: appended to the server address as the path, and passed as the
// request's tag.
const char* const kUseTreasureTag = "treasure!useTreasure";
const char* const kBuyTag = "mall!buy";

// ---- The treasures ----

// ---- The panel: its banner and label high on the window, the cancel button right of it ----
enum PanelRow { kPanelBannerRow, kPanelLabelRow };
// The rows must keep the order of PanelRow, because the label is fetched by that index. Its text
// is empty here and filled in for each treasure.
const std::vector<layout::Row> kPanelRows = {
    layout::framePicture("UsePropsBg.png", {320, 960 - 260}).inDesign(),
    layout::label("", "Arial", 30, {320, 960 - 260}).inDesign(),
};
const char* const kCancelNormal = "InterfaceUI/ControlPic/CancelS0.png";
const char* const kCancelPressed = "InterfaceUI/ControlPic/CancelS1.png";
constexpr float kCancelFromLabel = 155;
constexpr float kTeleportCancelFromLabel = 160;

// ---- The chosen-dice panel: 6 buttons a die, one row a die ----
enum DicePanelRow { kDiceBannerRow, kDiceLabelRow, kDiceBackRow, kDiceBackTopRow };
// Same rule as above: the order has to match DicePanelRow.
const std::vector<layout::Row> kDicePanelRows = {
    layout::framePicture("UsePropsBg.png", {320, 960 - 220}).inDesign(),
    layout::label("七香车使用中", "Arial", 30, {320, 960 - 220}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/selectDiceBg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/ControlPic/selectDiceBg2.png", {0, 150}).fromCentre(),
};
const char* const kDiceButtonNormal = "InterfaceUI/ControlPic/selectDiceBt1.png";
const char* const kDiceButtonPressed = "InterfaceUI/ControlPic/selectDiceBt2.png";
// The six columns run from x 109 to 109 + 5 x 84 = 529.
constexpr float kDiceButtonX = 109, kDiceButtonStep = 84;
constexpr float kDiceNumberFont = 38;
// The rows' heights by the number of dice (1 to 3), top row first.
const float kDiceRowY[3][3] = {{465, 0, 0}, {515, 415, 0}, {565, 465, 365}};

// ---- The building upgrade's marker and its builder's animation ----
const char* const kMarkerFrame = "transferGrid%d.png";
constexpr int kMarkerFrames = 4;
constexpr float kMarkerFrameSeconds = 0.2f;
const char* const kBuildFrameFile = "CityInUI/BuildAction%d.png";
constexpr int kBuildFrames = 6;
constexpr float kBuildFrameSeconds = 0.15f;
constexpr float kBuildPause = 0.1f;
// The same cut is used for each of the builder's pictures.
const eng::Rect kBuildFrameRect{0, 0, 320, 400};
constexpr float kBuildAbove = 55;
constexpr int kBuildZ = 10;
const char* const kFullFlagFrame = "MyBuildingFullFlag.png";

// ---- The icon row ----
constexpr float kIconX = 40, kIconStep = 60, kIconBelowTop = 210;
// A treasure in use that has no row here gets no icon and takes up no place.
struct IconRow {
    int treasure;
    const char* normal;
    const char* selected;
};
const IconRow kIcons[] = {
    {TreasureId::kWalkingBoots, "manbuxieIcon0.png", "manbuxieIcon1.png"},
    {DiceTreasureRule::kThreeDice, "qingluanIcon0.png", "qingluanIcon1.png"},
    {DiceTreasureRule::kTwoDice, "sibuxiangIcon0.png", "sibuxiangIcon1.png"},
    {TreasureId::kBattleTreasure, "luobaojinqian0.png", "luobaojinqian1.png"},
    {TreasureId::kStepTreasure, "caishenzhu0.png", "caishenzhu1.png"},
};
const char* const kGodIcon = "godIcon%da0.png";
const char* const kGodIconSelected = "godIcon%da1.png";
struct IconText {
    int treasure;
    const char* text;
    bool withSteps;
};
// withSteps must agree with the text's placeholders: true for a memo and a number, false for the
// memo alone.
const IconText kIconTexts[] = {
    {TreasureId::kStepTreasure, "财神珠\n%s\n剩余步数:%d", true},
    {TreasureId::kBattleTreasure, "落宝金钱\n%s\n剩余:%d场", true},
    {DiceTreasureRule::kThreeDice, "青鸾\n%s\n剩余行动次数:%d", true},
    {DiceTreasureRule::kTwoDice, "四不像\n%s\n剩余行动次数:%d", true},
    {TreasureId::kWalkingBoots, "漫步靴\n%s", false},
};

// ---- Texts ----
const char* const kUpgradeQuestion = "\n您确定要升级么?";
const char* const kUpgradeDone = "乾坤图使用成功！";
const char* const kTurnBackDone = "回马枪使用成功";
const char* const kTwoDiceDone = "四不像使用成功";
const char* const kThreeDiceDone = "青鸾使用成功";
const char* const kBootsFailed = "漫步靴状态更改失败";
const char* const kBootsOff = "漫步靴当前状态： 关闭";
const char* const kBootsOn = "漫步靴当前状态： 开启";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";

// The tutorial step at which the reply to a chosen-dice use hides the tutorial layer.
constexpr int kTutorialDiceStep = 12;
constexpr float kCentreSeconds = 0.2f;
// From this many ways on, a square counts as a crossroads where the boots ask for a direction.
constexpr int kCrossroadsWays = 3;

// Gives the first entry of that treasure, or null for a missing list or no match. The index is
// written on a hit and otherwise left as the caller set it.
eng::Dictionary* inUseEntry(eng::Array* inUse, int treasureId, std::size_t* index = nullptr) {
    if (!inUse) return nullptr;
    for (std::size_t i = 0; i < inUse->count(); ++i) {
        auto* entry = inUse->at<eng::Dictionary>(i);
        if (entry && entry->intForKey("treasureId") == treasureId) {
            if (index) *index = i;
            return entry;
        }
    }
    return nullptr;
}

// Takes out the first matching entry; without one the list stays as it is.
void removeInUse(eng::Array* inUse, int treasureId) {
    std::size_t index = 0;
    if (inUseEntry(inUse, treasureId, &index)) inUse->removeObjectAtIndex(index);
}

// Owned treasures are matched by "baseId", not by the key findRow uses by default. No entry means
// none owned.
int ownedQuantity(const eng::Array* owned, int treasureId) {
    const eng::Dictionary* entry = findRow(owned, treasureId, "baseId");
    return entry ? entry->intForKey("quantity") : 0;
}

std::string treasureMemo(int treasureId) {
    const eng::Dictionary* entry = findRow(propsGlobal_array.get(), treasureId);
    return entry ? entry->stringForKey("memo") : "";
}

// Frames are numbered from 1, and one the cache does not have is left out, so the result can be
// shorter than four or empty; the caller has to test for that.
std::vector<eng::SpriteFrame*> markerFrames() {
    std::vector<eng::SpriteFrame*> frames;
    for (int k = 1; k <= kMarkerFrames; ++k) {
        const std::string name = CheckedFormat::formatted(kMarkerFrame, {k});
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name)) frames.push_back(frame);
    }
    return frames;
}

// The button comes back without tag, callback or position; the callers set what they need.
eng::MenuItemImage* frameButton(const std::string& normal, const std::string& selected) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    eng::MenuItemImage* item = eng::MenuItemImage::create();
    item->setNormalSpriteFrame(cache.spriteFrameByName(normal));
    item->setSelectedSpriteFrame(cache.spriteFrameByName(selected));
    return item;
}

// A window-sized item that takes the taps beside a panel's buttons.
eng::MenuItem* windowBlocker() {
    // It has no callback, so a tap that lands on it chooses nothing.
    eng::MenuItem* rest = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    rest->setAnchorPoint(eng::Point(0, 0));
    rest->setPosition(eng::Point(0, 0));
    return rest;
}
// Removes the child of that tag, when there is one.
void removeTagged(eng::Node* parent, int tag) {
    if (parent->getChildByTag(tag)) parent->removeChildByTag(tag, true);
}
}  // namespace

// ---- Start ----

void BoardTreasuresPanel::initUseingProp(float) {
    // The id must be set before this call, as it alone decides what starts; the float argument is
    // not read. An id without a case below does nothing.
    const int treasure = useingPropId_int;
    // One panel at a time: a second start while one shows (the map entered again) adds nothing.
    const bool panelShown = map_.getChildByTag(MainMapLayer::kTreasurePanelTag) != nullptr;
    switch (treasure) {
        case TreasureId::kBuildingUpgrade: {
            if (panelShown) return;
            enableQuickUse(false);
            eng::Sprite* marker = eng::Sprite::create();
            const std::vector<eng::SpriteFrame*> frames = markerFrames();
            // Without frames the marker is an empty sprite, and the building can still be chosen.
            if (!frames.empty()) {
                marker->setDisplayFrame(frames.front());
                marker->runAction(eng::RepeatForever::create(
                    eng::Animate::create(eng::Animation::create(frames, kMarkerFrameSeconds))));
            }
            // Stays hidden until placeBuildingUpgrade moves it onto a chosen building.
            marker->setVisible(false);
            marker->setPosition(eng::Point(0, 0));
            // marker_ is the one handle to the sprite, so a marker left from an earlier start must
            // leave the board before the pointer is overwritten.
            if (marker_) marker_->removeFromParent();
            map_.boardLayer->addChild(marker);
            marker_ = marker;
            // The lock lasts until the reply or the cancel button switches the touches on again.
            map_.scrollView->setTouchEnabled(false);
            addTreasurePanel("乾坤图使用中", kCancelFromLabel, &MainMapLayer::giveUpUseQuanKunTu);
            return;
        }
        case TreasureId::kMountainsMap:
        case TreasureId::kWindFireWheel: {
            // The panel hangs on the map and the picker on the board layer, so each parent has to
            // be asked.
            if (panelShown || map_.boardLayer->getChildByTag(MainMapLayer::kTeleportPickerTag)) return;
            enableQuickUse(false);
            // If no picker can be created, the banner and its cancel button below still appear, so
            // the use can be ended.
            if (MapSelectPosLayer* picker = MapSelectPosLayer::create()) {
                picker->setPosition(eng::Point(0, 0));
                map_.boardLayer->addChild(picker, MainMapLayer::kTeleportPickerZ, MainMapLayer::kTeleportPickerTag);
            }
            // The wind-fire wheel holds the board still; the map lets it scroll.
            if (treasure == TreasureId::kWindFireWheel) map_.scrollView->setTouchEnabled(false);
            const char* banner = treasure == TreasureId::kWindFireWheel ? "风火轮使用中" : "山河社稷图使用中";
            // Only the map's own panel stands its cancel a little further out.
            const float cancelOffset = treasure == TreasureId::kWindFireWheel ? kCancelFromLabel : kTeleportCancelFromLabel;
            addTreasurePanel(banner, cancelOffset, &MainMapLayer::giveUpUseFengHuoLun);
            return;
        }
        // The pearl has no panel: its question was answered before this point, and the request
        // goes out directly.
        case TreasureId::kWindFixingPearl: useDingFengZhu(); return;
        case TreasureId::kDiceChoosing:
            if (!panelShown) addChosenDicePanel();
            return;
        case TreasureId::kTurnBack:
            if (!panelShown) startTurnBack();
            return;
        default: return;
    }
}

// Does nothing while the map has no HUD or the HUD no such button.
void BoardTreasuresPanel::enableQuickUse(bool on) const {
    MainInterface* headUp = map_.hud;
    if (eng::MenuItem* button = headUp ? headUp->buttons().quickUseButton() : nullptr) button->setEnabled(on);
}

// Builds the banner with its cancel button, which calls the given map method. The panel owns the
// returned menu, so the pointer is good until the panel is removed; the turn-back start uses it to
// add its arrows.
eng::Menu* BoardTreasuresPanel::addTreasurePanel(const char* text, float cancelFromLabel,
                                          void (MainMapLayer::*cancel)(eng::Object*)) {
    eng::Layer* panel = eng::Layer::create();
    const layout::Placed placed = layout::place(panel, kPanelRows);
    auto* label = placed.get<eng::LabelTTF>(kPanelLabelRow);
    label->setString(text);
    eng::MenuItemImage* cancelButton = eng::MenuItemImage::create(kCancelNormal, kCancelPressed);
    cancelButton->setCallback(eng::bindWeak(&map_, cancel));
    cancelButton->setPosition(label->getPosition() + eng::Point(cancelFromLabel, 0));
    eng::Menu* menu = eng::Menu::createWithItem(cancelButton);
    menu->setPosition(eng::Point(0, 0));
    panel->addChild(menu);
    map_.addChild(panel, MainMapLayer::kTreasurePanelZ, MainMapLayer::kTreasurePanelTag);
    return menu;
}

void BoardTreasuresPanel::sendTreasureUse(const std::string& body) {
    // The scene code and the registered map are set before sending, so both already name this map
    // when the reply comes.
    currentScene_int = SceneCode::kBoardMap;
    listener()->registry.mainMapLayer = &map_;
    listener()->sendRequest(serverUrl_str + kUseTreasureTag, kUseTreasureTag, true, body);
}

// ---- Building upgrade (20) ----

bool BoardTreasuresPanel::placeBuildingUpgrade(int tag) {
    BoardBuilding building;
    std::string fault;
    // A building's tag is its table index plus 1. Tag 0 would turn into index -1 and wrap to a
    // huge unsigned number, hence the test before the cast.
    if (tag < 1) return false;
    const eng::Dictionary* row = map_.buildings->at<eng::Dictionary>(static_cast<std::size_t>(tag - 1));
    // A row that cannot be read ends the choice here, before the marker moves or a question opens.
    if (!BoardBuilding::read(row, &building, &fault)) return false;
    eng::Node* menu = map_.boardLayer->getChildByTag(tag);
    // The building's menu and the item inside it carry the same tag, so it is looked up twice.
    eng::Node* item = menu ? menu->getChildByTag(tag) : nullptr;
    if (marker_ && item) {
        const eng::Size size = item->getContentSize();
        // The middle of the building: a record at x 1000, y 2000 with an item of 200 x 160 puts
        // the marker at 1000 + 100 = 1100 and 3600 - 2000 + 80 = 1680.
        marker_->setPosition(eng::Point(static_cast<float>(building.x) + size.width / 2,
                                               static_cast<float>(BoardGeometry::kBoardTop - building.y) + size.height / 2));
        marker_->setVisible(true);
        // The z-order follows from the record's y, 1970 for y 2000, so the marker is sorted by the
        // building's height on the board.
        map_.boardLayer->reorderChild(marker_, BoardGeometry::buildingZOrder(building.y));
    }
    // If the square is not in the table, name and element line drop out, and the question shows at
    // most the grade.
    const eng::Dictionary* square = BoardSquares(posGlobal_array.get()).squareAt(building.ownSquare());
    const std::string text = BoardSquares::popupText(square ? square->stringForKey("name") : "", building.type,
                                                     square ? square->intForKey("property") : 0);
    // Nothing is sent yet; the request waits for the confirm button, which leads to
    // defineUserQianKunTu.
    listener()->addWarnBox(text + kUpgradeQuestion, eng::bindWeak(&map_, &MainMapLayer::defineUserQianKunTu));
    return true;
}

void BoardTreasuresPanel::defineUserQianKunTu(eng::Object* sender) {
    eng::KeepAlive alive(&map_);
    BoardBuilding building;
    std::string fault;
    const int selected = map_.selectedBuilding;
    const auto* row =
        selected >= 1 ? map_.buildings->at<eng::Dictionary>(static_cast<std::size_t>(selected - 1)) : nullptr;
    WarnBox::closeHolding(sender);
    if (marker_) marker_->setVisible(false);
    // The question is closed and the marker hidden by now, but the panel and the treasure id stay,
    // so the player can choose another building or cancel.
    if (!BoardBuilding::read(row, &building, &fault)) {
        eng::log("乾坤图：选中的建筑 %d 不在建筑表中", map_.selectedBuilding);
        return;
    }
    RequestParam params;
    params.addParam("proId", std::to_string(useingPropId_int));
    // The server is told the building's own square, not its tag.
    params.addParam("pos", std::to_string(building.ownSquare()));
    sendTreasureUse(params.toString("&"));
}

// Shows the upgrade on the building and then ends the use. The clean-up at the end runs even when
// the building cannot be found, so the treasure is counted off and the board unlocked in that case
// too.
void BoardTreasuresPanel::useQianKunTuPorpCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    BoardBuilding building;
    std::string fault;
    const int selected = map_.selectedBuilding;
    const auto* row =
        selected >= 1 ? map_.buildings->at<eng::Dictionary>(static_cast<std::size_t>(selected - 1)) : nullptr;
    eng::Node* menu = map_.boardLayer->getChildByTag(map_.selectedBuilding);
    eng::Node* item = menu ? menu->getChildByTag(map_.selectedBuilding) : nullptr;
    if (BoardBuilding::read(row, &building, &fault) && item) {
        // This key is optional; without it neither the manors nor the flag change.
        if (reply->hasKey("updateFull")) {
            if (eng::Array* manors = UserInfo::shareSingleton()->manors.get()) {
                for (const auto& object : *manors) {
                    auto* manor = dynamic_cast<eng::Dictionary*>(object.get());
                    if (!manor) continue;
                    bool covered = false;
                    // A building can cover several squares, and a manor belongs to it when its id
                    // is one of them. Each such manor gets the new value, not just the first.
                    for (const int square : building.squares) covered = covered || manor->intForKey("id") == square;
                    if (covered) manor->setObject(reply->objectForKey("updateFull"), "updateFull");
                }
            }
            // A building item without a flag sprite is passed over.
            if (auto* flag = dynamic_cast<eng::Sprite*>(item->getChildByTag(MainMapLayer::kBuildingFlagTag)))
                flag->setDisplayFrameWithName(kFullFlagFrame);
        }
        std::vector<eng::SpriteFrame*> frames;
        for (int k = 1; k <= kBuildFrames; ++k) {
            const std::string file = CheckedFormat::formatted(kBuildFrameFile, {k});
            frames.push_back(eng::SpriteFrame::create(file, eng::TextureCache::instance().addImage(file), kBuildFrameRect));
        }
        eng::Sprite* builder = eng::Sprite::create();
        const eng::Size size = item->getContentSize();
        // The builder is a child of the building's item, so the point is in the item's own
        // coordinates: its middle, raised by 55.
        builder->setPosition(eng::Point(size.width / 2, size.height / 2 + kBuildAbove));
        item->addChild(builder, kBuildZ);
        // The map may be gone before the animation ends; the weak reference lets the last step
        // find that out instead of calling into a destroyed map.
        eng::WeakRef<MainMapLayer> self(&map_);
        // Six frames of 0.15 s and the pause of 0.1 s make 1 second before the builder is removed
        // and the message opens.
        builder->runAction(eng::Sequence::create(
            {eng::Animate::create(eng::Animation::create(frames, kBuildFrameSeconds)), eng::DelayTime::create(kBuildPause),
             eng::CallFunc::createWithNode([self](eng::Node* node) {
                 if (MainMapLayer* map = self.get()) map->removeActionSp(node);
             })}));
    } else {
        eng::log("乾坤图回调：建筑 %d 不在地图上", map_.selectedBuilding);
    }
    map_.scrollView->setTouchEnabled(true);
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    // The treasure has to be counted off before the id is cleared, because the call takes the id.
    listener()->useProps(useingPropId_int, 1);
    useingPropId_int = 0;
    map_.selectedBuilding = 0;
    if (marker_) marker_->removeFromParent();
    marker_ = nullptr;
    enableQuickUse(true);
}

// Last step of the builder's animation, so the success message follows the picture rather than the
// reply. When no builder was shown, this message does not open either.
void BoardTreasuresPanel::removeActionSp(eng::Node* node) {
    if (node) node->removeFromParent();
    listener()->addPopBox(kUpgradeDone);
}

// Takes back what the start set up: panel, scroll lock, marker, disabled button. No request is
// sent and no treasure is counted off.
void BoardTreasuresPanel::giveUpUseQuanKunTu(eng::Object*) {
    eng::KeepAlive alive(&map_);
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    map_.scrollView->setTouchEnabled(true);
    map_.selectedBuilding = 0;
    useingPropId_int = 0;
    if (marker_) marker_->removeFromParent();
    marker_ = nullptr;
    enableQuickUse(true);
}

// ---- Teleport (60, 110) ----

void BoardTreasuresPanel::useFengHuoLunPorpCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    UserInfo* info = UserInfo::shareSingleton();
    // Both use counts start over with the new square. The second one feeds the replay offer, so
    // the next offer is worked out from 0 uses.
    info->xjzUseTimes = 0;
    info->dfzUseTimes = 0;
    if (MainInterface* headUp = map_.hud) headUp->deductOneVigor();
    map_.scrollView->setTouchEnabled(true);
    // The picker still holds the chosen square, so it must be asked before it is removed. A target
    // off the board leaves the player's old position standing.
    eng::Node* shown = map_.boardLayer->getChildByTag(MainMapLayer::kTeleportPickerTag);
    if (auto* picker = dynamic_cast<MapSelectPosLayer*>(shown)) {
        const int target = picker->chosenPosition();
        if (BoardGeometry::isOnBoard(target)) info->position = target;
        else eng::log("传送：选中的位置 %d 不在地图上", target);
        picker->removeFromParent();
    }
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    listener()->useProps(useingPropId_int, 1);
    useingPropId_int = 0;
    map_.takeOverArrival(reply, true);
    // The reply may leave the direction out. A value outside 1 to 4 is logged, and the player
    // keeps the present direction.
    if (reply->hasKey("direction")) {
        const int direction = reply->intForKey("direction");
        if (direction >= 1 && direction <= 4) info->direction = direction;
        else eng::log("传送回复的方向 %d 无效", direction);
    }
    // Position and direction must be settled by now: the piece is placed by them, and only then
    // does the arrival on the square run.
    map_.placePlayer(info->position);
    map_.arrivalDirection = info->direction;
    map_.playerStop();
    runArrivalAfterPlacing();
    enableQuickUse(true);
}

// The arrival of a piece placed without a walk, as after one: the god whose steps are used up
// leaves first.
void BoardTreasuresPanel::runArrivalAfterPlacing() {
    const UserInfo* info = UserInfo::shareSingleton();
    // A god of 0 means none is attached, so a remaining step count of 0 is not enough to start a
    // farewell. eventAndGod is reached either way, handed on as the farewell's callback or called
    // directly.
    if (info->godRemainStep == 0 && info->god != 0) {
        listener()->farewellGod(eng::bindWeak(&map_, &MainMapLayer::eventAndGod));
    } else {
        map_.eventAndGod(nullptr);
    }
}

void BoardTreasuresPanel::giveUpUseFengHuoLun(eng::Object*) {
    // Cancel for both teleport treasures. The picker and the panel have different parents and are
    // removed separately; switching the touches on changes nothing for the treasure that did not
    // lock the board.
    eng::KeepAlive alive(&map_);
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    removeTagged(map_.boardLayer, MainMapLayer::kTeleportPickerTag);
    map_.scrollView->setTouchEnabled(true);
    useingPropId_int = 0;
    enableQuickUse(true);
}

// ---- Replay (90) ----

void BoardTreasuresPanel::fabaoUseDFZ() {
    const UserInfo* info = UserInfo::shareSingleton();
    const ReplayTreasureOffer offer =
        ReplayTreasureOffer::of(info->dfzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
    // Without an entry to offer, no question opens and the treasure id is left alone.
    if (!offer.hasEntry()) return;
    // Set before the question opens, because the later steps depend on it: the confirm button
    // starts whatever the id names, and the purchase reply is accepted just for this id.
    useingPropId_int = TreasureId::kWindFixingPearl;
    if (offer.needsPurchase()) {
        listener()->addWarnBox(offer.boardText(), eng::bindWeak(&map_, &MainMapLayer::buyDFZ),
                               eng::bindWeak(&map_, &MainMapLayer::cancelFaBaoUse));
    } else {
        listener()->addWarnBox(offer.boardText(), eng::bindWeak(&map_, &MainMapLayer::queDingUseDFZ),
                               eng::bindWeak(&map_, &MainMapLayer::cancelFaBaoUse));
    }
}

// Confirming with enough pearls in stock: the id set by fabaoUseDFZ leads initUseingProp to the
// request.
void BoardTreasuresPanel::queDingUseDFZ(eng::Object* sender) {
    eng::KeepAlive alive(&map_);
    WarnBox::closeHolding(sender);
    initUseingProp(0);
}

// The request names no quantity; how many pearls were used is read from the reply's "useNum".
void BoardTreasuresPanel::useDingFengZhu() {
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kWindFixingPearl));
    sendTreasureUse(params.toString("&"));
}

void BoardTreasuresPanel::buyDFZ(eng::Object* sender) {
    eng::KeepAlive alive(&map_);
    const UserInfo* info = UserInfo::shareSingleton();
    // Worked out again instead of kept from the question, so it goes by the uses, stock and prices
    // of this moment.
    const ReplayTreasureOffer offer =
        ReplayTreasureOffer::of(info->dfzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
    if (!offer.goldCovers(info->gold)) {
        // The question stays open under the top-up one.
        listener()->addWarnBox(kNoGold, [](eng::Object* s) { listener()->toRechargeScene(s); });
        return;
    }
    WarnBox::closeHolding(sender);
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kWindFixingPearl));
    // Buys just the pearls that are missing, not the full number a replay takes.
    params.addParam("buyNum", std::to_string(offer.missing()));
    const std::string body = params.toString("&");
    eng::log("%s", body.c_str());
    listener()->registry.mainMapLayer = &map_;
    listener()->sendRequest(serverUrl_str + kBuyTag, kBuyTag, true, body);
}

void BoardTreasuresPanel::buyDFZCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    // The map is the last buyer of the purchase row: a purchase that was not the pearls' (the
    // quick-use panel closed before its reply) must not replay the square.
    if (useingPropId_int != TreasureId::kWindFixingPearl) {
        eng::log("购买回复不是定风珠的，地图不处理");
        return;
    }
    eng::KeepAlive alive(&map_);
    const UserInfo* info = UserInfo::shareSingleton();
    if (reply->hasKey("addedGold")) {
        // The missing number must be taken before the gains are booked: it is worked out from the
        // owned treasures, which the gain changes.
        const ReplayTreasureOffer offer =
            ReplayTreasureOffer::of(info->dfzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
        listener()->gainGold(reply->intForKey("addedGold"));
        listener()->gainProps(TreasureId::kWindFixingPearl, offer.missing());
    }
    // The purchase leads straight on to the use, without a second question. This also happens when
    // the reply has no "addedGold" and nothing was booked.
    useingPropId_int = TreasureId::kWindFixingPearl;
    initUseingProp(0);
}

// The piece stays where it is and the arrival on its square runs once more.
void BoardTreasuresPanel::useDingFengZhuCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    UserInfo* info = UserInfo::shareSingleton();
    useingPropId_int = 0;
    info->xjzUseTimes = 0;
    // A number of 0 or less takes nothing from the stock.
    const int used = reply->intForKey("useNum");
    if (used > 0) listener()->useProps(TreasureId::kWindFixingPearl, used);
    // Counts this replay, so the next offer on this square is worked out from one use more. The
    // teleport reply sets the count back to 0.
    info->dfzUseTimes += 1;
    if (MainInterface* headUp = map_.hud) headUp->deductOneVigor();
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    map_.takeOverArrival(reply, true);
    map_.removeNullMenu();
    // A running movement is stopped and the action flag cleared before the arrival starts, so the
    // two do not run at once.
    map_.player->stopAllActions();
    isAction_bool = false;
    map_.scrollView->setTouchEnabled(true);
    map_.playerStop();
    runArrivalAfterPlacing();
    map_.stepLabel->setString("");
    enableQuickUse(true);
}

// With the id cleared, a purchase reply that still comes in is turned away by buyDFZCallBack.
void BoardTreasuresPanel::cancelFaBaoUse(eng::Object* sender) {
    WarnBox::closeHolding(sender);
    useingPropId_int = 0;
}

// ---- Chosen dice (120) ----

void BoardTreasuresPanel::addChosenDicePanel() {
    // The flags come from the last refreshUseingProp. Two dice take precedence when both flags are
    // set, and with neither there is one die.
    const int dice = map_.twoDiceActive ? 2 : map_.threeDiceActive ? 3 : 1;
    eng::Layer* panel = eng::Layer::create();
    const layout::Placed placed = layout::place(panel, kDicePanelRows);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(eng::Point(0, 0));
    panel->addChild(menu, 1);
    // Button k stands for the total k + 1. With two dice, k = 8 is total 9 in column 2 of row 1,
    // at x 109 + 2 x 84 = 277 and y 415.
    for (int k = 0; k < 6 * dice; ++k) {
        eng::MenuItemImage* button = eng::MenuItemImage::create(kDiceButtonNormal, kDiceButtonPressed);
        button->setTag(k + 1);
        button->setCallback(eng::bindWeak(&map_, &MainMapLayer::qiXiangCheSelectDiceQty));
        const eng::Point at =
            layout::designPoint(kDiceButtonX + kDiceButtonStep * static_cast<float>(k % 6), kDiceRowY[dice - 1][k / 6]);
        button->setPosition(at);
        menu->addChild(button);
        // The number is a separate label on the panel, placed above the menu so the button picture
        // does not hide it.
        eng::LabelTTF* number = eng::LabelTTF::create(std::to_string(k + 1), "Arial", kDiceNumberFont);
        number->setPosition(at);
        panel->addChild(number, 2);
    }
    auto* label = placed.get<eng::LabelTTF>(kDiceLabelRow);
    eng::MenuItemImage* cancelButton = eng::MenuItemImage::create(kCancelNormal, kCancelPressed);
    // The cancel is shared with turn back: it removes the panel and clears the id, which is enough
    // here because opening this panel locked nothing.
    cancelButton->setCallback(eng::bindWeak(&map_, &MainMapLayer::giveUpUseHuiMaQiang));
    cancelButton->setPosition(label->getPosition() + eng::Point(kCancelFromLabel, 0));
    menu->addChild(cancelButton);
    menu->addChild(windowBlocker());
    map_.addChild(panel, MainMapLayer::kTreasurePanelZ, MainMapLayer::kTreasurePanelTag);
}

void BoardTreasuresPanel::qiXiangCheSelectDiceQty(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int total = item->getTag();
    // The total alone decides the number of dice: 1 to 6 is one, 7 to 12 two, 13 and up three. A
    // tap on 9 therefore means two dice even while three are active.
    const int dice = total < 7 ? 1 : total < 13 ? 2 : 3;
    if (MainInterface* headUp = map_.hud) {
        // selectDice takes a menu item and gets the number of dice as its tag, so a stand-alone
        // item carries it. The reference holds that item until the end of this block.
        eng::RefPtr<eng::MenuItem> count(eng::MenuItem::create());
        count->setTag(dice);
        headUp->selectDice(count.get());
    }
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kDiceChoosing));
    params.addParam("count", std::to_string(total));
    sendTreasureUse(params.toString("&"));
}

void BoardTreasuresPanel::qiXiangCheCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    MainInterface* headUp = map_.hud;
    if (headUp) {
        // Turns the dice upright before the roll is shown.
        for (int i = 0; i < 3; ++i)
            if (eng::Sprite* die = headUp->dice().die(i)) die->setRotation(0);
    }
    // The tutorial layer is hidden just when its dice step is the current one and the layer is
    // visible.
    if (newbieLayoutId_int == kTutorialDiceStep && map_.newbieLayer && map_.newbieLayer->isVisible())
        listener()->links.tutorialHide(map_.newbieLayer);
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    useingPropId_int = 0;
    listener()->useProps(TreasureId::kDiceChoosing, 1);
    map_.addNullMenu();
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Point at = map_.player->getPosition();
    // Scrolls the piece to the middle of the window: with a window of 640 x 960 and the piece at
    // (1000, 1500) the offset becomes (-680, -1020).
    map_.scrollView->setContentOffsetInDuration(eng::Point(-(at.x - window.width / 2), -(at.y - window.height / 2)),
                                           kCentreSeconds);
    // From here the HUD takes over the roll with the same reply; without a HUD the handling ends
    // with the scroll.
    if (headUp) headUp->shakeDiceCallBack(reply);
}

// Closes the chosen-dice panel as well as the turn-back one. The scroll view is not touched, since
// neither start locks it.
void BoardTreasuresPanel::giveUpUseHuiMaQiang(eng::Object*) {
    eng::KeepAlive alive(&map_);
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    useingPropId_int = 0;
    enableQuickUse(true);
}

// ---- Turn back (190) ----

void BoardTreasuresPanel::startTurnBack() {
    const UserInfo* info = UserInfo::shareSingleton();
    // The player's square must be in the squares table before its ways are asked for.
    if (!BoardSquares(posGlobal_array.get()).squareAt(info->position)) {
        eng::log("回马枪：地图格 %d 不在格子表中", info->position);
        return;
    }
    const std::vector<int> ways = DirectionChooser::waysOf(info->position);
    if (ways.size() == 2) {
        // A plain road: the other way is the only choice, sent at once.
        for (const int way : ways) {
            if (way != info->direction) {
                map_.chosenDirection = way;
                break;
            }
        }
        // No panel opens on this path, so the waiting layer covers the time until the reply. Its
        // own tag lets both the reply and a failure remove it, and keeps a second one from being
        // added.
        if (!map_.getChildByTag(MainMapLayer::kTurnBackWaitingTag)) {
            if (WaitingLayer* waiting = WaitingLayer::create()) {
                waiting->setPosition(eng::Point(0, 0));
                map_.addChild(waiting, MainMapLayer::kTurnBackWaitingZ, MainMapLayer::kTurnBackWaitingTag);
            }
        }
        // There is no tapped arrow here; the null sender leaves the direction chosen above in
        // place.
        huiMaQiangSelectDir(nullptr);
        return;
    }
    // With any other number of ways the player chooses by arrows, which go into the menu of the
    // banner panel.
    eng::Menu* menu = addTreasurePanel("回马枪使用中", kCancelFromLabel, &MainMapLayer::giveUpUseHuiMaQiang);
    // The piece's position is on the board layer and the arrows stand in the window, so the scroll
    // offset is added: (1000, 1500) with offset (-680, -1020) gives (320, 480).
    const eng::Point piece = map_.player->getPosition() + map_.scrollView->getContentOffset();
    DirectionChooser::addArrows(menu, ways, info->direction, piece,
                                eng::bindWeak(&map_, &MainMapLayer::huiMaQiangSelectDir));
    menu->addChild(windowBlocker());
}

void BoardTreasuresPanel::huiMaQiangSelectDir(eng::Object* sender) {
    // A tapped arrow carries its direction as its tag.
    if (auto* item = dynamic_cast<eng::Node*>(sender)) map_.chosenDirection = item->getTag();
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kTurnBack));
    params.addParam("direction", std::to_string(map_.chosenDirection));
    sendTreasureUse(params.toString("&"));
}

void BoardTreasuresPanel::useHuiMaQiangPorpCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    removeTagged(&map_, MainMapLayer::kTurnBackWaitingTag);
    removeTagged(&map_, MainMapLayer::kTreasurePanelTag);
    useingPropId_int = 0;
    // The new direction is the one remembered when the request was sent, not a value from the
    // reply, so chosenDirection must not change in between. A value outside 1 to 4 leaves the
    // player's direction alone.
    const int chosen = map_.chosenDirection;
    if (chosen >= 1 && chosen <= 4) UserInfo::shareSingleton()->direction = chosen;
    listener()->useProps(TreasureId::kTurnBack, 1);
    listener()->addPopBox(kTurnBackDone, nullptr, false, 0, false, &map_);
    map_.playerStop();
}

void BoardTreasuresPanel::treasureUseFailed() {
    removeTagged(&map_, MainMapLayer::kTurnBackWaitingTag);
    // A plain-road turn back and the pearl show no panel, so there is no cancel button to clear
    // their id, and it is cleared here. While a panel is open the id stays, so the player can
    // choose again or cancel.
    const bool noPanel = map_.getChildByTag(MainMapLayer::kTreasurePanelTag) == nullptr;
    if (noPanel && (useingPropId_int == TreasureId::kTurnBack || useingPropId_int == TreasureId::kWindFixingPearl))
        useingPropId_int = 0;
}

// ---- God leaves (180) ----

void BoardTreasuresPanel::useSongShenCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    // This treasure works at once: it is counted off and the god takes leave, without an entry in
    // the in-use list. The icon row is rebuilt last.
    useingPropId_int = 0;
    listener()->useProps(TreasureId::kGodSending, 1);
    listener()->farewellGod();
    refreshUseingProp(0);
}

// ---- Dice treasures (130, 150) ----

void BoardTreasuresPanel::putDiceTreasureInUse(int treasureId, const char* message) {
    useingPropId_int = 0;
    listener()->useProps(treasureId, 1);
    UserInfo* info = UserInfo::shareSingleton();
    // A user without treasures in use may have no list yet, and the entry needs one.
    if (!info->usedTreasures) info->usedTreasures.reset(eng::Array::create());
    DiceTreasureRule::putInUse(info->usedTreasures.get(), treasureId);
    // Must follow the new entry, because the icons and the two dice flags are rebuilt from that
    // list.
    refreshUseingProp(0);
    if (MainInterface* headUp = map_.hud) headUp->settingVigour(DiceTreasureRule::diceCount(treasureId));
    listener()->addPopBox(message);
}

void BoardTreasuresPanel::useSiBuXiangCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    putDiceTreasureInUse(DiceTreasureRule::kTwoDice, kTwoDiceDone);
}

void BoardTreasuresPanel::useQingLuanCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    putDiceTreasureInUse(DiceTreasureRule::kThreeDice, kThreeDiceDone);
}

// ---- Walking boots (160) ----

void BoardTreasuresPanel::manBuXueChangeStatusCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    eng::log("漫步靴状态更改回调");
    // Any "res" other than 0 is a refusal: the switch and the list keep their state, and just the
    // failure message opens.
    if (reply->intForKey("res") != 0) {
        listener()->addPopBox(kBootsFailed);
        return;
    }
    UserInfo* info = UserInfo::shareSingleton();
    if (!info->usedTreasures) info->usedTreasures.reset(eng::Array::create());
    const char* message = nullptr;
    // The reply does not say which way the switch went, so the present state is reversed. Flag and
    // list entry change together: off removes the entry, on adds one, and the icon row follows
    // from them.
    if (manBuXueStatus_int != 0) {
        manBuXueStatus_int = 0;
        removeInUse(info->usedTreasures.get(), TreasureId::kWalkingBoots);
        message = kBootsOff;
    } else {
        manBuXueStatus_int = 1;
        eng::Dictionary* entry = eng::Dictionary::create();
        // refreshUseingProp copies this value into the map's remainingSteps.
        entry->setDouble(1, "steps");
        entry->setDouble(TreasureId::kWalkingBoots, "treasureId");
        info->usedTreasures->addObject(entry);
        message = kBootsOn;
    }
    listener()->addPopBox(message);
    refreshUseingProp(0);
}

void BoardTreasuresPanel::useManBuXueCallBack(eng::Dictionary*) {
    // The reply is not looked at, so a null one counts as a use too.
    eng::KeepAlive alive(&map_);
    useingPropId_int = 0;
    listener()->useProps(TreasureId::kWalkingBoots, 1);
    UserInfo* info = UserInfo::shareSingleton();
    // Counted after useProps has booked the use. While a pair is left, the switch, the list and
    // the icons stay as they are.
    if (ownedQuantity(info->userTreasures.get(), TreasureId::kWalkingBoots) >= 1) return;
    // The last pair is used: the boots switch off.
    removeInUse(info->usedTreasures.get(), TreasureId::kWalkingBoots);
    refreshUseingProp(0);
    manBuXueStatus_int = 0;
}

// ---- The icon row ----

void BoardTreasuresPanel::refreshUseingProp(float) {
    // Without the icon menu nothing is done, and the dice flags keep their values. Otherwise the
    // row is built anew from the list.
    if (!map_.treasureIconMenu) return;
    map_.treasureIconMenu->removeAllChildren();
    // Cleared first and set again below for the treasures found, so a dice treasure that has run
    // out loses its effect with its icon.
    map_.threeDiceActive = false;
    map_.twoDiceActive = false;
    UserInfo* info = UserInfo::shareSingleton();
    const eng::Size window = eng::Director::instance().winSize();
    int placed = 0;
    auto place = [&](eng::MenuItemImage* icon) {
        // The first icon stands at x 40, the third at 40 + 2 x 60 = 160. The count grows for each
        // placed icon, so skipped entries leave no gap.
        icon->setPosition(eng::Point(kIconX + kIconStep * static_cast<float>(placed), window.height - kIconBelowTop));
        map_.treasureIconMenu->addChild(icon);
        ++placed;
        eng::log("i  ===  %d", placed);
    };
    // A copy: the boots' chooser below may change the list.
    std::vector<eng::RefPtr<eng::Dictionary>> entries;
    if (info->usedTreasures) {
        for (const auto& object : *info->usedTreasures) {
            if (auto* entry = dynamic_cast<eng::Dictionary*>(object.get())) entries.emplace_back(entry);
        }
    }
    for (const auto& entry : entries) {
        const int treasure = entry->intForKey("treasureId");
        const IconRow* row = nullptr;
        for (const IconRow& candidate : kIcons) {
            if (candidate.treasure == treasure) row = &candidate;
        }
        if (!row) continue;
        if (treasure == TreasureId::kWalkingBoots) {
            // The boots' entry also supplies the map's remaining steps, even when the chooser
            // opens and no icon is drawn.
            map_.remainingSteps = entry->intForKey("steps");
            // Three things must meet: the boots are on, the crossroads flag is 1, and the square
            // has three ways or more. The chooser then opens and the method ends, leaving the
            // icons after this entry undrawn.
            if (manBuXueStatus_int == 1 && mbxIntersectionSelectDirection_int == 1 &&
                static_cast<int>(DirectionChooser::waysOf(info->position).size()) >= kCrossroadsWays) {
                map_.manBuXueSelectDirLayer();
                return;
            }
        }
        if (treasure == DiceTreasureRule::kThreeDice) map_.threeDiceActive = true;
        if (treasure == DiceTreasureRule::kTwoDice) map_.twoDiceActive = true;
        if (treasure == TreasureId::kStepTreasure) map_.stepTreasureActive = true;
        eng::MenuItemImage* icon = frameButton(row->normal, row->selected);
        // selectUseingPropIcon reads the treasure back from this tag.
        icon->setTag(treasure);
        icon->setCallback(eng::bindWeak(&map_, &MainMapLayer::selectUseingPropIcon));
        place(icon);
    }
    // The god's icon comes last in the row and has a callback of its own, so it needs no tag.
    if (info->god >= 1) {
        eng::MenuItemImage* icon = frameButton(CheckedFormat::formatted(kGodIcon, {info->god}),
                                               CheckedFormat::formatted(kGodIconSelected, {info->god}));
        icon->setCallback(eng::bindWeak(&map_, &MainMapLayer::selectGodIcon));
        place(icon);
    }
}

void BoardTreasuresPanel::selectUseingPropIcon(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int treasure = item->getTag();
    // The list is searched at the moment of the tap, so the steps are the present ones rather than
    // those of the last refresh. A treasure no longer listed shows 0.
    const eng::Dictionary* entry = inUseEntry(UserInfo::shareSingleton()->usedTreasures.get(), treasure);
    const int steps = entry ? entry->intForKey("steps") : 0;
    const std::string memo = treasureMemo(treasure);
    for (const IconText& row : kIconTexts) {
        // A treasure without a text row opens no popup.
        if (row.treasure != treasure) continue;
        const std::string text = row.withSteps ? CheckedFormat::formatted(row.text, {memo, steps})
                                               : CheckedFormat::formatted(row.text, {memo});
        listener()->addPopBox(text, nullptr, false, 0, true);
        return;
    }
}
