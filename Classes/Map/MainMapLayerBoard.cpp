// The board map's board: coordinates, the tiles attached around the view, the buildings with
// their plates, flags and loops, and the building popups.
#include <algorithm>
#include <cstdio>

#include "Frame/Globals.h"
#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardSquares.h"
#include "Map/BoardTiles.h"
#include "Map/BuildingArt.h"
#include "Map/BuildingPopup.h"
#include "Map/CityOwnership.h"
#include "Map/MainMapLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/TreasureIds.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {
// Matches MainMapLayer::kBuildingFlagTag, the tag by which the flag can be found on its building,
// so the two values must change together.
constexpr int kFlagTag = 999;
const eng::Point kFlagStarsPosition{26, 29};
}  // namespace

eng::Point MainMapLayer::roadPosTransformPoint(int position) const {
    return BoardGeometry::roadPosTransformPoint(position);
}

// Wraps the global square table anew on each call, so a table that has been replaced since the
// last call is the one read.
int MainMapLayer::posTransformIndex(int position) const {
    return BoardSquares(posGlobal_array.get()).posTransformIndex(position);
}

eng::Point MainMapLayer::posTransformPoint(int tile) const { return BoardGeometry::posTransformPoint(tile); }

int MainMapLayer::pointTransformPos(const eng::Point& point) const { return BoardGeometry::pointTransformPos(point); }

// Attaches one tile's sprite. Tiles are numbered from 1, so tile 25 is element 24 of tileSprites
// and carries tag 1025 on the board. A number off the board or a tile already attached is ignored,
// since a node can't be added to a parent twice.
void MainMapLayer::addPos(int tile) {
    if (!BoardTiles::isTile(tile) || boardLayer->getChildByTag(kTileTagBase + tile)) return;
    auto* sprite = tileSprites->at<eng::Sprite>(static_cast<std::size_t>(tile - 1));
    if (sprite) boardLayer->addChild(sprite, 0, kTileTagBase + tile);
}

// Detaches without cleanup. tileSprites still holds the sprite, so addPos can attach the same one
// again when the view comes back.
void MainMapLayer::releasePos(int tile) {
    if (!BoardTiles::isTile(tile)) return;
    if (eng::Node* sprite = boardLayer->getChildByTag(kTileTagBase + tile)) boardLayer->removeChild(sprite, false);
}

// Finds the tiles by tag alone, because the board layer also holds other children. A building menu
// tagged 5 gives -995 here, which is no tile number; a new child of the board layer must keep its
// tag out of the tile range too.
std::vector<int> MainMapLayer::attachedTiles() const {
    std::vector<int> tiles;
    for (const eng::Node* child : boardLayer->getChildren()) {
        const int tile = child->getTag() - kTileTagBase;
        if (BoardTiles::isTile(tile)) tiles.push_back(tile);
    }
    return tiles;
}

// Works out which tile the view is now centred on and swaps sprites only when that tile has
// changed, so small scrolls cost little. A centre of 0 means the point lies on no tile, and the
// present tiles stay. The change is computed from the tiles really attached, and centreTile moves
// on only after the swap, because the computation needs the old centre.
void MainMapLayer::scrollViewDidScroll(MyScrollView* view) {
    const eng::Point offset = view->getContentOffset();
    const int centre = pointTransformPos(eng::Point(offset.x - 1, offset.y - 1));
    if (centre == 0 || centre == centreTile) return;
    const BoardTiles::Change change = BoardTiles::change(centreTile, centre, attachedTiles());
    for (const int tile : change.release) releasePos(tile);
    for (const int tile : change.add) addPos(tile);
    centreTile = centre;
}

// An entry that can't be read is logged and skipped. The others keep their tags, since a tag comes
// from the entry's place in the table and not from how many were placed.
void MainMapLayer::initBuild() {
    for (std::size_t i = buildings->count(); i-- > 0;) {
        BoardBuilding building;
        std::string fault;
        if (!BoardBuilding::read(buildings->at<eng::Dictionary>(i), &building, &fault)) {
            eng::log("建筑表第 %zu 项无法放上地图：%s", i, fault.c_str());
            continue;
        }
        placeBuilding(i, building);
    }
}

// Gives the menu item and the menu around it the same tag, the table index plus 1, so index 0
// becomes tag 1 and 0 stays free for "no building". selectorBuild turns the tag back into an
// index, and mainMapLayerClosePopBox looks up first the menu and then the item by it.
void MainMapLayer::placeBuilding(std::size_t index, const BoardBuilding& building) {
    const int tag = static_cast<int>(index) + 1;
    const std::string picture = BuildingArt::buildingFrame(building.pic);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(
        eng::Sprite::createWithSpriteFrameName(picture), eng::Sprite::createWithSpriteFrameName(picture),
        [this](eng::Object* sender) { selectorBuild(sender); });
    item->setAnchorPoint(eng::Point(0, 0));
    item->setPosition(BoardGeometry::buildingPoint(building.x, building.y));
    item->setTag(tag);
    if (building.isCity()) addCityMarks(item, building);
    addBuildingLoop(item, building);

    boardLayer->addChild(layout::menuAtOrigin(MyMenu::createWithItem(item), std::nullopt, tag),
                         BoardGeometry::buildingZOrder(building.y));
}

