/*
 * Keeps the god icons on the board layer in step with a private list taken from the user's gods: a
 * refresh takes down the icons the old list names, fills the list again, sorts it and builds one
 * bobbing menu for each usable entry. An icon and its menu share a tag made from the god's id,
 * which is how a removal finds the menu and how a tap is turned back into a god. The attached god
 * is handled apart from these: its sprite belongs to the map, and this code just mirrors, orders
 * and describes it.
 */
#include "Map/BoardGodsPanel.h"

#include <limits>
#include <string>
#include <vector>

#include "Frame/GodTable.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Map/GodBeside.h"
#include "Map/MainMapLayer.h"
#include "Map/MapGodTexts.h"
#include "Other/MyMenu.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {

// ---- Layout (board points) ----
const char* const kGodIcon = "InterfaceUI/Gods/God%dD4.png";
const char* const kGodIconOverlay = "InterfaceUI/Gods/God%dD4a.png";
const eng::Point kLowerLeft{0, 0};
// From the square's point: a god stands left of and below it, the chest less so.
const eng::Point kGodFromSquare{-28, -4};
const eng::Point kChestFromSquare{-18, 2};
constexpr float kChestScale = 0.7f;
// The icons bob for ever: 1.5 s up by 3 and back, 1.5 s down by 3 and back.
constexpr float kBobSeconds = 1.5f;
constexpr float kBobHeight = 3;

// An entry that gives no dictionary counts as position 0, so it sorts behind the squares of the
// board.
int positionOf(const eng::Array* list, std::size_t i) {
    const auto* god = list->at<eng::Dictionary>(i);
    return god ? god->intForKey("position") : 0;
}

// Larger positions first: each entry is exchanged with every later one whose position is larger.
void sortByPositionLargestFirst(eng::Array* gods) {
    // After pass i, slot i holds the largest position still left: 1203, 4501, 310 becomes 4501,
    // 1203, 310 in the first pass. Equal positions are not exchanged.
    for (std::size_t i = 0; i < gods->count(); ++i) {
        for (std::size_t j = i + 1; j < gods->count(); ++j) {
            if (positionOf(gods, j) > positionOf(gods, i)) gods->exchangeObjectAtIndex(i, j);
        }
    }
}
// A god's board node carries the base tag plus its id; an id whose tag leaves the int range
// (a broken reply) has no node.
bool godNodeTag(long long id, int* tag) {
    // The sum is taken in long long, so base plus id cannot overflow before the range test below.
    const long long value = MainMapLayer::kGodTagBase + id;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    *tag = static_cast<int>(value);
    return true;
}
}  // namespace

BoardGodsPanel::BoardGodsPanel(MainMapLayer& map) : map_(map), gods_(eng::Array::create()) {}

void BoardGodsPanel::refresh() {
    eng::Layer* boardLayer = map_.boardLayer;
    // The old icons must go before the list is replaced: their tags are known just from the old
    // entries, and a god that has left the user's list would otherwise keep its icon.
    for (const auto& object : *gods_) {
        const auto* god = dynamic_cast<const eng::Dictionary*>(object.get());
        int tag = 0;
        if (god && godNodeTag(god->intForKey("id"), &tag)) boardLayer->removeChildByTag(tag, true);
    }
    gods_->removeAllObjects();
    if (const eng::Array* gods = UserInfo::shareSingleton()->gods.get()) gods_->addObjectsFromArray(gods);

    sortByPositionLargestFirst(gods_.get());
    for (const auto& object : *gods_) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
        // A skipped entry gets no icon but stays in the list.
        if (!entry || !entry->hasKey("id") || !entry->hasKey("position")) {
            eng::log("地图神仙条目缺少 id 或 position，不画");
            continue;
        }
        const struct {
            int id, position;
        } god{entry->intForKey("id"), entry->intForKey("position")};
        if (!BoardGeometry::isOnBoard(god.position)) {
            eng::log("神仙 %d 的位置 %d 不在地图上，不画", god.id, god.position);
            continue;
        }
        int tag = 0;
        if (!godNodeTag(god.id, &tag)) {
            eng::log("神仙 id %d 超出范围，不画", god.id);
            continue;
        }
        const bool chest = god.id == GodTable::kTreasureChest;
        const std::string icon = numberedName(kGodIcon, god.id);
        eng::MenuItemImage* item = eng::MenuItemImage::create(icon, icon, eng::bindWeak(&map_, &MainMapLayer::selectorMapGod));
        item->setAnchorPoint(kLowerLeft);
        item->setTag(tag);
        if (chest) item->setScale(kChestScale);
        eng::Sprite* overlay = eng::Sprite::create(numberedName(kGodIconOverlay, god.id));
        overlay->setAnchorPoint(kLowerLeft);
        overlay->setPosition(kLowerLeft);
        item->addChild(overlay);

        MyMenu* menu = MyMenu::createWithItem(item);
        menu->setAnchorPoint(kLowerLeft);
        // The menu needs the tag as well as the icon: the board layer removes its direct child by
        // it, while a tap reads the icon's.
        menu->setTag(tag);
        const eng::Point at = map_.roadPosTransformPoint(god.position) + (chest ? kChestFromSquare : kGodFromSquare);
        menu->setPosition(at);
        // Both jumps end at the icon's own place inside the menu, so the endless bobbing does not
        // drift. The board position sits on the menu.
        const eng::Point home = item->getPosition();
        item->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::JumpTo::create(kBobSeconds, home, kBobHeight, 1), eng::JumpTo::create(kBobSeconds, home, -kBobHeight, 1))));
        // The order follows the shifted point: on a square at height 1000 a god is ordered by 996
        // and the chest by 1002.
        boardLayer->addChild(menu, BoardGeometry::zOrderForHeight(at.y));
    }
}

void BoardGodsPanel::remove(int godId) {
    for (std::size_t i = 0; i < gods_->count(); ++i) {
        const auto* god = gods_->at<eng::Dictionary>(i);
        if (god && god->intForKey("id") == godId) {
            gods_->removeObjectAtIndex(i);
            break;
        }
    }
    int tag = 0;
    // An id without a tag has been taken off the list above, and no icon was drawn for it.
    if (!godNodeTag(godId, &tag)) return;
    if (map_.boardLayer->getChildByTag(tag)) map_.boardLayer->removeChildByTag(tag, true);
}

void BoardGodsPanel::showTapped(const eng::Node* icon) const {
    if (!icon) return;
    listener()->addPopBox(MapGodTexts::description(icon->getTag() - MainMapLayer::kGodTagBase));
}

eng::Point BoardGodsPanel::besidePlayer(int direction) {
    eng::Sprite* god = map_.godSprite;
    const eng::Sprite* player = map_.player;
    // The map's god sprite and player must exist before this call. The sprite is turned and
    // ordered here but not moved: the caller has to put it at the returned point.
    const GodBeside::Placement placement = GodBeside::place(direction, player->getPosition(), god->getContentSize().width);
    god->setFlipX(placement.mirrored);
    map_.boardLayer->reorderChild(god, player->getZOrder() + placement.zFromPlayer);
    return placement.at;
}

void BoardGodsPanel::showAttachedStatus() const {
    const UserInfo* info = UserInfo::shareSingleton();
    const std::string status = MapGodTexts::status(info->god, info->godRemainStep, info->godRemainTime);
    // With nothing to tell, no popup opens.
    if (status.empty()) return;
    listener()->addPopBox(status, nullptr, false, 0, true);
}