void MainMapLayer::addCityMarks(eng::Node* item, const BoardBuilding& building) const {
    // The plate's place depends on its own width (a narrow plate shifts left), so it is placed
    // once made.
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(BuildingArt::plateFrame(building.ownSquare()));
    plate->setPosition(BuildingArt::platePoint(building.pic, plate->getContentSize().width));
    item->addChild(plate);

    // Ownership is read from the manors as they are now. A city without an owner keeps its plate
    // but gets neither flag nor stars.
    const CityOwnership ownership = CityOwnership::of(building, UserInfo::shareSingleton()->manors.get());
    if (!ownership.isOwned()) return;
    const std::string flag = BuildingArt::flagFrame(ownership.flagState);
    const std::string stars = ownership.grade > 0 ? BuildingArt::flagStars(ownership.grade) : "";
    std::vector<layout::Row> rows = {layout::framePicture(flag.c_str(), BuildingArt::flagPoint(building.pic), 0, kFlagTag)};
    // The stars are placed relative to row 0, so the flag must stay first in the list. Grade 0
    // leaves the flag bare.
    if (ownership.grade > 0) rows.push_back(layout::picture(stars.c_str(), kFlagStarsPosition).inside(0));
    layout::placeOn(item, rows);
}

void MainMapLayer::addBuildingLoop(eng::Node* item, const BoardBuilding& building) const {
    const BuildingArt::Animation* loop = BuildingArt::animation(building.pic);
    if (!loop) return;
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    std::vector<eng::SpriteFrame*> frames;
    // A missing frame is logged and left out, and the loop plays with those that were found.
    for (int frame = 1; frame <= BuildingArt::kAnimationFrames; ++frame) {
        const std::string name = BuildingArt::animationFrame(*loop, frame);
        if (eng::SpriteFrame* found = cache.spriteFrameByName(name)) frames.push_back(found);
        else eng::log("建筑动画缺少帧 %s", name.c_str());
    }
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setPosition(BuildingArt::animationPoint(*loop, item->getContentSize()));
    item->addChild(sprite);
    // With no frame at all the sprite stays empty: front() must not be called on an empty list.
    if (frames.empty()) return;
    sprite->setDisplayFrame(frames.front());
    sprite->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::create(frames, BuildingArt::kAnimationFrameSeconds))));
}

void MainMapLayer::selectorBuild(eng::Object* sender) {
    const auto* item = dynamic_cast<const eng::Node*>(sender);
    const int tag = item ? item->getTag() : 0;
    BoardBuilding building;
    std::string fault;
    // The tag is tested before it is used as an index, because tag 0 minus 1 would wrap to a huge
    // unsigned number.
    if (tag < 1 || !BoardBuilding::read(buildings->at<eng::Dictionary>(static_cast<std::size_t>(tag - 1)), &building, &fault)) {
        eng::log("点击的建筑 %d 不在建筑表中", tag);
        return;
    }
    selectedBuilding = tag;
    // While the building upgrade treasure is being placed, the player's own city takes it.
    if (useingPropId_int == TreasureId::kBuildingUpgrade && building.isCity() &&
        CityOwnership::of(building, UserInfo::shareSingleton()->manors.get()).isOwned() && placeBuildingUpgrade(tag))
        return;

    // A missing square doesn't stop the popup; it opens with an empty name and element 0.
    const eng::Dictionary* square = BoardSquares(posGlobal_array.get()).squareAt(building.ownSquare());
    if (!square) eng::log("建筑的地图格 %d 不在格子表中", building.ownSquare());
    BuildingPopup::Facts facts;
    facts.name = square ? square->stringForKey("name") : "";
    facts.type = building.type;
    facts.element = square ? square->intForKey("property") : 0;
    facts.dropCards = building.dropCards;
    // A popup that outlives the map (a scene change under it) still closes.
    const eng::MenuItem::Callback close = ModalShape::targetOr(this, &MainMapLayer::closeMy, &MainMapLayer::removeSendersPopup);
    BuildingPopup* popup = building.isCity() ? BuildingPopup::createCity(facts, close) : BuildingPopup::createPlain(facts, close);
    eng::Scene* running = eng::Director::instance().runningScene();
    if (popup && running) running->addChild(popup);
}

// Restores the tapped building's unpressed look before the popup goes. selectedBuilding is cleared
// only after the lookup, which needs it to find the menu and its item.
void MainMapLayer::mainMapLayerClosePopBox(eng::Object* sender) {
    if (eng::Node* menu = boardLayer->getChildByTag(selectedBuilding)) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(selectedBuilding))) item->unselected();
    }
    selectedBuilding = 0;
    removeSendersPopup(sender);
}
